#pragma once

// The drawing of one page: view box 0 0 345 550, the verse-end markers first (one group per
// marker), then all other ink (one group per line); one path per glyph outline, filled black,
// with no strokes, text, transforms or images. Path data starts with an absolute move and goes
// on in relative commands on a grid of hundredths, so a glyph repeated on a page repeats its
// data byte for byte and compresses well.

#include "page_builder/page_font.h"
#include "page_builder/page_layout.h"

#include <QByteArray>

namespace norvex::page_builder {

// The path data of one glyph placed at `origin` with `scale` page units per font unit.
QByteArray glyphPathData(const GlyphOutline& outline, QPointF origin, double scale);

QByteArray pageSvg(const PageLayout& page, const PageFont& font);

}  // namespace norvex::page_builder
