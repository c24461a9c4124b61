/*
 * Keeps a label's shown text and accessible name the same, and announces replacements made through
 * setLiveText.
 */
#include "features/search/presentation/live_line.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"

namespace norvex {

LiveLine::LiveLine(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent)
    : KitLabel(text, std::move(style), parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setForegroundRole(QPalette::WindowText);
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(text);
}

void LiveLine::setLiveText(const QString& text) {
    // Callers may pass the current text again on every refresh; that stays silent and uncounted.
    if (text == this->text()) return;
    setText(text);
    // Updated before the announcement, which would otherwise go out with the old name.
    setAccessibleName(text);
    announceNameChange(this);
    ++announcements_;
}

TextStyle mutedLineStyle(const Theme& theme) {
    return theme.text.bodyMedium.withColour(tokenMuted(theme));
}

}  // namespace norvex
