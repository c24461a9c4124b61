/*
 * Builds the lookup tables of an edition in one pass over its verses, then keeps them behind a
 * shared pointer to const data. The queries only read these tables: pagesOf walks the sorted
 * pages, and the two span queries look a page up by the verses lying on it or by those ending on
 * it.
 */
#include "features/khatma/domain/edition_page_map.h"

#include "core/errors/value_errors.h"

#include <algorithm>

namespace norvex {

// Starts with empty data rather than a null pointer, because the accessors dereference d_ without
// a check.
EditionPageMap::EditionPageMap() : d_(std::make_shared<const Data>()) {}

EditionPageMap::EditionPageMap(const QList<int>& startPages, const std::optional<QList<int>>& endPages) {
    if (endPages && endPages->size() != startPages.size())
        throw ArgumentError(QStringLiteral("start and end pages differ in length"));
    auto data = std::make_shared<Data>();
    data->startPages = startPages;
    data->endPages = endPages ? *endPages : startPages;
    for (int id = 1; id <= int(startPages.size()); ++id) {
        const int s = data->startPages[id - 1];
        const int e = data->endPages[id - 1];
        for (int p = s; p <= e; ++p) {
            auto it = data->onPage.find(p);
            if (it == data->onPage.end()) {
                data->onPage.insert(p, {id, id});
            } else {
                // Ids rise through the loop, so the first verse met sets `from` and later ones
                // only move `to`. With verse 1 on pages 1-2 and verse 2 on page 2, page 2 gets {1,
                // 2}.
                it->to = id;
            }
        }
        // In the same example both verses end on page 2, so page 1 has text but no entry here.
        auto end = data->endingOn.find(e);
        if (end == data->endingOn.end()) {
            data->endingOn.insert(e, {id, id});
        } else {
            end->to = id;
        }
    }
    data->pagesWithText = data->onPage.keys();
    std::sort(data->pagesWithText.begin(), data->pagesWithText.end());
    for (const IdRange& span : std::as_const(data->endingOn)) data->pageEnds.append(span.to);
    std::sort(data->pageEnds.begin(), data->pageEnds.end());
    d_ = data;
}

QList<int> EditionPageMap::pagesOf(int from, int to) const {
    QList<int> pages;
    if (to < from) return pages;
    // Both ids must lie in 1..count(), since they index the lists directly.
    const int first = startPageOf(from);
    const int last = endPageOf(to);
    // Walk the sorted pages with text rather than every page number between the two.
    const auto& all = d_->pagesWithText;
    for (auto it = std::lower_bound(all.begin(), all.end(), first); it != all.end() && *it <= last; ++it)
        pages.append(*it);
    return pages;
}

std::optional<IdRange> EditionPageMap::pageVerseSpan(int page) const {
    const auto it = d_->onPage.constFind(page);
    if (it == d_->onPage.constEnd()) return std::nullopt;
    return *it;
}

std::optional<IdRange> EditionPageMap::pageEndSpan(int page) const {
    const auto it = d_->endingOn.constFind(page);
    if (it == d_->endingOn.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace norvex
