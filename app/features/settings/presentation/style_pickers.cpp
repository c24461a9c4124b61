/*
 * Draws and lays out a row of style swatches and keeps the selected one in step with the stored
 * setting. A click on a swatch only writes its style to the settings controller; the subscription
 * then calls setSelected on the swatches, so the selection follows the setting and not the click.
 * Each swatch paints its sample in its own style's palette, but its border, focus ring and label
 * in the look in force. Heights flow upward: linesOf gives a swatch its label lines, metricsFor
 * takes the tallest swatch, and the picker's size, placement and painting start from those
 * metrics.
 */
#include "features/settings/presentation/style_pickers.h"

#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/painters/paint_in_box.h"
#include "core/ui/painters/sky_painter.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/settings/presentation/style_picker_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include <cmath>

namespace norvex {

namespace {

constexpr double kLabelGap = 6;         // box to label line
constexpr double kPickerIconSize = 14;  // the check before a selected label
constexpr double kPickerIconGap = 4;
constexpr double kSwatchGap = 10;    // between swatches
constexpr double kHeadingGap = 4;    // heading to explanation
constexpr double kSwatchesTop = 12;  // explanation to swatches
constexpr int kBorderMs = 180;

const QColor kNavy = QColor::fromRgba(0xFF223459);
const QColor kNightGold = QColor::fromRgba(0xFFE6C47A);

BilingualText pickerLabelOf(InterfaceStyle style) {
    // There is no default case, so a compiler that checks enum switches can point out a style
    // added later. Until it has a case of its own, such a style would get the night gold label.
    switch (style) {
        case InterfaceStyle::makhtuta:
            return style_picker_texts::makhtuta;
        case InterfaceStyle::handasi:
            return style_picker_texts::handasi;
        case InterfaceStyle::layli:
            break;
    }
    return style_picker_texts::layli;
}

// At most `maxLines` lines of `text` at `width`; the last one ends with an ellipsis when the
// text goes on.
QStringList linesOf(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        // An invalid line means that the text is used up before maxLines was reached.
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last allowed line takes the whole rest of the text, not just the part the layout
        // would fit, so that elidedText can tell whether something is cut off. With maxLines 2
        // this branch runs once one line is stored.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Empty text still yields one empty line, so a label's height is at least one line.
    if (lines.isEmpty()) lines << QString();
    return lines;
}

// The box is made practically endless in height, so only the width limits the text. The width is
// raised to at least 1 because a widget may be measured before it has one.
double pickerWrappedHeight(const QString& text, const QFont& font, double width) {
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text).height();
}

}  // namespace

UiLook swatchLookFor(InterfaceStyle style, const UiLook& current) {
    const bool dark = current.dark;
    // Only an exactly white background counts: a light look at #FEFEFE gets the ordinary light
    // palette.
    const bool white = !dark && current.bg == QColor(Qt::white);
    const UiLook look = UiLook::palette(style, dark, white);
    return dark ? UiLook::darkened(look) : look;
}

QColor layliGradientEnd(const UiLook& swatchLook) {
    return swatchLook.dark ? swatchLook.paper : kNavy;
}

// ---- swatch

StyleSwatch::StyleSwatch(InterfaceStyle style, QWidget* parent) : QAbstractButton(parent), style_(style) {
    setObjectName(QStringLiteral("interfaceStyle.") + toName(style));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleRole(this, QAccessible::Button);
    refreshAccessibility();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A narrow swatch may wrap its label to a second line, so layouts have to ask for the height
    // at each width instead of using a fixed one.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString StyleSwatch::label() const {
    return AppLocalizations::of(*this).pick(pickerLabelOf(style_));
}

// The name and the selected state are stored on the widget, not read on demand, so this has to run
// again after each change of language or selection.
void StyleSwatch::refreshAccessibility() {
    setAccessibleName(label());
    setAccessibleSelected(this, selected_);
}

