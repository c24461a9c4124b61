/*
 * Fills a user database with a small, repeatable set of memorization data: verse strengths, review
 * units and two voice recitations. Each write is asynchronous and is waited for before the next
 * begins, so a failure stops the seeding at that step. Times are offsets from the `now` passed in,
 * and the returned record holds the counts and the recitation ids.
 */
#include "hifz_sample.h"

#include "features/hifz/data/memorization_store.h"
#include "features/hifz/data/recitation_store.h"

#include <QCoreApplication>

#include <stdexcept>

namespace norvex::hifz_fixture {

namespace {

// Keeps this thread's events running while it waits, so work that needs this thread to finish can
// still do so.
template <typename T>
T wait(QFuture<T> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    future.waitForFinished();  // rethrows a failure
    if constexpr (!std::is_void_v<T>) return future.result();
}

// Mushaf positions: surah 1 holds positions 1..7, so 2:n stands at 7 + n.
qint64 positionOf(qint64 surah, qint64 ayah) {
    // Right for surahs 1 and 2 only: 2:5 gives 12, and so would 3:5.
    return surah == 1 ? ayah : 7 + ayah;
}

RecitationRecord voiceRecord(const QDateTime& end, qint64 surah, qint64 from, qint64 to, double base) {
    RecitationRecord record;
    record.kind = RecitationKind::voice;
    record.startedAt = end.addSecs(-600);
    record.endedAt = end;
    record.sensitivity = QStringLiteral("normal");
    for (qint64 ayah = from; ayah <= to; ++ayah) {
        const qint64 verse = positionOf(surah, ayah);
        // Over verses 1 to 7, 3 and 6 get a wrong word and 4 a skipped one. Each costs 0.08, so a
        // base of 0.97 falls to 0.89. Verse 12 would be the first with both.
        const qint64 wrong = ayah % 3 == 0 ? 1 : 0;
        const qint64 skipped = ayah % 4 == 0 ? 1 : 0;
        record.verses.append(VerseResultRecord{.verse = verse,
                                               .accuracy = std::max(0.0, base - 0.08 * double(wrong + skipped)),
                                               .words = 10,
                                               .wrong = wrong,
                                               .skipped = skipped});
        if (wrong) record.slips.append(RecitationSlip{.skipped = false, .verse = verse, .word = 2});
        if (skipped) record.slips.append(RecitationSlip{.skipped = true, .verse = verse, .word = 4});
    }
    return record;
}

}  // namespace

Seeded seedSample(const UserDatabase& db, const QDateTime& now) {
    Seeded seeded;
    VerseStrengthWrites strengths;
    // Runs on across both surahs: 1:7 gets 6 % 5 = 1 and 2:1 gets 7 % 5 = 2.
    qint64 i = 0;
    for (qint64 ayah = 1; ayah <= 7; ++ayah) strengths.append({joinRef(1, ayah), i++ % 5});
    for (qint64 ayah = 1; ayah <= 20; ++ayah) strengths.append({joinRef(2, ayah), i++ % 5});
    wait(writeVerseStrengths(db, strengths));
    seeded.strengths = strengths.size();

    struct Unit {
        QString kind, from, to;
        QDateTime due;
        double stability;
    };
    // One unit is two days overdue, one is due exactly at `now` and one is ten days ahead.
    const QList<Unit> units{
        {QStringLiteral("page"), QStringLiteral("1:1"), QStringLiteral("1:7"), now.addDays(-2), 2.0},
        {QStringLiteral("page"), QStringLiteral("2:1"), QStringLiteral("2:5"), now, 20.0},
        {QStringLiteral("surah"), QStringLiteral("1:1"), QStringLiteral("1:7"), now.addDays(10), 70.0}};
    for (const Unit& u : units)
        wait(saveSrsReview(db, u.due, u.from, false, now.addDays(-20), u.to, 5.0, u.stability, u.kind));
    seeded.units = units.size();

    for (const RecitationRecord& record :
         {voiceRecord(now.addDays(-3), 1, 1, 7, 0.97), voiceRecord(now.addDays(-1), 2, 1, 5, 0.82)}) {
        const std::optional<QString> uuid = wait(saveRecitationRecord(db, record));
        // A finished write can still come back without an id, which is treated as a failure too.
        if (!uuid) throw std::runtime_error("a recitation was not stored");
        seeded.sessions.append(*uuid);
    }
    return seeded;
}

}  // namespace norvex::hifz_fixture
