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

}  // namespace norvex