void StyleSwatch::setSelected(bool selected) {
    // The picker calls this on all its swatches after a change, so a swatch whose state stays the
    // same leaves here without an announcement or a new animation.
    if (selected == selected_) return;
    selected_ = selected;
    refreshAccessibility();
    announceNameChange(this);
    const double target = selected ? 1 : 0;
    // Stopped before either path below: a running animation would otherwise go on overwriting
    // progress_ after the direct jump.
    if (animation_) animation_->stop();
    // A swatch that is not on screen jumps as well, so the selection made while the picker is
    // being constructed shows its full border from the first paint.
    if (reduceMotion(this) || !isVisible()) {
        progress_ = target;
        update();
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(kBorderMs);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            progress_ = v.toDouble();
            update();
        });
    }
    // Starting from the progress drawn now avoids a jump when the choice is reversed midway:
    // deselected at 0.4, the border runs from 0.4 down to 0, over the full duration.
    animation_->setStartValue(progress_);
    animation_->setEndValue(target);
    animation_->start();
}

bool StyleSwatch::animating() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

double StyleSwatch::borderWidth() const {
    // Gives 1 when not selected, 3 when selected and 2 halfway through the animation.
    return 1 + 2 * progress_;
}

QColor StyleSwatch::borderColour() const {
    const UiLook look = lookOf(this);
    return mixColours(look.border, look.accent, progress_);
}

QFont StyleSwatch::labelFont() const {
    const Theme& t = ThemeScope::of(this);
    // The weight follows selected_ and not progress_, so the label changes at once while the
    // border is still moving.
    return t.font(t.text.bodySmall.withSize(13).withWeight(selected_ ? 700 : 400));
}

int StyleSwatch::heightForWidth(int width) const {
    // The same height selected or not, so a choice never moves the row.
    const Theme& t = ThemeScope::of(this);
    // Measured as if selected, with the bold weight and the room for the check. At width 120 the
    // text gets 120 - 14 - 4 = 102; two lines then give 72 + 6 plus two line heights, rounded up
    // so the last line is not cut.
    const QFont bold = t.font(t.text.bodySmall.withSize(13).withWeight(700));
    const double lines = linesOf(label(), bold, std::max(1.0, width - kPickerIconSize - kPickerIconGap), 2).size();
    return int(std::ceil(kBoxHeight + kLabelGap + lines * QFontMetricsF(bold).height()));
}

QSize StyleSwatch::sizeHint() const {
    return {120, heightForWidth(120)};
}

void StyleSwatch::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::LocaleChange) {
        refreshAccessibility();
        // The label in the new language may take another number of lines, so the layout has to ask
        // for the height again.
        updateGeometry();
        update();
    }
}

