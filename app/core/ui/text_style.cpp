#include "core/ui/text_style.h"

#include "core/ui/fonts/bundled_fonts.h"

namespace norvex {

QFont TextStyle::toFont(const QString& themeFamily, const QStringList& themeFallback) const {
    QStringList families;
    const QString first = family.value_or(themeFamily);
    if (!first.isEmpty()) families << first;
    for (const QString& f : fallback.value_or(themeFallback))
        if (!families.contains(f)) families << f;
    QFont font;
    if (!families.isEmpty()) font.setFamilies(resolveFontFamilies(families));
    // Sizes are logical pixels; a point is 4/3 of a logical pixel at the 96 dpi Qt reports for
    // logical coordinates, which keeps fractional sizes such as 14.5.
    font.setPointSizeF(size * 72.0 / 96.0);
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

}  // namespace norvex
