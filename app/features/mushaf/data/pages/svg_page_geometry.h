#pragma once

// The line geometry of a vector page: its verse outlines, the cuts between its lines, the
// shapes that belong to a line beyond its band, the line grid and the two rectangles the
// opening pages are fitted into. Hafs pages take theirs from the content database and the
// madina1441 constants; riwaya pages from the edition's riwaya data.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/data/riwaya_data.h"

#include <QFuture>
#include <QList>
#include <QRectF>
#include <QString>

namespace norvex {

// A shape (SVG path data) that belongs to a line although it reaches outside its band: the
// riwaya documents' pair, which Hafs pages use as well.
using LineOverflowShape = RiwayaOverflow;

struct SvgPageGeometry {
    QList<AyahPolygonRow> polygons;
    // The y of the boundaries between lines, top to bottom.
    QList<double> cuts;
    QList<LineOverflowShape> overflows;
    double firstCentre = 0.0;  // y of the centre of the first line
    double pitch = 0.0;        // distance between the centres of successive lines
    QRectF openingFrame;
    QRectF openingText;

    bool operator==(const SvgPageGeometry&) const = default;

    // The madina1441 grid and opening rectangles.
    static constexpr double kHafsFirstCentre = 26.2;
    static constexpr double kHafsPitch = 35.75;
    static QRectF hafsOpeningFrame() { return QRectF(QPointF(5, -68), QPointF(232, 236)); }
    static QRectF hafsOpeningText() { return QRectF(QPointF(10, 15), QPointF(228, 217)); }
};

// A riwaya page's geometry from its riwaya data: the opening rectangles of entry 1 for page 2
// and of entry 0 for every other page (empty rectangles when the data has no such entry).
SvgPageGeometry riwayaPageGeometry(const RiwayaData& riwaya, qint64 page);

QFuture<SvgPageGeometry> svgPageGeometryOf(Ref& ref, qint64 page);
inline const Family<QFuture<SvgPageGeometry>, qint64> svgPageGeometryProvider{"svgPageGeometryProvider",
                                                                              &svgPageGeometryOf};

}  // namespace norvex
