// The "update-launch" group: the updater's Win32 parts under wine. The probe launches a stand-in
// installer (from a folder whose name holds a space) exactly as the program does, and the
// stand-in records the arguments it received.

#include "core/update/win/package_version_win.h"
#include "core/update/win/silent_launcher_win.h"
#include "tests/host_test_support.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using host_test::ExeFolder;
using host_test::FileExists;

// Runs `exe` with `arguments` (already quoted) and waits for it; its exit code.
DWORD Run(const std::wstring& exe, const std::wstring& arguments) {
    std::wstring line = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 0xFFFFFFFF;
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 99);
    DWORD code = 0xFFFFFFFF;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

std::vector<std::string> ReadLines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::ifstream in(path.c_str(), std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

void TestUpdateLaunch() {
    const std::wstring folder = ExeFolder();

    // The product version comes from the executable's version resource; one without a resource
    // has none.
    CHECK(norvex::productVersionOf(folder + L"\\norvex.exe") == L"1.0.3+67");
    CHECK(norvex::runningProductVersion().empty());
    CHECK(norvex::productVersionOf(folder + L"\\missing.exe").empty());

    CHECK(norvex::silentInstallerCommandLine(L"C:\\a b\\setup.exe") == L"\"C:\\a b\\setup.exe\" /S /RELAUNCH");

    // The stand-in installer, in a folder with a space, named as a sanitised installer may be.
    const std::wstring updates = folder + L"\\norvex update";
    ::CreateDirectoryW(updates.c_str(), nullptr);
    const std::wstring installer = updates + L"\\norvex-setup.exe";
    const std::wstring record = updates + L"\\recorded_arguments.txt";
    CHECK(::CopyFileW((folder + L"\\installer_recorder.exe").c_str(), installer.c_str(), FALSE));
    ::DeleteFileW(record.c_str());

    CHECK(Run(folder + L"\\update_launch_probe.exe", L"\"" + installer + L"\"") == 0);
    // Detached, so the probe has ended before the installer writes its record.
    for (int i = 0; i < 200 && !FileExists(record); ++i) ::Sleep(50);
    const std::vector<std::string> arguments = ReadLines(record);
    CHECK((arguments == std::vector<std::string>{"/S", "/RELAUNCH"}));
    if (arguments.size() != 2)
        for (const std::string& a : arguments) std::fprintf(stderr, "  recorded: [%s]\n", a.c_str());

    // An installer that is not there cannot be started: the probe says so and ends with 3.
    std::wstring error;
    CHECK(!norvex::startSilentInstaller(updates + L"\\gone.exe", error));
    CHECK(!error.empty());
    CHECK(Run(folder + L"\\update_launch_probe.exe", L"\"" + updates + L"\\gone.exe\"") == 3);

    ::DeleteFileW(record.c_str());
    ::DeleteFileW(installer.c_str());
    ::RemoveDirectoryW(updates.c_str());
}
