/*
 * Inflates one xz or gzip stream, held in memory or in a file, into a byte array through
 * libarchive. Both entry points take a fresh reader from openRaw, attach their source to it and
 * pass it to drain, which checks the filter and reads to the end. The reader lives for that one
 * call and is freed on return and on throw alike.
 */
#include "core/archive/compressed_stream.h"

#include "core/archive/archive_errors.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <vector>

namespace norvex {

namespace {

struct ReaderDeleter {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

// The text belongs to the reader, so it is copied into a QString while the reader still exists.
QString messageOf(archive* reader) {
    const char* text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// A raw stream (one unnamed "entry") behind the xz or gzip filter; plain bytes are refused so
// that an uncompressed file is never taken for a decompressed one.
Reader openRaw() {
    Reader reader(archive_read_new());
    if (!reader) throw ArchiveError(QStringLiteral("Cannot decompress: no reader"));
    archive_read_support_filter_xz(reader.get());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_raw(reader.get());
    return reader;
}

QByteArray drain(archive* reader, const QString& what, qint64 maxBytes) {
    archive_entry* entry = nullptr;
    const int header = archive_read_next_header(reader, &entry);
    // A warning still leaves a usable entry; every other status, end of archive included, throws.
    if (header != ARCHIVE_OK && header != ARCHIVE_WARN)
        throw ArchiveError(QStringLiteral("Cannot decompress ") + what + QStringLiteral(": ") + messageOf(reader));
    // libarchive counts its pass-through source as a filter too: a gzip stream gives 2, plain
    // bytes give 1.
    if (archive_filter_count(reader) < 2 || archive_filter_code(reader, 0) == ARCHIVE_FILTER_NONE)
        throw ArchiveError(QStringLiteral("Cannot decompress ") + what + QStringLiteral(": not xz or gzip"));
    QByteArray out;
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0)
            throw ArchiveError(QStringLiteral("Cannot decompress ") + what + QStringLiteral(": ") + messageOf(reader));
        // Tested before the append, so the result never grows past the limit, while exactly
        // maxBytes is accepted. With a limit of 300000, a first chunk of 262144 fits and a further
        // 40000 throws.
        if (out.size() + got > maxBytes)
            throw ArchiveError(QStringLiteral("Decompressed ") + what + QStringLiteral(" is larger than ") +
                               QString::number(maxBytes) + QStringLiteral(" bytes"));
        out.append(buffer.data(), got);
    }
    return out;
}

}  // namespace

QByteArray decompressStream(const QByteArray& compressed, qint64 maxBytes) {
    Reader reader = openRaw();
    // libarchive reads straight from this buffer without copying it, so `compressed` has to stay
    // unchanged until drain returns.
    if (archive_read_open_memory(reader.get(), compressed.constData(), static_cast<size_t>(compressed.size())) !=
        ARCHIVE_OK)
        throw ArchiveError(QStringLiteral("Cannot decompress stream: ") + messageOf(reader.get()));
    return drain(reader.get(), QStringLiteral("stream"), maxBytes);
}

QByteArray decompressFile(const QString& path, qint64 maxBytes) {
    Reader reader = openRaw();
    const QByteArray encoded = QFile::encodeName(path);
    if (archive_read_open_filename(reader.get(), encoded.constData(), 64 * 1024) != ARCHIVE_OK)
        throw ArchiveError(QStringLiteral("Cannot decompress ") + path + QStringLiteral(": ") +
                           messageOf(reader.get()));
    return drain(reader.get(), path, maxBytes);
}

}  // namespace norvex
