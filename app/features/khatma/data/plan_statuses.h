#pragma once

// The statuses of the open plans on one day in the edition being read, as the plan service and
// the status providers both give them: primary plan first, then in stored order.

#include "features/khatma/data/khatmah_book.h"

#include <QFuture>
#include <QList>

namespace norvex {

// One task on the database's worker. A plan whose status cannot be read or computed is left out
// with a log line naming its uuid, so the other plans still show.
QFuture<QList<KhatmaStatus>> openPlanStatuses(const KhatmahBook& book, const Day& day, MushafEdition edition,
                                              const EditionPageMap& pageMap);

// The plans with the primary one first; plans with the same flag keep their order.
QList<Khatmah> primaryFirst(QList<Khatmah> plans);

}  // namespace norvex
