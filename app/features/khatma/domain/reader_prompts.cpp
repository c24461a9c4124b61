/*
 * Decides what the reader shows about a plan, using only the values passed in and keeping no
 * state. The portion found by readerWirdOf carries its status along, and wirdBannerFor later takes
 * the end page and the key from that status.
 */
#include "features/khatma/domain/reader_prompts.h"

#include <algorithm>

namespace norvex {

std::optional<ReaderWird> readerWirdOf(const KhatmaStatus& status) {
    const std::optional<Wird>& wird = status.wird();
    if (!wird || status.isComplete() || status.khatmah().status != KhatmahStatus::active) return std::nullopt;
    QList<int> pages;
    // Two ranges can meet on one page: pages 3, 4 and 4, 5 must count as three. Sorting first is
    // required, since unique removes only neighbouring repeats.
    for (const IdRange& r : wird->ranges.ranges()) pages.append(status.pageMap().pagesOf(r.from, r.to));
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    if (pages.isEmpty()) return std::nullopt;
    const QList<int>& read = status.readPages();  // ascending
    // Binary search depends on readPages being ascending.
    const auto isRead = [&read](int page) { return std::binary_search(read.begin(), read.end(), page); };
    return ReaderWird{
        .read = int(std::count_if(pages.begin(), pages.end(), isRead)), .status = status, .total = int(pages.size())};
}

std::optional<PendingCredit> askCreditOf(const QList<PendingCredit>& pending, const QString& runningSession,
                                         const QSet<CreditPair>& handled) {
    // Points into `pending`, which stays unchanged during the loop; the credit is copied only on
    // return.
    const PendingCredit* kept = nullptr;
    for (const PendingCredit& credit : pending) {
        if (!runningSession.isEmpty() && credit.sessionUuid == runningSession) continue;
        if (handled.contains({credit.sessionUuid, credit.khatmaUuid})) continue;
        if (!kept || credit.at > kept->at) kept = &credit;
    }
    if (!kept) return std::nullopt;
    return *kept;
}

QString wirdBannerKey(const KhatmaStatus& status) {
    // Because the day is part of the key, a dismissal holds for that day's portion only. Without a
    // portion the key ends in the underscore.
    return status.khatmah().uuid + QLatin1Char('_') + (status.wird() ? status.wird()->day.key() : QString());
}

std::optional<QString> wirdBannerFor(const std::optional<ReaderWird>& wird, const QList<int>& pages,
                                     const QString& dismissedKey) {
    if (!wird) return std::nullopt;
    const KhatmaStatus& s = wird->status;
    const std::optional<Wird>& p = s.wird();
    if (!p || p->isDone()) return std::nullopt;
    const std::optional<int> end = s.wirdEndPage();
    if (!end || !pages.contains(*end)) return std::nullopt;
    QString key = wirdBannerKey(s);
    if (key == dismissedKey) return std::nullopt;
    return key;
}

}  // namespace norvex
