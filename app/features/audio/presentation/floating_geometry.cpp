/*
 * Turns a player centre stored as a fraction of an area into a top-left corner and back, keeping
 * the player clear of the margins. Each axis is worked out alone, and `keptFraction` goes through
 * `clampedTopLeft`, so both share one clamping rule.
 */
#include "features/audio/presentation/floating_geometry.h"

#include <algorithm>

namespace norvex {

QSizeF floatingPlayerSize(PlayerStyle style, bool elderly) {
    if (style == PlayerStyle::button) return elderly ? QSizeF(96, 100) : QSizeF(56, 56);
    return elderly ? QSizeF(324, 76) : QSizeF(148, 48);
}

namespace {

double axisStart(double fraction, double extent, double m1, double m2, double s) {
    const double half = s / 2;
    const double low = m1 + 8 + half;
    const double high = extent - m2 - 8 - half;
    // For an extent of 400 without margins and a size of 148, the centre may range from 82 to 318;
    // a fraction of 0.9 asks for 360, gets 318 and puts the corner at 244. `std::clamp` needs low
    // not above high, hence the midpoint otherwise.
    const double centre = high >= low ? std::clamp(fraction * extent, low, high) : (low + high) / 2;
    return centre - half;
}

}  // namespace

QPointF clampedTopLeft(QPointF fraction, QSizeF area, QMarginsF margins, QSizeF size) {
    return {axisStart(fraction.x(), area.width(), margins.left(), margins.right(), size.width()),
            axisStart(fraction.y(), area.height(), margins.top(), margins.bottom(), size.height())};
}

QPointF keptFraction(QPointF fraction, QSizeF area, QMarginsF margins, QSizeF size) {
    const QPointF topLeft = clampedTopLeft(fraction, area, margins, size);
    // An area without width or height is divided by 1 instead of 0.
    const double w = area.width() > 0 ? area.width() : 1;
    const double h = area.height() > 0 ? area.height() : 1;
    return {(topLeft.x() + size.width() / 2) / w, (topLeft.y() + size.height() / 2) / h};
}

}  // namespace norvex
