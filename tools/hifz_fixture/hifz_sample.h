#pragma once

// The sample memorisation data: a strength of every kind over 1:1–1:7 and 2:1–2:20, three review
// units (one overdue, one due today, one in ten days) and two voice recitations with their verse
// and word rows, written through the program's stores.

#include "core/db/user/user_database.h"

#include <QDateTime>
#include <QStringList>

namespace norvex::hifz_fixture {

struct Seeded {
    qint64 strengths = 0;
    qint64 units = 0;
    QStringList sessions;  // the uuids of the stored recitations
};

// Waits on the calling thread (running its events) for every write; a failed write throws.
Seeded seedSample(const UserDatabase& db, const QDateTime& now);

}  // namespace norvex::hifz_fixture
