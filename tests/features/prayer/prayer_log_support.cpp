/*
 * Sets up and takes down the world the prayer tests run in, and gives them raw SQL on its
 * database. One manual clock drives both the database and the tracker, so moving it moves both.
 */
#include "features/prayer/prayer_log_support.h"

#include "core/db/user/user_defaults.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "features/prayer/presentation/prayer_tracker_clock.h"

namespace norvex::testing {

PrayerLogWorld::PrayerLogWorld(QDateTime start)
    : clock_(std::make_shared<ManualClock>(start)), prefs_(std::make_shared<PreferenceStore>()) {
    setUserDatabaseClock(clock_);
    db_ = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir_.path()), clock_);
    // The override takes a plain pointer; clock_ owns the object and is declared before
    // container_, so it outlives it.
    Clock* clock = clock_.get();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        overrideValue(sharedPreferencesProvider, prefs_), overrideValue(userDatabaseProvider, db_),
        overrideValue(prayerTrackerClockProvider, clock),
        overrideValue(themeRegistryProvider, std::make_shared<ThemeRegistry>(standardRegistry()))});
}

PrayerLogWorld::~PrayerLogWorld() {
    // The container holds the database through its override, so it goes first. The close is
    // awaited before dir_, the first member and so the last destroyed, removes the folder.
    container_.reset();
    awaitFuture(db_->close());
    setUserDatabaseClock(nullptr);
}

qint64 PrayerLogWorld::scalar(const QString& sql, const sql::SqlValues& binds) {
    const sql::ResultRows rows = awaitFuture(db_->customSelect(sql, binds));
    // The query must give at least one row with an integer in its first column.
    return rows.first().values().at(0).integer();
}

void PrayerLogWorld::exec(const QString& sql, const sql::SqlValues& binds) {
    awaitFuture(db_->customStatement(sql, binds));
}

void PrayerLogWorld::breakWrites() {
    // Reads still work.
    for (const char* table : {"prayer_log", "qada_count"})
        exec(QStringLiteral("CREATE TRIGGER broken_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); "
                            "END")
                 .arg(QLatin1String(table)));
    for (const char* table : {"prayer_log", "qada_count"})
        exec(QStringLiteral("CREATE TRIGGER broken_insert_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk I/O "
                            "error'); END")
                 .arg(QLatin1String(table)));
}

}  // namespace norvex::testing
