#pragma once

// The precompiled header of the test executable (cmake/precompiled_headers.cmake): the
// application's heavy third-party headers and the test framework. Test files still include
// what they use; the suite builds with NORVEX_PCH=OFF.

#include "app_pch.h"

#include <gtest/gtest.h>
