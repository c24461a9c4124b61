# Compiler cache: CCACHE_BASEDIR makes the cache hit from a fresh clone in another
# folder, because paths below the source tree are hashed relative to it.
find_program(NORVEX_CCACHE ccache)
if(NORVEX_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${NORVEX_CCACHE})
endif()
