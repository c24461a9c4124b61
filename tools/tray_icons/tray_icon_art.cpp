/*
 * Draws the icon as vectors at a requested size and packs a list of such images into the bytes of
 * one .ico file. draw() works on a 32 by 32 grid that is scaled to the size. icoFile() encodes
 * each image through bitmapEntry() first, because the directory at the front needs the byte length
 * and offset of every entry.
 */
#include "tray_icon_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace norvex::tray_icon_art {

namespace {

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// One bitmap entry: the header, the colour rows bottom-up, then the 1-bit mask rows.
QByteArray bitmapEntry(const QImage& source) {
    // draw() returns premultiplied colours; the conversion restores straight alpha, which the
    // entry stores.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray out;
    // The header's own length in bytes.
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h * 2));  // colour and mask together
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    // Mask rows are padded to whole 32-bit words: a width of 16 takes 4 bytes, 48 takes 8.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // A set bit marks a fully transparent pixel, the leftmost pixel in the highest bit. Pixel
        // 10 lands in byte 1 as 0x20.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

}  // namespace

QImage draw(int size, bool forLightTheme) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are on the 32-unit grid; at size 16 each unit is half a pixel.
    p.scale(size / 32.0, size / 32.0);
    const QColor ink = forLightTheme ? QColor(0x1d, 0x3a, 0x40) : QColor(0xf2, 0xee, 0xe3);
    // The crescent: a disc less a disc moved toward the upper right.
    QPainterPath moon;
    moon.addEllipse(QRectF(5, 2, 15, 15));
    QPainterPath bite;
    bite.addEllipse(QRectF(9.5, 0.5, 14, 14));
    p.fillPath(moon.subtracted(bite), ink);
    // A small star beside it.
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(22.5, 8.5), 1.9, 1.9);
    // The dome on its base, across the lower half.
    QPainterPath dome;
    dome.moveTo(7, 29);
    dome.lineTo(7, 23);
    dome.cubicTo(7, 18.5, 12, 16.5, 16, 14.5);
    dome.cubicTo(20, 16.5, 25, 18.5, 25, 23);
    dome.lineTo(25, 29);
    dome.closeSubpath();
    QPainterPath door;
    // Reaches to 29.5, just past the dome's bottom at 29, so the opening is cut through to the
    // base.
    door.addRoundedRect(QRectF(14, 23, 4, 6.5), 2, 2);
    p.fillPath(dome.subtracted(door), ink);
    p.fillRect(QRectF(4, 29, 24, 2), ink);
    return image;
}

QByteArray icoFile(const QList<QImage>& images) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, quint16(images.size()));
    QList<QByteArray> entries;
    for (const QImage& image : images) entries.append(bitmapEntry(image));
    // Entries start after the 6-byte header and 16 bytes per image: five images put the first at
    // 86. A 16-pixel entry takes 40 + 1024 + 64 = 1128 bytes, so the next starts at 1214.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int w = images[i].width();
        const int h = images[i].height();
        out.append(char(w >= 256 ? 0 : w));  // 0 stands for 256
        out.append(char(h >= 256 ? 0 : h));
        out.append(char(0));
        out.append(char(0));
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(entries[i].size()));
        put32(out, offset);
        offset += quint32(entries[i].size());
    }
    // Must keep the order of the directory, since the offsets were summed in it.
    for (const QByteArray& entry : entries) out.append(entry);
    return out;
}

}  // namespace norvex::tray_icon_art
