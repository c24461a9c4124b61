#pragma once

// What the reader's plan prompts decide, apart from any widget: the primary plan's portion in
// the pages of the edition being read, which pending reading the ask-to-count line names, and
// when the end-of-portion banner shows.

#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/domain/pending_credit.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace norvex {

// Today's portion of the primary plan: how many of its pages are fully read, of how many.
struct ReaderWird {
    int read = 0;
    KhatmaStatus status;
    int total = 0;
    bool done() const { return read >= total; }
};

// The portion of `status` in its edition's pages; none without a portion, for a complete plan,
// for a plan that is not active, or for a portion that covers no page with text.
std::optional<ReaderWird> readerWirdOf(const KhatmaStatus& status);

// The credit the line asks about: the latest by start time among those that are neither the
// running session's nor already handled (of equal times the first in the list).
std::optional<PendingCredit> askCreditOf(const QList<PendingCredit>& pending, const QString& runningSession,
                                         const QSet<CreditPair>& handled);

// The key that remembers an answered banner: plan uuid + "_" + the portion's day key.
QString wirdBannerKey(const KhatmaStatus& status);

// The banner's key when the banner shows on `pages` (the pages on screen): the portion is not
// done, it ends on one of those pages, and its key is not the one last answered.
std::optional<QString> wirdBannerFor(const std::optional<ReaderWird>& wird, const QList<int>& pages,
                                     const QString& dismissedKey);

}  // namespace norvex
