#pragma once

// Percent-encoding of router texts that gives back every UTF-16 text it was given. Qt's decoder
// turns noncharacters (U+FDD0, U+FFFE, …) into U+FFFD and its encoder a lone surrogate into "?",
// so a value would change on its way through a location. Here a code point is written as its
// UTF-8 bytes and a lone surrogate as the three bytes UTF-8's scheme gives its code point; the
// decoder reads both back and turns only bytes that follow no such form into U+FFFD.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace norvex {

// Every byte as "%XX" (upper-case hex) except ASCII letters, digits, "-._~" and the ASCII
// characters in `kept`.
QString percentEncoded(QStringView text, QLatin1StringView kept = {});
// Reads "%XX" escapes and any other character as the bytes percentEncoded writes for it; a "%"
// that starts no escape stays as it is.
QString percentDecoded(QStringView text);

}  // namespace norvex
