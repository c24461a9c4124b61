#pragma once

// Strict UTF-8 decoding of stored text: a damaged file must fail, not turn into replacement
// characters that parse.

#include <QByteArray>
#include <QString>

namespace norvex {

// The text of `bytes`; fails with FormatError "<name>: not valid UTF-8 text".
QString decodeUtf8Strict(const QByteArray& bytes, const QString& name);

}  // namespace norvex
