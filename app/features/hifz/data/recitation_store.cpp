/*
 * Writes finished recitations to the session, verse and word tables and reads them back, once or
 * as live watches. The calls that take a UserDatabase queue a lambda on its worker with db.run,
 * while the forms ending in On expect to be on that worker already. Each watch pairs a query with
 * the tables whose changes must run it again, so that list has to name every table the query
 * reads. Deletion marks the session row alone, which is why queries over verse rows join the
 * session wherever deleted recitations must not count.
 */
#include "features/hifz/data/recitation_store.h"

#include "core/db/sql/live_query.h"
#include "core/db/sql/value_conversion.h"
#include "core/db/user/user_defaults.h"
#include "core/json/json.h"

namespace norvex {
namespace recitation_store {
namespace {

// The join of verse rows with the sessions that were not deleted. The sessions drive the loop
// (CROSS JOIN fixes SQLite's order): each one reaches its verse rows through the (session, verse)
// key, which halves the time over a long history compared with looking every verse row's
// session up by uuid.
constexpr auto kLiveVerseJoin =
    " FROM \"recitation_session\" s CROSS JOIN \"recitation_verse\" v ON s.\"uuid\" = v.\"session\""
    " WHERE s.\"deleted_at\" IS NULL";

}  // namespace

// An empty record returns before a uuid is made or a transaction opened. Otherwise one new uuid
// goes into the session row and into each verse and word row, which is what links them later, and
// is handed back to the caller.
std::optional<QString> saveRecitationRecordOn(sql::SqliteConnection& connection, const RecitationRecord& record) {
    if (record.verses.isEmpty()) return std::nullopt;
    const QString uuid = newUuid();
    sql::joinTransaction(connection, [&] {
        RecitationSessionsCompanion session = RecitationSessionsCompanion::insert(
            toName(record.kind), record.fromVerse(), record.toVerse(), record.startedAt, record.endedAt);
        session.uuid = uuid;
        // Stamped with the end of the recitation, not the moment of saving, so a record saved late
        // still carries the time it describes.
        session.updatedAt = record.endedAt;
        session.accuracy = record.accuracy();
        session.sensitivity = record.sensitivity;
        sql::insertCompanion(connection, recitationSessionsCompanionDecl, session);
        for (const VerseResultRecord& result : record.verses) {
            // Verses get no time of their own: each takes the end of the recitation. A session
            // from 23:50 to 00:10 therefore puts its verses on the later day, although the session
            // itself started on the earlier one.
            RecitationVersesCompanion verse = RecitationVersesCompanion::insert(uuid, result.verse, record.endedAt);
            verse.accuracy = result.accuracy;
            verse.words = result.words;
            verse.wrong = result.wrong;
            verse.skipped = result.skipped;
            verse.corrected = result.corrected;
            verse.doubtful = result.doubtful;
            // A verse listed twice collides on the (session, verse) key. Replacing lets the later
            // entry win, so the order of record.verses matters.
            sql::insertCompanion(connection, recitationVersesCompanionDecl, verse, sql::InsertMode::insertOrReplace);
        }
        for (const RecitationSlip& slip : record.slips) {
            const RecitationWordsCompanion word = RecitationWordsCompanion::insert(
                uuid, slip.verse, slip.word, slip.skipped ? QStringLiteral("skipped") : QStringLiteral("wrong"),
                record.endedAt);
            // Ignoring the collision means that a word listed first as wrong and then as skipped
            // stays wrong. A plain insert would fail on the repeat.
            sql::insertCompanion(connection, recitationWordsCompanionDecl, word, sql::InsertMode::insertOrIgnore);
        }
    });
    return uuid;
}

// If verse 7 scored 0.9 at second 100 and 0.6 at second 200, the map holds 0.6 with the later
// time: it is the latest score, not the best one. Verses without a scored row are absent from the
// map.
VerseLatestMap verseLatestOn(sql::SqliteConnection& connection) {
    // Rows come oldest first, so the last one seen of a verse is its latest. Times stay raw
    // seconds until the end: only the kept ones are turned into local date-times.
    QHash<qint64, std::pair<double, qint64>> kept;
    // The join text already ends in a WHERE clause, so further conditions start with AND. Leaving
    // out rows without an accuracy keeps an unscored recitation from hiding an earlier score, and
    // the id decides which row comes last when two share a second.
    connection.forEachRow(QLatin1String("SELECT v.\"verse\", v.\"accuracy\", v.\"at\"") +
                              QLatin1String(kLiveVerseJoin) +
                              QLatin1String(" AND v.\"accuracy\" IS NOT NULL ORDER BY v.\"at\", v.\"id\""),
                          {}, [&](sql::SqliteStatement& row) {
                              // Inserting under an existing key overwrites it, so correctness
                              // rests on the ORDER BY above.
                              kept.insert(row.columnInt64(0), {row.columnDouble(1), row.columnInt64(2)});
                          });
    VerseLatestMap latest;
    latest.reserve(kept.size());
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it)
        latest.insert(it.key(),
                      VerseLatest{it.value().first, sql::toDateTime(sql::SqlValue(it.value().second), u"at")});
    return latest;
}

}  // namespace recitation_store

