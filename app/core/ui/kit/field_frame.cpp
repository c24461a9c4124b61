/*
 * Measures and paints what surrounds a text field's editor. Down the widget come the room for half
 * the floating label, the outlined box, then the support line with the helper or error text and
 * the counter. The measuring functions use the same styles, padding and gaps as paintFieldFrame,
 * so a change to a gap or style on one side needs the same change on the other. Nothing is kept
 * between calls; the theme is looked up from the field each time.
 */
#include "core/ui/kit/field_frame.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/number_formatter.h"
#include "core/ui/theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace norvex {

namespace {

constexpr int kSupportGap = 4;   // from the box to the line under it
constexpr int kCounterGap = 16;  // between the helper or error text and the counter

// Lift, label width, cut test and painting all take the floating label's font from here, which
// keeps them in agreement.
TextStyle fieldLabelStyle(const Theme& t) {
    return t.text.bodySmall.withSize(12);
}

TextStyle fieldSupportStyle(const Theme& t) {
    return t.text.bodySmall.withSize(12);
}

}  // namespace

// Counts by really breaking the text with QTextLayout, splitting inside a word when it is wider
// than the line. A width of zero or less, as before the first layout, counts as one line.
int fieldLineCount(const QString& text, const QFont& font, double width) {
    if (text.isEmpty()) return 0;
    if (width <= 0) return 1;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before the next createLine, because it decides where the following
        // line starts.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

namespace {
// The height of `text` laid out on one line, as it is drawn.
double fieldLaidLineHeight(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A QTextLine gets its height once setLineWidth has laid it out; the width is large enough
    // that nothing wraps.
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    return line.isValid() ? line.height() : 0;
}
}  // namespace

// Rounded up so that the box starts on a whole pixel: a label 15 high gives a lift of 8.
int fieldLabelLift(const QWidget* field) {
    const Theme& t = ThemeScope::of(field);
    return int(std::ceil(QFontMetricsF(t.font(fieldLabelStyle(t))).height() / 2));
}

QString fieldCounterText(const QWidget* field, qsizetype length, int limit) {
    if (limit <= 0) return {};
    const NumberFormatter digits(isArabic(field));
    return digits(length) + QLatin1Char('/') + digits(limit);
}

// The text wraps in what the side padding and the counter leave: at width 200 with a counter 30
// wide, 200 - 24 - 46 = 130. Two lines of 14.5 then need 4 + 29 = 33.
int fieldSupportHeight(const QWidget* field, const FieldFrame& frame, int width) {
    const Theme& t = ThemeScope::of(field);
    const QFont font = t.font(fieldSupportStyle(t));
    const QFontMetricsF fm(font);
    const double counterWidth = frame.counter.isEmpty() ? 0 : fm.horizontalAdvance(frame.counter) + kCounterGap;
    const QString support = frame.error.isEmpty() ? frame.helper : frame.error;
    const int lines =
        std::max(frame.reservedLines, fieldLineCount(support, font, width - 2 * kFieldPadding - counterWidth));
    // A counter without any text beside it still takes one line.
    const int shown = std::max(lines, frame.counter.isEmpty() ? 0 : 1);
    // The counter's digits and its slash may come from two faces, the line taller than either.
    const double line = frame.counter.isEmpty() ? fm.lineSpacing()
                                                : std::max({fm.lineSpacing(), fieldLaidLineHeight(frame.counter, font),
                                                            naturalLineHeight(frame.counter, font)});
    return shown == 0 ? 0 : kSupportGap + int(std::ceil(shown * line));
}

// The 2 is the box's inset of one pixel on each side. A label 60.3 wide gives 61 + 2 + 24 = 87,
// and fieldLabelIsCut at 87 finds room for 61, so the label stays whole.
int fieldWholeLabelWidth(const QWidget* field, const QString& label) {
    if (label.isEmpty()) return 0;
    const Theme& t = ThemeScope::of(field);
    return int(std::ceil(QFontMetricsF(t.font(fieldLabelStyle(t))).horizontalAdvance(label))) + 2 + 2 * kFieldPadding;
}

bool fieldLabelIsCut(const QWidget* field, const QString& label, int width) {
    const Theme& t = ThemeScope::of(field);
    const double room = width - 2 - 2 * kFieldPadding;
    return !label.isEmpty() && QFontMetricsF(t.font(fieldLabelStyle(t))).horizontalAdvance(label) > room;
}

// Draws in layers: fill, outline, label, icon, then the support line. The render hint and the
// opacity of a disabled field are set on the caller's painter and not restored here.
void paintFieldFrame(QPainter& p, const QWidget* field, const FieldFrame& frame) {
    const Theme& t = ThemeScope::of(field);
    const UiLook look = UiLook::of(t);
    const TextFieldStyle& s = t.textField;
    const bool rtl = isRtl(field);
    const bool error = !frame.error.isEmpty();
    const QColor errorColour = t.scheme.error;
    p.setRenderHint(QPainter::Antialiasing);
    if (!field->isEnabled()) p.setOpacity(0.38);

    const int top = fieldLabelLift(field);
    // Inset by one pixel so that an edge up to 2 wide stays inside the widget. With a lift of 8
    // and a box height of 56 the box runs from y 9 to 63.
    const QRectF box = QRectF(0, top, field->width(), frame.boxHeight).adjusted(1, 1, -1, -1);
    const double r = s.radius.value_or(12);
    Side edge = frame.focused ? s.focusedEdge.value_or(Side{look.control, 2}) : s.edge.value_or(Side{look.border, 1});
    // An error replaces even an edge the theme sets, and keeps the wider stroke as the sign of
    // focus.
    if (error) edge = Side{errorColour, frame.focused ? 2.0 : 1.0};

    const QFont labelFont = t.font(fieldLabelStyle(t));
    const QFontMetricsF lfm(labelFont);
    QRectF gap;
    QString floatingLabel;
    if (!frame.label.isEmpty() && frame.labelFloats()) {
        floatingLabel = lfm.elidedText(frame.label, Qt::ElideRight, box.width() - 2 * kFieldPadding);
        // The gap is 4 wider than the text on each side and starts 4 before the padding, so the
        // text itself lines up with kFieldPadding; right-to-left mirrors this from the box's right
        // side. It reaches 3 below the lift, past an edge 2 wide.
        const double w = lfm.horizontalAdvance(floatingLabel) + 8;
        const double x = rtl ? box.right() - kFieldPadding + 4 - w : box.left() + kFieldPadding - 4;
        gap = QRectF(x, 0, w, top + 3);
    }
    if (s.filled.value_or(false)) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.fill.value_or(look.paper));
        p.drawRoundedRect(box, r, r);
    }
    // The clip is confined to the outline: left in place, it would also cut away the label, which
    // is drawn inside that same hole.
    p.save();
    if (!gap.isNull()) {
        // The outline breaks where the label sits on it.
        QPainterPath clip;
        clip.addRect(QRectF(field->rect()));
        QPainterPath hole;
        hole.addRect(gap);
        p.setClipPath(clip.subtracted(hole));
    }
    p.setPen(QPen(edge.colour, edge.width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, r, r);
    p.restore();

    const QColor labelColour = error ? errorColour : frame.focused ? look.control : look.muted;
    if (!floatingLabel.isEmpty()) {
        drawKitText(p, gap.adjusted(4, 0, -4, 0), floatingLabel, labelFont, labelColour, rtl,
                    Qt::AlignVCenter | Qt::AlignLeading, false, false);
    } else if (!frame.label.isEmpty() && frame.empty) {
        // The resting label sits where the text goes.
        const int inset = frame.startInset();
        const QFont restingFont = t.font(t.text.bodyLarge);
        QRectF at = box.adjusted(rtl ? kFieldPadding : inset, 0, rtl ? -inset : -kFieldPadding, 0);
        // Vertical centring in a strip of one line plus both paddings puts the label on the first
        // line: with a font 20 high the strip is 44 and the label starts 12 below the box's top.
        if (frame.labelOnFirstLine) at.setHeight(2 * kFieldPadding + QFontMetricsF(restingFont).height());
        drawKitText(p, at, frame.label, restingFont, look.muted, rtl, Qt::AlignVCenter | Qt::AlignLeading);
    }
    if (!frame.leadingIcon.isEmpty()) {
        // The 1 cancels the box's inset, so the icon stands exactly kFieldPadding from the
        // widget's side.
        const double x = rtl ? box.right() - kFieldPadding - kFieldIconSize + 1 : box.left() + kFieldPadding - 1;
        paintIcon(p, QRectF(x, box.center().y() - kFieldIconSize / 2.0, kFieldIconSize, kFieldIconSize),
                  frame.leadingIcon, look.muted);
    }

    const QString support = frame.error.isEmpty() ? frame.helper : frame.error;
    if (support.isEmpty() && frame.counter.isEmpty()) return;
    const QFont font = t.font(fieldSupportStyle(t));
    const QFontMetricsF fm(font);
    const double counterWidth = frame.counter.isEmpty() ? 0 : fm.horizontalAdvance(frame.counter) + kCounterGap;
    // Equals lift + boxHeight + kSupportGap, the one pixel giving back the box's inset: 63 + 1 + 4
    // = 68 in the example above.
    const double y = box.bottom() + 1 + kSupportGap;
    QRectF line(kFieldPadding, y, field->width() - 2 * kFieldPadding, field->height() - y);
    if (!frame.counter.isEmpty()) {
        // The counter's rectangle includes kCounterGap, and trailing alignment leaves that gap on
        // the side of the text. At width 200 with digits 30 wide, the rectangle is 142 to 188 and
        // the digits start at 158.
        const QRectF at = rtl ? QRectF(line.left(), y, counterWidth, line.height())
                              : QRectF(line.right() - counterWidth, y, counterWidth, line.height());
        drawKitText(p, at, frame.counter, font, look.muted, rtl, Qt::AlignTop | Qt::AlignTrailing, false, false);
        if (rtl)
            line.setLeft(line.left() + counterWidth);
        else
            line.setRight(line.right() - counterWidth);
    }
    if (!support.isEmpty())
        drawKitText(p, line, support, font, error ? errorColour : look.muted, rtl, Qt::AlignTop | Qt::AlignLeading,
                    true, false);
}

}  // namespace norvex
