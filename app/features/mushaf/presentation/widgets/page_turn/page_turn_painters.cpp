#include "features/mushaf/presentation/widgets/page_turn/page_turn_painters.h"

#include "core/ui/painters/device_layer.h"
#include "core/ui/painters/parallel_rows.h"
#include "core/ui/painters/polygon_mask.h"
#include "core/ui/painters/soft_shadow.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_bands.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace norvex {

void LeafShadow::paint(QPainter& painter, QSizeF size) const {
    const double s = std::sin(-progress * M_PI / 2);
    if (s <= 0) return;
    const QTransform leaf = leafMatrix(size, rtl, progress);
    if (!leafDrawable(size, leaf)) return;
    const double e = leaf.map(QPointF(freeEdgeX(size.width(), rtl), size.height() / 2)).x();
    const double band = 24 + 56 * s;
    const double f = rtl ? e - band : e + band;
    QLinearGradient g(QPointF(e, 0), QPointF(f, 0));
    g.setColorAt(0, shadeBlack(0.3 * (1 - 0.4 * s)));
    g.setColorAt(1, Qt::transparent);
    fillRectInBands(painter, QRectF(QPointF(std::min(e, f), 0), QPointF(std::max(e, f), size.height())), g);
}

LeafShade leafShadeOf(QSizeF size, bool rtl, double progress) {
    const double s = std::max(0.0, std::sin(-progress * M_PI / 2));
    return {
        spineX(size.width(), rtl),
        freeEdgeX(size.width(), rtl),
        {{0, shadeBlack(0.22 * s)}, {0.35, QColor(Qt::transparent)}, {1, QColor::fromRgbF(1, 1, 1, float(0.18 * s))}}};
}

void paintLeafShade(QPainter& painter, QSizeF size, bool rtl, double progress) {
    if (std::sin(-progress * M_PI / 2) <= 0) return;
    const LeafShade shade = leafShadeOf(size, rtl, progress);
    QLinearGradient g(QPointF(shade.from, 0), QPointF(shade.to, 0));
    g.setStops(shade.stops);
    painter.fillRect(turnItemRect(size), g);
}

void FoldShadow::paint(QPainter& painter, QSizeF size) const {
    const double t = fold.progress;
    if (t <= 0 || !fold.valid()) return;
    const QPointF m = fold.middle();
    const QPointF spineward = fold.spineward();
    const double reach = 30 + 40 * std::sin(M_PI * t);
    QLinearGradient g(m, m - spineward * reach);
    g.setColorAt(0, QColor::fromRgba(0x55000000));
    g.setColorAt(1, Qt::transparent);
    // Past its far end the gradient is transparent and the spine side of the fold line is
    // always clipped away, so only the band between them (a little wider) is filled: a few
    // pixels' width of the page instead of all of it.
    const QPointF along = fold.bottom - fold.top;
    const QPointF far = along * (10000 / std::hypot(along.x(), along.y()));
    const QPointF near = m + spineward * 2;
    const QPointF beyond = m - spineward * (reach + 2);
    // The band is cut to the item as a polygon: intersecting the painter's clip with the item
    // would make Qt rasterise that clip again.
    const QPolygonF band({near - far, near + far, beyond + far, beyond - far});
    fillConvexInBands(painter, band.intersected(QPolygonF(turnItemRect(size))), g);
}

namespace {

constexpr double kFlapShadowSigma = 10;

}  // namespace

void paintFlapShadow(QPainter& painter, QSizeF size, const Fold& fold, const QPainterPath& covered) {
    QPainterPath outside;
    outside.addRect(turnItemRect(size));
    painter.save();
    // The flap, opaque, is laid over the shadow's edge along it right after, so an aliased clip
    // cuts the shadow as well as an anti-aliased one would, at a fraction of its cost.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipPath(outside.subtracted(covered));
    const QPainterPath shadow = closedPolygonPath(fold.flap()).translated(fold.spineward() * 10);
    // The blurred fill is an enlarged picture drawn through the clip path: band by band (whole
    // device rows of the clip), each draw stays small. The picture reaches three sigmas round the
    // shape, and a little more to lie on its own grid: four sigmas hold all of it.
    const QRectF bounds = shadow.boundingRect();
    const double reach = 4 * kFlapShadowSigma;
    const QRectF area = QRectF(0, bounds.top() - reach, size.width(), bounds.height() + 2 * reach) & turnItemRect(size);
    // Nothing of the blur lies further from the shape than that reach: each band is blended only
    // over the columns of the shape grown by five sigmas in its rows, not over all of the
    // picture's bounds (beside a flap nearly as wide as the page, most of them transparent).
    const std::optional<QPolygonF> near =
        grownConvexPolygon(fold.flap().translated(fold.spineward() * 10), 5 * kFlapShadowSigma);
    drawInClipBands(
        painter, painter.worldTransform().mapRect(area),
        [&] { fillBlurredPath(painter, shadow, QColor::fromRgba(0x40000000), kFlapShadowSigma); },
        near ? painter.worldTransform().map(*near) : QPolygonF());
    painter.restore();
}

