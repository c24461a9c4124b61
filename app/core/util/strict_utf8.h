#pragma once

// Strict UTF-8 decoding of stored text: a damaged file must fail, not turn into replacement
// characters that parse.

#include <QByteArray>
#include <QString>

namespace norvex {

// The text of `bytes`; fails with FormatError "<name>: not valid UTF-8 text".
QString decodeUtf8Strict(const QByteArray& bytes, const QString& name);

// The text with every unpaired surrogate replaced by U+FFFD, so that a regular-expression
// engine never sees invalid UTF-16 (text from a library or built by a caller may hold it).
QString withoutLoneSurrogates(QStringView text);

}  // namespace norvex
