# The Windows host: cross-compiled with mingw-w64 into windows-host/ of this build, and its
# tests run under wine by CTest. Without the cross compiler (or wine and xvfb-run) the step is
# left out with a note.
option(NORVEX_BUILD_WINDOWS_HOST "Cross-compile the Windows host with mingw-w64" ON)
find_program(NORVEX_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix)
find_program(NORVEX_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(NORVEX_WINESERVER NAMES wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(NORVEX_XVFB_RUN NAMES xvfb-run)

if(NOT NORVEX_BUILD_WINDOWS_HOST)
  return()
endif()
if(NOT NORVEX_MINGW_CXX)
  message(STATUS "Windows host: x86_64-w64-mingw32-g++-posix not found, not cross-compiled")
  return()
endif()

include(ExternalProject)
set(NORVEX_WINDOWS_HOST_DIR ${CMAKE_BINARY_DIR}/windows-host)
ExternalProject_Add(norvex_windows_host
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/host/windows
  BINARY_DIR ${NORVEX_WINDOWS_HOST_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DNORVEX_WERROR=${NORVEX_WERROR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${NORVEX_WINDOWS_HOST_DIR}/bin/norvex.exe ${NORVEX_WINDOWS_HOST_DIR}/bin/norvex_host_tests.exe)

if(NOT NORVEX_BUILD_TESTS)
  return()
endif()
if(NOT NORVEX_WINE64 OR NOT NORVEX_WINESERVER OR NOT NORVEX_XVFB_RUN)
  message(STATUS "Windows host: wine64 or xvfb-run not found, its tests are not run")
  return()
endif()

# Tests in this folder are written only when testing is on here too.
enable_testing()
set(_runner ${CMAKE_SOURCE_DIR}/tests/host/wine/run_wine_test.sh)
set(_env "NORVEX_WINE=${NORVEX_WINE64};NORVEX_WINESERVER=${NORVEX_WINESERVER}")
add_test(NAME WindowsHost.wine_session_start COMMAND ${_runner} ${NORVEX_WINDOWS_HOST_DIR} start)
add_test(NAME WindowsHost.wine_session_stop COMMAND ${_runner} ${NORVEX_WINDOWS_HOST_DIR} stop)
set_tests_properties(WindowsHost.wine_session_start PROPERTIES FIXTURES_SETUP norvex_wine ENVIRONMENT "${_env}"
                     RESOURCE_LOCK norvex_wine TIMEOUT 180)
set_tests_properties(WindowsHost.wine_session_stop PROPERTIES FIXTURES_CLEANUP norvex_wine ENVIRONMENT "${_env}"
                     RESOURCE_LOCK norvex_wine)
foreach(group conversions arguments window-size view-failure title-bar desktop-shortcut version update-launch)
  add_test(NAME WindowsHost.${group} COMMAND ${_runner} ${NORVEX_WINDOWS_HOST_DIR} ${group})
  set_tests_properties(WindowsHost.${group} PROPERTIES FIXTURES_REQUIRED norvex_wine RESOURCE_LOCK norvex_wine
                       ENVIRONMENT "${_env}" TIMEOUT 120)
endforeach()
