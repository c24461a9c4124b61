/*
 * Stores the review schedule of memorised units and the strength of single verses in the user
 * database. Functions ending in "On" work on an open connection and can be combined inside one
 * task; the others wrap them in a run on the database and return a future. Each row is found by a
 * uuid derived from what it describes, so the same unit or verse always lands on the same row, and
 * removal only stamps deleted_at. Every write stores the row and its outbox entry in one
 * transaction. A review goes through reviewUnit, which saves the schedule first and the verse
 * strengths after it.
 */
#include "features/hifz/data/memorization_store.h"

#include "core/db/sql/live_query.h"
#include "core/json/json.h"
#include "core/sync/outbox_writer.h"
#include "features/hifz/data/hifz_repository.h"
#include "features/hifz/domain/stable_uuid.h"

#include <cmath>

namespace norvex {
namespace memorization_store {
namespace {

const QString& srsSelect() {
    static const QString sql = selectAllSql<srsItemsTableDecl>();
    return sql;
}
const QString& memoSelect() {
    static const QString sql = selectAllSql<memorizationsTableDecl>();
    return sql;
}

// Also finds deleted rows, since it does not look at deleted_at.
std::optional<MemorizationRow> memorizationByUuidOn(sql::SqliteConnection& connection, const QString& uuid) {
    const auto rows = selectRows<memorizationsTableDecl>(
        connection, memoSelect() + QStringLiteral(" WHERE \"uuid\" = ?"), {sql::SqlValue(uuid)});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// Expects the key in the first column and the strength in the second. If a key came up twice, the
// later row would win.
VerseStrengthMap strengthsOf(sql::SqliteConnection& connection, const QString& sql, const sql::SqlValues& binds) {
    VerseStrengthMap strengths;
    connection.forEachRow(sql, binds,
                          [&](sql::SqliteStatement& row) { strengths.insert(row.columnText(0), row.columnInt64(1)); });
    return strengths;
}

}  // namespace

// Live units, the soonest due first; the id settles ties so that the order is stable between
// reads.
QList<SrsItemRow> srsItemsOn(sql::SqliteConnection& connection) {
    return selectRows<srsItemsTableDecl>(
        connection, srsSelect() + QStringLiteral(" WHERE \"deleted_at\" IS NULL ORDER BY \"due_at\" ASC, \"id\" ASC"));
}

// Returns deleted rows too, and callers depend on it: saving must find a deleted row to revive it,
// while findSrsItem and reviewUnit check deletedAt themselves.
std::optional<SrsItemRow> srsItemByUuidOn(sql::SqliteConnection& connection, const QString& uuid) {
    const auto rows = selectRows<srsItemsTableDecl>(connection, srsSelect() + QStringLiteral(" WHERE \"uuid\" = ?"),
                                                    {sql::SqlValue(uuid)});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

void saveSrsReviewOn(sql::SqliteConnection& connection, const QDateTime& due, const QString& fromRef, bool lapse,
                     const QDateTime& now, const QString& toRef, double difficulty, double stability,
                     const QString& unit) {
    // A value the scheduler should never give is refused rather than stored.
    if (!std::isfinite(stability) || !std::isfinite(difficulty) || !due.isValid())
        throw StateError(QStringLiteral("srs_item: refusing a review without a finite state and a due day"));
    // The uuid follows from the unit and its two ends alone, so reviewing the same passage again
    // updates its row instead of adding a second one.
    const QString uuid = stableUuid(reviewUnitKey(unit, fromRef, toRef));
    sql::joinTransaction(connection, [&] {
        const std::optional<SrsItemRow> stored = srsItemByUuidOn(connection, uuid);
        // A deleted unit starts over. With 4 reps and 1 lapse stored, a lapse gives 5 and 2 on a
        // live row, but 1 and 0 on a deleted one, as on a first review.
        const bool fresh = !stored || stored->deletedAt.has_value();
        SrsItemsCompanion values = SrsItemsCompanion::insert(unit, fromRef, toRef, stability, difficulty, due);
        values.uuid = uuid;
        values.updatedAt = now;
        // An empty optional is itself a value to write: it clears deleted_at and so brings a
        // deleted row back.
        values.deletedAt = std::optional<QDateTime>();
        values.reps = fresh ? qint64(1) : stored->reps + 1;
        values.lapses = fresh ? qint64(0) : stored->lapses + (lapse ? 1 : 0);
        values.lastReviewAt = std::optional<QDateTime>(now);
        if (!stored)
            sql::insertCompanion(connection, srsItemsCompanionDecl, values);
        else
            sql::updateCompanion(connection, srsItemsCompanionDecl, values,
                                 sql::Expr{QStringLiteral("\"id\" = ?"), {sql::SqlValue(stored->id)}});
        // Read back so that the outbox carries the row as stored, with its id. The row must exist,
        // having just been written under this uuid in the same transaction.
        const SrsItemRow row = *srsItemByUuidOn(connection, uuid);
        writeOutbox(connection, sql::toJson(row), kSrsItemEntity, row.uuid, row.deletedAt.has_value());
    });
}

// The result holds only keys that have a live strength; an absent key is left for the caller to
// interpret, and applyVerseResults takes it as Strength::none.
VerseStrengthMap readVerseStrengthsOn(sql::SqliteConnection& connection, const QStringList& keys) {
    if (keys.isEmpty()) return {};
    sql::SqlValues binds;
    binds.reserve(keys.size());
    QStringList marks;
    for (const QString& key : keys) {
        binds.append(sql::SqlValue(key));
        // One placeholder per key, in step with the bound values: three keys give IN (?,?,?). The
        // keys themselves never become part of the SQL.
        marks.append(QStringLiteral("?"));
    }
    return strengthsOf(connection,
                       QStringLiteral("SELECT \"ref\", \"strength\" FROM \"memorization\" WHERE \"unit\" = 'ayah' AND "
                                      "\"deleted_at\" IS NULL AND \"ref\" IN (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                       binds);
}

VerseStrengthMap verseStrengthsOn(sql::SqliteConnection& connection) {
    return strengthsOf(connection,
                       QStringLiteral("SELECT \"ref\", \"strength\" FROM \"memorization\" WHERE \"unit\" = 'ayah' AND "
                                      "\"deleted_at\" IS NULL"),
                       {});
}

// Writes the whole batch or nothing. Each verse gets its own outbox entry, always as not deleted,
// because the write clears deleted_at.
void writeVerseStrengthsOn(sql::SqliteConnection& connection, const VerseStrengthWrites& strengths,
                           const QDateTime& now) {
    sql::joinTransaction(connection, [&] {
        for (const auto& [key, strength] : strengths) {
            const QString uuid = stableUuid(verseStrengthKey(key));
            MemorizationsCompanion values = MemorizationsCompanion::insert(QStringLiteral("ayah"), key, strength);
            values.uuid = uuid;
            values.updatedAt = now;
            values.deletedAt = std::optional<QDateTime>();
            // An existing row (deleted or not) keeps its id and key and takes the new strength.
            sql::upsertCompanion(
                connection, memorizationsCompanionDecl, values, {QStringLiteral("uuid")},
                {QStringLiteral("updated_at"), QStringLiteral("deleted_at"), QStringLiteral("strength")});
            const MemorizationRow row = *memorizationByUuidOn(connection, uuid);
            writeOutbox(connection, sql::toJson(row), kMemorizationEntity, row.uuid, false);
        }
    });
}

}  // namespace memorization_store

using namespace memorization_store;

std::unique_ptr<sql::QueryWatch> watchSrsItems(const UserDatabase& db, QObject* context,
                                               std::function<void(const QList<SrsItemRow>&)> onRows) {
    // The query is run again through the captured reference, so the database must outlive the
    // returned watch.
    return watchQuery<QList<SrsItemRow>>(
        db, {QStringLiteral("srs_item")}, context, [&db] { return srsItems(db); }, std::move(onRows));
}

QFuture<QList<SrsItemRow>> srsItems(const UserDatabase& db) {
    return db.run([](sql::SqliteConnection& connection) { return srsItemsOn(connection); });
}

QFuture<std::optional<SrsItemRow>> findSrsItem(const UserDatabase& db, const QString& unit, const QString& fromRef,
                                               const QString& toRef) {
    const QString uuid = stableUuid(reviewUnitKey(unit, fromRef, toRef));
    return db.run([uuid](sql::SqliteConnection& connection) -> std::optional<SrsItemRow> {
        std::optional<SrsItemRow> row = srsItemByUuidOn(connection, uuid);
        // To callers a removed unit looks the same as one that was never reviewed.
        if (row && row->deletedAt) return std::nullopt;
        return row;
    });
}

QFuture<void> saveSrsReview(const UserDatabase& db, const QDateTime& due, const QString& fromRef, bool lapse,
                            const QDateTime& now, const QString& toRef, double difficulty, double stability,
                            const QString& unit) {
    // Everything is captured by value because the task may run after the caller's arguments are
    // gone.
    return db.run([=](sql::SqliteConnection& connection) {
        saveSrsReviewOn(connection, due, fromRef, lapse, now, toRef, difficulty, stability, unit);
    });
}

// Marks the unit as deleted and keeps its row, which a later review of the same passage finds by
// uuid and revives with fresh counts.
QFuture<void> removeSrsItem(const UserDatabase& db, qint64 id) {
    const QDateTime now = db.now();
    return db.run([id, now](sql::SqliteConnection& connection) {
        sql::joinTransaction(connection, [&] {
            // Only the two stamps are set, so the schedule and the counts stay in the row as they
            // were.
            SrsItemsCompanion values;
            values.updatedAt = now;
            values.deletedAt = std::optional<QDateTime>(now);
            sql::updateCompanion(connection, srsItemsCompanionDecl, values,
                                 sql::Expr{QStringLiteral("\"id\" = ?"), {sql::SqlValue(id)}});
            // The update reports no missing id here, so the row is looked up afterwards. It also
            // supplies the full content and the uuid for the outbox.
            const auto rows = selectRows<srsItemsTableDecl>(
                connection, srsSelect() + QStringLiteral(" WHERE \"id\" = ?"), {sql::SqlValue(id)});
            if (rows.isEmpty()) return;  // no such unit: nothing to record
            writeOutbox(connection, sql::toJson(rows.first()), kSrsItemEntity, rows.first().uuid, true);
        });
    });
}

QFuture<VerseStrengthMap> readVerseStrengths(const UserDatabase& db, const QStringList& keys) {
    return db.run([keys](sql::SqliteConnection& connection) { return readVerseStrengthsOn(connection, keys); });
}

QFuture<VerseStrengthMap> verseStrengths(const UserDatabase& db) {
    return db.run([](sql::SqliteConnection& connection) { return verseStrengthsOn(connection); });
}

std::unique_ptr<sql::QueryWatch> watchVerseStrengths(const UserDatabase& db, QObject* context,
                                                     std::function<void(const VerseStrengthMap&)> onValue) {
    return watchQuery<VerseStrengthMap>(
        db, {QStringLiteral("memorization")}, context, [&db] { return verseStrengths(db); }, std::move(onValue));
}

QFuture<void> writeVerseStrengths(const UserDatabase& db, const VerseStrengthWrites& strengths) {
    // The time is taken once, so all rows of the batch carry the same updated_at.
    const QDateTime now = db.now();
    return db.run(
        [strengths, now](sql::SqliteConnection& connection) { writeVerseStrengthsOn(connection, strengths, now); });
}

// Moves each marked verse on from its stored strength, in contrast to reviewUnit, which sets
// strengths without looking at the old ones. No marks means no database work and a future that is
// already finished.
QFuture<void> applyVerseResults(const UserDatabase& db, const VerseMarks& marks) {
    if (marks.isEmpty()) return QtFuture::makeReadyFuture();
    const QDateTime now = db.now();
    return db.run([marks, now](sql::SqliteConnection& connection) {
        QStringList keys;
        for (auto it = marks.constBegin(); it != marks.constEnd(); ++it)
            keys.append(joinRef(it.key().surah, it.key().ayah));
        const VerseStrengthMap stored = readVerseStrengthsOn(connection, keys);
        VerseStrengthWrites writes;
        qsizetype i = 0;
        // Walks the marks in the same order as the loop that built `keys`, which is what makes
        // keys[i] the key of the current mark.
        for (auto it = marks.constBegin(); it != marks.constEnd(); ++it, ++i) {
            const QString& key = keys[i];
            const auto found = stored.constFind(key);
            const Strength before = found == stored.constEnd() ? Strength::none : strengthOf(*found);
            writes.append({key, strengthIndex(strengthAfterMark(before, it.value()))});
        }
        writeVerseStrengthsOn(connection, writes, now);
    });
}

// Records a graded review of a unit and returns the new schedule. The future finishes after both
// commits. If the first fails, the second is not attempted; if the verses cannot be read or the
// second fails, the future fails although the review is already saved.
QFuture<Review> reviewUnit(const UserDatabase& db, const QString& fromRef, Grade grade, HifzUnitKind unit,
                           const HifzRepository& repository, const VerseMarks& marks, const QString& toRef) {
    const QDateTime now = db.now();
    const QString unitName = toName(unit);
    const QString uuid = stableUuid(reviewUnitKey(unitName, fromRef, toRef));
    // The continuations run later, so they carry a pointer to the database and a copy of the
    // repository, which is itself just a pointer. Both databases must live until the returned
    // future finishes.
    const UserDatabase* database = &db;
    const HifzRepository verses = repository;
    // First commit: the review. A failure after it leaves the review in place.
    QFuture<Review> saved = db.run([=](sql::SqliteConnection& connection) {
        std::optional<SrsItemRow> row = srsItemByUuidOn(connection, uuid);
        // A deleted unit is scheduled as new, without its old state, which matches the fresh
        // counts saveSrsReviewOn gives it.
        if (row && row->deletedAt) row.reset();
        std::optional<MemoryState> state;
        std::optional<QDateTime> lastReview;
        if (row) {
            state = MemoryState{row->stability, row->difficulty};
            lastReview = row->lastReviewAt;
        }
        const Review review = kFsrs.scheduleReview(grade, lastReview, now, state);
        // Grade::again counts as a lapse only for a unit that was already being reviewed; failing
        // the very first review is not one.
        saveSrsReviewOn(connection, review.due, fromRef, grade == Grade::again && row.has_value(), now, toRef,
                        review.state.difficulty, review.state.stability, unitName);
        return review;
    });
    // Second commit: every verse of the unit, whatever strength it had.
    return saved
        .then(QtFuture::Launch::Sync,
              [=](const Review& review) {
                  // The verses come from the content database, so this step cannot be part of the
                  // first commit. It yields a future within a future, which unwrap() flattens.
                  return verses.ayahsBetween(fromRef, toRef)
                      .then(QtFuture::Launch::Sync,
                            [=](const QList<AyahRow>& rows) {
                                // The unit's strength follows from the new stability and is the
                                // same for all its verses except the missed ones. In a unit of
                                // three verses with one marked missed, that one becomes weak and
                                // the other two take the unit's strength, marked or not. Marks for
                                // verses outside the unit have no effect.
                                const qint64 unitIndex = strengthIndex(unitStrength(review.state.stability));
                                VerseStrengthWrites writes;
                                for (const AyahRow& verse : rows) {
                                    const auto mark = marks.constFind(SurahAyah{verse.surah, verse.number});
                                    const bool missed = mark != marks.constEnd() && *mark == VerseResult::missed;
                                    writes.append({joinRef(verse.surah, verse.number),
                                                   missed ? strengthIndex(Strength::weak) : unitIndex});
                                }
                                // Uses the `now` of the first commit, so the review and the
                                // strengths carry the same time, and passes the review on as the
                                // final result.
                                return database->run([writes, now, review](sql::SqliteConnection& connection) {
                                    writeVerseStrengthsOn(connection, writes, now);
                                    return review;
                                });
                            })
                      .unwrap();
              })
        .unwrap();
}

}  // namespace norvex
