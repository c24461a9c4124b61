#pragma once

// The line grid of one page, in page units (the view box of a vector page, the picture pixels
// of an image page): where every line's centre and band lie, its row slot on the screen, and
// the parts of lines that reach out of their bands. Immutable; built once per loaded page by
// one of the builders below (the vector page's is `stripGeometry`, vector_page_layout.h) and
// laid out on a screen box by StripLayout.

#include "core/db/content/content_tables.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace norvex {

// The overflow rectangles of one line: parts of it (tall letters, marks) beyond its band.
struct LineOverflowRects {
    qint64 line = 0;
    QList<QRectF> rects;
    bool operator==(const LineOverflowRects&) const = default;
};

struct PageGeometry {
    std::optional<QRectF> inkBox;      // inked area of a 1405 page; none elsewhere and on opening pages
    QRectF frame;                      // the page rectangle that is laid out
    std::optional<QRectF> openingBox;  // inner box of an opening page, laid out when asked for
    // One entry per line, lines numbered from 0 in reading order.
    QList<double> centres;  // y of each line's centre
    QList<double> slots;    // row slot on the screen (usually the index; half values near headers)
    QList<double> tops;     // top of each line's band
    QList<double> bottoms;  // bottom of each line's band
    // By line, in table order (a line appears once).
    QList<LineOverflowRects> overflows;
    double topMargin = 0.0;     // page margin above the first line
    double bottomMargin = 0.0;  // page margin below the last line
    double halfBand = 0.0;      // half the height of a line cover
    bool opening = false;       // an opening or decorated page: never cut into strips

    qsizetype lineCount() const { return centres.size(); }

    bool operator==(const PageGeometry&) const = default;
};

// A Shamarly page from its `shamarly_page` row, its `shamarly_line` rows in line order, its
// `shamarly_header` rows and its overflow rectangles grouped by line. Without line rows or grid
// values: one whole-page line.
PageGeometry shamarlyGeometry(const ShamarlyPageRow& page, const QList<ShamarlyLineRow>& lines,
                              const QList<ShamarlyHeaderRow>& headers, QList<LineOverflowRects> overflows);

// A 1405 page from its line cuts (edition "madina1405", ordered by gap), the opening flag
// (pages 1 and 2), its overflow rectangles grouped by line and its ink box (ignored on opening
// pages). A count of cuts other than 14 gives the nominal bands.
PageGeometry oldPageGeometry(const QList<double>& cuts, bool opening, QList<LineOverflowRects> overflows,
                             std::optional<QRectF> inkBox);

}  // namespace norvex
