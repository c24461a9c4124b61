#pragma once

// The two forms of a page's tajweed text (the `data` of its `tajweed_page` row). Records are
// separated by ";", fields by ","; the first field is a rule's number (TajweedRule order).
// - Rectangle form (image editions): rule, left, top, right, bottom, all decimal integers in the
//   page's picture coordinates; a record of any other length is skipped.
// - Contour form (vector edition): rule, contour number (the sub-path's number among the verse
//   text of the page drawing, see svg_contours.h) and, in a record of exactly four fields, the
//   horizontal range x0, x1 of the sub-path the rule covers; otherwise the whole sub-path.
// A decimal integer is an optional sign and digits (white space around a field is allowed) that
// fit in 64 bits; anything else, an overlong number included, fails the whole text.

#include "core/errors/errors.h"
#include "core/quran/tajweed_rule.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace norvex {

struct TajweedRect {
    TajweedRule rule = TajweedRule::hamzatWasl;
    QRectF rect;

    bool operator==(const TajweedRect&) const = default;
};

struct TajweedContourRecord {
    qint64 contour = 0;
    TajweedRule rule = TajweedRule::hamzatWasl;
    std::optional<double> x0;
    std::optional<double> x1;

    bool operator==(const TajweedContourRecord&) const = default;
};

// The (rule, rectangle) pairs of a rectangle-form text in record order. Throws FormatError for
// a field that is no decimal integer or a rule number outside 0 to 17.
QList<TajweedRect> parseTajweedRects(const QString& text);

// parseTajweedRects through the process-wide cache of the 6 texts used last (UI thread only). A
// text that fails is not cached; the failure reaches the caller.
QList<TajweedRect> cachedTajweedRects(const QString& text);

// The records of a contour-form text in record order. Throws FormatError for a rule or contour
// field that is no decimal integer or a rule outside 0 to 17, InvalidDoubleError for a range
// field that is no decimal real.
QList<TajweedContourRecord> parseTajweedContours(const QString& text);

namespace tajweed_testing {
// The cached rectangle texts, used last last.
QStringList cachedRectTexts();
void resetRectsCache();
}  // namespace tajweed_testing

}  // namespace norvex
