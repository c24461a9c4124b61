#pragma once

// What every group of the Windows host's tests shares: the failure count and CHECK, and where
// the test executables are.

#include <windows.h>

#include <cstdio>
#include <string>

namespace host_test {

inline int& Failures() {
    static int failures = 0;
    return failures;
}

inline void Check(bool ok, const char* what, const char* file, int line) {
    if (!ok) {
        std::fprintf(stderr, "FAILED %s line %d: %s\n", file, line, what);
        ++Failures();
    }
}

// The folder of the running test executable (and of norvex.exe and the stand-ins beside it).
inline std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

inline bool FileExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace host_test

#define CHECK(condition) host_test::Check((condition), #condition, __FILE__, __LINE__)
