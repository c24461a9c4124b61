/*
 * Decodes stored bytes, throwing when the decoder reports an error, and replaces surrogates that
 * have no partner in UTF-16 text.
 */
#include "core/util/strict_utf8.h"

#include "core/errors/errors.h"

#include <QStringDecoder>

namespace norvex {

QString decodeUtf8Strict(const QByteArray& bytes, const QString& name) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) throw FormatError(name + QStringLiteral(": not valid UTF-8 text"));
    return text;
}

QString withoutLoneSurrogates(QStringView text) {
    QString out = text.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < out.size() && QChar::isLowSurrogate(out.at(i + 1).unicode())) {
            // Steps past the low half of a valid pair, which the next round would otherwise take
            // for a lone surrogate.
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return out;
}

}  // namespace norvex
