/*
 * Turns each row into a record by reading its outline text twice, once as a path and once as
 * rectangles; an outline that throws ends the whole call, so the caller never gets a partial list.
 */
#include "features/mushaf/presentation/widgets/page/verse_records.h"

#include "features/mushaf/domain/verse_polygons.h"

namespace norvex {

QList<VerseRecord> verseRecords(const QList<AyahPolygonRow>& rows, const PageLineBands& bands, bool opening) {
    QList<VerseRecord> records;
    records.reserve(rows.size());
    for (const AyahPolygonRow& row : rows) {
        VerseRecord record;
        record.key = {row.surah, row.number};
        if (row.markerX && row.markerY) record.marker = QPointF(*row.markerX, *row.markerY);
        record.path = versePath(row.path);
        const QList<QRectF> rects = polygonRects(row.path);
        record.rects = opening ? rects : splitAtLines(rects, bands);
        records.append(std::move(record));
    }
    return records;
}

}  // namespace norvex
