/*
 * Keeps plans, pauses, sessions and credits in the user database and derives the cached reading
 * figures from them. The free functions ending in On do the work on a given connection, and the
 * KhatmahStore methods pass them to the database's run and return futures. Each write of those
 * four kinds runs in a transaction, reads the row back and puts it in the outbox, so the sync
 * entry carries what was really stored. Credits and session seconds meet in Ledger::build, and
 * saveCacheOn writes the outcome to khatma_coverage and daily_stat, which get no outbox entry
 * because they can be rebuilt. Plan and credit lists leave out malformed rows, while lookups of a
 * single plan let the error through.
 */
#include "features/khatma/data/khatmah_store.h"

#include "core/db/sql/column_read.h"
#include "core/db/sql/live_query.h"
#include "core/json/json.h"
#include "core/sync/outbox_writer.h"
#include "features/khatma/data/khatmah_row_mapping.h"
#include "features/khatma/data/repeated_column.h"

#include <QDebug>

namespace norvex {
namespace khatmah_store {
namespace {

// The value is bound to the placeholder and never becomes part of the SQL text.
const sql::Expr byUuidExpr(const QString& uuid) {
    return sql::Expr{QStringLiteral("\"uuid\" = ?"), {sql::SqlValue(uuid)}};
}
const sql::Expr byIdExpr(qint64 id) {
    return sql::Expr{QStringLiteral("\"id\" = ?"), {sql::SqlValue(id)}};
}

// The tail is pasted directly behind the SELECT, so it must begin with a space, and values belong
// in binds. Nothing is filtered here: a caller that wants live rows only has to ask for
// "deleted_at" IS NULL itself.
QList<KhatmaRow> planRows(sql::SqliteConnection& connection, const QString& tail, const sql::SqlValues& binds = {}) {
    static const QString select = selectAllSql<khatmasTableDecl>();
    return selectRows<khatmasTableDecl>(connection, select + tail, binds);
}

// The ORDER BY is added after the tail, so a tail may hold a WHERE but no ORDER BY or LIMIT of its
// own.
QList<KhatmaPauseRow> pauseRows(sql::SqliteConnection& connection, const QString& tail,
                                const sql::SqlValues& binds = {}) {
    static const QString select = selectAllSql<khatmaPausesTableDecl>();
    // Ordered by id, so that "the last running pause" is always the same row.
    return selectRows<khatmaPausesTableDecl>(connection, select + tail + QStringLiteral(" ORDER BY \"id\" ASC"), binds);
}

QList<ReadingSessionRow> sessionRows(sql::SqliteConnection& connection, const QString& tail,
                                     const sql::SqlValues& binds = {}) {
    static const QString select = selectAllSql<readingSessionsTableDecl>();
    return selectRows<readingSessionsTableDecl>(connection, select + tail, binds);
}

QList<SessionAttributionRow> creditRows(sql::SqliteConnection& connection, const QString& tail,
                                        const sql::SqlValues& binds = {}) {
    static const QString select = selectAllSql<sessionAttributionsTableDecl>();
    return selectRows<sessionAttributionsTableDecl>(connection, select + tail, binds);
}

// The row must exist, since first() has no answer for an empty list. Callers pass an id they have
// just inserted or updated in the same transaction.
KhatmaPauseRow pauseById(sql::SqliteConnection& connection, qint64 id) {
    return pauseRows(connection, QStringLiteral(" WHERE \"id\" = ?"), {sql::SqlValue(id)}).first();
}

// Expects the row as read after the write: its JSON is what gets sent, and its deletedAt decides
// whether the entry counts as a deletion.
void outboxPlan(sql::SqliteConnection& connection, const KhatmaRow& row) {
    writeOutbox(connection, sql::toJson(row), kKhatmaEntity, row.uuid, row.deletedAt.has_value());
}
void outboxPause(sql::SqliteConnection& connection, const KhatmaPauseRow& row) {
    writeOutbox(connection, sql::toJson(row), kKhatmaPauseEntity, row.uuid, row.deletedAt.has_value());
}

// Appends what `map` makes of a row, or leaves the row out naming it in the log: one damaged row
// from another device must not hide every plan.
template <typename T, typename Map>
void appendReadable(QList<T>& result, Map map) {
    // The append happens only once map() has returned, so a failing row leaves the list as it was.
    // Exceptions that are not a FormatError pass through and end the whole read.
    try {
        result.append(map());
    } catch (const FormatError& error) {
        qWarning().noquote() << QStringLiteral("khatmah store: row left out: ") + QString::fromUtf8(error.what());
    }
}

// Keeps the order of the rows, but the result can be shorter, so its indexes must not be matched
// with those of the input. The map call inside decltype is never run, which makes an empty list
// fine.
template <typename Row, typename Map>
auto readableOnly(const QList<Row>& rows, Map map) {
    QList<decltype(map(rows.first()))> result;
    result.reserve(rows.size());
    for (const Row& row : rows) appendReadable(result, [&] { return map(row); });
    return result;
}

// The texts of credits and sessions that repeat across one read's rows, made once each; the
// session uuids are shared by both tables.
struct CreditTexts {
    // Pairs each column with the function that turns its text into a value. An unlisted decided_by
    // becomes automatic, whereas Day::parse can throw, which creditsOf handles row by row. One
    // object serves one read, or two reads that share session uuids, as in planCreditsOn.
    explicit CreditTexts(bool utf8)
        : sessions(utf8, "session_attribution.session_uuid", &same),
          plans(utf8, "session_attribution.khatma_uuid", &same),
          ranges(utf8, "session_attribution.ranges", [](const QString& text) { return IntervalSet::decode(text); }),
          decisions(utf8, "session_attribution.decided_by",
                    [](const QString& text) { return fromName(text, DecidedBy::automatic); }),
          days(utf8, "session_attribution.day", [](const QString& text) { return Day::parse(text); }) {}
    static QString same(const QString& text) { return text; }
    RepeatedColumn<QString> sessions;
    RepeatedColumn<QString> plans;
    RepeatedColumn<IntervalSet> ranges;
    RepeatedColumn<DecidedBy> decisions;
    RepeatedColumn<Day> days;
};

// The counted seconds of the sessions `tail` selects. Only the four columns they come from are
// read, the times as whole seconds: a session row made whole would cost three local-time
// conversions (and the counting two more) where a subtraction does.
QHash<QString, qint64> secondsOf(sql::SqliteConnection& connection, CreditTexts& texts, const QString& tail,
                                 const sql::SqlValues& binds = {}) {
    // The reads below go by position, 0 to 3, so the order of these columns must match them.
    static const QString select =
        QStringLiteral("SELECT \"uuid\", \"active_seconds\", \"started_at\", \"ended_at\" FROM \"reading_session\"");
    QHash<QString, qint64> seconds;
    connection.forEachRow(select + tail, binds, [&](sql::SqliteStatement& statement) {
        const QString& uuid = texts.sessions.read(statement, 0);
        // The stored times go in as plain seconds, which is the unit countedSeconds subtracts and
        // limits.
        seconds.insert(
            uuid, countedSeconds(sql::readColumn<std::optional<qint64>>(statement, 1, "reading_session.active_seconds"),
                                 sql::readColumn<qint64>(statement, 2, "reading_session.started_at"),
                                 sql::readColumn<qint64>(statement, 3, "reading_session.ended_at")));
    });
    return seconds;
}

// The credit of a row the way creditFromRow makes it from the whole row, its repeated texts
// taken from `texts`. A day that is not a day fails with FormatError.
Credit creditOf(const sql::SqliteStatement& statement, CreditTexts& texts, const QDateTime& at) {
    // The credit carries no uuid, so without this check a null there would pass unnoticed here,
    // although reading the whole row rejects it.
    if (sqlite3_column_type(statement.handle(), 0) == SQLITE_NULL)  // as reading the uuid would
        throw sql::NullValueError(QStringLiteral("session_attribution.uuid: unexpected null value"));
    Credit credit;
    credit.sessionUuid = texts.sessions.read(statement, 1);
    credit.khatmaUuid = texts.plans.read(statement, 2);
    credit.ranges = texts.ranges.read(statement, 3);
    credit.newWeight = sql::readColumn<double>(statement, 4, "session_attribution.new_weight");
    credit.decidedBy = texts.decisions.read(statement, 5);
    credit.undone = sql::readColumn<bool>(statement, 6, "session_attribution.undone");
    credit.day = texts.days.read(statement, 7);
    // Handed in rather than read, because creditsOf reuses one date-time for neighbouring rows.
    credit.at = at;
    return credit;
}

// The row as the typed rows read it, for the message of a credit that cannot be made.
SessionAttributionRow creditRowOf(const sql::SqliteStatement& statement, const QDateTime& at) {
    // Fills just the columns that creditsOf selects, by the same positions; the id and the row's
    // own time stamps keep their defaults. That is enough for creditFromRow to fail with the uuid
    // in its message.
    SessionAttributionRow row;
    row.uuid = sql::readColumn<QString>(statement, 0, "session_attribution.uuid");
    row.sessionUuid = sql::readColumn<QString>(statement, 1, "session_attribution.session_uuid");
    row.khatmaUuid = sql::readColumn<QString>(statement, 2, "session_attribution.khatma_uuid");
    row.ranges = sql::readColumn<QString>(statement, 3, "session_attribution.ranges");
    row.newWeight = sql::readColumn<double>(statement, 4, "session_attribution.new_weight");
    row.decidedBy = sql::readColumn<QString>(statement, 5, "session_attribution.decided_by");
    row.undone = sql::readColumn<bool>(statement, 6, "session_attribution.undone");
    row.day = sql::readColumn<QString>(statement, 7, "session_attribution.day");
    row.at = at;
    return row;
}

// The live credits `tail` selects, read from the columns a credit is made of (the row's own
// time stamps, a local-time conversion each, stay unread), with their moments in milliseconds
// since the epoch when asked. A row that cannot be read is left out with a log line naming it,
// as whole rows are.
QList<Credit> creditsOf(sql::SqliteConnection& connection, CreditTexts& texts, const QString& tail,
                        const sql::SqlValues& binds = {}, QList<qint64>* moments = nullptr) {
    // creditOf and creditRowOf read positions 0 to 7 of this list and the loop below reads "at"
    // from 8. A column added or moved here has to be followed in all three places.
    static const QString select = QStringLiteral(
        "SELECT \"uuid\", \"session_uuid\", \"khatma_uuid\", \"ranges\", \"new_weight\", \"decided_by\", "
        "\"undone\", \"day\", \"at\" FROM \"session_attribution\"");
    QList<Credit> credits;
    // The credits of one reading share their moment: its local date-time is made once.
    std::optional<qint64> lastAt;
    QDateTime lastMoment;
    connection.forEachRow(select + tail, binds, [&](sql::SqliteStatement& statement) {
        // Whole seconds, as the typed rows read a date-time.
        const qint64 at = sql::readColumn<qint64>(statement, 8, "session_attribution.at") * 1000;
        // An empty optional equals no number, so the first row always makes its date-time. After
        // that only a change from the row before does: moments 1000, 1000, 2000 cost two
        // conversions. Rows in another order would still be right, just slower.
        if (at != lastAt) {
            lastAt = at;
            lastMoment = QDateTime::fromMSecsSinceEpoch(at);
        }
        // The size shows whether either path below added a credit. Only then is a moment added,
        // which keeps the two lists the same length and index i of both on the same row.
        const qsizetype before = credits.size();
        try {
            credits.append(creditOf(statement, texts, lastMoment));
        } catch (const FormatError&) {
            // The quick path fails without naming the row. Reading it again the long way lets
            // creditFromRow throw with the uuid, and appendReadable logs that and moves on; the
            // extra work is spent on damaged rows only.
            appendReadable(credits, [&] { return creditFromRow(creditRowOf(statement, lastMoment)); });
        }
        if (moments && credits.size() > before) moments->append(at);
    });
    return credits;
}
}  // namespace

// A stored active time wins as it is, even when it is 0, and is not limited. Otherwise the span
// counts, held between 0 and 86400: start 1000 and end 1600 give 600, an end before the start
// gives 0, and a span of 100000 gives 86400.
qint64 countedSeconds(const std::optional<qint64>& activeSeconds, qint64 startedAt, qint64 endedAt) {
    if (activeSeconds) return *activeSeconds;
    return std::clamp<qint64>(endedAt - startedAt, 0, 86400);
}

// Reads all pauses with one query and lets khatmahFromRow pick those of each plan, instead of
// asking once per plan. The id settles the order of plans created in the same second.
QList<Khatmah> khatmahsOn(sql::SqliteConnection& connection, bool open) {
    const QList<KhatmaRow> rows =
        planRows(connection, QStringLiteral(" WHERE \"deleted_at\" IS NULL ORDER BY \"created_at\" ASC, \"id\" ASC"));
    const QList<KhatmaPauseRow> pauses = pauseRows(connection, QString());
    QList<Khatmah> plans = readableOnly(rows, [&](const KhatmaRow& row) { return khatmahFromRow(row, pauses); });
    // Whether a plan is open is asked of the finished plan, so this filter comes after the mapping
    // and not in the SQL.
    if (open) plans.removeIf([](const Khatmah& plan) { return !plan.isOpen(); });
    return plans;
}

// Finds deleted rows as well; the caller can tell them by deletedAt.
std::optional<KhatmaRow> rowOfOn(sql::SqliteConnection& connection, const QString& uuid) {
    const QList<KhatmaRow> rows = planRows(connection, QStringLiteral(" WHERE \"uuid\" = ? LIMIT 1"), {uuid});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// Deleted plans are found too. A row with a malformed day throws FormatError here instead of being
// left out, so an empty result means only that no such row exists.
std::optional<Khatmah> byUuidOn(sql::SqliteConnection& connection, const QString& uuid) {
    const std::optional<KhatmaRow> row = rowOfOn(connection, uuid);
    if (!row) return std::nullopt;
    return khatmahFromRow(*row, pauseRows(connection, QStringLiteral(" WHERE \"khatma_uuid\" = ?"), {uuid}));
}

// Returns the plan as stored, not the one passed in: reading the new row back picks up the uuid
// when the caller gave none.
Khatmah createOn(sql::SqliteConnection& connection, const Khatmah& plan, const QDateTime& now) {
    std::optional<Khatmah> stored;
    sql::joinTransaction(connection, [&] {
        KhatmasCompanion values = khatmahColumns(plan);
        // An empty uuid must not be written as a value; left unset, the column gets its value from
        // the insert.
        if (!plan.uuid.isEmpty()) values.uuid = plan.uuid;
        values.updatedAt = now;
        // A creation time the plan already carries is kept, while updated_at is the time of this
        // write.
        values.createdAt = plan.createdAt.value_or(now);
        const sql::ExecResult inserted = sql::insertCompanion(connection, khatmasCompanionDecl, values);
        const QList<KhatmaRow> rows =
            planRows(connection, QStringLiteral(" WHERE \"id\" = ?"), {sql::SqlValue(inserted.lastInsertRowId)});
        if (rows.isEmpty()) throw StateError(QStringLiteral("khatma: the inserted plan was not found"));
        outboxPlan(connection, rows.first());
        // The pause list is empty because nothing here writes pause rows; pauses held by the
        // passed plan are not stored and not returned.
        stored = khatmahFromRow(rows.first(), {});
    });
    // Always set at this point, since the block above either assigns it or throws.
    return *stored;
}

void saveOn(sql::SqliteConnection& connection, const Khatmah& plan, bool deleted, const QDateTime& now) {
    sql::joinTransaction(connection, [&] {
        KhatmasCompanion values = khatmahColumns(plan);
        values.updatedAt = now;
        if (deleted) values.deletedAt = std::optional<QDateTime>(now);
        // created_at and a stored deletion are never touched, so a save never revives a plan.
        const QList<KhatmaRow> targets = planRows(connection, QStringLiteral(" WHERE \"uuid\" = ?"), {plan.uuid});
        // Saving a plan that has no row changes nothing and reports nothing; a new plan has to go
        // through createOn.
        if (targets.isEmpty()) return;
        sql::updateCompanion(connection, khatmasCompanionDecl, values, byUuidExpr(plan.uuid));
        // The targets were read before the update, so only their ids are still good. Each row is
        // read again for the outbox to carry the new values.
        for (const KhatmaRow& target : targets)
            outboxPlan(connection,
                       planRows(connection, QStringLiteral(" WHERE \"id\" = ?"), {sql::SqlValue(target.id)}).first());
    });
}

// Does not look for a pause already running: a second call adds a second open row, and closing or
// dropping later applies to both.
void openPauseOn(sql::SqliteConnection& connection, const QString& uuid, const Day& day, const QDateTime& now) {
    sql::joinTransaction(connection, [&] {
        KhatmaPausesCompanion values = KhatmaPausesCompanion::insert(uuid, day.key());
        values.updatedAt = now;
        const sql::ExecResult inserted = sql::insertCompanion(connection, khatmaPausesCompanionDecl, values);
        outboxPause(connection, pauseById(connection, inserted.lastInsertRowId));
    });
}

namespace {
// Writes `values` to every running pause row of the plan, each with its outbox entry.
void updateRunningPauses(sql::SqliteConnection& connection, const QString& uuid, const KhatmaPausesCompanion& values) {
    // The running rows are collected first and then handled by id, because a row that has just
    // been closed or deleted no longer meets the condition and could not be found by it again.
    // With no running pause nothing is written or queued.
    sql::joinTransaction(connection, [&] {
        const QList<KhatmaPauseRow> running = pauseRows(
            connection, QStringLiteral(" WHERE \"khatma_uuid\" = ? AND \"to_day\" IS NULL AND \"deleted_at\" IS NULL"),
            {uuid});
        for (const KhatmaPauseRow& row : running) {
            sql::updateCompanion(connection, khatmaPausesCompanionDecl, values, byIdExpr(row.id));
            outboxPause(connection, pauseById(connection, row.id));
        }
    });
}
}  // namespace

// The pause stays in the plan's history with its last day filled in, unlike dropOpenPauseOn, which
// makes it vanish from the plan.
void closePauseOn(sql::SqliteConnection& connection, const QString& uuid, const Day& day, const QDateTime& now) {
    KhatmaPausesCompanion values;
    values.toDay = std::optional<QString>(day.key());
    values.updatedAt = now;
    updateRunningPauses(connection, uuid, values);
}

// A soft deletion: the row remains so that the outbox can report it as deleted, and khatmahFromRow
// passes over it from then on. Its to_day stays empty.
void dropOpenPauseOn(sql::SqliteConnection& connection, const QString& uuid, const QDateTime& now) {
    KhatmaPausesCompanion values;
    values.deletedAt = std::optional<QDateTime>(now);
    values.updatedAt = now;
    updateRunningPauses(connection, uuid, values);
}

// Returns a deleted session too, whereas sessionsSinceOn leaves those out.
std::optional<SessionRecord> sessionOn(sql::SqliteConnection& connection, const QString& uuid) {
    const QList<ReadingSessionRow> rows =
        sessionRows(connection, QStringLiteral(" WHERE \"uuid\" = ? LIMIT 1"), {uuid});
    if (rows.isEmpty()) return std::nullopt;
    return sessionFromRow(rows.first());
}

// The bound is inclusive, so a session started exactly at `since` is part of the result. Rows are
// mapped without readableOnly, which means an exception from one of them ends the whole read.
QList<SessionRecord> sessionsSinceOn(sql::SqliteConnection& connection, const QDateTime& since) {
    QList<SessionRecord> sessions;
    for (const ReadingSessionRow& row : sessionRows(
             connection,
             QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"started_at\" >= ? ORDER BY \"started_at\" ASC"),
             {sql::fromField(since)}))
        sessions.append(sessionFromRow(row));
    return sessions;
}

// Inserts or updates depending on whether the uuid is already stored, so saving the same session
// twice leaves one row. A stored deletion is not touched: such a row is updated, stays deleted and
// is queued as deleted.
void saveSessionOn(sql::SqliteConnection& connection, const SessionRecord& session, const QDateTime& now) {
    sql::joinTransaction(connection, [&] {
        ReadingSessionsCompanion values = sessionColumns(session);
        values.updatedAt = now;
        const QList<ReadingSessionRow> stored =
            sessionRows(connection, QStringLiteral(" WHERE \"uuid\" = ?"), {session.uuid});
        qint64 id = 0;
        if (stored.isEmpty()) {
            values.uuid = session.uuid;
            id = sql::insertCompanion(connection, readingSessionsCompanionDecl, values).lastInsertRowId;
        } else {
            sql::updateCompanion(connection, readingSessionsCompanionDecl, values, byUuidExpr(session.uuid));
            id = stored.first().id;
        }
        // Both branches end with the id of the written row, so one read gives the outbox its
        // stored form.
        const ReadingSessionRow row =
            sessionRows(connection, QStringLiteral(" WHERE \"id\" = ?"), {sql::SqlValue(id)}).first();
        writeOutbox(connection, sql::toJson(row), kReadingSessionEntity, row.uuid, row.deletedAt.has_value());
    });
}

// Without a plan uuid the credits of all plans come back. Sorting by time also puts equal moments
// next to each other, which is what lets creditsOf reuse a date-time; the id settles ties.
QList<Credit> creditsOn(sql::SqliteConnection& connection, const std::optional<QString>& khatmaUuid) {
    const QString order = QStringLiteral(" ORDER BY \"at\" ASC, \"id\" ASC");
    CreditTexts texts(storesUtf8Text(connection));
    return khatmaUuid ? creditsOf(connection, texts,
                                  QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"khatma_uuid\" = ?") + order,
                                  {*khatmaUuid})
                      : creditsOf(connection, texts, QStringLiteral(" WHERE \"deleted_at\" IS NULL") + order);
}

// A credit is identified by its session and plan together: one session credited to two plans has
// two rows, and saving the same pair again overwrites its row. The lookup includes deleted rows,
// which are updated in place and stay deleted.
void saveCreditOn(sql::SqliteConnection& connection, const Credit& credit, const QDateTime& now) {
    sql::joinTransaction(connection, [&] {
        SessionAttributionsCompanion values = SessionAttributionsCompanion::insert(
            credit.sessionUuid, credit.khatmaUuid, credit.ranges.toJson(), credit.newWeight, toName(credit.decidedBy),
            credit.day.key(), credit.at);
        values.undone = credit.undone;
        values.updatedAt = now;
        const QList<SessionAttributionRow> stored =
            creditRows(connection, QStringLiteral(" WHERE \"session_uuid\" = ? AND \"khatma_uuid\" = ? LIMIT 1"),
                       {credit.sessionUuid, credit.khatmaUuid});
        qint64 id = 0;
        if (stored.isEmpty()) {
            id = sql::insertCompanion(connection, sessionAttributionsCompanionDecl, values).lastInsertRowId;
        } else {
            id = stored.first().id;
            sql::updateCompanion(connection, sessionAttributionsCompanionDecl, values, byIdExpr(id));
        }
        const SessionAttributionRow row =
            creditRows(connection, QStringLiteral(" WHERE \"id\" = ?"), {sql::SqlValue(id)}).first();
        writeOutbox(connection, sql::toJson(row), kSessionAttributionEntity, row.uuid, row.deletedAt.has_value());
    });
}

// Has no condition on deleted_at, so deleted sessions have an entry as well.
QHash<QString, qint64> sessionSecondsOn(sql::SqliteConnection& connection) {
    CreditTexts texts(storesUtf8Text(connection));
    return secondsOf(connection, texts, QString());
}

Ledger ledgerOfOn(sql::SqliteConnection& connection, const Khatmah& plan, const QuranIndex& index) {
    // Only the sessions the plan's credits name: the same ledger at a fraction of the reading.
    CreditTexts texts(storesUtf8Text(connection));
    // The subquery uses the same condition as creditsOn below, so the sessions read here are those
    // that the credits handed to Ledger::build refer to.
    const QHash<QString, qint64> seconds =
        secondsOf(connection, texts,
                  QStringLiteral(" WHERE \"uuid\" IN (SELECT \"session_uuid\" FROM \"session_attribution\" "
                                 "WHERE \"khatma_uuid\" = ? AND \"deleted_at\" IS NULL)"),
                  {plan.uuid});
    return Ledger::build(plan, creditsOn(connection, plan.uuid), index, seconds);
}

// A plan without credits has no entry in byPlan; value() then gives empty lists and the ledger is
// built from no credits.
Ledger PlanCredits::ledgerOf(const Khatmah& plan, const QuranIndex& index) const {
    const OfPlan credited = byPlan.value(plan.uuid);
    return Ledger::build(plan, credited.credits, credited.moments, index, seconds);
}

// Loads the credits of all plans in one pass for callers that need many ledgers. ledgerOfOn is the
// way for a single plan, as it reads only that plan's rows.
PlanCredits planCreditsOn(sql::SqliteConnection& connection) {
    PlanCredits credits;
    // In stored order, not sorted by time: every ledger puts its credits in time order itself, so
    // sorting 20,000 rows in SQL first would only be paid twice.
    QList<qint64> moments;
    CreditTexts texts(storesUtf8Text(connection));
    QList<Credit> all = creditsOf(connection, texts, QStringLiteral(" WHERE \"deleted_at\" IS NULL"), {}, &moments);
    for (qsizetype i = 0; i < all.size(); ++i) {
        // The plan's entry is looked up, or created on its first credit, before the credit is
        // moved away in the next statement, because the key comes from that credit.
        PlanCredits::OfPlan& plan = credits.byPlan[all[i].khatmaUuid];
        plan.credits.append(std::move(all[i]));
        // Index i fits both lists because creditsOf adds a moment exactly when it adds a credit,
        // even if rows were left out in between.
        plan.moments.append(moments[i]);
    }
    credits.seconds = secondsOf(connection, texts, QString());
    return credits;
}

// Replaces everything cached for this plan. The transaction keeps the coverage row and the daily
// rows in step, so both come from the same ledger.
void saveCacheOn(sql::SqliteConnection& connection, const Ledger& ledger, const QDateTime& now) {
    const Khatmah& plan = ledger.khatmah();
    sql::joinTransaction(connection, [&] {
        KhatmaCoveragesCompanion coverage;
        coverage.khatmaUuid = plan.uuid;
        coverage.ranges = ledger.read().toJson();
        coverage.coveredWeight = ledger.readWeight();
        // When nothing in the plan's order is unread, the frontier is empty rather than some
        // position past the end.
        coverage.frontier = [&]() -> std::optional<qint64> {
            if (const std::optional<int> first = plan.order().firstUnread(ledger.read())) return qint64(*first);
            return std::nullopt;
        }();
        coverage.updatedAt = now;
        sql::upsertCompanion(connection, khatmaCoveragesCompanionDecl, coverage, {QStringLiteral("khatma_uuid")});
        // Clearing first removes days that no longer have any reading, for example after a credit
        // was undone; inserting alone would leave their old rows behind.
        connection.execute(QStringLiteral("DELETE FROM \"daily_stat\" WHERE \"khatma_uuid\" = ?"), {plan.uuid});
        // The days with a weight decide which rows exist. Session count and seconds are looked up
        // for those days and are 0 where the ledger has none.
        for (auto it = ledger.weightByDay().cbegin(); it != ledger.weightByDay().cend(); ++it) {
            DailyStatsCompanion day;
            day.khatmaUuid = plan.uuid;
            day.day = it.key().key();
            day.weightRead = it.value();
            day.sessions = qint64(ledger.sessionsByDay().value(it.key(), 0));
            day.seconds = ledger.secondsByDay().value(it.key(), 0);
            sql::insertCompanion(connection, dailyStatsCompanionDecl, day);
        }
    });
}

// Returns the same ledger that was saved, so the caller can show it without reading again.
Ledger refreshCacheOn(sql::SqliteConnection& connection, const Khatmah& plan, const QuranIndex& index,
                      const QDateTime& now) {
    Ledger ledger = ledgerOfOn(connection, plan, index);
    saveCacheOn(connection, ledger, now);
    return ledger;
}

// Emptying both tables first also drops the rows of plans that khatmahsOn no longer lists, which
// saving plan by plan would never reach. saveCacheOn joins the transaction opened here, so the
// clearing and all the new rows belong to one change.
void rebuildCacheOn(sql::SqliteConnection& connection, const QuranIndex& index, const QDateTime& now) {
    sql::joinTransaction(connection, [&] {
        // WHERE 1 matches every row, yet it keeps SQLite from its truncate shortcut, which empties
        // a table without calling the update hook for each row.
        connection.execute(QStringLiteral("DELETE FROM \"khatma_coverage\" WHERE 1"));
        connection.execute(QStringLiteral("DELETE FROM \"daily_stat\" WHERE 1"));
        const PlanCredits credits = planCreditsOn(connection);
        for (const Khatmah& plan : khatmahsOn(connection)) saveCacheOn(connection, credits.ledgerOf(plan, index), now);
    });
}

}  // namespace khatmah_store

