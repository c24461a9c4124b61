#pragma once

// Making a finished file survive a power cut: its bytes are flushed to the disk before it is
// renamed over the old one, and the folder is flushed after the rename so the new name itself
// is on the disk. Without the first, a crash can leave the new name over an empty or partial
// file; without the second, the old name can come back.

#include <QString>

class QFileDevice;

namespace norvex {

// Flushes an open file's written bytes to the disk; false when the system refuses.
bool syncFileToDisk(QFileDevice& file);

// Flushes the folder that holds `path` (its entries: names created, renamed or removed there).
// False when the folder cannot be opened or flushed; a platform without folder flushes returns
// true.
bool syncFolderOf(const QString& path);

}  // namespace norvex
