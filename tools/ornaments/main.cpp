// norvex_ornaments [dir]
//
// Draws the six frame ornaments (frame_ornaments.h) and the three verse-marker rosettes into
// dir (default assets/ornaments). The rosettes are marker_7.png,
// marker_9.png and marker_16.png, 256 × 256 on transparency, with 7, 9 and 16 petals around an
// empty centre that the verse number's disc covers (radius 0.86 of the marker radius, the image
// being 2.7 marker radii wide). They are drawn in greys only, dark outlines over light petals,
// so the duotone of a mode's art tint turns them into its dark and light colours.

#include "frame_ornaments.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {

constexpr int kSide = 256;
constexpr double kCentre = kSide / 2.0;
// The number disc: 0.86 / 1.35 of the half side.
constexpr double kDisc = kCentre * 0.86 / 1.35;

QColor grey(double level, double alpha = 1.0) {
    const int v = int(qRound(level * 255));
    return QColor(v, v, v, int(qRound(alpha * 255)));
}

// One petal along the +x axis: a pointed almond from `inner` to `outer`, `width` wide.
QPainterPath petal(double inner, double outer, double width) {
    QPainterPath p;
    const double mid = (inner + outer) / 2;
    p.moveTo(inner, 0);
    p.cubicTo(mid - (outer - inner) * 0.15, -width, mid + (outer - inner) * 0.2, -width * 0.9, outer, 0);
    p.cubicTo(mid + (outer - inner) * 0.2, width * 0.9, mid - (outer - inner) * 0.15, width, inner, 0);
    p.closeSubpath();
    return p;
}

QImage rosette(int petals) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kCentre, kCentre);
    const double step = 360.0 / petals;
    const double outer = kCentre - 4;
    const double width = std::min(34.0, M_PI * (kDisc + 10) / petals * 1.05);
    const QPen outline(grey(0.12), petals > 12 ? 3.2 : 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Back petals, between the front ones.
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(i * step + step / 2);
        const QPainterPath back = petal(kDisc + 2, outer - 14, width * 0.7);
        p.fillPath(back, grey(0.55));
        p.strokePath(back, outline);
        p.restore();
    }
    // Front petals with a vein.
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(i * step);
        const QPainterPath front = petal(kDisc - 2, outer, width);
        p.fillPath(front, grey(0.92));
        p.strokePath(front, outline);
        p.setPen(QPen(grey(0.3), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kDisc + 10, 0), QPointF(outer - 16, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(grey(0.12));
        p.drawEllipse(QPointF(outer - 9, 0), 3.2, 3.2);
        p.restore();
    }
    // The ring the number sits in; its inside stays empty.
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), kDisc + 6, kDisc + 6);
    ring.addEllipse(QPointF(0, 0), kDisc - 1, kDisc - 1);
    p.fillPath(ring, grey(0.8));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(grey(0.12), 3.0));
    p.drawEllipse(QPointF(0, 0), kDisc + 6, kDisc + 6);
    p.setPen(QPen(grey(0.12), 2.0));
    p.drawEllipse(QPointF(0, 0), kDisc - 1, kDisc - 1);
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets/ornaments");
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        return 1;
    }
    for (const auto& [name, image] : frameOrnaments()) {
        const QString file = QDir(dir).filePath(name);
        if (!image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("ornament: %s\n", qPrintable(file));
    }
    for (const int petals : {7, 9, 16}) {
        const QString file = QDir(dir).filePath(QStringLiteral("marker_%1.png").arg(petals));
        if (!rosette(petals).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("ornament: %s\n", qPrintable(file));
    }
    return 0;
}
