#pragma once

// The font of a text style in a theme, kept while the style and the theme's families stay: a
// view that paints the same words on every frame asked the font database for the same font each
// time (resolving every family of the list), which cost more than drawing the words.

#include "core/ui/text_style.h"
#include "core/ui/theme.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

class KeptFont {
public:
    // t.font(style), made again only when `style`, the theme's family, fallback list or text scale differ
    // from the last call.
    const QFont& of(const Theme& t, const TextStyle& style) {
        if (!style_ || *style_ != style || family_ != t.fontFamily || fallback_ != t.fontFallback ||
            scale_ != t.textScale) {
            font_ = t.font(style);
            style_ = style;
            family_ = t.fontFamily;
            fallback_ = t.fontFallback;
            scale_ = t.textScale;
        }
        return font_;
    }

private:
    std::optional<TextStyle> style_;
    QString family_;
    QStringList fallback_;
    double scale_ = 1.0;
    QFont font_;
};

}  // namespace norvex
