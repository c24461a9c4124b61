#pragma once

// The prayer log over a real user database in a temporary folder, in-memory preferences and a
// manual clock, all reached through one provider container as the program reaches them.

#include "core/async/clock.h"
#include "core/db/user/user_database.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "features/prayer/data/prayer_log_repository.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <memory>

namespace norvex::testing {

class PrayerLogWorld {
public:
    explicit PrayerLogWorld(QDateTime start = QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::LocalTime));
    ~PrayerLogWorld();

    ProviderContainer& container() { return *container_; }
    PreferenceStore& prefs() { return *prefs_; }
    ManualClock& clock() { return *clock_; }
    UserDatabase& db() { return *db_; }
    const PrayerLogRepository& repo() { return container_->read(prayerLogRepositoryProvider); }

    qint64 scalar(const QString& sql, const sql::SqlValues& binds = {});
    void exec(const QString& sql, const sql::SqlValues& binds = {});
    // Makes every later statement of the log and the counts fail, as a broken file would.
    void breakWrites();

private:
    QTemporaryDir dir_;
    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<PreferenceStore> prefs_;
    std::shared_ptr<UserDatabase> db_;
    std::unique_ptr<ProviderContainer> container_;
};

}  // namespace norvex::testing
