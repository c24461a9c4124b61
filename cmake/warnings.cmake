# Warnings apply to our own targets only; third-party headers come in as system includes.
function(norvex_warnings target)
  # -Wshadow=local (a local hiding another local) is GCC's own; clang has no such narrow form.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           -Wnon-virtual-dtor -Woverloaded-virtual)
  if(NORVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O3 reports a std::variant member it cannot follow through inlining as "may be
    # used uninitialized" (the SQL value's alternatives); the Release build keeps the warning
    # visible but not fatal, the other builds keep it an error.
    target_compile_options(${target} PRIVATE $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-error=maybe-uninitialized>)
  endif()
endfunction()
