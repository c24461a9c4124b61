/*
 * Turns a page's size, reading direction and turn offset or progress into the shapes used to draw
 * and clip a turn. A swinging leaf becomes a matrix, which leafDrawable checks before it is used.
 * A fold is two points on the page's edges, from which its region, mirror and flap follow; a curl
 * is a normal, a radius and an axis that bound a half-plane.
 */
#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

constexpr double kPerspective = 0.0008;
double dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

}  // namespace

QTransform leafMatrix(QSizeF size, bool rtl, double x) {
    const double angle = rtl ? x * M_PI / 2 : -x * M_PI / 2;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const QPointF pivot(spineX(size.width(), rtl), size.height() / 2);
    // About the pivot a point (u, v, 0) turns to (u cos, v, -u sin); the perspective divides by
    // 1 + 0.0008 * z.
    const QTransform local(c, 0, -kPerspective * s, 0, 1, 0, 0, 0, 1);
    // Qt maps row vectors, so this reads left to right: spine to the origin, swing, back again. At
    // x = -1 the free edge's divisor is 1 - 0.0008 * width, so 0.2 for a width of 1000.
    return QTransform::fromTranslate(-pivot.x(), -pivot.y()) * local * QTransform::fromTranslate(pivot.x(), pivot.y());
}

bool leafDrawable(QSizeF size, const QTransform& m) {
    if (size.width() <= 0 || size.height() <= 0) return false;
    const QPointF corners[] = {{0, 0}, {size.width(), 0}, {size.width(), size.height()}, {0, size.height()}};
    // The divisor is linear over the page, so its lowest value lies at a corner.
    for (const QPointF& p : corners) {
        const double w = m.m13() * p.x() + m.m23() * p.y() + m.m33();
        // The negated comparison also rejects NaN.
        if (!(w > kMinLeafDivisor) || !std::isfinite(w)) return false;
    }
    return true;
}

Fold::Fold(QSizeF size_, bool rtl_, double t) : progress(t), size(size_), rtl(rtl_) {
    const double w = size.width();
    const double h = size.height();
    // With w = 400 and t = 0.5 this gives 120 + 200 = 320, while the bottom point has moved only
    // 200; min stops the top at the spine.
    const double a = std::min(w, 1.2 * w * t * (1 - t) + t * w);
    top = QPointF(rtl ? a : w - a, 0);
    bottom = QPointF(rtl ? t * w : w - t * w, h);
}

bool Fold::valid() const {
    const QPointF d = bottom - top;
    return std::hypot(d.x(), d.y()) > 1e-9 && size.width() > 0 && size.height() > 0;
}

QPolygonF Fold::region() const {
    const double edge = freeEdgeX(size.width(), rtl);
    return QPolygonF({QPointF(edge, 0), top, bottom, QPointF(edge, size.height()), QPointF(edge, 0)});
}

QTransform Fold::reflection() const {
    if (!valid()) return {};
    const QPointF d = bottom - top;
    const double len = std::hypot(d.x(), d.y());
    const double ux = d.x() / len;
    const double uy = d.y() / len;
    // The cosine and sine of twice the line's angle, which make the mirror below.
    const double c = ux * ux - uy * uy;
    const double s = 2 * ux * uy;
    const QTransform mirror(c, s, s, -c, 0, 0);
    return QTransform::fromTranslate(-top.x(), -top.y()) * mirror * QTransform::fromTranslate(top.x(), top.y());
}

QPolygonF Fold::flap() const {
    return valid() ? reflection().map(region()) : QPolygonF();
}

QPointF Fold::spineward() const {
    const QPointF d = bottom - top;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 1e-9) return {};
    QPointF n(-d.y() / len, d.x() / len);
    // The spine lies right with rtl and left without, so the sign of x picks the side.
    if (rtl ? !(n.x() > 0) : !(n.x() < 0)) n = -n;
    return n;
}

QPointF Fold::middle() const {
    return top + (bottom - top) / 2;
}

CurlGeometry::CurlGeometry(QSizeF size_, bool rtl_, double t) : progress(t), size(size_), rtl(rtl_) {
    const double w = size.width();
    const double h = size.height();
    const QPointF raw(rtl ? -1.0 : 1.0, 0.3 * (1 - t));
    normal = raw / std::hypot(raw.x(), raw.y());
    radius = 0.12 * w;
    const double dots[] = {dot({0, 0}, normal), dot({w, 0}, normal), dot({0, h}, normal), dot({w, h}, normal)};
    const double most = *std::max_element(std::begin(dots), std::end(dots));
    const double least = *std::min_element(std::begin(dots), std::end(dots));
    // At t = 1 the normal is horizontal and axis + radius lies on the spine, so the whole page is
    // beyond the curl.
    axis = most + (least - radius - most) * t;
}

QPolygonF CurlGeometry::beyond() const {
    const QPointF n = normal;
    const QPointF q = n * (axis + radius);
    const QPointF tangent(-n.y(), n.x());
    const double far = 10000;
    return QPolygonF({q - far * tangent, q + far * tangent, q + far * tangent + far * n, q - far * tangent + far * n,
                      q - far * tangent});
}

}  // namespace norvex
