#include "features/mushaf/presentation/widgets/page_turn/spread_turn_painters.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_bands.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace norvex {

void SpreadShade::paint(QPainter& painter) const {
    const double s = strength;
    if (s <= 0) return;
    double reach = still.width() * (0.25 * s + 0.15);
    if (still.center().x() < spine) reach = -reach;
    QLinearGradient g(QPointF(spine, 0), QPointF(spine + reach, 0));
    g.setColorAt(0, shadeBlack(0.28 * s));
    g.setColorAt(1, Qt::transparent);
    // Past its far end the gradient is transparent: only the band it darkens is filled, not the
    // whole half (a spread's half is a few megabytes to blend in every frame).
    const QRectF band(QPointF(std::min(spine, spine + reach), still.top()),
                      QPointF(std::max(spine, spine + reach), still.bottom()));
    fillRectInBands(painter, still & band, g);
}

void paintSpreadLeaf(QPainter& painter, QSizeF size, const SpreadFlip& flip, const QImage& picture) {
    if (!flip.leafShows()) return;
    const double spine = size.width() / 2;
    const double outer = flip.first ? flip.leaf.left() : flip.leaf.right();
    const double s = flip.strength;
    const LeafShade shade{spine,
                          outer,
                          {{0, shadeBlack(0.25 * s)},
                           {0.4, QColor(Qt::transparent)},
                           {1, QColor::fromRgbF(1, 1, 1, float(std::clamp(0.15 * s, 0.0, 1.0)))}}};
    if (!picture.isNull() && drawLeafRaster(painter, size, picture, flip.leaf, flip.matrix, shade)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(flip.matrix, true);
    painter.setClipRect(flip.leaf, Qt::IntersectClip);
    QLinearGradient g(QPointF(shade.from, 0), QPointF(shade.to, 0));
    g.setStops(shade.stops);
    // The flat flip's leaf is an affine draw over half the spread: band by band.
    drawInClipBands(
        painter, painter.worldTransform().mapRect(flip.leaf),
        [&] {
            if (picture.isNull())
                painter.fillRect(flip.leaf, QColor::fromRgba(kSpreadPaper));
            else
                painter.drawImage(turnItemRect(size), picture);
            painter.fillRect(flip.leaf, g);
        },
        {}, painter.worldTransform().map(QPolygonF(flip.leaf)));
    painter.restore();
}

QPainterPath spreadFoldRegion(const Fold& fold) {
    return fold.valid() ? closedPolygonPath(fold.region()) : QPainterPath();
}

QPainterPath spreadFoldUncovered(QSizeF size, const Fold& fold) {
    QPainterPath item;
    item.addRect(turnItemRect(size));
    if (!fold.valid()) return item;
    return item.subtracted(spreadFoldRegion(fold).united(closedPolygonPath(fold.flap())));
}

void SpreadFlapPainter::paint(QPainter& painter, QSizeF size) const {
    const double t = fold.progress;
    if (t <= 0 || !fold.valid()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF flap = fold.flap();

    // 1. The flap's shadow, outside both the flap and the lifted region.
    paintFlapShadow(painter, size, fold, closedPolygonPath(flap).united(spreadFoldRegion(fold)));

    // 2. The flap: the beneath spread's right page mirrored into the left half and reflected
    // across the fold line, so that it reads the right way round; at t = 1 it lies on the right
    // half exactly (paper without a picture; a picture covers the flap, its own edges
    // anti-aliased over a transparent ground). 3. The crease.
    const QPolygonF kept = keptOfFlapLayer(flap);
    QTransform unmirrored;
    unmirrored.translate(2 * half, 0);
    unmirrored.scale(-1, 1);
    const QTransform print = unmirrored * fold.reflection();
    const Crease crease(size, fold, kept, t * half, 0x40000000, 0x1AFFFFFF);
    paintFlapLayer(painter, size, flap, image.isNull() ? kSpreadPaper : 0u, [&](QPainter& p) {
        if (!image.isNull()) {
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            drawImageInBands(p, print, turnItemRect(size), image, kept);
            p.restore();
        }
        crease.paint(p);
    });
    painter.restore();
}

bool SpreadCurlPainter::paint(QPainter& painter, QSizeF size) const {
    if (!program || size.isEmpty()) return false;
    for (const QImage& half : halves)
        if (half.isNull()) return false;
    try {
        std::unique_ptr<FragmentShader> shader = program->makeShader();
        const float floats[] = {float(size.width()),    float(size.height()), float(curl.normal.x()),
                                float(curl.normal.y()), float(curl.axis),     float(curl.radius)};
        for (int i = 0; i < 6; ++i) shader->setFloat(i, floats[i]);
        for (int i = 0; i < 4; ++i)
            if (!shader->setImageSampler(i, halves[size_t(i)])) return false;
        shader->fill(painter, turnItemRect(size));
        return true;
    } catch (...) {
        return false;
    }
}

std::pair<double, double> spreadFadeOpacities(double x) {
    const double v = 2 * (1 - x);
    return {std::clamp(v, 0.0, 1.0), std::clamp(v - 1, 0.0, 1.0)};
}

void paintSpreadFade(QPainter& painter, QSizeF size, const QImage& layer, double x) {
    if (layer.isNull()) return;
    // The mask's gradient steps at the spine (alpha q, q, r, r at 0, 0.5, 0.5, 1): each half is
    // the layer at one opacity, so the halves are drawn at their opacities directly.
    const auto [left, right] = spreadFadeOpacities(x);
    const double half = size.width() / 2;
    const QRectF item = turnItemRect(size);
    painter.save();
    for (const auto& [rect, opacity] : {std::pair{QRectF(0, 0, half, size.height()), left},
                                        std::pair{QRectF(half, 0, size.width() - half, size.height()), right}}) {
        if (opacity <= 0) continue;
        painter.setClipRect(rect);
        painter.setOpacity(opacity);
        painter.drawImage(item, layer);
    }
    painter.restore();
}

}  // namespace norvex
