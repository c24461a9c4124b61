/*
 * Draws a memorisation strength as four rising bars, filled up to the level and outlined beyond
 * it. The free paint function works on any painter, and the widget is a thin wrapper that sizes
 * itself from the same width formula.
 */
#include "features/hifz/presentation/strength_bars.h"

#include "core/ui/contrast.h"
#include "features/mushaf/domain/index_query.h"

#include <QPainterPath>

#include <cmath>

namespace norvex {

namespace {
constexpr double kBarGap = 0.75;  // on each side of a bar
}

qint64 pageCountOf(MushafEdition edition) {
    return editionPageCount(edition);
}

// Four bars with a gap on both sides of each: at size 20 that is 4 * (6.4 + 1.5) = 31.6, which the
// widget rounds up to 32.
double strengthBarsWidth(double size) {
    return 4 * (0.32 * size + 2 * kBarGap);
}

void paintStrengthBars(QPainter& painter, QPointF origin, Strength strength, const QColor& colour, double size) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double barWidth = 0.32 * size;
    const qint64 level = strengthIndex(strength);
    for (int i = 1; i <= 4; ++i) {
        // Heights are 0.55, 0.70, 0.85 and 1.0 of the size, so at size 20 the bars are 11, 14, 17
        // and 20 high, all standing on the same base line.
        const double h = (0.4 + 0.15 * i) * size;
        const double x = origin.x() + (i - 1) * (barWidth + 2 * kBarGap) + kBarGap;
        const QRectF bar(x, origin.y() + size - h, barWidth, h);
        if (level >= i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(bar, 1, 1);
        } else {
            painter.setPen(QPen(withOpacity(colour, 0.45), 0.6));
            painter.setBrush(Qt::NoBrush);
            // The inset is half the 0.6 pen, which keeps the outline within the area a filled bar
            // would cover.
            painter.drawRoundedRect(bar.adjusted(0.3, 0.3, -0.3, -0.3), 1, 1);
        }
    }
    painter.restore();
}

StrengthBars::StrengthBars(Strength strength, QColor colour, double size, QWidget* parent)
    : QWidget(parent), strength_(strength), colour_(colour), size_(size) {
    // Lets clicks through to whatever widget holds the bars.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

QSize StrengthBars::sizeHint() const {
    return {int(std::ceil(strengthBarsWidth(size_))), int(std::ceil(size_))};
}

void StrengthBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintStrengthBars(p, {0, 0}, strength_, colour_, size_);
}

}  // namespace norvex
