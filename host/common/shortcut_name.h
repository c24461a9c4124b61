#pragma once

// The name of a desktop shortcut comes from the application, so it is checked before it becomes
// part of a path: it must name one file directly inside the Desktop folder, on every platform.

#include <string>

namespace norvex::host {

// True for a non-empty UTF-8 name without path separators, "..", control characters, the
// characters Windows forbids in file names (< > : " / \ | ? *) and without being a reserved
// device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, with or without an
// extension, in any case).
bool isSafeShortcutName(const std::string& nameUtf8);

}  // namespace norvex::host
