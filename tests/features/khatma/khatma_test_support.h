#pragma once

// Shared helpers of the plan engine tests: the verse index of the built content database (loaded
// once) and small plan and credit makers.

#include "features/khatma/domain/credit.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/quran_index.h"

#include <QString>

namespace norvex::testing {

// The index of the built content.db: 6,236 verses on 604 pages.
const QuranIndex& builtQuranIndex();

// An active whole-mushaf plan with uuid "plan", starting on `start`.
Khatmah wholePlan(const Day& start);

// A credit of `ranges` to the plan "plan" on `day`, at `minute` minutes after its local midnight.
Credit creditOf(const IntervalSet& ranges, const Day& day, const QString& session = QStringLiteral("s"),
                int minute = 600);

// The verse ids of madina1441 pages first..last.
IntervalSet pagesOf(const QuranIndex& index, int first, int last);

// The whole-mushaf plan "plan" on `day` in `edition`, whose portion today is madina1441 pages
// first..last; every page before it is read, and of the portion the pages in `read` (all of them:
// nothing is left for today).
KhatmaStatus portionStatus(const Day& day, int first, int last, const QList<int>& read,
                           MushafEdition edition = MushafEdition::madina1441);

}  // namespace norvex::testing
