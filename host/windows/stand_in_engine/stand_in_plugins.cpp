// Stand-ins for the native plugin libraries: each writes its registration to the engine's log
// through the registrar's messenger being reachable.

#include "plugins.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <windows.h>

namespace {

// Reads the log path itself instead of sharing the engine's helper, and closes the file on return,
// so its line lands directly after the "registrar" line that came before it. An unset or overlong
// path skips the note.
void Note(const char* plugin, NorvexPluginRegistrarRef registrar) {
    char path[1024];
    const DWORD length = ::GetEnvironmentVariableA("NORVEX_STAND_IN_LOG", path, sizeof(path));
    if (length == 0 || length >= sizeof(path)) return;
    std::ofstream out(std::string(path, length), std::ios::app | std::ios::binary);
    out << "plugin " << plugin << (NorvexPluginRegistrarGetMessenger(registrar) ? "" : " no-messenger") << "\n";
}

}  // namespace

extern "C" {
// For AppLinksPlugin this defines AppLinksPluginRegister, which logs "plugin AppLinksPlugin".
// Linkage and export come from the earlier declaration in plugins.h, so the names must match.
#define NORVEX_STAND_IN_PLUGIN(name)                          \
    void name##Register(NorvexPluginRegistrarRef registrar) { \
        Note(#name, registrar);                               \
    }
NORVEX_STAND_IN_PLUGIN(AppLinksPlugin)
NORVEX_STAND_IN_PLUGIN(ConnectivityPlugin)
NORVEX_STAND_IN_PLUGIN(FileSelectorPlugin)
NORVEX_STAND_IN_PLUGIN(LocalTimeZonePlugin)
NORVEX_STAND_IN_PLUGIN(AudioLibsPlugin)
NORVEX_STAND_IN_PLUGIN(AudioRecorderPlugin)
NORVEX_STAND_IN_PLUGIN(ScreenRetrieverPlugin)
NORVEX_STAND_IN_PLUGIN(SharePlugin)
NORVEX_STAND_IN_PLUGIN(TrayManagerPlugin)
NORVEX_STAND_IN_PLUGIN(UrlLauncherPlugin)
NORVEX_STAND_IN_PLUGIN(WindowManagerPlugin)
}
