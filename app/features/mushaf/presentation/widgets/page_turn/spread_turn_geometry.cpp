/*
 * Turns an item's size and turn offset into the numbers one frame of a spread turn is painted
 * from. The flip picks a moving and a still half and builds the leaf's matrix, which has to pass
 * the visibility test before the leaf is drawn. The curl comes down to a line and a cylinder
 * radius.
 */
#include "features/mushaf/presentation/widgets/page_turn/spread_turn_geometry.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"

#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

constexpr double kMinDeterminant = 1e-6;

}  // namespace

QTransform spreadFlipMatrix(QSizeF size, bool flat, double angle) {
    const double half = size.width() / 2;
    const double perspective = flat ? 0.0 : 0.45 / std::max(half, 1.0);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // About the spine a point (u, v, 0) turns to (u cos, v, -u sin); the perspective divides by
    // 1 - perspective * u sin.
    const QTransform local(c, 0, -perspective * s, 0, 1, 0, 0, 0, 1);
    const QPointF pivot(half, size.height() / 2);
    return QTransform::fromTranslate(-pivot.x(), -pivot.y()) * local * QTransform::fromTranslate(pivot.x(), pivot.y());
}

SpreadFlip::SpreadFlip(QSizeF size, double x, bool flat) : progress(spreadProgress(x)) {
    const double t = progress;
    const double w = size.width();
    const double h = size.height();
    first = t < 0.5;
    // The angle jumps from -pi/2 to pi/2 at t = 0.5, just as the leaf changes halves; it is
    // edge-on either way.
    angle = first ? -t * M_PI : (1 - t) * M_PI;
    const QRectF left(0, 0, w / 2, h);
    const QRectF right(w / 2, 0, w - w / 2, h);
    leaf = first ? left : right;
    still = x > 0 ? left : right;
    // x = -0.25 and x = 0.75 both give t = 0.25, where only the first draws the leaf.
    drawsLeaf = (x > 0) != first;
    strength = flat ? 0.0 : std::sin(t * M_PI);
    matrix = spreadFlipMatrix(size, flat, angle);
}

bool SpreadFlip::leafShows() const {
    // The determinant equals cos(angle), so it vanishes only edge-on.
    if (leaf.isEmpty() || !std::isfinite(matrix.determinant()) || std::abs(matrix.determinant()) < kMinDeterminant)
        return false;
    const QPolygonF corners({leaf.topLeft(), leaf.topRight(), leaf.bottomRight(), leaf.bottomLeft()});
    // The divisor is linear over the leaf, so its corners bound it.
    for (const QPointF& p : corners) {
        const double divisor = matrix.m13() * p.x() + matrix.m23() * p.y() + matrix.m33();
        if (!(divisor > kMinLeafDivisor) || !std::isfinite(divisor)) return false;
    }
    return true;
}

SpreadCurl::SpreadCurl(QSizeF size_, double t) : progress(t), size(size_) {
    const double w = size.width();
    const double h = size.height();
    const QPointF raw(-1.0, 0.3 * (1 - t));
    normal = raw / std::hypot(raw.x(), raw.y());
    // The clamp keeps pow from a negative base, which would give NaN.
    radius = 0.16 * (w / 2) * std::pow(std::max(0.0, 1 - t), 0.7);
    const auto dot = [this](double x, double y) { return x * normal.x() + y * normal.y(); };
    const double most = std::max({dot(0, 0), dot(w / 2, 0), dot(0, h), dot(w / 2, h)});
    // With w = 1000, t = 1 gives normal (-1, 0) and axis -500: the line x = 500.
    axis = most + (dot(w / 2, h / 2) - most) * t;
}

}  // namespace norvex
