#pragma once

// For one mushaf edition: on which pages each verse lies and which verses end on each page.
// Pages are the edition's own page numbers, ids are verse ids 1..n. Immutable; copies share
// their data.

#include "features/khatma/domain/interval_set.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace norvex {

class EditionPageMap {
public:
    // Without end pages every verse ends on its start page. Fails with ArgumentError
    // "start and end pages differ in length" when the lists differ in length.
    explicit EditionPageMap(const QList<int>& startPages, const std::optional<QList<int>>& endPages = std::nullopt);
    EditionPageMap();

    int count() const { return int(d_->startPages.size()); }
    int startPageOf(int id) const { return d_->startPages[id - 1]; }
    int endPageOf(int id) const { return d_->endPages[id - 1]; }
    // Every page from the start page of `from` to the end page of `to` that holds text.
    QList<int> pagesOf(int from, int to) const;
    // First and last verse id on the page (at any of its pages); none for a page without text.
    std::optional<IdRange> pageVerseSpan(int page) const;
    // First and last verse id whose last page is this page; none when no verse ends on it.
    std::optional<IdRange> pageEndSpan(int page) const;
    bool holdsText(int page) const { return d_->onPage.contains(page); }
    const QList<int>& pagesWithText() const { return d_->pagesWithText; }
    // For every page on which some verse ends, the last verse ending there, ascending.
    const QList<int>& pageEnds() const { return d_->pageEnds; }

    bool operator==(const EditionPageMap& other) const {
        return d_ == other.d_ || (d_->startPages == other.d_->startPages && d_->endPages == other.d_->endPages);
    }

private:
    struct Data {
        QList<int> startPages;
        QList<int> endPages;
        QHash<int, IdRange> onPage;    // page -> first and last verse lying on it
        QHash<int, IdRange> endingOn;  // page -> first and last verse whose last page it is
        QList<int> pagesWithText;
        QList<int> pageEnds;
    };
    std::shared_ptr<const Data> d_;
};

}  // namespace norvex
