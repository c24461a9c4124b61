#pragma once

// The geometry of single-page turns, computed once per frame from the item's size, the reading
// direction and the turn's progress t (0..1). With right to left the spine is the right edge and
// the free edge the left one; without, the reverse.

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace norvex {

// A leaf whose perspective divisor falls this low is seen (almost) edge-on: it would be stretched
// without bound, so it is not drawn.
inline constexpr double kMinLeafDivisor = 0.02;

// x of the spine and of the free edge of a page `width` wide.
inline double spineX(double width, bool rtl) {
    return rtl ? width : 0.0;
}
inline double freeEdgeX(double width, bool rtl) {
    return rtl ? 0.0 : width;
}

// The transform that swings a page about its spine in perspective at offset `x` (0 flat, -1
// edge-on): about (spine, h/2), a rotation about the vertical axis by -x*pi/2 (x*pi/2 with rtl)
// seen through a perspective of 0.0008.
QTransform leafMatrix(QSizeF size, bool rtl, double x);

// Whether `m` maps the page's corners to finite points in front of the eye: false for a leaf
// seen edge-on or beyond (a homogeneous divisor at or below zero), which is then not drawn.
bool leafDrawable(QSizeF size, const QTransform& m);

// The fold line of the light curl.
struct Fold {
    Fold() = default;
    Fold(QSizeF size, bool rtl, double progress);

    double progress = 0;
    QSizeF size;
    bool rtl = false;
    // The fold line's points on the top and the bottom edge; the top point runs ahead, so the
    // line slants like a page lifted at its top corner, and rests on the spine from t = 5/6 on.
    QPointF top;
    QPointF bottom;

    // False for a fold line of zero length (a page without height): nothing is folded.
    bool valid() const;
    // The part of the page already lifted off: free edge, top, bottom, free edge.
    QPolygonF region() const;
    // The mirror across the fold line (identity when not valid).
    QTransform reflection() const;
    // The lifted part folded over onto the page.
    QPolygonF flap() const;
    // Unit normal of the fold line pointing to the spine side.
    QPointF spineward() const;
    // The fold line's midpoint.
    QPointF middle() const;

    bool operator==(const Fold&) const = default;
};

// The paper curl: points p with p.normal < axis lie flat, from axis on the page is rolled over a
// cylinder of `radius`. At t = 0 the curl line touches the lower free-edge corner, at t = 1 it
// has passed the opposite corner by one radius.
struct CurlGeometry {
    CurlGeometry() = default;
    CurlGeometry(QSizeF size, bool rtl, double progress);

    double progress = 0;
    QSizeF size;
    bool rtl = false;
    QPointF normal;
    double radius = 0;
    double axis = 0;

    // The half-plane beyond the curl, {p : p.normal >= axis + radius}, as a large quadrilateral.
    QPolygonF beyond() const;

    bool operator==(const CurlGeometry&) const = default;
};

}  // namespace norvex
