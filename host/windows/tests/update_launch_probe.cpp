// What the program does when the user presses "Restart to update": starts the verified installer
// silently and detached, then ends with exit code 0 (3 when the installer cannot be started).
//   update_launch_probe.exe <installer>

#include "core/update/win/silent_launcher_win.h"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    std::wstring error;
    if (!norvex::startSilentInstaller(argv[1], error)) {
        std::fwprintf(stderr, L"%ls\n", error.c_str());
        return 3;
    }
    return 0;
}
