#pragma once

// Reads a zip file entry by entry from disk, never loading the whole archive. The content of an
// entry is given either whole (for small entries) or streamed into a device; both stop with an
// ArchiveError once the entry's content goes beyond the caller's limit, so a hostile archive
// cannot make the program decompress without bound. One reader is used by one thread at a time.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace norvex {

class ZipReader {
public:
    // Opens the archive; a missing, unreadable or non-zip file fails with ArchiveError.
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Moves to the next entry; false after the last one. A broken archive fails with
    // ArchiveError. The content of an entry can be read once, before the next call.
    bool next();

    // The current entry's name as stored (entries in folders carry their folder path).
    const QString& name() const { return name_; }
    // True for a regular file; folders, links and special files are not files.
    bool isFile() const { return isFile_; }

    // The whole content of the current entry; more than `maxBytes` fails with ArchiveError.
    QByteArray readAll(qint64 maxBytes);
    // Streams the content into `out` through a buffer of `bufferBytes`; more than `maxBytes`
    // fails with ArchiveError (what was written before stays in `out`), a failed write with
    // DiskFullError or NorvexError. Gives the byte count.
    qint64 copyTo(QIODevice& out, qint64 maxBytes, qint64 bufferBytes);

    const QString& path() const { return path_; }

private:
    qint64 readChunks(qint64 maxBytes, qint64 bufferBytes, const std::function<void(const char*, qint64)>& sink);

    struct Handle;
    QString path_;
    std::unique_ptr<Handle> handle_;
    QString name_;
    bool isFile_ = false;
    bool contentRead_ = false;
};

// The limit for one entry decompressed into memory.
inline constexpr qint64 kMaxEntryBytesInMemory = 64LL * 1024 * 1024;

}  // namespace norvex
