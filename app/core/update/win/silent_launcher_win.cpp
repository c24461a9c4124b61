#include "core/update/win/silent_launcher_win.h"

#include <windows.h>

#include <vector>

namespace norvex {

std::wstring silentInstallerCommandLine(const std::wstring& installer) {
    // A Windows path holds no quote, and it names a file, so it never ends in the backslash that
    // would escape the closing quote.
    return L"\"" + installer + L"\" /S /RELAUNCH";
}

bool startSilentInstaller(const std::wstring& installer, std::wstring& error) {
    std::wstring line = silentInstallerCommandLine(installer);
    std::vector<wchar_t> commandLine(line.begin(), line.end());
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(installer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                          nullptr, &startup, &process)) {
        error = L"cannot start the installer (error " + std::to_wstring(::GetLastError()) + L")";
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

}  // namespace norvex
