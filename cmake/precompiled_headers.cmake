# Precompiled headers (-DNORVEX_PCH=ON): Qt, the standard library and nlohmann-json make up
# almost all of what a translation unit parses, so with them each target parses those once
# (app/app_pch.h, tests/test_pch.h). They are only an accelerator: every file includes what it
# uses, and the tree builds without them. ccache caches the objects of files built on one
# because cmake/ccache.cmake sets the pch_defines and time_macros sloppiness. The Windows host
# (host/windows, cross-compiled with mingw-w64 as a separate project) uses none: it is a handful
# of files, and its CMake project includes no part of this file.
# Off by default: measured side by side on this project (docs/benchmarks.md, "Build"), GCC 12
# spent under 5 % less user time per file with them, and loading the 250 MB header (debug
# information included) into every translation unit cost more system time than that saved.
option(NORVEX_PCH "Build with precompiled headers" OFF)

# `target` gets its own precompiled header made of `header`.
function(norvex_precompile target header)
  if(NORVEX_PCH)
    target_precompile_headers(${target} PRIVATE ${header})
  endif()
endfunction()

# The tools and helper libraries have a few sources each: one precompiled header, built once
# by an otherwise empty library that has the application library's usage requirements, serves
# them all. A header is only used with the macros it was built with, so it cannot come from the
# application library itself (built with NORVEX_APP_BUILDING and libmpv's options). A target
# that brings further macros of its own keeps to ones the header does not read; -Winvalid-pch,
# which CMake adds, makes any mismatch a visible warning (an error with -Werror).
function(norvex_reuse_app_pch target)
  if(NOT NORVEX_PCH)
    return()
  endif()
  if(NOT TARGET norvex_tools_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/norvex_tools_pch.cpp "// The tools' precompiled header.\n")
    add_library(norvex_tools_pch STATIC ${CMAKE_BINARY_DIR}/norvex_tools_pch.cpp)
    target_link_libraries(norvex_tools_pch PRIVATE norvex_app)
    set_target_properties(norvex_tools_pch PROPERTIES AUTOMOC OFF)
    norvex_warnings(norvex_tools_pch)
    target_precompile_headers(norvex_tools_pch PRIVATE ${CMAKE_SOURCE_DIR}/app/app_pch.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM norvex_tools_pch)
endfunction()
