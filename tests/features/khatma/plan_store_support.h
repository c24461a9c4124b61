#pragma once

// A temporary user.sqlite on a manual clock (10 March 2024, 21:30 local) for the plan storage
// tests, with raw SQL helpers to lay out rows as another device or an old build would have.

#include "core/db/user/user_database.h"
#include "features/khatma/khatma_test_support.h"
#include "fixtures/db/content_fixture.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

namespace norvex::testing {

class PlanDatabase {
public:
    PlanDatabase();
    ~PlanDatabase();

    UserDatabase& user() { return *user_; }
    ManualClock& clock() { return *clock_; }

    sql::ResultRows rows(const QString& sql, const sql::SqlValues& binds = {});
    qint64 scalar(const QString& sql, const sql::SqlValues& binds = {});
    void exec(const QString& sql, const sql::SqlValues& binds = {});
    qint64 count(const QString& table, const QString& where = QStringLiteral("1"), const sql::SqlValues& binds = {});
    // The outbox op ("upsert" or "delete") recorded for a row, or "" when none.
    QString outboxOp(const QString& entity, const QString& uuid);
    // A plan row as another device or an older build may have written it: the given columns
    // over a minimal row (no range columns, 1..31 March 2024).
    void insertPlanRow(const QString& uuid, std::map<QString, sql::SqlValue> columns);
    // Makes every insert into `table` fail, as a full disk or a broken write would.
    void failInsertsInto(const QString& table);

private:
    QTemporaryDir dir_;
    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<UserDatabase> user_;
};

}  // namespace norvex::testing
