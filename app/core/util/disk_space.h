#pragma once

// Telling a full disk from other write failures. Qt reports ENOSPC on a plain file as a
// resource error ("No space left on device") but loses it on QSaveFile, whose short write
// leaves "Unknown error"; so a failed write is also read as a full disk when the folder's
// volume has less free space left than the write needed.

#include "core/errors/errors.h"

#include <QFileDevice>
#include <QString>

namespace norvex {

// A write that failed because the disk is full. `message` is the detail for the log.
class DiskFullError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// True when a write of `needed` bytes into `folder` that failed with `savedErrno` (errno read
// right after the failing call) and `error` ran out of space.
bool writeFailedForSpace(int savedErrno, QFileDevice::FileError error, const QString& folder, qint64 needed);

// The cause of a failed write in words for the log: "the disk is full" for a full disk, else
// the device's own error text.
QString writeFailureCause(const QFileDevice& file, int savedErrno, const QString& folder, qint64 needed);

// Throws DiskFullError for a full disk, else NorvexError, both naming `path` and the cause.
[[noreturn]] void throwWriteFailure(const QFileDevice& file, const QString& path, int savedErrno, qint64 needed);

// Writes `bytes` as the whole of `path` (atomically, synced: QSaveFile), failing like
// throwWriteFailure.
void writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace norvex
