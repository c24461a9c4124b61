/*
 * Supplies the colours, card painting and small widgets the reader's prompts are built from. The
 * widgets resolve their colours from the surrounding theme while painting and store none.
 * `PromptText` breaks its text in one place, `linesFor`, which both the height calculation and the
 * painting use, so the height it asks of a layout matches the lines it draws. Both widgets let
 * mouse events through, so a click on a text or an icon reaches the widget beneath.
 */
#include "features/khatma/presentation/prompt_parts.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/norvex_tokens.h"
#include "features/khatma/presentation/reader_prompt_texts.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace norvex {

PromptColours promptColours(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    const ModeTokens tokens = theme.tokens ? theme.tokens->tokens : ModeTokens{};
    const QPalette& palette = widget->palette();
    const auto or_ = [](const QColor& c, const QColor& fallback) { return c.isValid() ? c : fallback; };
    PromptColours c;
    // Paper and ink are settled first because the later fallbacks read them. If the muted and
    // border tokens are both invalid, for example, muted becomes the ink and the border follows
    // muted.
    c.paper = or_(tokens.paper, palette.color(QPalette::Window));
    c.ink = or_(tokens.ink, palette.color(QPalette::WindowText));
    c.muted = or_(tokens.muted, c.ink);
    c.border = or_(tokens.border, c.muted);
    c.accent = or_(tokens.accent, c.ink);
    c.accentFg = or_(tokens.accentFg, c.paper);
    return c;
}

void paintPromptCard(QPainter& p, const QRectF& box, const PromptColours& colours, const QColor& border, bool raised) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (raised) {
        // The shadow is the same rounded box moved 2 px down. It is painted first so that the card
        // covers all but its lower edge, and the caller has to leave room for it below `box`.
        QColor shadow = colours.ink;
        shadow.setAlphaF(0.16);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(box.translated(0, 2), 16, 16);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(colours.paper);
    // Moving in by half a pixel centres the 1 px pen on whole pixels, which keeps the border sharp
    // and inside `box`.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.restore();
}

PromptText::PromptText(int pixelSize, QFont::Weight weight, QWidget* parent)
    : QWidget(parent), pixelSize_(pixelSize), weight_(weight) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PromptText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

void PromptText::setPixelSize(int pixelSize) {
    if (pixelSize == pixelSize_) return;
    pixelSize_ = pixelSize;
    updateGeometry();
    update();
}

QFont PromptText::textFont() const {
    QFont f = font();
    // A base size of 13 at a text scale of 1.5 gives 19.5, rounded to 20 px.
    f.setPixelSize(int(std::lround(pixelSize_ * textScaleOf(this))));
    f.setWeight(weight_);
    return f;
}

// Gives the lines as painted for this width, or none for an empty text or a width of 0 or less.
QStringList PromptText::linesFor(int width) const {
    QStringList lines;
    if (width <= 0 || text_.isEmpty()) return lines;
    const QFont f = textFont();
    QTextLayout layout(text_, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The widget's direction decides, not the first letters of the text, so a Latin title in a
    // right-to-left interface is still laid out right to left.
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The break is found when the width is set, so the line's length can be read only after
        // this.
        line.setLineWidth(width);
        // With a limit of 2 this holds once one line is stored. `simplified` then turns line
        // breaks in the remaining text into spaces, so that it can be elided as a single line.
        if (maxLines_ > 0 && lines.size() == maxLines_ - 1) {
            // The last line allowed takes the rest, cut with an ellipsis.
            lines.append(QFontMetrics(f).elidedText(text_.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text_.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

int PromptText::heightForWidth(int width) const {
    const QFontMetrics metrics(textFont());
    // Counting at least one line gives an empty text the height of a line.
    const qsizetype n = std::max<qsizetype>(1, linesFor(width).size());
    // The factor applies to the steps between lines, not to the last line: three lines of height
    // 20 at 1.4 need 20 * (1 + 2 * 1.4) = 76.
    return int(std::ceil(metrics.height() * (1 + (n - 1) * lineHeight_)));
}

QSize PromptText::sizeHint() const {
    const QFontMetrics metrics(textFont());
    // Text wider than 420 px is expected to wrap. The 2 px are slack for rounding, so a short text
    // does not break at its own hinted width.
    const int width = std::min(420, metrics.horizontalAdvance(text_) + 2);
    return {width, heightForWidth(width)};
}

QSize PromptText::minimumSizeHint() const {
    return {QFontMetrics(textFont()).averageCharWidth() * 8, QFontMetrics(textFont()).height()};
}

void PromptText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const PromptColours colours = promptColours(this);
    p.setPen(muted_ ? colours.muted : colours.ink);
    const QFont f = textFont();
    p.setFont(f);
    const QFontMetrics metrics(f);
    const QStringList lines = linesFor(width());
    const double step = metrics.height() * lineHeight_;
    // `AlignAbsolute` stops Qt from mirroring the side, which has already been chosen for the
    // direction here.
    const Qt::Alignment align =
        Qt::AlignVCenter | Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    double y = 0;
    for (const QString& line : lines) {
        p.drawText(QRectF(0, y, width(), metrics.height()), int(align), line);
        y += step;
    }
}

}  // namespace norvex

namespace norvex {

PromptIcon::PromptIcon(const QString& name, int size, QWidget* parent) : QWidget(parent), name_(name), size_(size) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PromptIcon::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    update();
}

void PromptIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()), name_, promptColours(this).accent);
}

void showWirdConfirmedSnack(QWidget* context, int durationMs) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // The kit's snack bar has no icon place yet, so the message stands alone.
    showSnackBar(context, SnackBarSpec{.message = l10n.pick(reader_prompt_texts::confirmed),
                                       .durationMs = durationMs,
                                       .key = QStringLiteral("wird-confirmed")});
}

}  // namespace norvex