using namespace khatmah_store;

// The norvex:: prefix is needed: inside the class the bare name finds this very method, which
// would then call itself without end.
Khatmah KhatmahStore::khatmahFromRow(const KhatmaRow& row, const QList<KhatmaPauseRow>& pauses) {
    return norvex::khatmahFromRow(row, pauses);
}

// Here and in the methods below the lambda captures copies, because the work can run after the
// caller's references are gone.
QFuture<QList<Khatmah>> KhatmahStore::khatmahs(bool open) const {
    return db_->run([open](sql::SqliteConnection& c) { return khatmahsOn(c, open); });
}
QFuture<std::optional<Khatmah>> KhatmahStore::byUuid(const QString& uuid) const {
    return db_->run([uuid](sql::SqliteConnection& c) { return byUuidOn(c, uuid); });
}
QFuture<std::optional<KhatmaRow>> KhatmahStore::rowOf(const QString& uuid) const {
    return db_->run([uuid](sql::SqliteConnection& c) { return rowOfOn(c, uuid); });
}

// Changes to reading_session or daily_stat alone do not call back. Writing the cache touches
// khatma_coverage, which is watched, so a callback that refreshes the cache can set itself off
// again.
QMetaObject::Connection KhatmahStore::watchChanges(QObject* context, std::function<void()> onChange) const {
    static const QSet<QString> watched{QStringLiteral("khatma"), QStringLiteral("khatma_pause"),
                                       QStringLiteral("session_attribution"), QStringLiteral("khatma_coverage")};
    // Qt drops the connection when `context` is destroyed, so the callback does not outlive it;
    // the returned handle allows an earlier disconnect.
    return QObject::connect(db_->tableUpdates().get(), &sql::TableUpdates::tablesChanged, context,
                            [onChange = std::move(onChange)](const QSet<QString>& tables) {
                                // One signal leads to at most one call, however many of the
                                // watched tables it names.
                                if (tables.intersects(watched)) onChange();
                            });
}

