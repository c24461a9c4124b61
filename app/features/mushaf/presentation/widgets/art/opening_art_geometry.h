#pragma once

// How the opening pages' picture sits in a box. The picture is designed on a 1200 × 1457 canvas
// in three horizontal slices: the head (0 to 493), a band (493 to 750) that may be repeated and
// slightly stretched so a tall box is filled without distorting the ornaments, and the foot
// (750 to 1457). 820 of the 1200 units span the box's width; the picture's sides run past it.
// Pure values, Qt Gui only.

#include <QList>
#include <QRectF>

namespace norvex {

struct OpeningArtGeometry {
    static constexpr double kWidth = 1200;
    static constexpr double kHeight = 1457;
    static constexpr double kBandTop = 493;
    static constexpr double kBandBottom = 750;
    static constexpr double kBand = kBandBottom - kBandTop;  // 257
    static constexpr double kFoot = kHeight - kBandBottom;   // 707
    static constexpr double kVisibleWidth = 820;
    static constexpr double kMiddleRows = 1055;  // the rows a short box shows

    // Screen units per design unit; 0 for a box without area.
    double scale = 0;
    // Band copies inserted; the picture shows extraBands + 1 copies.
    int extraBands = 0;
    // Vertical stretch of every band copy, 0.92 to 1.08 (1 when no band is added).
    double stretch = 1;
    // Where the whole picture lies in the box (it may run past the box on any side).
    QRectF artRect;

    struct Slice {
        QRectF source;  // design units
        QRectF dest;    // screen units
        bool operator==(const Slice&) const = default;
    };

    // The geometry of a box W × H; a box without a positive width and height gives the empty
    // geometry (scale 0, no slices).
    static OpeningArtGeometry fit(double width, double height);

    // The design units inserted below the band: (extraBands + 1)·257·stretch − 257.
    double inserted() const { return (extraBands + 1) * kBand * stretch - kBand; }
    // Design y to the box: everything from the foot down moves by the inserted height.
    double mapY(double y) const;
    double mapX(double x) const { return artRect.left() + x * scale; }
    QRectF mapRect(const QRectF& design) const;
    // Head, the band copies, foot: in painting order, without gaps, ending at artRect's bottom.
    QList<Slice> slices() const;

    bool isEmpty() const { return scale <= 0; }
    bool operator==(const OpeningArtGeometry&) const = default;
};

// Fixed places on the design canvas.
inline constexpr QRectF kOpeningTextWindow{QPointF(339, 407), QPointF(860, 1049)};
inline constexpr QRectF kOpeningTopCartouche{QPointF(455, 225), QPointF(745, 380)};
inline constexpr QRectF kOpeningBottomCartouche{QPointF(454, 1077), QPointF(745, 1231)};

}  // namespace norvex
