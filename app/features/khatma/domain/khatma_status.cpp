/*
 * Holds what is known of one plan on one day as a shared snapshot and answers page questions from
 * it. assemble works out the portion, recovery state, progress and end date up front, while the
 * range pages and read pages are computed on first request and then kept. wirdProgress builds on
 * readPages, which in turn builds on rangePages.
 */
#include "features/khatma/domain/khatma_status.h"

#include <QSet>

#include <algorithm>

namespace norvex {

KhatmaStatus::KhatmaStatus(KhatmaRow row, Khatmah khatmah, Ledger ledger, MushafEdition edition, EditionPageMap pageMap,
                           Day day, std::optional<Wird> wird, RecoveryState recovery, double progress,
                           std::optional<Day> projectedEnd) {
    auto d = std::make_shared<Data>();
    d->row = std::move(row);
    d->khatmah = std::move(khatmah);
    d->ledger = std::move(ledger);
    d->edition = edition;
    d->pageMap = std::move(pageMap);
    d->day = day;
    d->wird = std::move(wird);
    d->recovery = recovery;
    d->progress = progress;
    d->projectedEnd = projectedEnd;
    d_ = d;
}

KhatmaStatus KhatmaStatus::assemble(const KhatmaRow& row, const Khatmah& plan, const Ledger& ledger,
                                    MushafEdition edition, const EditionPageMap& pageMap, const Day& day,
                                    const KhatmahEngine& engine, const Recovery& recovery) {
    const Planner& planner = recovery.planner();
    const Snapper snapper(planner.index(), pageMap, isHafsEdition(edition));
    std::optional<Day> end = planner.projectedEnd(plan, ledger, day);
    // The projection comes first; the plan's target date is used only when the planner gives none.
    if (!end) end = plan.targetDate;
    return KhatmaStatus(row, plan, ledger, edition, pageMap, day, planner.wirdFor(plan, ledger, day, snapper),
                        recovery.stateOf(plan, ledger, day), engine.progressOf(ledger), end);
}

const QList<int>& KhatmaStatus::rangePages() const {
    // call_once lets several threads ask at the same time: one fills the list and the others wait
    // until it is ready.
    std::call_once(d_->rangeOnce,
                   [this] { d_->rangePages = d_->pageMap.pagesOf(d_->khatmah.rangeStart, d_->khatmah.rangeEnd); });
    return d_->rangePages;
}

const QList<int>& KhatmaStatus::readPages() const {
    const QList<int>& range = rangePages();
    std::call_once(d_->readOnce, [this, &range] {
        const IntervalSet& read = d_->ledger.read();
        const QSet<int> inRange(range.begin(), range.end());
        // Walking the sorted pages leaves readPages ascending, which the binary search in
        // wirdProgress depends on.
        for (int page : d_->pageMap.pagesWithText()) {
            // A page is read when the verses ending on it are (or, when none ends there, the
            // verses on it).
            auto span = d_->pageMap.pageEndSpan(page);
            if (!span) span = d_->pageMap.pageVerseSpan(page);
            if (span && read.covers(span->from, span->to) && inRange.contains(page)) d_->readPages.append(page);
        }
    });
    return d_->readPages;
}

std::optional<WirdProgress> KhatmaStatus::wirdProgress() const {
    const auto& wird = d_->wird;
    if (!wird || wird->isDone()) return std::nullopt;
    const IntervalSet rest = wird->ranges.minus(d_->ledger.read());
    if (rest.isEmpty()) return std::nullopt;
    const QList<int>& read = readPages();
    // A set, because two unread ranges may share a page and it must count once.
    QSet<int> pages;
    for (const IdRange& r : rest.ranges())
        for (int page : d_->pageMap.pagesOf(r.from, r.to)) pages.insert(page);
    int left = 0;
    // A page may still hold unread verses of the portion and not count as left: readPages goes by
    // the verses ending on it, so a last verse running over to the next page does not hold it
    // back.
    for (int page : std::as_const(pages))
        if (!std::binary_search(read.begin(), read.end(), page)) ++left;
    const int to = d_->pageMap.endPageOf(wird->to);
    const auto firstUnread = d_->khatmah.order().firstUnread(d_->ledger.read());
    // The start comes from the first unread verse of the whole plan in its own order, which may
    // lie outside the portion. Taking the minimum keeps the start from passing the end page.
    const int from = std::min(to, d_->pageMap.startPageOf(firstUnread.value_or(wird->from)));
    return WirdProgress{left, {from, to}};
}

std::optional<int> KhatmaStatus::wirdEndPage() const {
    const auto& wird = d_->wird;
    if (!wird || isComplete() || d_->khatmah.status != KhatmahStatus::active) return std::nullopt;
    std::optional<int> highest;
    for (const IdRange& r : wird->ranges.ranges()) {
        const QList<int> pages = d_->pageMap.pagesOf(r.from, r.to);
        // pagesOf returns ascending pages, so last() is the highest page of a range.
        if (!pages.isEmpty()) highest = std::max(highest.value_or(pages.last()), pages.last());
    }
    return highest;
}

std::optional<int> KhatmaStatus::currentPage() const {
    const auto first = d_->khatmah.order().firstUnread(d_->ledger.read());
    // With nothing left to read in the plan there is no current page.
    if (!first) return std::nullopt;
    return d_->pageMap.startPageOf(*first);
}

int KhatmaStatus::daysLeft() const {
    if (!d_->projectedEnd) return 0;
    // Both ends count: an end on the snapshot's day gives 1, an end three days later gives 4, and
    // a past end gives 0.
    return int(std::max<qint64>(0, d_->projectedEnd->difference(d_->day) + 1));
}

int KhatmaStatus::catchUpPages() const {
    const RecoveryState& r = d_->recovery;
    if (r.running) return 0;
    // A shortfall of up to half the pace asks for nothing: with a pace of 4, missing 2 gives 0.
    // The epsilon keeps floating-point noise from tipping that boundary.
    if (r.missed <= r.pace / 2 + kWeightEpsilon) return 0;
    // Past the threshold the answer is never below 1, however small the shortfall.
    return std::max(1, ceilDays(r.missed - kWeightEpsilon));
}

}  // namespace norvex
