#pragma once

// The one entry point through which a finished recitation is saved: it stores the record, then
// (unless told not to) moves the strengths of the recited verses and reschedules every review
// unit the recitation covered, and reports what changed. Each step after the save commits on
// its own, so a failure later leaves the record and what was written before it.

#include "core/db/user/user_database.h"
#include "features/hifz/domain/mastery.h"
#include "features/hifz/domain/recitation_record.h"
#include "features/khatma/domain/quran_index.h"

#include <QFuture>

namespace norvex {

QFuture<MasteryChange> applyRecitationRecord(const UserDatabase& db, const QuranIndex& index,
                                             const RecitationRecord& record, bool applyMemory = true);

}  // namespace norvex
