# Warnings apply to our own targets only; third-party headers come in as system includes.
function(norvex_warnings target)
  # -Wshadow=local (a local hiding another local) is GCC's own; clang has no such narrow form.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           -Wnon-virtual-dtor -Woverloaded-virtual)
  if(NORVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
