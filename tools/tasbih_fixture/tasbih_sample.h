#pragma once

// A dhikr log to look at and test against: counts of three days in the user database, one of
// them of a dhikr of the user's that was deleted afterwards, and one addition from another
// device, written through the counter's own store and tables.

#include "core/db/user/user_database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace norvex::tasbih_fixture {

struct Seeded {
    QStringList days;        // the day keys written, newest first
    QString deletedDhikr;    // the id of the deleted dhikr
    QStringList countedIds;  // the built-in ids counted
};

// `builtInIds` are ids of offered adhkar (at least one); the log counts the first two of them.
// Days are today, yesterday and three days before `now`, in local time. Throws what the store
// throws.
Seeded seedSample(const UserDatabase& db, const QDateTime& now, const QStringList& builtInIds);

// The ids of the built-in adhkar in the program's document at `path`; empty when it cannot be
// read.
QStringList builtInIdsAt(const QString& path);

}  // namespace norvex::tasbih_fixture
