#pragma once

// Checks of a built edition against what its readers rely on: every page file decodes to
// UTF-8, its view box is the page's, both drawing cuts render, markers sit where their rows
// say, every glyph's ink stays in its line's region, cuts ascend between line centres, text
// lines span the column, and the opening pages keep their ink in the opening rectangle.

#include "core/db/sql/sqlite_connection.h"

#include <QByteArray>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace norvex::page_builder {

// The view box of a drawing: the first viewBox attribute whose quoted value holds only
// digits, dots, white space and minus signs, as (x, y, x + w, y + h); (0, 0, 345, 550) when
// there is none.
QRectF readViewBox(const QString& svg);

// The drawing without its markers group, and the markers group alone (with all that comes
// before it); each the whole text when its groups are missing.
QString withoutMarkers(const QString& svg);
QString markersOnly(const QString& svg);

// The path data the builder writes (M, m, l, q, c, z with numbers), as a path. Fails with a
// FormatError on anything else.
QPainterPath readGlyphPath(const QByteArray& data);

// The problems of one page (none when it is sound). `pageFile` is the compressed file.
QStringList verifyPage(int page, const QByteArray& pageFile, sql::SqliteConnection& db);

// Every page of the edition in `pagesDir` against the rows of `db`.
QStringList verifyPack(const QString& pagesDir, sql::SqliteConnection& db);

}  // namespace norvex::page_builder
