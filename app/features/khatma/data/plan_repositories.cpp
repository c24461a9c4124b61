/*
 * Runs the queries and writes of both repositories against the user database. Watches go through
 * watchRows, which builds the select, reads on the worker and hands the mapped rows to the
 * caller's callback. Each write is one transaction that changes a row, reads it back by id and
 * puts that stored form in the outbox, so the change and its outbox entry are kept or dropped
 * together. Watched reflections have a reader of their own that skips rows it cannot map.
 */
#include "features/khatma/data/plan_repositories.h"

#include "core/db/sql/live_query.h"
#include "core/json/json.h"
#include "core/sync/outbox_writer.h"

#include <QDebug>

namespace norvex {
namespace {

// A select of every column of Decl with `tail`, run on the worker (mapped by `read`) and watched
// over its table.
template <const auto& Decl>
std::unique_ptr<sql::QueryWatch> watchRows(
    const UserDatabase& db, const QString& tail, const sql::SqlValues& binds, QObject* context,
    std::function<void(const QList<typename std::decay_t<decltype(Decl)>::RowType>&)> onRows,
    QList<typename std::decay_t<decltype(Decl)>::RowType> (*read)(sql::SqliteConnection&, const QString&,
                                                                  const sql::SqlValues&) = &selectRows<Decl>) {
    using Rows = QList<typename std::decay_t<decltype(Decl)>::RowType>;
    const QString sql = selectAllSql<Decl>() + tail;
    // The select runs again after later changes, so `db` is held by reference and must outlive the
    // returned watch. The text, binds and reader are copied into each run.
    return watchQuery<Rows>(
        db, {sql::tableInfo<Decl>().sqlName}, context,
        [&db, sql, binds, read] {
            return db.run([sql, binds, read](sql::SqliteConnection& c) { return read(c, sql, binds); });
        },
        std::move(onRows));
}

// The reflections `sql` selects. Rows come from other devices too: one that does not map (a value
// of another type) is left out and named in the log by its uuid alone, never by its text, so that
// one damaged row does not hide every note.
QList<ReflectionRow> readableReflections(sql::SqliteConnection& c, const QString& sql, const sql::SqlValues& binds) {
    QList<ReflectionRow> rows;
    c.forEachRow(sql, binds, [&](sql::SqliteStatement& statement) {
        // The try sits inside the row callback, so a failed row ends only its own step and the
        // scan goes on. Errors other than NorvexError still fail the whole query.
        try {
            rows.append(sql::readRow(reflectionsTableDecl, statement));
        } catch (const NorvexError&) {
            const sql::SqlValue uuid = statement.columnValue(0);  // the declaration's first column
            // The uuid may itself be the value of the wrong type, so its kind is checked before it
            // is read as text.
            qWarning().noquote() << QStringLiteral("reflection left out, its values do not map: ") +
                                        (uuid.kind() == sql::SqlValueKind::text ? uuid.text() : QStringLiteral("?"));
        }
    });
    return rows;
}

template <const auto& Decl>
typename std::decay_t<decltype(Decl)>::RowType rowById(sql::SqliteConnection& c, qint64 id) {
    // The row must exist, as first() needs a non-empty list. Callers pass an id they have just
    // inserted or selected in the same transaction.
    return selectRows<Decl>(c, selectAllSql<Decl>() + QStringLiteral(" WHERE \"id\" = ?"), {sql::SqlValue(id)}).first();
}

// Writes `values` to the reflection rows of `uuid`, each with its outbox entry.
QFuture<void> updateReflections(const UserDatabase& db, const QString& uuid, const ReflectionsCompanion& values) {
    return db.transaction([uuid, values](sql::SqliteConnection& c) {
        const QList<ReflectionRow> targets = selectRows<reflectionsTableDecl>(
            c, selectAllSql<reflectionsTableDecl>() + QStringLiteral(" WHERE \"uuid\" = ?"), {uuid});
        // When no row has the uuid, nothing is written and no outbox entry is made. Rows already
        // marked deleted are matched too, and the deletion flag of each entry comes from the row
        // as stored.
        for (const ReflectionRow& target : targets) {
            sql::updateCompanion(c, reflectionsCompanionDecl, values,
                                 sql::Expr{QStringLiteral("\"id\" = ?"), {sql::SqlValue(target.id)}});
            const ReflectionRow row = rowById<reflectionsTableDecl>(c, target.id);
            writeOutbox(c, sql::toJson(row), kReflectionEntity, row.uuid, row.deletedAt.has_value());
        }
    });
}

}  // namespace

QString likeSubstringPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar ch : text) {
        // The backslash needs escaping as well: a text ending in one would otherwise turn the
        // closing "%" into a literal character. As an example, 50%_a becomes %50\%\_a%.
        if (ch == u'\\' || ch == u'%' || ch == u'_') escaped.append(u'\\');
        escaped.append(ch);
    }
    return u'%' + escaped + u'%';
}

std::unique_ptr<sql::QueryWatch> KhatmaRepository::watchCompleted(
    QObject* context, std::function<void(const QList<KhatmaRow>&)> onRows) const {
    return watchRows<khatmasTableDecl>(
        *db_,
        QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"completed_at\" IS NOT NULL ORDER BY \"completed_at\" DESC"),
        {}, context, std::move(onRows));
}

