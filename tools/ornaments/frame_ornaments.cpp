/*
 * Paints the ornaments of a page frame in code and returns them as named pictures. Each builder
 * starts from a transparent canvas and draws with the shared star and fillOutlined helpers, so the
 * pieces have the same palette and outline. Both edges and the corner use the one band routine
 * with the same 128 × 40 size, which keeps their patterns matched where they meet.
 */
#include "frame_ornaments.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kGold(0xC9, 0xA2, 0x4A);
const QColor kPaleGold(0xEB, 0xD6, 0x98);
const QColor kLapis(0x1F, 0x3B, 0x6E);
const QColor kOutline(0x3A, 0x2A, 0x10);

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    return image;
}

// A star polygon of `points` points between radii `inner` and `outer` about the origin.
QPainterPath star(int points, double inner, double outer, double turn = 0) {
    QPainterPath p;
    for (int i = 0; i < 2 * points; ++i) {
        // Even vertices lie on the outer radius and odd ones on the inner. Subtracting a quarter
        // turn makes the first point face up. With 8 points the step is 22.5°, so a turn of M_PI /
        // 8 puts the tips where the notches would be.
        const double a = turn + M_PI * i / points - M_PI / 2;
        const double r = i % 2 ? inner : outer;
        const QPointF at(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            p.moveTo(at);
        else
            p.lineTo(at);
    }
    p.closeSubpath();
    return p;
}

// The outline is stroked after the fill, and half its width falls outside the path.
void fillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, double width) {
    p.fillPath(path, fill);
    p.strokePath(path, QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The band of an edge along x, `length` long and `thick` high: two gilt rules and a chain of
// lozenges and dots whose period divides the length, so copies join without a seam.
void band(QPainter& p, double length, double thick) {
    const double rule = thick * 0.12;
    p.fillRect(QRectF(0, 0, length, rule), kGold);
    p.fillRect(QRectF(0, thick - rule, length, rule), kGold);
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(0, rule), QPointF(length, rule));
    p.drawLine(QPointF(0, thick - rule), QPointF(length, thick - rule));
    // Laid after the two lines, so the blue covers their inner halves.
    p.fillRect(QRectF(0, rule, length, thick - 2 * rule), kLapis);
    // For a length of 128 the period is 32: lozenges centre on 16, 48, 80 and 112, and pale dots
    // sit on 0, 32, 64 and 96.
    const double period = length / 4;
    const double mid = thick / 2;
    for (int i = 0; i < 4; ++i) {
        const double x = period * (i + 0.5);
        QPainterPath lozenge;
        lozenge.moveTo(x - period * 0.42, mid);
        lozenge.lineTo(x, rule + 2);
        lozenge.lineTo(x + period * 0.42, mid);
        lozenge.lineTo(x, thick - rule - 2);
        lozenge.closeSubpath();
        fillOutlined(p, lozenge, kGold, 1.2);
        // The pen from the rule lines is still set during the first round and would outline the
        // dots.
        p.setPen(Qt::NoPen);
        p.setBrush(kLapis);
        p.drawEllipse(QPointF(x, mid), thick * 0.09, thick * 0.09);
        p.setBrush(kPaleGold);
        p.drawEllipse(QPointF(period * i, mid), thick * 0.07, thick * 0.07);
        // The closing dot at the far end. The picture's border halves it and the first one, and
        // two copies side by side complete the dot.
        if (i == 0) p.drawEllipse(QPointF(length, mid), thick * 0.07, thick * 0.07);
    }
}

QImage edgeH() {
    QImage image = canvas(128, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    band(p, 128, 40);
    return image;
}

QImage edgeV() {
    QImage image = canvas(40, 128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Rotating by 90° sends (x, y) to (-y, x), which lies left of the canvas; the shift by 40
    // brings the band back to x 0 to 40.
    p.translate(40, 0);
    p.rotate(90);
    band(p, 128, 40);
    return image;
}

QImage corner() {
    const int side = 160;
    QImage image = canvas(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The two band ends meeting at the corner, as the edges continue them.
    p.save();
    p.translate(0, 20);
    band(p, 128, 40);
    p.restore();
    p.save();
    // Together these steps send (x, y) to (60 - y, x + 20), so the upright band fills x 20 to 60
    // and starts at y 20. It crosses the level band, which fills y 20 to 60, in a square centred
    // on (40, 40).
    p.translate(60, 0);
    p.rotate(90);
    p.translate(20, 0);
    band(p, 128, 40);
    p.restore();
    // A square boss over the meeting with an eight-pointed star and a lapis heart.
    p.translate(40, 40);
    // Coordinates now count from that centre. The boss spans 2 to 78 in the picture and hides the
    // crossing.
    QPainterPath boss;
    boss.addRoundedRect(QRectF(-38, -38, 76, 76), 8, 8);
    fillOutlined(p, boss, kPaleGold, 2.0);
    fillOutlined(p, star(8, 17, 34), kGold, 1.6);
    fillOutlined(p, star(8, 8, 16, M_PI / 8), kLapis, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaleGold);
    p.drawEllipse(QPointF(0, 0), 4, 4);
    // A gilt leaf reaching along the diagonal into the page.
    QPainterPath leaf;
    // Starts inside the boss, so it must be drawn after it. Its tip falls on (140, 140) of the
    // 160-pixel picture.
    leaf.moveTo(30, 30);
    leaf.cubicTo(60, 40, 85, 70, 100, 100);
    leaf.cubicTo(70, 85, 40, 60, 30, 30);
    fillOutlined(p, leaf, kGold, 1.4);
    return image;
}

QImage rosette(int side, int petals, double heart) {
    QImage image = canvas(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(side / 2.0, side / 2.0);
    // Three pixels stay free around the petals for their outline.
    const double outer = side / 2.0 - 3;
    for (int i = 0; i < petals; ++i) {
        p.save();
        // Every petal is drawn pointing up and turned into place. An even number of petals keeps
        // the two golds alternating all the way round.
        p.rotate(360.0 * i / petals);
        QPainterPath petal;
        petal.moveTo(0, -heart);
        petal.cubicTo(outer * 0.32, -outer * 0.55, outer * 0.18, -outer * 0.9, 0, -outer);
        petal.cubicTo(-outer * 0.18, -outer * 0.9, -outer * 0.32, -outer * 0.55, 0, -heart);
        fillOutlined(p, petal, i % 2 ? kPaleGold : kGold, 1.6);
        p.restore();
    }
    QPainterPath ring;
    // Reaches 4 past the petals' roots and is drawn over them, which hides where they meet.
    ring.addEllipse(QPointF(0, 0), heart + 4, heart + 4);
    fillOutlined(p, ring, kLapis, 1.8);
    // The star has half as many points as there are petals, provided that is more than 3: 12
    // petals give 6 points. Otherwise it has 6, as with 8 petals.
    fillOutlined(p, star(petals / 2 > 3 ? petals / 2 : 6, heart * 0.45, heart * 0.9), kGold, 1.2);
    return image;
}

// A square of an eight-pointed star lattice: stars at the corners and the centre joined by
// crosses, so the tile repeats in both directions.
QImage mosaic() {
    const int side = 96;
    QImage image = canvas(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, side, side), kLapis);
    // The canvas cuts the corner stars to quarters, and four neighbouring tiles make them whole
    // again. The crosses on the edge midpoints are halved in the same way, so opposite edges must
    // carry the same shapes.
    const QList<QPointF> centres{{0, 0}, {side, 0}, {0, side}, {side, side}, {side / 2.0, side / 2.0}};
    for (const QPointF& c : centres) {
        p.save();
        p.translate(c);
        fillOutlined(p, star(8, 13, 24), kGold, 1.4);
        fillOutlined(p, star(8, 5, 10, M_PI / 8), kPaleGold, 1.0);
        p.restore();
    }
    const QList<QPointF> crosses{{side / 2.0, 0}, {0, side / 2.0}, {side, side / 2.0}, {side / 2.0, side}};
    for (const QPointF& c : crosses) {
        p.save();
        p.translate(c);
        fillOutlined(p, star(4, 5, 13, M_PI / 4), kPaleGold, 1.0);
        p.restore();
    }
    return image;
}

}  // namespace

// Each call paints the pictures afresh and pairs them with their file names; nothing is written to
// disk here.
QList<std::pair<QString, QImage>> frameOrnaments() {
    return {{QStringLiteral("frame_corner.png"), corner()},
            {QStringLiteral("frame_edge_h.png"), edgeH()},
            {QStringLiteral("frame_edge_v.png"), edgeV()},
            {QStringLiteral("rosette_cartouche.png"), rosette(128, 8, 18)},
            {QStringLiteral("rosette_margin.png"), rosette(112, 12, 16)},
            {QStringLiteral("mosaic_tile.png"), mosaic()}};
}
