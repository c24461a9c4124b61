#pragma once

// A miniature, stylised mushaf page for the preview of the page-turn styles: a plain ground and
// seven rows of "text" as thick round-capped strokes, some rows ending early, and on request the
// second row shown as a highlighted verse. It reads no data and draws no real text.

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace norvex {

struct MiniPagePainter {
    QColor paperColor;
    QColor lineColor;       // drawn at opacity 0.38
    QColor highlightColor;  // drawn at opacity 0.55
    bool highlighted = false;
    bool facing = false;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const MiniPagePainter& old) const;

    // The stroke width of the rows on a page `height` high: never thinner than 1.
    static double strokeWidth(double height);
    // Whether row i (0..6) is short (starts at 0.42 of the width).
    bool isShortRow(int row) const;
};

}  // namespace norvex