QFuture<std::optional<KhatmaRow>> KhatmaRepository::active() const {
    return db_->run([](sql::SqliteConnection& c) -> std::optional<KhatmaRow> {
        const QList<KhatmaRow> rows = selectRows<khatmasTableDecl>(
            c, selectAllSql<khatmasTableDecl>() +
                   QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"completed_at\" IS NULL ORDER BY \"created_at\" "
                                  "DESC LIMIT 1"));
        // No open plan is an ordinary result, not an error.
        if (rows.isEmpty()) return std::nullopt;
        return rows.first();
    });
}

std::unique_ptr<sql::QueryWatch> ActivityRepository::watchReflections(
    const QString& query, QObject* context, std::function<void(const QList<ReflectionRow>&)> onRows) const {
    const QString trimmed = query.trimmed();
    const QString order = QStringLiteral(" ORDER BY \"created_at\" DESC");
    if (trimmed.isEmpty())
        return watchRows<reflectionsTableDecl>(*db_, QStringLiteral(" WHERE \"deleted_at\" IS NULL") + order, {},
                                               context, std::move(onRows), &readableReflections);
    // The text is bound, not joined into the SQL, so quotes in it are harmless to the statement.
    // SQLite's LIKE by default ignores case for ASCII letters only.
    return watchRows<reflectionsTableDecl>(
        *db_, QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"text\" LIKE ? ESCAPE '\\'") + order,
        {likeSubstringPattern(trimmed)}, context, std::move(onRows), &readableReflections);
}

std::unique_ptr<sql::QueryWatch> ActivityRepository::watchReflectionsOn(
    qint64 surah, qint64 ayah, QObject* context, std::function<void(const QList<ReflectionRow>&)> onRows) const {
    return watchRows<reflectionsTableDecl>(
        *db_,
        QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"surah\" = ? AND \"ayah\" = ? ORDER BY \"created_at\" DESC"),
        {sql::SqlValue(surah), sql::SqlValue(ayah)}, context, std::move(onRows), &readableReflections);
}

QFuture<ReflectionRow> ActivityRepository::addReflection(qint64 surah, qint64 ayah, const QString& text) const {
    return db_->transaction([surah, ayah, text](sql::SqliteConnection& c) {
        const qint64 id =
            sql::insertCompanion(c, reflectionsCompanionDecl, ReflectionsCompanion::insert(surah, ayah, text))
                .lastInsertRowId;
        // The insert names only the verse and the text. Reading the row back supplies the
        // remaining columns, among them the uuid that the outbox entry is filed under.
        const ReflectionRow row = rowById<reflectionsTableDecl>(c, id);
        writeOutbox(c, sql::toJson(row), kReflectionEntity, row.uuid, false);
        return row;
    });
}

QFuture<void> ActivityRepository::editReflection(const QString& uuid, const QString& text) const {
    ReflectionsCompanion values;
    values.body = text;
    values.updatedAt = db_->now();
    // The new text and its update time go out in one write.
    return updateReflections(*db_, uuid, values);
}

QFuture<void> ActivityRepository::deleteReflection(const QString& uuid) const {
    ReflectionsCompanion values;
    // The row stays in the table. The deletion time hides it from the watches here and makes
    // updateReflections record the outbox entry as a deletion.
    values.deletedAt = std::optional<QDateTime>(db_->now());
    values.updatedAt = db_->now();
    return updateReflections(*db_, uuid, values);
}

QFuture<void> ActivityRepository::addListening(const QDateTime& startedAt, qint64 seconds, qint64 reciterId) const {
    return db_->transaction([startedAt, seconds, reciterId](sql::SqliteConnection& c) {
        const qint64 id = sql::insertCompanion(c, listeningSessionsCompanionDecl,
                                               ListeningSessionsCompanion::insert(startedAt, seconds, reciterId))
                              .lastInsertRowId;
        // Read back for its uuid, which the caller does not supply.
        const ListeningSessionRow row = rowById<listeningSessionsTableDecl>(c, id);
        writeOutbox(c, sql::toJson(row), kListeningSessionEntity, row.uuid, false);
    });
}

std::unique_ptr<sql::QueryWatch> ActivityRepository::watchListeningSince(
    const QDateTime& since, QObject* context, std::function<void(const QList<ListeningSessionRow>&)> onRows) const {
    // The bound is inclusive, and fromField turns it into an SQL value for the comparison. No
    // order is requested, so `onRows` must not rely on one.
    return watchRows<listeningSessionsTableDecl>(
        *db_, QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"started_at\" >= ?"), {sql::fromField(since)}, context,
        std::move(onRows));
}

std::unique_ptr<sql::QueryWatch> ActivityRepository::watchReadingSince(
    const QDateTime& since, QObject* context, std::function<void(const QList<ReadingSessionRow>&)> onRows) const {
    // The source filter is part of the SQL, so other sessions never reach `onRows`.
    return watchRows<readingSessionsTableDecl>(
        *db_, QStringLiteral(" WHERE \"deleted_at\" IS NULL AND \"started_at\" >= ? AND \"source\" = 'reader'"),
        {sql::fromField(since)}, context, std::move(onRows));
}

}  // namespace norvex
