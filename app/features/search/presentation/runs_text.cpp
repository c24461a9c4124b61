/*
 * Lays plain text out into lines for a given width and paints it with coloured runs.
 * heightForWidth() and paintEvent() both go through laidOut(), which holds a single cached layout,
 * so measuring and then painting at the same width does the work once. Colours are looked up only
 * when painting and never force a new layout.
 */
#include "features/search/presentation/runs_text.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLine>

#include <cmath>

namespace norvex {

RunsText::RunsText(RunsTextSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    // Without this flag a parent layout would use the one-line sizeHint() and cut off wrapped
    // text.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleRole(this, spec_.role);
    setAccessibleName(spec_.text);
}

void RunsText::setText(const QString& text) {
    if (text == spec_.text) return;
    spec_.text = text;
    setAccessibleName(text);
    // The text is not among the values laidOut() compares, so the cache must be dropped by hand.
    // The new text may need another height, and a repaint even if the height stays the same.
    laid_ = {};
    updateGeometry();
    update();
}

QColor RunsText::colourOf(const ModeTokens& tokens, const Theme& theme, RunsColour colour) {
    switch (colour) {
        case RunsColour::ink:
            return tokens.ink;
        case RunsColour::muted:
            return tokens.muted;
        case RunsColour::goldText:
            return tokens.goldText;
        case RunsColour::error:
            return theme.scheme.error;
    }
    return tokens.ink;
}

// Reuses the layout while width, text scale and font family are unchanged. The reference points at
// the one cache slot, so a later call with another width replaces what it shows.
const RunsText::Laid& RunsText::laidOut(int width) const {
    const Theme& theme = ThemeScope::of(this);
    const QFont font = theme.font(spec_.style);
    if (laid_.layout && laid_.width == width && laid_.scale == theme.textScale && laid_.family == font.family())
        return laid_;
    laid_.width = width;
    laid_.scale = theme.textScale;
    laid_.family = font.family();
    laid_.layout = std::make_unique<QTextLayout>(spec_.text, font);
    QTextOption option;
    option.setTextDirection(spec_.direction);
    // Breaks at word boundaries, and inside a word only when it does not fit a line by itself.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Turns leading into left or right for the text's direction and drops any vertical flags.
    option.setAlignment(QStyle::visualAlignment(spec_.direction, spec_.alignment) & Qt::AlignHorizontal_Mask);
    laid_.layout->setTextOption(option);
    const double step = spec_.style.size * theme.textScale * spec_.lineHeight;
    double y = 0;
    laid_.layout->beginLayout();
    for (QTextLine line = laid_.layout->createLine(); line.isValid(); line = laid_.layout->createLine()) {
        line.setLineWidth(std::max(1, width));
        // Each line sits in the middle of its share of the line height.
        line.setPosition(QPointF(0, y + std::max(0.0, (step - line.height()) / 2)));
        y += std::max(step, line.height());
    }
    laid_.layout->endLayout();
    laid_.height = y;
    return laid_;
}

int RunsText::heightForWidth(int width) const {
    // Rounded up, so a fractional height does not clip the last line.
    return int(std::ceil(laidOut(width).height));
}

QSize RunsText::sizeHint() const {
    // Laying the text out is the costly part: the preferred size is one line at the current width
    // (the layout asks heightForWidth for the real height), so no width is laid out only for it.
    const Theme& theme = ThemeScope::of(this);
    return {std::max(1, width()), int(std::ceil(spec_.style.size * theme.textScale * spec_.lineHeight))};
}

void RunsText::paintEvent(QPaintEvent*) {
    const Theme& theme = ThemeScope::of(this);
    const ModeTokens& tokens = NorvexTokens::of(theme).tokens;
    const Laid& laid = laidOut(width());
    QList<QTextLayout::FormatRange> runs;
    for (const auto& [start, length] : spec_.highlighted) {
        QTextLayout::FormatRange run;
        run.start = start;
        run.length = length;
        run.format.setBackground(tokens.highlight);
        run.format.setForeground(tokens.ink);
        runs.append(run);
    }
    // A length of 0 means there is no marker.
    if (spec_.marker.second > 0) {
        QTextLayout::FormatRange run;
        run.start = spec_.marker.first;
        run.length = spec_.marker.second;
        run.format.setForeground(tokens.marker);
        runs.append(run);
    }
    QPainter p(this);
    // The pen colours all text outside the runs, which bring their own foreground.
    p.setPen(colourOf(tokens, theme, spec_.colour));
    laid.layout->draw(&p, QPointF(0, 0), runs);
}

void RunsText::changeEvent(QEvent* e) {
    // A changed font or style can alter line metrics without changing the family name, which the
    // cache check would miss.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) laid_ = {};
    QWidget::changeEvent(e);
}

}  // namespace norvex
