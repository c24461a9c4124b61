/*
 * Gives the Windows host a console for its output and converts text between UTF-16 and UTF-8.
 * Command-line splitting passes the arguments through Utf8FromWide, and both conversions call the
 * system twice, first for the size and then to fill a buffer of that size. A failed split or
 * conversion comes back as an empty result, not as an error.
 */
#include "utils.h"

#include "engine/engine_api.h"

// windows.h comes before every other Windows header.
#include <windows.h>

#include <shellapi.h>

#include <io.h>
#include <cstdio>
#include <ios>

void AttachOrCreateConsole() {
    // The debugger is asked about only after attaching fails; without one the process keeps
    // whatever output it had.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        if (::AllocConsole()) {
            FILE* unused;
            if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
            if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
            std::ios::sync_with_stdio();
            NorvexResyncOutputStreams();
        }
    }
}

std::vector<std::string> CommandLineArgumentsUtf8(const wchar_t* commandLine) {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(commandLine, &argc);
    if (argv == nullptr) return {};
    // An argument that Utf8FromWide rejects still takes its place as an empty string, so later
    // positions do not shift.
    std::vector<std::string> arguments;
    // The first element is the program path.
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
    ::LocalFree(argv);
    return arguments;
}

std::vector<std::string> CommandLineArgumentsUtf8() {
    return CommandLineArgumentsUtf8(::GetCommandLineW());
}

std::string Utf8FromWide(const wchar_t* text) {
    if (text == nullptr) return {};
    // Text beyond 32767 units is cut there. The count leaves out the terminator, so none ends up
    // inside the result.
    const int length = static_cast<int>(wcsnlen_s(text, 32767));
    if (length == 0) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size == 0) return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    const int written =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size, nullptr, nullptr);
    if (written == 0) return {};
    return utf8;
}

std::wstring WideFromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (size == 0) return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), size) == 0) return {};
    return wide;
}
