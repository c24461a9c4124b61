#pragma once

// Making a finished file survive a power cut: its bytes are flushed to the disk before it is
// renamed over the old one, and the folder is flushed after the rename so the new name itself
// is on the disk. Without the first, a crash can leave the new name over an empty or partial
// file; without the second, the old name can come back.

#include <QString>

#include <optional>

class QFileDevice;

namespace norvex {

// Flushes an open file's written bytes to the disk; false when the system refuses.
bool syncFileToDisk(QFileDevice& file);

// Flushes the folder that holds `path` (its entries: names created, renamed or removed there).
// False when the folder cannot be opened or flushed; a platform without folder flushes returns
// true.
bool syncFolderOf(const QString& path);

// When something a store cannot read stands where its file belongs (a folder, a device, a file
// this user may not read), the store moves it aside under a name of its own and starts a fresh
// file, so one stray folder does not fail every start.

// True when `path` names something that cannot be opened and read as a file. A missing path
// (nothing there yet) is no obstacle.
bool isFileObstacle(const QString& path);

// Renames `from` to `to`, a file and a whole folder alike, replacing nothing that exists at `to`.
// Gives the reason when it could not.
std::optional<QString> renameAside(const QString& from, const QString& to);

}  // namespace norvex
