#pragma once

// The geometry of turns between two two-page spreads. The spine is the item's vertical centre
// line x = w/2; the leaf is always the left page, lifted about the spine and laid over the right
// side as in a book bound on the right, whatever the text direction. The item with x <= 0 is the
// upper spread, the one with x > 0 the spread beneath; both compute the same progress t.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace norvex {

// The progress of a spread turn for the item at offset x (0 < |x| < 1).
inline double spreadProgress(double x) {
    return x > 0 ? 1 - x : -x;
}

// About the spine (w/2, h/2): a rotation about the vertical axis by `angle`, seen through a
// perspective of 0.45 / max(w/2, 1), or none when `flat`.
QTransform spreadFlipMatrix(QSizeF size, bool flat, double angle);

// One frame of the flip of the leaf. In the first half (t < 0.5) the upper spread's left page
// rises from flat to edge-on; from t = 0.5 on the beneath spread's right page comes down from
// edge-on to flat.
struct SpreadFlip {
    SpreadFlip(QSizeF size, double x, bool flat);

    double progress = 0;
    bool first = false;
    double angle = 0;
    QRectF leaf;      // the moving half: the left one in the first half, else the right one
    QRectF still;     // the half of this item that does not move
    bool drawsLeaf;   // this item draws the leaf this frame
    double strength;  // of the shading: 0 when flat, else sin(t pi)
    QTransform matrix;

    // Whether the leaf maps to an area in front of the eye: false for an item without area and
    // for the leaf seen edge-on, which is then not drawn and covers nothing.
    bool leafShows() const;
};

// The curl of the spread's leaf at progress t: points p with p.normal < axis lie flat, beyond
// it the leaf rolls over a cylinder of `radius`. At t = 0 the curl line touches the left page's
// lower outer corner; at t = 1 the radius is 0 and the curl line is the spine.
struct SpreadCurl {
    SpreadCurl() = default;
    SpreadCurl(QSizeF size, double progress);

    double progress = 0;
    QSizeF size;
    QPointF normal;
    double radius = 0;
    double axis = 0;

    bool operator==(const SpreadCurl&) const = default;
};

}  // namespace norvex
