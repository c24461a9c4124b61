/*
 * Fits the picture's slices to a box and maps design positions into it. The scale, band count,
 * stretch and placement chosen by fit() are what mapY() and slices() work from, so mapped places
 * stay aligned with the drawn slices.
 */
#include "features/mushaf/presentation/widgets/art/opening_art_geometry.h"

#include <algorithm>
#include <cmath>

namespace norvex {

OpeningArtGeometry OpeningArtGeometry::fit(double width, double height) {
    OpeningArtGeometry g;
    // Also refuses NaN: no scale, no division by zero, nothing drawn.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return g;
    g.scale = width / kVisibleWidth;
    if (height <= kHeight * g.scale) {
        // An 820 × 900 box takes its scale from the height, about 0.853, so that 1055 rows still
        // fit.
        if (height < kMiddleRows * g.scale) g.scale = height / kMiddleRows;
    } else {
        const double d = height / g.scale - kHeight;  // missing design height
        const double first = std::floor(d / kBand);
        double best = -1;
        // The larger addition that still fits wins. In an 820 × 2000 box d is 543: two extra bands
        // stretched by about 1.038 fill it, while three would add at least 688.76 and are refused.
        for (const double count : {first, first + 1}) {
            const double bands = (count + 1) * kBand;
            const double h = std::clamp((d + kBand) / bands, 0.92, 1.08);
            const double added = bands * h - kBand;
            if (added <= d + 1e-9 && added > best) {
                best = added;
                g.extraBands = int(count);
                g.stretch = h;
            }
        }
    }
    const double tall = kHeight + g.inserted();
    // Centred: at scale 1 in an 820-wide box the left edge lies at -190.
    g.artRect = QRectF((width - kWidth * g.scale) / 2, (height - tall * g.scale) / 2, kWidth * g.scale, tall * g.scale);
    return g;
}

double OpeningArtGeometry::mapY(double y) const {
    // 750 itself already moves, which makes it the foot's top, right where the last band copy
    // ends.
    return artRect.top() + (y < kBandBottom ? y : y + inserted()) * scale;
}

QRectF OpeningArtGeometry::mapRect(const QRectF& design) const {
    return QRectF(QPointF(mapX(design.left()), mapY(design.top())),
                  QPointF(mapX(design.right()), mapY(design.bottom())));
}

QList<OpeningArtGeometry::Slice> OpeningArtGeometry::slices() const {
    QList<Slice> out;
    if (isEmpty()) return out;
    const double left = artRect.left(), right = artRect.right();
    const double headBottom = artRect.top() + kBandTop * scale;
    out.append({QRectF(0, 0, kWidth, kBandTop), QRectF(QPointF(left, artRect.top()), QPointF(right, headBottom))});
    const double band = kBand * stretch * scale;
    for (int i = 0; i <= extraBands; ++i) {
        const double top = headBottom + i * band;
        out.append({QRectF(0, kBandTop, kWidth, kBand), QRectF(QPointF(left, top), QPointF(right, top + band))});
    }
    const double foot = mapY(kBandBottom);
    out.append(
        {QRectF(0, kBandBottom, kWidth, kFoot), QRectF(QPointF(left, foot), QPointF(right, foot + kFoot * scale))});
    return out;
}

}  // namespace norvex
