/*
 * Reads a version resource through the Win32 version API in two lookups: the first finds a
 * language and code page, the second uses them to find the product version text. The running
 * program's own path is found first, in a buffer that grows until the path fits.
 */
#include "core/update/win/package_version_win.h"

#include <windows.h>

#include <vector>

namespace norvex {

std::wstring productVersionOf(const std::wstring& path) {
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) return {};
    std::vector<char> data(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return {};
    struct Translation {
        WORD language;
        WORD codePage;
    };
    // VerQueryValueW returns pointers into `data`, so the buffer must outlive them; the result is
    // copied into `text` for that reason.
    Translation* translations = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                          &length) ||
        length < sizeof(Translation))
        return {};
    // Language 0x0409 with code page 0x04b0 gives "\StringFileInfo\040904b0\ProductVersion", 39
    // characters plus the terminator, which fits in 64.
    wchar_t query[64];
    ::wsprintfW(query, L"\\StringFileInfo\\%04x%04x\\ProductVersion", translations[0].language,
                translations[0].codePage);
    wchar_t* value = nullptr;
    UINT valueLength = 0;
    if (!::VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &valueLength) || valueLength == 0)
        return {};
    std::wstring text(value, valueLength);
    // The length counts the terminating zero (and the resource may pad with more).
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

std::wstring runningProductVersion() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the path was cut, so the buffer doubles (260,
        // 520, 1040) and the call is repeated.
        if (length < path.size()) return productVersionOf(std::wstring(path.data(), length));
        path.resize(path.size() * 2);
    }
}

}  // namespace norvex
