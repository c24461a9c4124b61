#pragma once

// Records one change of a synchronised row in the outbox of the user database. The outbox holds
// one entry per (entity, row uuid): a later change replaces the entry's op, payload and time and
// keeps its id. Callers run it inside the transaction of the change they record, so a failure
// rolls the change back with it.

#include "core/db/user/user_database.h"
#include "core/json/json_fwd.h"

#include <QFuture>

namespace norvex {

// Worker-side: inside the caller's transaction. Returns the entry's row number.
qint64 writeOutbox(sql::SqliteConnection& connection, const Json& payload, const QString& entity,
                   const QString& rowUuid, bool deleted = false);

// The same as one statement of its own on the database's worker.
QFuture<qint64> writeOutbox(const UserDatabase& database, const Json& payload, const QString& entity,
                            const QString& rowUuid, bool deleted = false);

}  // namespace norvex
