#pragma once

// Rules both page layouts share: what can be laid out, how rectangles meet, and how far a page
// may be stretched or a line enlarged.

#include <QRectF>
#include <QSizeF>

#include <cmath>

namespace norvex::layout_rules {

// How much wider than uniform a stretched page may be.
inline constexpr double kStretch = 1.12;
// How much an enlarged (emphasised) line grows about its centre.
inline constexpr double kEnlarge = 1.12;

inline bool isFinite(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

// A width and a height, both positive and finite: anything else lays out nothing.
inline bool hasArea(double width, double height) {
    return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

inline bool hasArea(QSizeF size) {
    return hasArea(size.width(), size.height());
}

inline bool hasArea(const QRectF& rect) {
    return hasArea(rect.width(), rect.height()) && isFinite(rect);
}

// Strictly overlapping on both axes: touching edges do not overlap.
inline bool overlaps(const QRectF& a, const QRectF& b) {
    return a.right() > b.left() && a.left() < b.right() && a.bottom() > b.top() && a.top() < b.bottom();
}

}  // namespace norvex::layout_rules
