# Precompiled headers: Qt, the standard library and nlohmann-json make up almost all of what a
# translation unit parses, so each target parses them once (app/app_pch.h, tests/test_pch.h).
# The headers are only an accelerator: every file includes what it uses and the tree builds with
# -DNORVEX_PCH=OFF too. ccache caches the objects of files built on a precompiled header because
# cmake/ccache.cmake sets the pch_defines and time_macros sloppiness. The Windows host
# (host/windows, cross-compiled with mingw-w64 as a separate project) uses none: it is a handful
# of files, and its CMake project includes no part of this file.
option(NORVEX_PCH "Build with precompiled headers" ON)

# `target` gets its own precompiled header made of `header`.
function(norvex_precompile target header)
  if(NORVEX_PCH)
    target_precompile_headers(${target} PRIVATE ${header})
  endif()
endfunction()

# `target` (a tool or helper library with a few sources) reuses the application library's
# precompiled header instead of building its own, which would cost more than its files save.
# It is compiled with the same flags that matter (same compiler options, -fPIC from Qt), and
# -Winvalid-pch, which CMake adds, makes a mismatch a visible warning (an error with -Werror).
function(norvex_reuse_app_pch target)
  if(NORVEX_PCH)
    target_precompile_headers(${target} REUSE_FROM norvex_app)
  endif()
endfunction()
