#pragma once

// The verses of a loaded vector page, one record per outline row of its geometry, in the rows'
// order: the verse, its end marker, its outline and the rectangles that highlight and hit it.

#include "core/db/content/content_tables.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace norvex {

struct VerseRecord {
    VerseKey key;
    // The centre of its end marker; none for a row without both coordinates.
    std::optional<QPointF> marker;
    QPainterPath path;
    // From page 3 on cut at the line bands; on the opening pages the outline's own rectangles.
    QList<QRectF> rects;
};

// The records of the rows. Throws what the outline readers throw (InvalidDoubleError,
// FormatError) for an outline that does not read.
QList<VerseRecord> verseRecords(const QList<AyahPolygonRow>& rows, const PageLineBands& bands, bool opening);

// The marker radius in page units: 8.4, and 6.6 on the opening pages.
inline double markerRadius(bool opening) {
    return opening ? 6.6 : 8.4;
}

}  // namespace norvex
