#pragma once

// The names written on bookmark cloth: their colour on the cloth, and one line of text drawn
// either fading out where it runs too long (ribbons) or scaled down to fit (tabs).

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace norvex {

// Dark brown on a light cloth (relative luminance above 0.55), else white.
QColor fasilLabelColour(const QColor& cloth);

struct FasilLabelLine {
    QString text{};
    QFont font{};
    QColor colour{};
    QColor shadow{};  // drawn under the text at `shadowOffset`
    QPointF shadowOffset{};
    bool scaleDown = false;  // true: shrink to fit `box`; false: fade out at the end of the line
};

// Draws the line centred in `box` (in the painter's current coordinates).
void paintFasilLabel(QPainter& painter, const QRectF& box, const FasilLabelLine& line);

// Passes `image` (premultiplied ARGB) through the sepia matrix of folded bookmarks, which also
// takes its opacity to 60 %.
void applyFasilSepia(QImage& image);

// Runs `paint` for a box of `size` into an image reaching `bleed` beyond the box on every side,
// passes it through the sepia filter and draws it back.
void paintThroughSepia(QPainter& painter, QSizeF size, double bleed, const std::function<void(QPainter&)>& paint);

}  // namespace norvex
