#pragma once

// The rounded highlight boxes of selections, the reading verse and the recited word.

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

namespace norvex {

// Rounded boxes filled at 0.6 × the colour's alpha and outlined at min(0.85, 3.2 × alpha),
// anti-aliased. The boxes of a call are drawn into a layer on the device's pixel grid, which is
// kept: a highlight stays the same while the page repaints under it frame after frame, and
// Qt's anti-aliased rasteriser costs about as much per box as blending the whole page.
void paintHighlightBoxes(QPainter& painter, const QList<QRectF>& rects, const QColor& colour, double radius,
                         double outlineWidth);

}  // namespace norvex
