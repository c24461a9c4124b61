/*
 * Fills a user database with a small dhikr log and reports what was written. The user's own dhikr
 * is added through the repository first, because its id is needed for the counts; these go
 * straight into tasbih_day, and the dhikr is removed last.
 */
#include "tasbih_sample.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/domain/dhikr.h"

#include <QCoreApplication>
#include <QFile>

namespace norvex::tasbih_fixture {

namespace {

template <typename T>
T wait(QFuture<T> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Rethrows a stored failure, so errors of the store reach the caller of seedSample.
    return future.result();
}

void waitDone(QFuture<void> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    future.waitForFinished();  // rethrows a failure
}

struct DayCount {
    QString day;
    QString dhikr;
    qint64 count;
    qint64 rounds;
    QString device;  // empty: this device
};

}  // namespace

Seeded seedSample(const UserDatabase& db, const QDateTime& now, const QStringList& builtInIds) {
    if (builtInIds.isEmpty()) throw StateError("no built-in dhikr to count");
    const TasbihRepository repo(db);
    // A dhikr of the user's own, counted and then deleted: the log keeps its counts.
    const Dhikr mine = wait(repo.add(QStringLiteral("Sample dhikr"), std::nullopt, 33));
    Seeded seeded;
    // The last step skips a day: on the 10th the keys are those of the 10th, 9th and 7th.
    seeded.days = {localDayKey(now), localDayKey(now.addDays(-1)), localDayKey(now.addDays(-3))};
    seeded.deletedDhikr = mine.id;
    const QString first = builtInIds.at(0);
    // With a single id the second falls back to the first, and countedIds then holds it twice.
    const QString second = builtInIds.value(1, first);
    seeded.countedIds = {first, second};
    const QList<DayCount> counts = {
        {seeded.days[0], first, 89, 3, {}},  {seeded.days[0], first, 10, 0, QStringLiteral("sample-phone")},
        {seeded.days[0], second, 33, 1, {}}, {seeded.days[1], mine.id, 20, 0, {}},
        {seeded.days[1], first, 34, 1, {}},  {seeded.days[2], second, 100, 3, {}},
    };
    // The device is part of the key, so the phone's 10 stays a row of its own beside the 89. A
    // second run on the same day adds to that row: 10 becomes 20.
    for (const DayCount& c : counts)
        wait(db.customStatement(QStringLiteral("INSERT INTO tasbih_day (day, dhikr, \"count\", rounds, updated_at, "
                                               "device) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(day, dhikr, device) DO "
                                               "UPDATE SET \"count\" = \"count\" + excluded.\"count\", rounds = rounds "
                                               "+ excluded.rounds"),
                                {c.day, c.dhikr, c.count, c.rounds, now.toSecsSinceEpoch(), c.device}));
    waitDone(repo.remove(*mine.rowUuid()));
    return seeded;
}

QStringList builtInIdsAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList ids;
    try {
        for (const Dhikr& d : parseAdhkar(file.readAll(), path).adhkar) ids << d.id;
    } catch (const std::exception&) {
        // A document that does not parse gives the same empty list as a missing file; seedSample
        // refuses such a list.
        return {};
    }
    return ids;
}

}  // namespace norvex::tasbih_fixture
