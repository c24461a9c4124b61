#pragma once

// Pages and pager items: the pager of the reading screen counts items, and an item shows one
// page or, with two-page spreads, a pair of facing pages. The vector editions have a cover item
// (page 0) before page 1; the Shamarly edition starts at page 1 and has fewer pages. Every
// conversion between pages and items goes through this one small value.

#include "core/settings/settings_enums.h"
#include "features/khatma/domain/edition_page_map.h"
#include "features/khatma/domain/interval_set.h"

#include <QList>
#include <QStringView>

namespace norvex {

struct PageSpreads {
    int offset = 0;        // first page number (0: the cover item)
    int firstPaired = 1;   // first page that opens a pair of facing pages
    int pageCount = 604;   // last page number
    bool enabled = false;  // two-page spreads in effect

    static PageSpreads of(MushafEdition edition, bool spreads);

    int itemCount() const;
    // The pages an item shows, one or two, in reading order.
    QList<int> pagesAt(int index) const;
    // The item that shows `page`.
    int indexOf(int page) const;
    // Whether the page is the first of its pair (independent of `enabled`).
    bool startsSpread(int page) const;
    // `page` clamped to the edition's first and last page.
    int clampPage(int page) const;

    bool operator==(const PageSpreads&) const = default;
};

// The edition of a stored edition name; madina1441 for any other text.
MushafEdition editionByName(QStringView name);

// The last page of an edition (522 for Shamarly, 604 for the others).
int lastPageOf(MushafEdition edition);

// The verse positions that the pages cover: for each page with a first verse in the map, its
// first to its last verse; pages without an entry are skipped.
IntervalSet versesOfPages(const EditionPageMap& map, const QList<int>& pages);

}  // namespace norvex