void StyleSwatch::keyPressEvent(QKeyEvent* e) {
    // Activation keys click on the press itself and stop here; other keys keep the base class's
    // handling, such as moving the focus with the arrows.
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// Fills the box to its square corners and relies on the caller's clip for the rounded shape.
// Within each case the order matters, as later layers cover earlier ones.
void StyleSwatch::paintSample(QPainter& p, const QRectF& box, const UiLook& look) const {
    const QSizeF star(30, 30);
    // Half of the 30 by 30 star is taken off the centre to get its top left corner.
    const QRectF starBox(box.center() - QPointF(15, 15), star);
    switch (look.style) {
        case InterfaceStyle::makhtuta: {
            // A framed page: the deep band, the page, its frame line and the star.
            p.fillRect(box, look.band);
            const QRectF page = box.adjusted(4, 4, -4, -4);
            p.fillRect(page, look.paper);
            p.setPen(QPen(look.gold, 1));
            p.setBrush(Qt::NoBrush);
            // The half-pixel inset keeps the 1-wide line wholly inside the page, since a pen is
            // centred on the path it draws.
            p.drawRect(page.adjusted(0.5, 0.5, -0.5, -0.5));
            paintIn(p, StarPainter{look.paper, look.gold}, starBox);
            break;
        }
        case InterfaceStyle::handasi:
            p.fillRect(box, look.bg);
            paintIn(p, GirihPainter{withOpacity(look.accent, 0.25), 22, 1}, box);
            paintIn(p, StarPainter{look.accent, look.accent}, starBox);
            break;
        case InterfaceStyle::layli: {
            QLinearGradient gradient(box.topLeft(), box.bottomLeft());
            gradient.setColorAt(0, look.band);
            gradient.setColorAt(1, layliGradientEnd(look));
            p.fillRect(box, gradient);
            paintIn(p, SkyPainter{kNightGold}, box);
            // The bottom inset is 0, so the arch's box reaches down to the lower edge of the
            // sample.
            paintIn(p, ArchBorder{kNightGold, 0.5, 6}, box.adjusted(18, 10, -18, 0));
            break;
        }
    }
}

void StyleSwatch::paintEvent(QPaintEvent*) {
    const UiLook current = lookOf(this);
    const UiLook look = swatchLookFor(style_, current);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const double bw = borderWidth();
    const QRectF outer(0, 0, width(), kBoxHeight);
    QPainterPath frame;
    frame.addRoundedRect(outer, kRadius, kRadius);
    // The border is not stroked: the whole rounded box is filled with its colour, and the sample
    // painted over it leaves only a rim of width bw.
    p.fillPath(frame, borderColour());
    // The sample sits inside the border, clipped with the inner radius.
    const QRectF inner = outer.adjusted(bw, bw, -bw, -bw);
    // The outer radius less the border's end width, which keeps both curves parallel: 12 - 3 = 9
    // when selected, 12 - 1 = 11 when not.
    const double clipRadius = selected_ ? 9 : 11;
    QPainterPath clip;
    clip.addRoundedRect(inner, clipRadius, clipRadius);
    // The clip has to be gone before the focus ring and the label are drawn, as both reach outside
    // it.
    p.save();
    p.setClipPath(clip);
    paintSample(p, inner, look);
    p.restore();
    if (hasFocus()) {
        p.setPen(QPen(withOpacity(current.ink, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        // Inset by half of the 2-wide pen, so the ring stays within the box and is not cut at the
        // widget's edge.
        p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), kRadius, kRadius);
    }

    // The label line, centred, with the check leading when selected.
    const QFont font = labelFont();
    const QColor ink = selected_ ? current.ink : current.muted;
    const double lead = selected_ ? kPickerIconSize + kPickerIconGap : 0;
    const QStringList lines = linesOf(label(), font, std::max(1.0, width() - lead), 2);
    const QFontMetricsF fm(font);
    const bool rtl = isRtl(this);
    double y = kBoxHeight + kLabelGap;
    double blockW = 0;
    for (const QString& line : lines) blockW = std::max(blockW, fm.horizontalAdvance(line));
    // Wrapping happens only between words, so a single long word can be wider than the space; the
    // cap keeps the block inside the widget.
    blockW = std::min(blockW, double(width()) - lead);
    // Check and text are centred as one block. With width 120, blockW 60 and lead 18, start is 21:
    // left to right the check is at 21 and the text at 39; right to left the text is at 21 and the
    // check at 85. Both end at 99.
    const double start = (width() - blockW - lead) / 2;
    if (selected_) {
        const double iconX = rtl ? start + blockW + kPickerIconGap : start;
        const double iconY = y + (lines.size() * fm.height() - kPickerIconSize) / 2;
        paintIcon(p, QRectF(iconX, iconY, kPickerIconSize, kPickerIconSize), QStringLiteral("check_circle"),
                  current.accent);
    }
    const double textX = rtl ? start : start + lead;
    for (const QString& line : lines) {
        drawKitText(p, QRectF(textX, y, blockW, fm.height()), line, font, ink, rtl, Qt::AlignCenter, false, false);
        y += fm.height();
    }
}

// ---- picker

InterfaceStylePicker::InterfaceStylePicker(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("interfaceStylePicker"));
    setAccessibleRole(this, QAccessible::Grouping);
    setAccessibleName(heading());
    const InterfaceStyle current = container_.read(settingsProvider).state().interfaceStyle;
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        auto* swatch = new StyleSwatch(style, this);
        swatch->setSelected(style == current);
        // The style is captured by value because the handler outlives the loop. The swatch is not
        // marked here; that happens when the setting changes.
        connect(swatch, &QAbstractButton::clicked, this,
                [this, style] { (void)container_.read(settingsProvider).setInterfaceStyle(style); });
        swatches_.append(swatch);
    }
    // The selector narrows the subscription to the interface style, so a change of another setting
    // does not touch the swatches.
    subscription_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& c) { return c.state().interfaceStyle; }, this,
        std::function<void(const InterfaceStyle&)>([this](const InterfaceStyle& chosen) {
            for (StyleSwatch* s : swatches_) s->setSelected(s->style() == chosen);
        }));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Gives null when no swatch has the style.