using namespace recitation_store;

QFuture<std::optional<QString>> saveRecitationRecord(const UserDatabase& db, const RecitationRecord& record) {
    // Answers at once with the same empty result the worker form would give, without queueing
    // work.
    if (record.verses.isEmpty()) return QtFuture::makeReadyFuture(std::optional<QString>());
    // The record is captured by value because the lambda runs on the worker, possibly after the
    // caller's object is gone.
    return db.run([record](sql::SqliteConnection& connection) { return saveRecitationRecordOn(connection, record); });
}

// The verse and word rows stay as they are, so they can still be read by session uuid. The time is
// taken when the call is made, not when the worker gets to it, and both columns receive the same
// moment. An unknown uuid matches no row and changes nothing.
QFuture<void> deleteRecitationSession(const UserDatabase& db, const QString& uuid) {
    const QDateTime now = db.now();
    RecitationSessionsCompanion values;
    values.updatedAt = now;
    values.deletedAt = std::optional<QDateTime>(now);
    return db.run([uuid, values](sql::SqliteConnection& connection) {
        sql::updateCompanion(connection, recitationSessionsCompanionDecl, values,
                             sql::Expr{QStringLiteral("\"uuid\" = ?"), {sql::SqlValue(uuid)}});
    });
}

// The id breaks ties between sessions with the same end, which keeps the order stable from one
// read to the next.
QFuture<QList<RecitationSessionRow>> recitationSessions(const UserDatabase& db) {
    return db.run([](sql::SqliteConnection& connection) {
        return selectRows<recitationSessionsTableDecl>(
            connection, selectAllSql<recitationSessionsTableDecl>() +
                            QStringLiteral(" WHERE \"deleted_at\" IS NULL ORDER BY \"ended_at\" DESC, \"id\" DESC"));
    });
}

std::unique_ptr<sql::QueryWatch> watchRecitationSessions(
    const UserDatabase& db, QObject* context, std::function<void(const QList<RecitationSessionRow>&)> onRows) {
    // The query holds db by reference and runs again later, so the database object must outlive
    // the watch. The same goes for the other watches below.
    return watchQuery<QList<RecitationSessionRow>>(
        db, {QStringLiteral("recitation_session")}, context, [&db] { return recitationSessions(db); },
        std::move(onRows));
}

// An unknown uuid gives an empty result. Since deleted sessions are returned too, a caller that
// wants live ones must look at the deletion time itself.
QFuture<std::optional<RecitationSessionRow>> findRecitationSession(const UserDatabase& db, const QString& uuid) {
    return db.run([uuid](sql::SqliteConnection& connection) -> std::optional<RecitationSessionRow> {
        const auto rows = selectRows<recitationSessionsTableDecl>(
            connection, selectAllSql<recitationSessionsTableDecl>() + QStringLiteral(" WHERE \"uuid\" = ?"),
            {sql::SqlValue(uuid)});
        if (rows.isEmpty()) return std::nullopt;
        return rows.first();
    });
}

// Reads by session uuid without joining the session, so the rows of a deleted session are still
// returned. An unknown uuid gives an empty list.
QFuture<QList<RecitationVerseRow>> recitationVerseRows(const UserDatabase& db, const QString& uuid) {
    return db.run([uuid](sql::SqliteConnection& connection) {
        return selectRows<recitationVersesTableDecl>(
            connection,
            selectAllSql<recitationVersesTableDecl>() + QStringLiteral(" WHERE \"session\" = ? ORDER BY \"verse\""),
            {sql::SqlValue(uuid)});
    });
}

QFuture<QList<RecitationWordRow>> recitationWordRows(const UserDatabase& db, const QString& uuid) {
    return db.run([uuid](sql::SqliteConnection& connection) {
        return selectRows<recitationWordsTableDecl>(
            connection,
            selectAllSql<recitationWordsTableDecl>() +
                QStringLiteral(" WHERE \"session\" = ? ORDER BY \"verse\", \"word\""),
            {sql::SqlValue(uuid)});
    });
}

QFuture<VerseLatestMap> verseLatest(const UserDatabase& db) {
    return db.run([](sql::SqliteConnection& connection) { return verseLatestOn(connection); });
}

std::unique_ptr<sql::QueryWatch> watchVerseLatest(const UserDatabase& db, QObject* context,
                                                  std::function<void(const VerseLatestMap&)> onValue) {
    // Both tables are listed because deleting a session touches recitation_session alone, yet
    // takes its verses out of the result.
    return watchQuery<VerseLatestMap>(
        db, {QStringLiteral("recitation_verse"), QStringLiteral("recitation_session")}, context,
        [&db] { return verseLatest(db); }, std::move(onValue));
}

