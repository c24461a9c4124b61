// Speed of the prayer log: the seven-day summary over ten years of marks, one mark as its own
// transaction on a warm database, and a watched day's new marks after a mark.
//
//   norvex_bench --benchmark_filter=PrayerLog

#include "core/db/user/user_database.h"
#include "features/prayer/data/prayer_log_repository.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

// Waits by running the thread's event loop in slices of up to 1 ms, so events queued to this
// thread are still delivered while the future is pending; a plain blocking wait would hold them
// back.
template <typename T>
T drainPrayerLog(QFuture<T> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // A void future has no value to hand back, so for it the function ends with the wait.
    if constexpr (!std::is_void_v<T>) return future.result();
}

// Member order matters: the database opens inside dir and the repository refers to *db, so
// destruction in reverse order drops the repository first and the folder last.
struct PrayerLogBase {
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    PrayerLogRepository repository{*db};
    // Runs before any member is destroyed, so the close has finished before the folder is removed.
    ~PrayerLogBase() { db->close().waitForFinished(); }

    // Ten years of days ending on 2025-03-07, all five prayers of each marked.
    void fillTenYears() {
        // One transaction holds all the inserts, which avoids a commit per row, and the wait means
        // the rows are there before any timing starts.
        db->run([](sql::SqliteConnection& connection) {
              connection.transaction([&] {
                  const QDate last(2025, 3, 7);
                  const QStringList hows{QStringLiteral("onTime"), QStringLiteral("late"), QStringLiteral("jamaah")};
                  // 3650 days of 5 prayers give 18,250 rows. The uuid stays unique per day and
                  // prayer, and the kind rotates: back = 1 gives late, jamaah, onTime, late,
                  // jamaah.
                  for (int back = 0; back < 3650; ++back)
                      for (int k = 0; k < 5; ++k)
                          connection.execute(
                              QStringLiteral("INSERT INTO prayer_log (uuid, updated_at, day, prayer, how) "
                                             "VALUES (?, 0, ?, ?, ?)"),
                              {QStringLiteral("u%1-%2").arg(back).arg(k), prayerLogDayKey(last.addDays(-back)),
                               toName(kFivePrayers[std::size_t(k)]), hows[(back + k) % 3]});
              });
          }).waitForFinished();
    }
};

void PrayerLogWeekSummary(benchmark::State& state) {
    PrayerLogBase base;
    base.fillTenYears();
    for (auto _ : state) benchmark::DoNotOptimize(drainPrayerLog(base.repository.weekSummary(QDate(2025, 3, 7))));
}
BENCHMARK(PrayerLogWeekSummary)->Unit(benchmark::kMicrosecond);

void PrayerLogMark(benchmark::State& state) {
    PrayerLogBase base;
    base.fillTenYears();
    const QDate day(2025, 3, 7);
    // Untimed first write: it leaves asr at onTime, so the first timed run, which writes late,
    // changes the value.
    drainPrayerLog(base.repository.mark(day, PrayerKind::asr, PrayedHow::onTime));
    bool late = false;
    for (auto _ : state) {
        // Flipping each run keeps every mark different from the stored one: late, onTime, late and
        // so on.
        late = !late;
        drainPrayerLog(base.repository.mark(day, PrayerKind::asr, late ? PrayedHow::late : PrayedHow::onTime));
    }
}
BENCHMARK(PrayerLogMark)->Unit(benchmark::kMicrosecond);

// From asking for a mark to the watched day holding it.
void PrayerLogWatchDay(benchmark::State& state) {
    PrayerLogBase base;
    base.fillTenYears();
    const QDate day(2025, 3, 7);
    QObject context;
    // Written by the watch callback through a reference, so it is declared before watch and
    // outlives it.
    DayMarks seen;
    // The wait that follows keeps the first delivery out of the timing; it ends only because the
    // day was filled, as an empty day would leave seen empty.
    auto watch = base.repository.watchDay(day, &context, [&](const DayMarks& marks) { seen = marks; });
    while (seen.isEmpty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    bool late = false;
    for (auto _ : state) {
        late = !late;
        const PrayedHow how = late ? PrayedHow::late : PrayedHow::onTime;
        (void)base.repository.mark(day, PrayerKind::isha, how);
        while (seen.value(PrayerKind::isha) != how) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}
BENCHMARK(PrayerLogWatchDay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
