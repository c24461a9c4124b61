#pragma once

// The rectangles of the divine names on a page of the current edition, for their highlighting.

#include "core/quran/verse_key.h"
#include "features/mushaf/data/page_word_boxes.h"

#include <QList>
#include <QRectF>

namespace norvex {

// The rectangles of every boxed word that is a divine name, in the order of the boxes.
QList<QRectF> divineNameRects(const WordBoxes& boxes, const VerseWords& words);

QFuture<QList<QRectF>> divineNameBoxesOf(Ref& ref, qint64 page);
inline const Family<QFuture<QList<QRectF>>, qint64> divineNameBoxesProvider{"divineNameBoxesProvider",
                                                                            &divineNameBoxesOf};

}  // namespace norvex
