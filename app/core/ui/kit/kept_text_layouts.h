#pragma once

// Text the kit draws again and again unchanged (labels, titles, tile names on every frame),
// kept shaped and laid out between paints. QPainter::drawText shapes its text anew on each
// call; here the laid-out lines are kept per text, font, box size and direction, and drawn
// with the same placement drawText gives them, pixel for pixel.

#include <QString>

class QFont;
class QPainter;
class QRectF;
class QTextOption;

namespace norvex {

namespace KeptTextLayouts {
constexpr int kMaxLayouts = 1024;

// Draws `text` in `box` with the painter's font and pen as p.drawText(box, shown, option)
// would, `shown` being `text` elided at its right to the box's width in `font` when `elide`.
// Where a kept layout could not be placed exactly as drawText places it (another paint engine,
// a worker thread, tabs or line breaks, decorated fonts, right-to-left lines that end in
// spaces) it calls drawText. `option` holds only a direction, an absolute horizontal alignment,
// a vertical one and a wrap mode.
void draw(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QTextOption& option,
          bool elide);

// How many layouts are kept, for tests.
int count();
void clear();
}  // namespace KeptTextLayouts

}  // namespace norvex
