#include "features/mushaf/data/pages/svg_picture_codec.h"

#include "core/errors/errors.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace norvex {

namespace {

// "NVP1", then the view box width and height as little-endian IEEE doubles.
constexpr char kMagic[4] = {'N', 'V', 'P', '1'};
constexpr qsizetype kHeaderBytes = 4 + 2 * 8;

void putReal(QByteArray& out, double value) {
    const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(value));
    out.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

double realAt(const char* data) {
    quint64 bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    return std::bit_cast<double>(qFromLittleEndian(bits));
}

}  // namespace

QByteArray compileSvgPicture(const QString& svgText) {
    QSvgRenderer renderer(svgText.toUtf8());
    if (!renderer.isValid()) throw FormatError(QStringLiteral("could not compile an SVG"));
    const QSizeF size = renderer.viewBoxF().size();
    QPicture picture;
    {
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    QByteArray out;
    out.reserve(kHeaderBytes + picture.size());
    out.append(kMagic, sizeof kMagic);
    putReal(out, size.width());
    putReal(out, size.height());
    out.append(picture.data(), picture.size());
    return out;
}

LoadedSvgPicture loadSvgPicture(const QByteArray& compiled) {
    if (compiled.size() < kHeaderBytes || std::memcmp(compiled.constData(), kMagic, sizeof kMagic) != 0)
        throw FormatError(QStringLiteral("not a compiled picture"));
    LoadedSvgPicture loaded;
    loaded.size = QSizeF(realAt(compiled.constData() + 4), realAt(compiled.constData() + 12));
    // QPicture keeps its own buffer: setData copies the recorded commands once, straight from
    // the compiled bytes.
    loaded.picture.setData(compiled.constData() + kHeaderBytes, static_cast<uint>(compiled.size() - kHeaderBytes));
    return loaded;
}

}  // namespace norvex
