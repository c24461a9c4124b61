/*
 * Paints the overlays that sit above the map, each as a small widget that takes its colours from
 * the current look at every paint. All of them let mouse events through, so drags and clicks that
 * start on them reach the map beneath. The two markers have a fixed size, while the attribution
 * sizes itself from its text and clips itself to its parent's rounded outline.
 */
#include "features/prayer/presentation/qibla_map_markers.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_ornaments.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace norvex {

namespace {

constexpr double kBadgeBorder = 2.5;
constexpr double kBadgeMargin = 0.14;
constexpr double kBadgeMark = 0.72;
constexpr int kYouBox = 36;
constexpr double kYouMargin = 8.0;
constexpr double kYouBorder = 2.0;
constexpr double kAttributionSize = 12.0;
constexpr double kAttributionPadX = 6.0;
constexpr double kAttributionPadY = 2.0;

}  // namespace

// The box is rounded up to whole pixels, while the mark is scaled from the exact size. Margin,
// mark and margin add up to the whole: a size of 50 gives a mark of 36 placed 7 in. As a child
// widget the mark is painted over the disc.
KaabaBadge::KaabaBadge(double size, QWidget* parent) : QWidget(parent) {
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    auto* mark = new RevelationMark(true, size * kBadgeMark, this);
    mark->move(int(std::lround(size * kBadgeMargin)), int(std::lround(size * kBadgeMargin)));
    setAccessibleHidden(mark);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KaabaBadge::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path, so the disc is inset by half the border to keep the ring from
    // being cut at the widget's edge.
    const QRectF disc =
        QRectF(rect()).adjusted(kBadgeBorder / 2, kBadgeBorder / 2, -kBadgeBorder / 2, -kBadgeBorder / 2);
    p.setPen(QPen(look.goldText, kBadgeBorder));
    p.setBrush(look.paper);
    p.drawEllipse(disc);
}

QiblaYouMarker::QiblaYouMarker(QWidget* parent) : QWidget(parent) {
    setFixedSize(kYouBox, kYouBox);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QiblaYouMarker::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = look.dark ? QColor(0xFF4FB3A5u) : QColor(0xFF0F5B52u);
    // The ring is drawn inside the 20 across dot.
    const QRectF dot = QRectF(rect()).adjusted(kYouMargin, kYouMargin, -kYouMargin, -kYouMargin);
    p.setPen(QPen(Qt::white, kYouBorder));
    p.setBrush(fill);
    // Inset by half the pen: the 18 wide ellipse with its 2 wide ring spans exactly 20.
    p.drawEllipse(dot.adjusted(kYouBorder / 2, kYouBorder / 2, -kYouBorder / 2, -kYouBorder / 2));
}

QiblaMapAttribution::QiblaMapAttribution(double radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Hides QWidget's own font(), so measuring and painting here share the theme's font and the box
// fits its text.
QFont QiblaMapAttribution::font() const {
    TextStyle style;
    style.size = kAttributionSize;
    return ThemeScope::of(this).font(style);
}

QSize QiblaMapAttribution::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {int(std::ceil(metrics.horizontalAdvance(text_) + 2 * kAttributionPadX)),
            int(std::ceil(naturalLineHeight(text_, font()) + 2 * kAttributionPadY))};
}

// The text is stored first because sizeHint() measures it. Resizing keeps the top left corner, so
// a longer text grows to the right and the widget has to be placed again to stay in its corner.
void QiblaMapAttribution::setText(const QString& text) {
    text_ = text;
    resize(sizeHint());
    updateGeometry();
    update();
}

void QiblaMapAttribution::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (QWidget* map = parentWidget()) {
        // The map's rounded outline in this widget's coordinates.
        QPainterPath outline;
        // pos() is in the map's coordinates, so shifting by its negative puts the map's origin
        // where this widget sees it: at (200, 150) the outline starts at (-200, -150). The clip
        // must be set before the fill, or the paper would cover the rounded corner.
        outline.addRoundedRect(QRectF(map->rect()).translated(-QPointF(pos())), radius_, radius_);
        p.setClipPath(outline);
    }
    p.fillRect(rect(), withOpacity(look.paper, 0.85));
    drawKitText(p, QRectF(rect()).adjusted(kAttributionPadX, 0, -kAttributionPadX, 0), text_, font(), look.ink,
                isRtl(this), Qt::AlignCenter, false, false);
}

}  // namespace norvex
