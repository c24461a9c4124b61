#include "features/mushaf/presentation/widgets/page_turn/page_turn_painters.h"

#include "core/ui/painters/soft_shadow.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

QColor black(double alpha) {
    return QColor::fromRgbF(0, 0, 0, float(std::clamp(alpha, 0.0, 1.0)));
}

QRectF pageRect(QSizeF size) {
    return QRectF(QPointF(0, 0), size);
}

QPainterPath polygonPath(const QPolygonF& polygon) {
    QPainterPath p;
    p.addPolygon(polygon);
    p.closeSubpath();
    return p;
}

}  // namespace

void LeafShadow::paint(QPainter& painter, QSizeF size) const {
    const double s = std::sin(-progress * M_PI / 2);
    if (s <= 0) return;
    const QTransform leaf = leafMatrix(size, rtl, progress);
    if (!leafDrawable(size, leaf)) return;
    const double e = leaf.map(QPointF(freeEdgeX(size.width(), rtl), size.height() / 2)).x();
    const double band = 24 + 56 * s;
    const double f = rtl ? e - band : e + band;
    QLinearGradient g(QPointF(e, 0), QPointF(f, 0));
    g.setColorAt(0, black(0.3 * (1 - 0.4 * s)));
    g.setColorAt(1, Qt::transparent);
    painter.fillRect(QRectF(QPointF(std::min(e, f), 0), QPointF(std::max(e, f), size.height())), g);
}

void paintLeafShade(QPainter& painter, QSizeF size, bool rtl, double progress) {
    const double s = std::sin(-progress * M_PI / 2);
    if (s <= 0) return;
    QLinearGradient g(QPointF(spineX(size.width(), rtl), 0), QPointF(freeEdgeX(size.width(), rtl), 0));
    g.setColorAt(0, black(0.22 * s));
    g.setColorAt(0.35, Qt::transparent);
    g.setColorAt(1, QColor::fromRgbF(1, 1, 1, float(0.18 * s)));
    painter.fillRect(pageRect(size), g);
}

void FoldShadow::paint(QPainter& painter, QSizeF size) const {
    const double t = fold.progress;
    if (t <= 0 || !fold.valid()) return;
    const QPointF m = fold.middle();
    QLinearGradient g(m, m - fold.spineward() * (30 + 40 * std::sin(M_PI * t)));
    g.setColorAt(0, QColor::fromRgba(0x55000000));
    g.setColorAt(1, Qt::transparent);
    painter.fillRect(pageRect(size), g);
}

void FlapPainter::paint(QPainter& painter, QSizeF size) const {
    const double t = fold.progress;
    if (t <= 0 || !fold.valid()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath flap = polygonPath(fold.flap());
    QPainterPath outside;
    outside.addRect(pageRect(size));
    outside = outside.subtracted(flap);

    // 1. The flap's shadow on the page, outside the flap.
    painter.setClipPath(outside);
    fillBlurredPath(painter, flap.translated(fold.spineward() * 10), QColor::fromRgba(0x40000000), 10);

    // 2. to 4. The flap: paper, the mirrored print, the crease.
    painter.setClipPath(flap);
    painter.fillRect(pageRect(size), QColor::fromRgba(kPaper));
    if (!image.isNull()) {
        painter.save();
        painter.setTransform(fold.reflection(), true);
        painter.setOpacity(0x24 / 255.0);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(pageRect(size), image);
        painter.restore();
    }
    const QPointF m = fold.middle();
    QLinearGradient crease(m, m + fold.spineward() * std::max(1.0, t * size.width()));
    crease.setColorAt(0, QColor::fromRgba(0x33000000));
    crease.setColorAt(0.45, Qt::transparent);
    crease.setColorAt(1, QColor::fromRgba(0x22FFFFFF));
    painter.fillRect(pageRect(size), crease);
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
        shader->fill(painter, pageRect(size));
        return true;
    } catch (...) {
        return false;
    }
}

SpreadCurl::SpreadCurl(QSizeF size_, double t) : progress(t), size(size_) {
    const double w = size.width();
    const double h = size.height();
    const QPointF raw(-1.0, 0.3 * (1 - t));
    normal = raw / std::hypot(raw.x(), raw.y());
    radius = 0.16 * (w / 2) * std::pow(std::max(0.0, 1 - t), 0.7);
    const auto dot = [this](double x, double y) { return x * normal.x() + y * normal.y(); };
    const double most = std::max({dot(0, 0), dot(w / 2, 0), dot(0, h), dot(w / 2, h)});
    axis = most + (w / 2 * normal.x() + h / 2 * normal.y() - most) * t;
}

}  // namespace norvex