// A verse mastered in three sessions gives three events. The threshold itself counts as mastered,
// and rows without an accuracy drop out because comparing NULL is not true in SQL. Verses of one
// session share a time, so their order among themselves is not fixed.
std::unique_ptr<sql::QueryWatch> watchMasteredEvents(const UserDatabase& db, QObject* context,
                                                     std::function<void(const QList<MasteredEvent>&)> onValue) {
    auto query = [&db] {
        return db.run([](sql::SqliteConnection& connection) {
            QList<MasteredEvent> events;
            connection.forEachRow(
                QLatin1String("SELECT v.\"verse\", v.\"at\"") + QLatin1String(kLiveVerseJoin) +
                    QLatin1String(" AND v.\"accuracy\" >= ? ORDER BY v.\"at\""),
                {sql::SqlValue(kMasteredAccuracy)}, [&](sql::SqliteStatement& row) {
                    events.append(MasteredEvent{row.columnInt64(0), sql::toDateTime(row.columnValue(1), u"at")});
                });
            return events;
        });
    };
    return watchQuery<QList<MasteredEvent>>(db,
                                            {QStringLiteral("recitation_verse"), QStringLiteral("recitation_session")},
                                            context, std::move(query), std::move(onValue));
}

// The bound is converted once and stays fixed for the life of the watch; to follow a moving window
// such as the current week, a new watch is needed. The rows come in no promised order.
std::unique_ptr<sql::QueryWatch> watchVerseRowsSince(const UserDatabase& db, const QDateTime& since, QObject* context,
                                                     std::function<void(const QList<VerseRowSince>&)> onValue) {
    const sql::SqlValue bound = sql::fromField(since);
    auto query = [&db, bound] {
        return db.run([bound](sql::SqliteConnection& connection) {
            QList<VerseRowSince> rows;
            connection.forEachRow(
                QStringLiteral("SELECT \"at\", \"verse\", \"session\" FROM \"recitation_verse\" WHERE \"at\" >= ?"),
                {bound}, [&](sql::SqliteStatement& row) {
                    rows.append(VerseRowSince{sql::toDateTime(row.columnValue(0), u"at"), row.columnInt64(1),
                                              row.columnText(2)});
                });
            return rows;
        });
    };
    // Deletions of sessions do not affect this query, so the verse table alone is watched.
    return watchQuery<QList<VerseRowSince>>(db, {QStringLiteral("recitation_verse")}, context, std::move(query),
                                            std::move(onValue));
}

// Filters on the start of the session, whereas the verse rows above carry its end. A session
// running across the bound thus appears there but not here.
std::unique_ptr<sql::QueryWatch> watchSessionsSince(const UserDatabase& db, const QDateTime& since, QObject* context,
                                                    std::function<void(const QList<SessionSince>&)> onValue) {
    const sql::SqlValue bound = sql::fromField(since);
    auto query = [&db, bound] {
        return db.run([bound](sql::SqliteConnection& connection) {
            QList<SessionSince> rows;
            connection.forEachRow(
                QStringLiteral("SELECT \"started_at\", \"uuid\" FROM \"recitation_session\" WHERE "
                               "\"started_at\" >= ? AND \"deleted_at\" IS NULL"),
                {bound}, [&](sql::SqliteStatement& row) {
                    rows.append(SessionSince{sql::toDateTime(row.columnValue(0), u"started_at"), row.columnText(1)});
                });
            return rows;
        });
    };
    return watchQuery<QList<SessionSince>>(db, {QStringLiteral("recitation_session")}, context, std::move(query),
                                           std::move(onValue));
}

std::unique_ptr<sql::QueryWatch> watchHifzGoalRows(const UserDatabase& db, QObject* context,
                                                   std::function<void(const QList<HifzGoalRow>&)> onRows) {
    auto query = [&db] {
        return db.run([](sql::SqliteConnection& connection) {
            return selectRows<hifzGoalsTableDecl>(
                connection, selectAllSql<hifzGoalsTableDecl>() +
                                QStringLiteral(" WHERE \"deleted_at\" IS NULL ORDER BY \"id\" DESC"));
        });
    };
    return watchQuery<QList<HifzGoalRow>>(db, {QStringLiteral("hifz_goal")}, context, std::move(query),
                                          std::move(onRows));
}

// All or nothing: if the first entry is good and the second is [5, null], the first is discarded
// as well. An empty list can therefore mean no pauses or unreadable text.
QList<PausePeriod> decodeGoalPauses(const QString& text) {
    try {
        const Json json = parseJson(text.toUtf8(), QStringLiteral("hifz_goal.pauses"));
        if (!json.is_array()) return {};
        QList<PausePeriod> pauses;
        for (const Json& pair : json) {
            // The size is tested before the elements are read. Elements after the second are
            // ignored.
            if (!pair.is_array() || pair.size() < 2 || !pair[0].is_string()) return {};
            PausePeriod pause;
            pause.from = Day::parse(QString::fromStdString(pair[0].get<std::string>()));
            // A null end is valid and leaves the pause's end at its default, for a pause still
            // open.
            if (!pair[1].is_null()) {
                if (!pair[1].is_string()) return {};
                pause.to = Day::parse(QString::fromStdString(pair[1].get<std::string>()));
            }
            pauses.append(pause);
        }
        return pauses;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace norvex
