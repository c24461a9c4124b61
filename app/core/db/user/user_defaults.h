#pragma once

// The client defaults of the user tables: a new random UUID and the current time. "Now" comes
// from the clock of the user database (a ManualClock in tests), set when the database is made.

#include "core/async/clock.h"
#include "core/db/sql/sql_value.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace norvex {

// A random version 4 UUID, 36 lowercase characters, from the system's secure random source.
QString newUuid();

// The clock that "now" of the user database reads; the system clock until one is set.
void setUserDatabaseClock(std::shared_ptr<const Clock> clock);
QDateTime userDatabaseNow();

sql::SqlValue newUuidValue();
sql::SqlValue nowValue();

}  // namespace norvex
