#pragma once

// A made-up edition of `pages` pages with text: the verses of the index spread evenly over them in
// mushaf order. For the plan arithmetic of editions other than madina1441, in tests and benchmarks.

#include "features/khatma/domain/edition_page_map.h"
#include "features/khatma/domain/quran_index.h"

namespace norvex::testing {

inline EditionPageMap generatedPageMap(const QuranIndex& index, int pages) {
    QList<int> start;
    start.reserve(index.count());
    for (int id = 1; id <= index.count(); ++id) start << 1 + int(qint64(id - 1) * pages / index.count());
    return EditionPageMap(start);
}

}  // namespace norvex::testing