StyleSwatch* InterfaceStylePicker::swatch(InterfaceStyle style) const {
    for (StyleSwatch* s : swatches_)
        if (s->style() == style) return s;
    return nullptr;
}

QString InterfaceStylePicker::heading() const {
    return AppLocalizations::of(*this).pick(style_picker_texts::interfaceStyle);
}

QString InterfaceStylePicker::explanation() const {
    return AppLocalizations::of(*this).pick(style_picker_texts::interfaceStyleHint);
}

QFont InterfaceStylePicker::headingFont() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(t.text.titleSmall.withSize(16).withWeight(600));
}

QFont InterfaceStylePicker::explanationFont() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(t.text.bodySmall.withSize(13));
}

// Measures from the texts, fonts and width in force at each call and caches nothing, so a new
// language or theme needs no invalidation here.
InterfaceStylePicker::Metrics InterfaceStylePicker::metricsFor(double width) const {
    Metrics m{};
    m.headingHeight = pickerWrappedHeight(heading(), headingFont(), width);
    m.explanationHeight = pickerWrappedHeight(explanation(), explanationFont(), width);
    m.swatchTop = m.headingHeight + kHeadingGap + m.explanationHeight + kSwatchesTop;
    // Three swatches have two gaps between them: width 360 gives (360 - 20) / 3, about 113.3. The
    // 2 and the 3 are tied to the number of styles and have to change with it.
    m.swatchWidth = std::max(1.0, (width - 2 * kSwatchGap) / 3);
    m.swatchHeight = 0;
    // The row takes the height of its tallest swatch, so one label with two lines does not leave
    // the swatches uneven.
    for (StyleSwatch* s : swatches_)
        m.swatchHeight = std::max(m.swatchHeight, double(s->heightForWidth(int(m.swatchWidth))));
    return m;
}

int InterfaceStylePicker::heightForWidth(int width) const {
    const Metrics m = metricsFor(width);
    return int(std::ceil(m.swatchTop + m.swatchHeight));
}

QSize InterfaceStylePicker::sizeHint() const {
    return {360, heightForWidth(360)};
}

void InterfaceStylePicker::placeSwatches() {
    const Metrics m = metricsFor(width());
    const bool rtl = isRtl(this);
    for (int i = 0; i < swatches_.size(); ++i) {
        // Declaration order from the start side.
        const double x = i * (m.swatchWidth + kSwatchGap);
        // Mirrored by hand, as no layout does it: at width 360 the first swatch starts at 0 from
        // left to right, and at about 246.7 from right to left.
        const double left = rtl ? width() - x - m.swatchWidth : x;
        swatches_[i]->setGeometry(QRectF(left, m.swatchTop, m.swatchWidth, m.swatchHeight).toRect());
    }
}

void InterfaceStylePicker::resizeEvent(QResizeEvent*) {
    placeSwatches();
}

void InterfaceStylePicker::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Sizes follow the fonts of the theme in force, known only inside the window: layouts keep
    // the heights they asked for before, so tell them.
    for (StyleSwatch* s : swatches_) s->updateGeometry();
    updateGeometry();
    placeSwatches();
}

void InterfaceStylePicker::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) {
        setAccessibleName(heading());
        // New texts can change the height and a new direction the order, so the layout is told and
        // the swatches are placed again even if the picker's size stays the same.
        updateGeometry();
        placeSwatches();
        update();
    }
}

void InterfaceStylePicker::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    // The same metrics place the swatches, which keeps the painted texts above them. The swatches
    // are child widgets and paint themselves.
    const Metrics m = metricsFor(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = isRtl(this);
    drawKitText(p, QRectF(0, 0, width(), m.headingHeight), heading(), headingFont(), look.ink, rtl,
                Qt::AlignTop | Qt::AlignLeading, true, false);
    drawKitText(p, QRectF(0, m.headingHeight + kHeadingGap, width(), m.explanationHeight), explanation(),
                explanationFont(), look.muted, rtl, Qt::AlignTop | Qt::AlignLeading, true, false);
}

}  // namespace norvex
