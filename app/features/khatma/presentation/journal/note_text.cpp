#include "features/khatma/presentation/journal/note_text.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace norvex {

NoteText::NoteText(const QString& text, std::function<TextStyle(const Theme&)> style, double lineHeight,
                   QWidget* parent)
    : QWidget(parent), text_(text), style_(std::move(style)), lineHeight_(lineHeight) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(text);
}

QFont NoteText::font() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(style_(t));
}

double NoteText::layOut(int width) const {
    const QFont f = font();
    if (layout_ && laidWidth_ == width && laidFont_ == f) return laidHeight_;
    // Line breaks inside a note are kept: the paragraph's lines break there too.
    QString shown = text_;
    shown.replace(u'\n', QChar::LineSeparator);
    layout_ = std::make_unique<QTextLayout>(shown, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Placed by hand in paintEvent: from the start side of the text's own direction.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout_->setTextOption(option);
    const double pixel = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96 / 72;
    const double step = std::max(pixel * lineHeight_, QFontMetricsF(f).height());
    double y = 0;
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(std::max(1, width));
        // The extra height is shared above and below the line, as a line height does.
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
    }
    layout_->endLayout();
    laidWidth_ = width;
    laidFont_ = f;
    laidHeight_ = y;
    return y;
}

QSize NoteText::sizeHint() const {
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

int NoteText::heightForWidth(int width) const {
    return int(std::ceil(layOut(width)));
}

void NoteText::paintEvent(QPaintEvent*) {
    layOut(width());
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setPen(style_(t).colour.value_or(palette().color(QPalette::WindowText)));
    // Each line starts at the start side of the text's own direction, whatever the page's.
    const bool rtl = text_.isRightToLeft();
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        line.draw(&p, QPointF(rtl ? width() - line.naturalTextWidth() : 0, 0));
    }
}

void NoteText::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
        e->type() == QEvent::LayoutDirectionChange) {
        layout_.reset();
        updateGeometry();
    }
    QWidget::changeEvent(e);
}

}  // namespace norvex
