#include "core/ui/kit/kit_label.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"

#include <QEvent>

namespace norvex {

KitLabel::KitLabel(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent)
    : QLabel(text, parent), style_(std::move(style)) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    applyStyle();
}

void KitLabel::setHeading(bool heading) {
    if (heading) setAccessibleRole(this, QAccessible::Heading);
}

bool KitLabel::event(QEvent* e) {
    // Show too: a screen is built before it is placed in its window, and a label shown there
    // early (a stack's current page) was polished under no theme; only its own parent changes
    // are told to it, not those of the screen around it.
    if (e->type() == QEvent::Polish || e->type() == QEvent::ParentChange || e->type() == QEvent::Show) applyStyle();
    return QLabel::event(e);
}

void KitLabel::applyStyle() {
    const Theme& theme = ThemeScope::of(this);
    const TextStyle s = style_(theme);
    setFont(theme.font(s));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, s.colour.value_or(theme.scheme.onSurface));
    setPalette(pal);
}

}  // namespace norvex
