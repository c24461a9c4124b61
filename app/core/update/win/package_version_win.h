#pragma once

// Plain Win32: the product version of the running executable's version resource ("1.0.3+67").

#include <string>

namespace norvex {

// Empty when the executable carries no version resource or it cannot be read.
std::wstring runningProductVersion();

// The product version of the executable at `path`, from its first translation's string table.
std::wstring productVersionOf(const std::wstring& path);

}  // namespace norvex
