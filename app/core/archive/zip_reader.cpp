/*
 * Walks a zip forward through libarchive: each successful step to an entry sets its name and kind
 * and allows one read of its content. Both ways of reading share one loop, which counts
 * decompressed bytes against the limit and hands each chunk to a callback that appends to memory
 * or writes to a device. Failures leave as exceptions.
 */
#include "core/archive/zip_reader.h"

#include "core/archive/archive_errors.h"
#include "core/util/disk_space.h"

#include <QFile>
#include <QIODevice>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <vector>

namespace norvex {

struct ZipReader::Handle {
    archive* reader = nullptr;
    ~Handle() {
        if (reader) archive_read_free(reader);
    }
};

namespace {

QString archiveMessage(archive* reader) {
    const char* text = reader ? archive_error_string(reader) : nullptr;
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

}  // namespace

ZipReader::ZipReader(const QString& path) : path_(path), handle_(std::make_unique<Handle>()) {
    handle_->reader = archive_read_new();
    if (!handle_->reader) throw ArchiveError(QStringLiteral("Cannot read archive: ") + path);
    archive_read_support_format_zip(handle_->reader);
    const QByteArray encoded = QFile::encodeName(path);
    // If this throws, ~ZipReader does not run, but the finished handle_ member is still destroyed
    // and frees the reader; the message is copied before that.
    if (archive_read_open_filename(handle_->reader, encoded.constData(), 64 * 1024) != ARCHIVE_OK)
        throw ArchiveError(QStringLiteral("Cannot open archive ") + path + QStringLiteral(": ") +
                           archiveMessage(handle_->reader));
}

ZipReader::~ZipReader() = default;

bool ZipReader::next() {
    archive_entry* entry = nullptr;
    const int result = archive_read_next_header(handle_->reader, &entry);
    if (result == ARCHIVE_EOF) {
        name_.clear();
        isFile_ = false;
        return false;
    }
    // libarchive's codes fall with severity: ARCHIVE_WARN is -20, ARCHIVE_FAILED -25. An entry
    // that only draws a warning is still given out.
    if (result < ARCHIVE_WARN)
        throw ArchiveError(QStringLiteral("Broken archive ") + path_ + QStringLiteral(": ") +
                           archiveMessage(handle_->reader));
    const char* utf8 = archive_entry_pathname_utf8(entry);
    name_ = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
    isFile_ = archive_entry_filetype(entry) == AE_IFREG;
    contentRead_ = false;
    return true;
}

qint64 ZipReader::readChunks(qint64 maxBytes, qint64 bufferBytes,
                             const std::function<void(const char*, qint64)>& sink) {
    if (contentRead_) throw ArchiveError(QStringLiteral("Entry read twice: ") + name_);
    // Set before reading starts, so a read that fails midway cannot be retried on the
    // half-consumed stream.
    contentRead_ = true;
    // With a zero-sized buffer archive_read_data would return 0, which the loop takes for the end
    // of the entry.
    std::vector<char> buffer(static_cast<std::size_t>(qMax<qint64>(bufferBytes, 4096)));
    qint64 total = 0;
    for (;;) {
        const la_ssize_t got = archive_read_data(handle_->reader, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0)
            throw ArchiveError(QStringLiteral("Cannot read ") + name_ + QStringLiteral(" in ") + path_ +
                               QStringLiteral(": ") + archiveMessage(handle_->reader));
        total += got;
        // Checked before the chunk is handed on: with a limit of 10000 and full 4096-byte chunks,
        // 8192 bytes reach the sink and the third chunk throws at 12288. Exactly maxBytes passes.
        if (total > maxBytes)
            throw ArchiveError(QStringLiteral("Entry too large: ") + name_ + QStringLiteral(" (more than ") +
                               QString::number(maxBytes) + QStringLiteral(" bytes)"));
        sink(buffer.data(), got);
    }
    return total;
}

QByteArray ZipReader::readAll(qint64 maxBytes) {
    QByteArray content;
    readChunks(maxBytes, 256 * 1024, [&content](const char* data, qint64 size) { content.append(data, size); });
    return content;
}

qint64 ZipReader::copyTo(QIODevice& out, qint64 maxBytes, qint64 bufferBytes) {
    return readChunks(maxBytes, bufferBytes, [this, &out](const char* data, qint64 size) {
        // Cleared so that a value left by an earlier call is not taken for the cause of this
        // failure.
        errno = 0;
        if (out.write(data, size) == size) return;
        // The output's fault, not the archive's: a full disk is told apart for the user.
        const int savedErrno = errno;
        if (auto* file = qobject_cast<QFileDevice*>(&out)) throwWriteFailure(*file, file->fileName(), savedErrno, size);
        throw NorvexError(QStringLiteral("Cannot write ") + name_ + QStringLiteral(": ") + out.errorString());
    });
}

}  // namespace norvex
