/*
 * Picks the theme's font for painted text and mirrors boxes for right-to-left rows.
 */
#include "features/mushaf/presentation/index/index_paint.h"

#include "core/ui/kit/kit_context.h"

#include <cmath>

namespace norvex {

QFont styledFont(const QWidget* w, double size, int weight, std::optional<QString> family) {
    const Theme& t = ThemeScope::of(w);
    TextStyle s = t.text.bodyLarge.withSize(size).withWeight(weight);
    if (family) s = s.withFamily(family);
    QFont f = t.font(s);
    f.setPixelSize(int(std::lround(size)));
    return f;
}

QRectF onReadingSide(const QRectF& box, double width, bool rtl) {
    if (!rtl) return box;
    QRectF r = box;
    // In a row 400 wide, a box from 12 to 52 lands at 348 to 388.
    r.moveLeft(width - box.right());
    return r;
}

}  // namespace norvex