// The time is taken when the method is called, not when the database gets to the work, so a write
// that waits its turn still carries the moment of the request. The other writing methods do the
// same.
QFuture<Khatmah> KhatmahStore::create(const Khatmah& plan) const {
    return db_->run([plan, now = db_->now()](sql::SqliteConnection& c) { return createOn(c, plan, now); });
}
QFuture<void> KhatmahStore::save(const Khatmah& plan, bool deleted) const {
    return db_->run([plan, deleted, now = db_->now()](sql::SqliteConnection& c) { saveOn(c, plan, deleted, now); });
}
QFuture<void> KhatmahStore::openPause(const QString& uuid, const Day& day) const {
    return db_->run([uuid, day, now = db_->now()](sql::SqliteConnection& c) { openPauseOn(c, uuid, day, now); });
}
QFuture<void> KhatmahStore::closePause(const QString& uuid, const Day& day) const {
    return db_->run([uuid, day, now = db_->now()](sql::SqliteConnection& c) { closePauseOn(c, uuid, day, now); });
}
QFuture<std::optional<SessionRecord>> KhatmahStore::session(const QString& uuid) const {
    return db_->run([uuid](sql::SqliteConnection& c) { return sessionOn(c, uuid); });
}
QFuture<QList<SessionRecord>> KhatmahStore::sessionsSince(const QDateTime& since) const {
    return db_->run([since](sql::SqliteConnection& c) { return sessionsSinceOn(c, since); });
}
QFuture<void> KhatmahStore::saveSession(const SessionRecord& session) const {
    return db_->run([session, now = db_->now()](sql::SqliteConnection& c) { saveSessionOn(c, session, now); });
}
QFuture<QList<Credit>> KhatmahStore::credits(const std::optional<QString>& khatmaUuid) const {
    return db_->run([khatmaUuid](sql::SqliteConnection& c) { return creditsOn(c, khatmaUuid); });
}
QFuture<void> KhatmahStore::saveCredit(const Credit& credit) const {
    return db_->run([credit, now = db_->now()](sql::SqliteConnection& c) { saveCreditOn(c, credit, now); });
}
QFuture<QHash<QString, qint64>> KhatmahStore::sessionSeconds() const {
    return db_->run([](sql::SqliteConnection& c) { return sessionSecondsOn(c); });
}
// Only computes the ledger; the cache tables stay as they are until saveCache or refreshCache is
// called.
QFuture<Ledger> KhatmahStore::ledgerOf(const Khatmah& plan, const QuranIndex& index) const {
    return db_->run([plan, index](sql::SqliteConnection& c) { return ledgerOfOn(c, plan, index); });
}
QFuture<void> KhatmahStore::saveCache(const Ledger& ledger) const {
    return db_->run([ledger, now = db_->now()](sql::SqliteConnection& c) { saveCacheOn(c, ledger, now); });
}
QFuture<Ledger> KhatmahStore::refreshCache(const Khatmah& plan, const QuranIndex& index) const {
    return db_->run(
        [plan, index, now = db_->now()](sql::SqliteConnection& c) { return refreshCacheOn(c, plan, index, now); });
}
QFuture<void> KhatmahStore::rebuildCache(const QuranIndex& index) const {
    return db_->run([index, now = db_->now()](sql::SqliteConnection& c) { rebuildCacheOn(c, index, now); });
}
// Supplies migrateLegacyOn with the time and a source of new uuids. The page map lookup is called
// from inside the database work, so whatever it refers to must stay alive until the future has
// finished.
QFuture<int> KhatmahStore::migrateLegacy(const QuranIndex& index, PageMapLookup pageMaps) const {
    return db_->run([index, pageMaps = std::move(pageMaps), now = db_->now()](sql::SqliteConnection& c) {
        return migrateLegacyOn(c, index, pageMaps, now, [] { return newUuid(); });
    });
}

}  // namespace norvex
