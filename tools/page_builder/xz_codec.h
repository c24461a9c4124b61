#pragma once

// One xz stream per page file: single-threaded at a fixed preset, so the same text always
// gives the same bytes.

#include <QByteArray>

namespace norvex::page_builder {

// Fails with a StateError when the encoder fails.
QByteArray xzCompress(const QByteArray& data);
// Fails with a FormatError when the bytes are not one complete xz stream.
QByteArray xzDecompress(const QByteArray& data);

}  // namespace norvex::page_builder
