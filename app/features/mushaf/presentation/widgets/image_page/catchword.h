#pragma once

// The catchword of a Shamarly page (the first word of the next page, printed at the foot of
// the page) cut out of the next page's own scan, and the screen insets of a 15-line Shamarly
// page that the frames place surah banners with.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace norvex {

struct CatchwordCut {
    QRectF rect;           // the word in the scaled scan of the next page
    QList<QRectF> erased;  // cleared to transparency inside it
    bool operator==(const CatchwordCut&) const = default;
};

// The cut of a catchword row at scale `s`. The erase text holds groups separated by spaces,
// each four integers x0,y0,x1,y1 separated by commas; an empty group (two spaces) or a group
// that is not exactly four integers is skipped, never read past its fields.
CatchwordCut catchwordCutOf(const ShamarlyCatchwordRow& row, double s);

// Decodes the next page's scan at round(0.3 × its width) (QImageReader's scaled decode: the
// full scan is never decoded) and returns the cut: the word at its scaled size with the erased
// rectangles transparent. An undecodable or oversized scan fails. Runs where it is called.
QImage cutCatchword(const QString& nextScan, const ShamarlyCatchwordRow& row);

// The catchword picture of a page, or none: none outside the Shamarly edition, without the
// page's catchword row or without the next page's scan (the last page). A scan that does not
// decode fails the entry. Decoding runs in a worker.
QFuture<std::optional<QImage>> shamarlyCatchwordOf(Ref& ref, qint64 page);
inline const Family<QFuture<std::optional<QImage>>, qint64> shamarlyCatchwordProvider{"shamarlyCatchwordProvider",
                                                                                      &shamarlyCatchwordOf};

// The top and bottom insets of a 15-line Shamarly page in a box (zero unless the box is
// proportionally taller than the 886 × 1377 page).
QMarginsF shamarlyLinePadding(QSizeF size);

}  // namespace norvex
