/*
 * Stores a finished recitation and lets its accuracies move the memorisation data. One job on the
 * database reads the latest results, saves the record and, if asked, updates the verse strengths
 * and then the review units the recitation touched; its result is the change in mastery. Verses
 * without an accuracy are saved with the record but take no part in the later steps.
 */
#include "features/hifz/services/recitation_service.h"

#include "core/quran/verse_key_text.h"
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/data/recitation_store.h"
#include "features/hifz/domain/hifz_unit.h"

#include <QDebug>
#include <QHash>

namespace norvex {
namespace {

// The verse position a stored verse key names, or none when it names no verse of the index.
std::optional<int> positionOf(const QuranIndex& index, const QString& key) {
    const auto verse = parseVerseKey(key);
    if (!verse) return std::nullopt;
    return index.verseIdOrNull(int(verse->surah), int(verse->ayah));
}

void moveStrengths(sql::SqliteConnection& connection, const QuranIndex& index, const QList<VerseResultRecord>& scored,
                   const QDateTime& now) {
    // Kept parallel to `scored`: keys[i] belongs to scored[i], which lets one read fetch all
    // strengths and the loop below pair them by index.
    QStringList keys;
    keys.reserve(scored.size());
    for (const VerseResultRecord& verse : scored) {
        const auto [surah, ayah] = index.surahAyah(int(verse.verse));
        keys.append(joinRef(surah, ayah));
    }
    const VerseStrengthMap stored = memorization_store::readVerseStrengthsOn(connection, keys);
    VerseStrengthWrites writes;
    writes.reserve(scored.size());
    for (qsizetype i = 0; i < scored.size(); ++i) {
        const auto found = stored.constFind(keys[i]);
        // A verse with no stored strength starts from none.
        const Strength before = found == stored.constEnd() ? Strength::none : strengthOf(*found);
        writes.append({keys[i], strengthIndex(strengthAfterRecitation(before, scored[i].accuracy))});
    }
    memorization_store::writeVerseStrengthsOn(connection, writes, now);
}

void rescheduleUnits(sql::SqliteConnection& connection, const QuranIndex& index, const QList<VerseResultRecord>& scored,
                     const QDateTime& reviewedAt) {
    QHash<qint64, std::optional<double>> accuracyOf;  // a later result of a verse replaces an earlier one
    for (const VerseResultRecord& verse : scored) accuracyOf.insert(verse.verse, verse.accuracy);
    for (const SrsItemRow& unit : memorization_store::srsItemsOn(connection)) {
        const std::optional<int> from = positionOf(index, unit.fromRef);
        const std::optional<int> to = positionOf(index, unit.toRef);
        if (!from || !to) {
            // One damaged or foreign row must not keep every later unit from being rescheduled.
            qWarning().noquote() << QStringLiteral("hifz: review unit skipped: ") + unit.uuid;
            continue;
        }
        QList<std::optional<double>> accuracies;
        // Both ends count: a unit from position 10 to 14 takes the results of 10 and 14 but not of
        // 15. One recitation can thus reach several overlapping units.
        for (auto it = accuracyOf.constBegin(); it != accuracyOf.constEnd(); ++it)
            if (it.key() >= *from && it.key() <= *to) accuracies.append(it.value());
        const std::optional<Grade> grade = gradeFromAccuracies(accuracies);
        // Without a grade the unit keeps its schedule.
        if (!grade) continue;
        // The review is dated by the end of the recitation, not by the time of saving, so the
        // interval since the last review is the real one.
        const Review review =
            kFsrs.scheduleReview(*grade, unit.lastReviewAt, reviewedAt, MemoryState{unit.stability, unit.difficulty});
        memorization_store::saveSrsReviewOn(connection, review.due, unit.fromRef, *grade == Grade::again, reviewedAt,
                                            unit.toRef, review.state.difficulty, review.state.stability, unit.unit);
    }
}

}  // namespace

QFuture<MasteryChange> applyRecitationRecord(const UserDatabase& db, const QuranIndex& index,
                                             const RecitationRecord& record, bool applyMemory) {
    // An empty record is not saved at all; the caller gets an empty change at once.
    if (record.verses.isEmpty()) return QtFuture::makeReadyFuture(MasteryChange{});
    const QDateTime now = db.now();
    // The index is immutable and its copies share their data: the worker keeps its own.
    return db.run([index, record, applyMemory, now](sql::SqliteConnection& connection) {
        // Has to be read before the record is saved, or the new results would be compared with
        // themselves.
        const VerseLatestMap before = recitation_store::verseLatestOn(connection);
        recitation_store::saveRecitationRecordOn(connection, record);
        QList<VerseResultRecord> scored;
        for (const VerseResultRecord& verse : record.verses)
            if (verse.accuracy) scored.append(verse);
        // With applyMemory off the record is still saved and the change in mastery still reported;
        // only strengths and schedules stay as they were.
        if (applyMemory && !scored.isEmpty()) {
            moveStrengths(connection, index, scored, now);
            rescheduleUnits(connection, index, scored, record.endedAt);
        }
        return masteryChangeOf(scored, before);
    });
}

}  // namespace norvex
