#pragma once

// The one table of a page pack's glyph database "ayahinfo.db": the box of every glyph on every
// page image of the 1405 edition (1024-pixel images, origin top left, y downwards). Note the
// column order: both x columns come before both y columns.

#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_declaration.h"

namespace norvex {

struct GlyphRow {
    qint64 glyphId = 0;
    qint64 pageNumber = 0;
    qint64 lineNumber = 0;  // from 1 at the top
    qint64 suraNumber = 0;
    qint64 ayahNumber = 0;
    qint64 position = 0;  // word position within the verse; the highest is the end marker
    qint64 minX = 0;
    qint64 maxX = 0;
    qint64 minY = 0;
    qint64 maxY = 0;
    bool operator==(const GlyphRow&) const = default;
};
inline constexpr auto glyphsTableDecl =
    sql::table<GlyphRow>("glyphs", "GlyphRow", sql::col("glyph_id", "glyphId", &GlyphRow::glyphId),
                         sql::col("page_number", "pageNumber", &GlyphRow::pageNumber),
                         sql::col("line_number", "lineNumber", &GlyphRow::lineNumber),
                         sql::col("sura_number", "suraNumber", &GlyphRow::suraNumber),
                         sql::col("ayah_number", "ayahNumber", &GlyphRow::ayahNumber),
                         sql::col("position", "position", &GlyphRow::position),
                         sql::col("min_x", "minX", &GlyphRow::minX), sql::col("max_x", "maxX", &GlyphRow::maxX),
                         sql::col("min_y", "minY", &GlyphRow::minY), sql::col("max_y", "maxY", &GlyphRow::maxY))
        .withPrimaryKey({"glyph_id"});
NORVEX_TABLE_ROW(GlyphRow, glyphsTableDecl)

}  // namespace norvex
