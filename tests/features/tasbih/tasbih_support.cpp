/*
 * Builds a world for dhikr counter tests: a real user database, a preference store and recording
 * doubles, joined by provider overrides in one container. The container is disposable while the
 * database, preferences, clock and recorders outlive it, which is how restart() imitates a new
 * start of the program with its data kept. The adhkar load asynchronously, so a test calls
 * settle() before it relies on them.
 */
#include "features/tasbih/tasbih_support.h"

#include "features/tasbih/data/tasbih_repository.h"

#include <QDir>

namespace norvex::testing {

QByteArray sampleAdhkarDocument() {
    // Latin placeholders: the counting rules do not depend on the words.
    return QByteArrayLiteral(R"({
 "sources": [{"id": "s", "url": "https://example.org/s", "commit": "1", "license": "GPL-2.0-or-later"}],
 "items": [
  {"id": "a", "text": "alpha", "count": 100},
  {"id": 7, "text": "beta"},
  {"id": "t", "text": "one two three four", "stages": [
    {"start": 0, "end": 4, "count": 33}, {"start": 4, "end": 8, "count": 33},
    {"start": 8, "end": 14, "count": 33}, {"start": 14, "end": 18, "count": 1}]}
 ]})");
}

TasbihWorld::TasbihWorld(const QByteArray& adhkarDocument, QDateTime start, const QString& folder)
    : document_(adhkarDocument),
      clock_(std::make_shared<ManualClock>(start)),
      prefs_(folder.isEmpty() ? std::make_shared<PreferenceStore>()
                              : std::shared_ptr<PreferenceStore>(
                                    PreferenceStore::open(QDir(folder).filePath("shared_preferences.json")))),
      haptics_(std::make_shared<RecordingHaptics>()),
      platform_(std::make_shared<RecordingPlatform>()) {
    // The global clock is set before the database is made, and the database gets the same clock
    // directly, so both routes to the time agree from the first use.
    setUserDatabaseClock(clock_);
    db_ = std::make_shared<UserDatabase>(UserDatabase::connectionFor(folder.isEmpty() ? dir_.path() : folder), clock_);
    build();
}

TasbihWorld::~TasbihWorld() {
    // The container goes first because its overrides share the database, and the close is awaited
    // before the global clock is taken away.
    container_.reset();
    awaitFuture(db_->close());
    setUserDatabaseClock(nullptr);
}

void TasbihWorld::build() {
    const QByteArray document = document_;
    std::shared_ptr<TasbihPlatform> platform = platform_;
    Clock* clock = clock_.get();
    // The old container ends before its successor is made, so two never work on the database at
    // once.
    container_.reset();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        overrideValue(sharedPreferencesProvider, prefs_), overrideValue(userDatabaseProvider, db_),
        overrideValue(tasbihClockProvider, clock),
        overrideValue(hapticsProvider, std::static_pointer_cast<Haptics>(haptics_)),
        overrideValue(tasbihPlatformProvider, std::move(platform)),
        overrideFactory(appAdhkarProvider, [document](Ref&) {
            return std::make_shared<AppAdhkar>(runAsync(nullptr, [document] { return parseAdhkar(document); }));
        })});
}

void TasbihWorld::settle() {
    spinUntil([this] {
        return !container_->read(appAdhkarProvider).loading() && container_->read(myAdhkarProvider).value();
    });
}

void TasbihWorld::restart() {
    build();
    settle();
}

qint64 TasbihWorld::scalar(const QString& sql, const sql::SqlValues& binds) {
    const sql::ResultRows rows = awaitFuture(db_->customSelect(sql, binds));
    // Reads the first column of the first row, so the query must return a row; a COUNT does so
    // even over an empty table.
    return rows.first().values().at(0).integer();
}

void TasbihWorld::exec(const QString& sql) {
    awaitFuture(db_->customStatement(sql));
}

}  // namespace norvex::testing
