/*
 * Paints strength boxes and lays out labels and headings for the memorisation screens.
 * paintStrengthBox() does the drawing for both the square and the legend chip, with colours looked
 * up from the widget's theme at each paint, so none are stored. MarkedLabel places the box and the
 * text for either reading direction and leaves the box itself to its subclass through paintBox().
 */
#include "features/hifz/presentation/hifz_pieces.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/hifz/presentation/strength_bars.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

namespace {

constexpr int kSquare = 40;

// The gaps are margins of a wrapper around the label, so they travel with the heading into
// whatever layout takes it. The colour is given as a function of the theme, not as a fixed value.
QWidget* heading(const QString& title, int above, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, above, 0, 8);
    column->setSpacing(0);
    auto* label = new KitLabel(
        title, [](const Theme& t) { return t.text.titleMedium.withWeight(700).withColour(tokenGoldText(t)); }, box);
    label->setHeading(true);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("hifz-heading"));
    column->addWidget(label);
    return box;
}

}  // namespace

HifzColours HifzColours::of(const QWidget* widget) {
    const NorvexTokens& t = NorvexTokens::of(ThemeScope::of(widget));
    return {t.mode, t.tokens};
}

void paintStrengthBox(QPainter& painter, const QRectF& box, double radius, Strength strength, double barsSize,
                      const HifzColours& colours) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.tokens.border, 1));
    painter.setBrush(colours.fill(strength));
    // A pen 1 wide is centred on its path, so the path is moved in by half: in a box from 0 to 40
    // it runs from 0.5 to 39.5 and the stroke stays within the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The bars are painted from their top left corner. With bars of 16 in a box 40 high the top is
    // 20 - 8 = 12, which leaves 12 below as well.
    const QPointF origin(box.center().x() - strengthBarsWidth(barsSize) / 2, box.center().y() - barsSize / 2);
    paintStrengthBars(painter, origin, strength, colours.text(strength), barsSize);
    painter.restore();
}

StrengthSquare::StrengthSquare(Strength strength, QWidget* parent) : QWidget(parent), strength_(strength) {
    setFixedSize(kSquare, kSquare);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleHidden(this);
}

void StrengthSquare::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintStrengthBox(p, QRectF(rect()), 10, strength_, 16, HifzColours::of(this));
}

MarkedLabel::MarkedLabel(const QString& label, ChipLook look, QWidget* parent)
    : QWidget(parent), label_(label), look_(look) {
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont MarkedLabel::labelFont() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(t.text.bodyMedium.withSize(look_.labelSize));
}

// Rounded up so that a fraction of a pixel does not cut the text, with 2 to spare: 26 + 6 + a text
// of 40.3 gives 73, then 75.
QSize MarkedLabel::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    return {int(std::ceil(look_.width + look_.gap + fm.horizontalAdvance(label_))) + 2,
            int(std::ceil(std::max(look_.height, fm.height())))};
}

// The size hint depends on the font, and a layout keeps the old one until it is told to ask again.
void MarkedLabel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) updateGeometry();
}

void MarkedLabel::paintEvent(QPaintEvent*) {
    const HifzColours colours = HifzColours::of(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    const double top = (height() - look_.height) / 2;
    // Right to left, the box moves to the right edge and the text takes the rest. At a width of 75
    // with a box of 26 and a gap of 6, the box starts at 49 and the text spans 0 to 43.
    paintBox(p, QRectF(rtl ? width() - look_.width : 0, top, look_.width, look_.height), colours);
    const QRectF text(rtl ? 0 : look_.width + look_.gap, 0, width() - look_.width - look_.gap, height());
    drawKitText(p, text, label_, labelFont(), colours.tokens.ink, rtl, Qt::AlignVCenter | Qt::AlignLeading, false,
                true);
}

LegendChip::LegendChip(Strength strength, const QString& label, QWidget* parent, ChipLook look)
    : MarkedLabel(label, look, parent), strength_(strength) {}

void LegendChip::paintBox(QPainter& painter, const QRectF& box, const HifzColours& colours) const {
    paintStrengthBox(painter, box, look().radius, strength_, 11, colours);
}

QWidget* sectionHeading(const QString& title, QWidget* parent) {
    return heading(title, 0, parent);
}

QWidget* hifzHeading(const QString& title, QWidget* parent) {
    return heading(title, 4, parent);
}

}  // namespace norvex
