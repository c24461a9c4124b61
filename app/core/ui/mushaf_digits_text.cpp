/*
 * Draws one line of text whose Arabic-Indic digits use a larger face of their own, while the base
 * font alone decides the line's height. The text is cut into runs, digit runs become format
 * ranges, and measuring and painting both build their layout from these through one function. No
 * layout is kept between calls.
 */
#include "core/ui/mushaf_digits_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace norvex {
namespace {

// European digits and the extended forms from U+06F0 on count as plain text.
bool isArabicIndicDigit(QChar c) {
    return c.unicode() >= 0x0660 && c.unicode() <= 0x0669;
}

}  // namespace

// Neighbouring runs always differ in kind, and an empty text gives no runs. For "ab ٢٥" the result
// is {0, 3, false} and {3, 2, true}.
QList<DigitRun> mushafDigitRuns(QStringView text) {
    QList<DigitRun> runs;
    qsizetype start = 0;
    while (start < text.size()) {
        const bool digits = isArabicIndicDigit(text[start]);
        qsizetype end = start + 1;
        while (end < text.size() && isArabicIndicDigit(text[end]) == digits) ++end;
        runs.append({start, end - start, digits});
        start = end;
    }
    return runs;
}

MushafDigitsText::MushafDigitsText(QString text, DigitsTextStyle style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont MushafDigitsText::baseFont() const {
    QFont base = style_.font ? style_.font->resolve(font()) : font();
    // QFont refuses a pixel size of 0 or less, hence the floor of 1.
    base.setPixelSize(qMax(1, qRound(baseSize())));
    return base;
}

qreal MushafDigitsText::baseSize() const {
    // Resolves the font again instead of calling baseFont(), which itself calls this method and
    // would recurse without end.
    const QFont base = style_.font ? style_.font->resolve(font()) : font();
    // QFont reports -1 for the unit it was not set in. A size of 12 points at 96 dpi gives 16
    // pixels.
    if (base.pixelSize() > 0) return base.pixelSize();
    if (base.pointSizeF() > 0) return base.pointSizeF() * logicalDpiY() / 72.0;
    return defaultSize;
}

QFont MushafDigitsText::digitFont() const {
    QFont digits = baseFont();
    digits.setFamilies({QStringLiteral("UthmanicHafs")});
    digits.setPixelSize(qMax(1, qRound(digitScale * baseSize())));
    digits.setWeight(QFont::Normal);
    return digits;
}

MushafDigitsText::Strut MushafDigitsText::strut() const {
    const QFontMetricsF metrics(baseFont(), this);
    const qreal natural = metrics.ascent() + metrics.descent();
    // With ascent 16, descent 6, size 20 and a line height of 2, the height is 40; half of the
    // extra 18 goes above, so the baseline lies at 25. A height below the natural one makes the
    // share negative and trims both sides.
    const qreal height = style_.lineHeight ? *style_.lineHeight * baseSize() : natural;
    // Extra leading is shared above and below the text, as the strut of a paragraph does.
    return {height, metrics.ascent() + (height - natural) / 2};
}

qreal MushafDigitsText::strutHeight() const {
    return strut().height;
}

QList<QTextLayout::FormatRange> MushafDigitsText::digitFormats() const {
    QTextCharFormat format;
    format.setFont(digitFont());
    QList<QTextLayout::FormatRange> ranges;
    for (const DigitRun& run : mushafDigitRuns(text_)) {
        if (!run.digits) continue;
        for (qsizetype i = run.start; i < run.start + run.length; ++i) ranges.append({int(i), 1, format});
    }
    return ranges;
}

void MushafDigitsText::layOut(QTextLayout& layout, qreal width) const {
    layout.setText(text_);
    layout.setFont(baseFont());
    QTextOption option(Qt::AlignLeading | Qt::AlignVCenter);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(digitFormats());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // Painting passes the widget's width, within which the line is aligned; measuring passes 0
        // and gets a column for each character.
        if (width > 0) {
            line.setLineWidth(width);
        } else {
            line.setNumColumns(int(text_.size()));
        }
    }
    layout.endLayout();
}

QSize MushafDigitsText::sizeHint() const {
    QTextLayout layout;
    layOut(layout, 0);
    const qreal width = layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
    // Rounding up keeps a fractional width from cutting the last glyph: 80.2 asks for 81.
    return {int(std::ceil(width)), int(std::ceil(strut().height))};
}

void MushafDigitsText::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout, width());
    if (layout.lineCount() == 0) return;
    const QTextLine line = layout.lineAt(0);
    // With a strut ascent of 25 and a line ascent of 40, the line starts at y = -15 and its
    // baseline still falls on 25.
    const Strut s = strut();
    QPainter painter(this);
    painter.setPen(style_.color.value_or(palette().color(foregroundRole())));
    // The line sits on the strut's baseline whatever the digits' own ascent.
    layout.draw(&painter, QPointF(0, s.ascent - line.ascent()));
}

void MushafDigitsText::changeEvent(QEvent* event) {
    // The size hint is computed from the font, so the parent layout has to ask for it again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace norvex
