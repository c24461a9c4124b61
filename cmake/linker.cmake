# The linker: LLVM's lld where it is installed (Debian's lld, scripts/debian-packages.txt): it
# links the library with its debug information about five times faster than the default one
# (docs/benchmarks.md, "Build"). The default linker otherwise. Applies to this project's targets
# only: the Windows host (host/windows) is a separate project and links with mingw-w64's linker.
option(NORVEX_LLD "Link with lld when it is installed" ON)
if(NORVEX_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld NORVEX_HAVE_LLD)
  if(NORVEX_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
