#pragma once

// The Linux form of the desktop shortcut: a desktop entry "<name>.desktop" in the user's desktop
// folder (XDG) that starts this executable from its own folder.

#include <QString>

namespace norvex::host {

// The text of the desktop entry for `name` starting `executablePath`.
QString desktopEntryText(const QString& name, const QString& executablePath);

// Writes "<desktopFolder>/<name>.desktop" (replacing an earlier one) and makes it executable.
// False when the folder does not exist, the name is unsafe, the path would leave the folder, or
// writing fails.
bool createDesktopEntry(const QString& desktopFolder, const QString& name, const QString& executablePath);

// The user's desktop folder (XDG_DESKTOP_DIR, else ~/Desktop).
QString userDesktopFolder();

}  // namespace norvex::host
