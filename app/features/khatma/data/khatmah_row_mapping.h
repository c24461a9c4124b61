#pragma once

// How plans, pauses, sessions and credits map onto their rows of the user database, both ways.
// Enum columns read back by value name with a fixed default for anything unlisted; a day column
// that does not hold a day key fails with a FormatError naming the table, row uuid and column
// (never a title).

#include "core/db/user/habit_tables.h"
#include "features/khatma/domain/credit.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/session_record.h"

#include <QList>
#include <QSet>
#include <QString>

namespace norvex {

// Weekday numbers 1..7 ascending, joined by ","; "" for none.
QString restWeekdaysText(const QSet<int>& weekdays);
// Splits at ",", trims, keeps the integers 1..7 and drops anything else.
QSet<int> parseRestWeekdays(QStringView text);

// The plan of a row with its live pause rows (the rows of other plans are passed over), in the
// order given.
Khatmah khatmahFromRow(const KhatmaRow& row, const QList<KhatmaPauseRow>& pauses);

// The plan's columns as create and save write them (uuid, ids, times of the row left out).
KhatmasCompanion khatmahColumns(const Khatmah& plan);

SessionRecord sessionFromRow(const ReadingSessionRow& row);
ReadingSessionsCompanion sessionColumns(const SessionRecord& session);

// Credit::fromRow, failing with a message that names the row.
Credit creditFromRow(const SessionAttributionRow& row);

}  // namespace norvex