Crease::Crease(QSizeF size, const Fold& fold, QPolygonF kept, double reach, QRgb dark, QRgb light)
    // Only the flap is kept of its layer: the crease is laid over the flap grown by more than
    // the half diagonal of a pixel, aliased, which reaches every pixel the flap touches, instead
    // of over all its bounds.
    : grown_(std::move(kept)), item_(turnItemRect(size)) {
    const QPointF m = fold.middle();
    QLinearGradient crease(m, m + fold.spineward() * std::max(1.0, reach));
    crease.setStops({{0, QColor::fromRgba(dark)}, {0.45, QColor(Qt::transparent)}, {1, QColor::fromRgba(light)}});
    brush_ = QBrush(crease);
}

void Crease::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!grown_.isEmpty())
        fillConvexInBands(painter, grown_, brush_);
    else
        fillRectInBands(painter, item_, brush_);
    painter.restore();
}

QPolygonF keptOfFlapLayer(const QPolygonF& flap) {
    return grownConvexPolygon(flap, 1.5).value_or(QPolygonF());
}

void paintFlapLayer(QPainter& painter, QSizeF size, const QPolygonF& flap, QRgb ground,
                    const std::function<void(QPainter&)>& content) {
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF bounds = flap.boundingRect() & turnItemRect(size);
    if (bounds.isEmpty()) return;
    const QRectF rect = onDevicePixels(bounds, dpr);
    QImage layer((rect.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.setDevicePixelRatio(dpr);
    // The content (a whole page's print, sampled through the fold's reflection, and the crease)
    // is the largest draw of a turn frame: bands of the layer's rows are drawn on several threads,
    // each through its thread's painter of the whole layer clipped to its rows, so that every
    // pixel is sampled and blended as by one painter over the whole layer.
    uchar* const pixels = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    const QPainter::RenderHints hints = painter.renderHints();
    const QRgb fill = qPremultiply(ground);
    // The painter ends before its image goes.
    struct LayerPainter {
        QImage whole;
        QPainter painter;
        explicit LayerPainter(QImage image) : whole(std::move(image)), painter(&whole) {}
    };
    forEachRowBandPerThread(layer.height(), [&]() -> std::function<void(int, int)> {
        QImage whole(pixels, layer.width(), layer.height(), stride, QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(dpr);
        auto lp = std::make_shared<LayerPainter>(std::move(whole));
        lp->painter.setRenderHints(hints);
        return [&, lp](int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                auto* line = reinterpret_cast<QRgb*>(pixels + y * stride);
                std::fill(line, line + layer.width(), fill);
            }
            QPainter& p = lp->painter;
            p.save();
            p.setClipRect(QRectF(0, top / dpr, layer.width() / dpr, (bottom - top) / dpr));
            p.translate(-rect.topLeft());
            content(p);
            p.restore();
        };
    });
    QPolygonF cut;
    for (const QPointF& p : flap) cut << (p - rect.topLeft()) * dpr;
    maskToPolygon(layer, cut);
    // One pixel for one, in bands of rows: under a clip of many rectangles (the window's paint
    // less the places of what covers it) a whole layer would be one blend of some spans a row,
    // handed to Qt's workers.
    const QPointF at = painter.deviceTransform().map(rect.topLeft());
    if (painter.transform().type() <= QTransform::TxTranslate && at.x() == std::round(at.x()) &&
        at.y() == std::round(at.y()))
        drawUnscaledInBands(painter, rect, layer);
    else
        drawImageOver(painter, rect, layer);
}

void FlapPainter::paint(QPainter& painter, QSizeF size) const {
    const double t = fold.progress;
    if (t <= 0 || !fold.valid()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF flap = fold.flap();

    // 1. The flap's shadow on the page, outside the flap.
    paintFlapShadow(painter, size, fold, closedPolygonPath(flap));

    // 2. to 4. The flap: paper, the mirrored print, the crease.
    const QPolygonF kept = keptOfFlapLayer(flap);
    const Crease crease(size, fold, kept, t * size.width(), 0x33000000, 0x22FFFFFF);
    paintFlapLayer(painter, size, flap, paper, [&](QPainter& p) {
        if (!image.isNull()) {
            p.save();
            p.setOpacity(0x24 / 255.0);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            drawImageInBands(p, fold.reflection(), turnItemRect(size), image, kept);
            p.restore();
        }
        crease.paint(p);
    });
    painter.restore();
}

bool CurlPainter::paint(QPainter& painter, QSizeF size) const {
    if (!program || image.isNull()) return false;
    try {
        std::unique_ptr<FragmentShader> shader = program->makeShader();
        const float floats[] = {float(size.width()),         float(size.height()), float(curl.normal.x()),
                                float(curl.normal.y()),      float(curl.axis),     float(curl.radius),
                                under.isNull() ? 0.0f : 1.0f};
        for (int i = 0; i < 7; ++i) shader->setFloat(i, floats[i]);
        shader->setImageSampler(0, image);
        shader->setImageSampler(1, under.isNull() ? image : under);
        shader->fill(painter, turnItemRect(size));
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace norvex
