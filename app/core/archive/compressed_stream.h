#pragma once

// Decompresses one xz or gzip stream (a page drawing, a riwaya document, a timing pack). The
// kind is recognised from the bytes; bytes that are neither, or a damaged stream, fail with
// ArchiveError, and so does an output beyond `maxBytes`.

#include "core/archive/zip_reader.h"

#include <QByteArray>
#include <QString>

namespace norvex {

QByteArray decompressStream(const QByteArray& compressed, qint64 maxBytes = kMaxEntryBytesInMemory);
QByteArray decompressFile(const QString& path, qint64 maxBytes = kMaxEntryBytesInMemory);

}  // namespace norvex
