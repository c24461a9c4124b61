/*
 * Maps page numbers to pager items and back. `offset` is the number of the first page; pages below
 * `firstPaired` stand alone and later ones go in twos when spreads are on. pagesAt and indexOf are
 * inverse to each other and must change together with itemCount.
 */
#include "features/mushaf/domain/page_spreads.h"

#include "core/util/enum_names.h"

#include <algorithm>

namespace norvex {

PageSpreads PageSpreads::of(MushafEdition edition, bool spreads) {
    if (edition == MushafEdition::shamarly)
        return {.offset = 1, .firstPaired = 2, .pageCount = 522, .enabled = spreads};
    return {.offset = 0, .firstPaired = 1, .pageCount = 604, .enabled = spreads};
}

namespace {
// Whether the paired arithmetic applies: spreads on and at least one pair in the edition.
bool paired(const PageSpreads& s) {
    return s.enabled && s.pageCount >= s.firstPaired;
}
}  // namespace

int PageSpreads::itemCount() const {
    if (!paired(*this)) return pageCount - offset + 1;
    // Shamarly: 2 + 520 / 2 - 1 + 1 = 262 items, namely page 1, 260 pairs and page 522 alone.
    return firstPaired + (pageCount - firstPaired) / 2 - offset + 1;
}

QList<int> PageSpreads::pagesAt(int index) const {
    if (!paired(*this) || index < firstPaired - offset) return {index + offset};
    // Shamarly, index 1: 2 + 2 - 2 = 2, so pages 2 and 3; indexOf leads both back to 1 by integer
    // division.
    const int first = 2 * offset + 2 * index - firstPaired;
    if (first + 1 > pageCount) return {first};
    return {first, first + 1};
}

int PageSpreads::indexOf(int page) const {
    if (!paired(*this) || page < firstPaired) return page - offset;
    return firstPaired + (page - firstPaired) / 2 - offset;
}

bool PageSpreads::startsSpread(int page) const {
    // Looks at parity alone, whether or not spreads are enabled.
    const int difference = page - firstPaired;
    return difference >= 0 && difference % 2 == 0;
}

int PageSpreads::clampPage(int page) const {
    return std::clamp(page, offset, pageCount);
}

MushafEdition editionByName(QStringView name) {
    return fromName(name, MushafEdition::madina1441);
}

int lastPageOf(MushafEdition edition) {
    return PageSpreads::of(edition, false).pageCount;
}

IntervalSet versesOfPages(const EditionPageMap& map, const QList<int>& pages) {
    QList<IdRange> ranges;
    for (const int page : pages)
        if (const auto span = map.pageVerseSpan(page)) ranges.append(*span);
    return IntervalSet::of(std::move(ranges));
}

}  // namespace norvex
