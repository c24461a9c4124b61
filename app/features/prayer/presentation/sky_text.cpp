/*
 * Paints one line as a blurred dark path with translucent or full white text over it, both from
 * the same origin. The font is worked out at each paint from the current width, so a resize needs
 * no extra step. A new text asks for a new layout only when it is wider than the last.
 */
#include "features/prayer/presentation/sky_text.h"

#include "core/ui/painters/soft_shadow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace norvex {

namespace {
// The shadow: #59000000, two pixels down, a blur of 14 (a Gaussian of half that).
const QColor kShadow(0, 0, 0, 0x59);
constexpr double kShadowDrop = 2;
constexpr double kShadowSigma = 7;
constexpr double kSmallest = 0.6;
}  // namespace

SkyText::SkyText(const QFont& font, double alpha, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), font_(font), alpha_(alpha), alignment_(alignment) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SkyText::setText(const QString& text) {
    if (text == text_) return;
    // A narrower text keeps its box: going from 10:00 to 9:59 repaints without moving the
    // neighbours.
    const bool wider = QFontMetricsF(font_).horizontalAdvance(text) > QFontMetricsF(font_).horizontalAdvance(text_);
    text_ = text;
    if (wider) updateGeometry();
    update();
}

void SkyText::setLeftToRight(bool on) {
    leftToRight_ = on;
    update();
}

QSize SkyText::sizeHint() const {
    const QFontMetricsF m(font_);
    return {int(std::ceil(m.horizontalAdvance(text_))) + 2, int(std::ceil(m.height())) + 2};
}

QSize SkyText::minimumSizeHint() const {
    // The width may shrink to nothing, so a tight layout squeezes the text instead of being
    // widened by it.
    return {0, sizeHint().height()};
}

QFont SkyText::shownFont() const {
    const double advance = QFontMetricsF(font_).horizontalAdvance(text_);
    if (advance <= width() || advance <= 0) return font_;
    QFont smaller = font_;
    // A text 200 wide in a box of 150 turns a 40 pixel font into 30. In a box of 100 the ratio 0.5
    // is raised to 0.6, giving 24, and paintEvent elides what still does not fit. The font must be
    // sized in pixels, since pixelSize() is -1 for one set in points.
    smaller.setPixelSize(std::max(1, int(std::floor(font_.pixelSize() * std::max(kSmallest, width() / advance)))));
    return smaller;
}

void SkyText::paintEvent(QPaintEvent*) {
    if (text_.isEmpty() || width() <= 0 || height() <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = shownFont();
    const QFontMetricsF m(font);
    const QString shown = m.elidedText(text_, Qt::ElideRight, width());
    const double advance = m.horizontalAdvance(shown);
    // Left and right swap in a right-to-left layout, unless the text is forced left to right.
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(leftToRight_ ? Qt::LeftToRight : layoutDirection(), alignment_) &
        Qt::AlignHorizontal_Mask;
    const double x = horizontal & Qt::AlignRight     ? width() - advance
                     : horizontal & Qt::AlignHCenter ? (width() - advance) / 2
                                                     : 0;
    const double baseline = (height() - m.height()) / 2 + m.ascent();
    p.setLayoutDirection(leftToRight_ ? Qt::LeftToRight : layoutDirection());
    QPainterPath path;
    path.addText(QPointF(x, baseline), font, shown);
    fillBlurredPath(p, path.translated(0, kShadowDrop), kShadow, kShadowSigma);
    QColor ink(Qt::white);
    ink.setAlphaF(float(alpha_));
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QPointF(x, baseline), shown);
}

}  // namespace norvex
