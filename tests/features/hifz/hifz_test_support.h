/*
 * Gives the memorisation tests their shared databases and a way to wait for asynchronous work
 * without sleeping.
 */
#pragma once

// A temporary user database on a manual clock and a small content database of two surahs
// (1:1..1:7 on page 1, 2:1..2:20 on pages 2 and 3) for the memorisation tests.

#include "core/db/user/user_database.h"
#include "features/khatma/domain/quran_index.h"
#include "fixtures/db/content_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace norvex::testing {

// Tests the condition before running any events, so a condition already met costs nothing. It
// gives up silently after ten seconds, which leaves it to the caller's next assertion to report
// the failure.
inline void processUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class HifzDatabases {
public:
    HifzDatabases();
    ~HifzDatabases();

    UserDatabase& user() { return *user_; }
    const std::shared_ptr<UserDatabase>& userShared() { return user_; }
    const std::shared_ptr<ContentDatabase>& content() { return content_; }
    ManualClock& clock() { return *clock_; }
    const QuranIndex& index() { return index_; }
    QString userPath() const { return dir_.filePath(QStringLiteral("user.sqlite")); }
    QString folder() const { return dir_.path(); }

    sql::ResultRows rows(const QString& sql, const sql::SqlValues& binds = {});
    qint64 scalar(const QString& sql, const sql::SqlValues& binds = {});

private:
    // Declared first so that it is destroyed last: the databases below keep their files in this
    // folder.
    QTemporaryDir dir_;
    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<UserDatabase> user_;
    std::shared_ptr<ContentDatabase> content_;
    QuranIndex index_;
};

}  // namespace norvex::testing
