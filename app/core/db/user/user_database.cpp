/*
 * Opens, creates and upgrades the user database, and runs the bookmark set and reading position
 * queries on it. The opener from connectionFor() resolves the folder and opens the file;
 * migration() supplies the callbacks that either create the registered tables or back the file up
 * and run the version steps, stamping the version in the same transaction. Both take their SQL
 * from one registry of table declarations. Query methods take the time and prepare their values in
 * the caller, then pass the work on and return a future. Where a read decides a write, both sit in
 * one transaction.
 */
#include "core/db/user/user_database.h"

#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_info.h"
#include "core/db/sql/write_statements.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace norvex {

namespace {

// Indexed by the numeric value of MarkKind, so the order here must follow the enumerators. The
// values do not fit a signed 32-bit integer, hence qint64.
constexpr std::array<qint64, 4> kMarkColors{0xFF2F6FD0, 0xFFD0453B, 0xFF2E9A53, 0xFFC98A12};

template <const auto& Decl>
const sql::TableInfo& info() {
    return sql::tableInfo<Decl>();
}

// The single list of tables that both creation and upgrade draw on: a table left out is not
// created in a new file, and tableNamed() throws for it. The list is built on first use and its
// order is the order of creation. It keeps bare pointers, so the objects behind tableInfo() must
// live as long as the program.
const QList<const sql::TableInfo*>& registry() {
    static const QList<const sql::TableInfo*> tables{
        &info<bookmarkSetsTableDecl>(),     &info<readingPositionsTableDecl>(), &info<khatmasTableDecl>(),
        &info<khatmaLogsTableDecl>(),       &info<readingSessionsTableDecl>(),  &info<listeningSessionsTableDecl>(),
        &info<reflectionsTableDecl>(),      &info<outboxTableDecl>(),           &info<srsItemsTableDecl>(),
        &info<memorizationsTableDecl>(),    &info<khatmaPausesTableDecl>(),     &info<sessionAttributionsTableDecl>(),
        &info<khatmaCoveragesTableDecl>(),  &info<dailyStatsTableDecl>(),       &info<recitationSessionsTableDecl>(),
        &info<recitationVersesTableDecl>(), &info<recitationWordsTableDecl>(),  &info<hifzGoalsTableDecl>(),
        &info<tasbihDhikrsTableDecl>(),     &info<tasbihDaysTableDecl>(),       &info<syncJournalTableDecl>(),
        &info<prayerLogsTableDecl>(),       &info<qadaCountsTableDecl>(),       &info<qiblaPlacesTableDecl>(),
        &info<qiblaSpotsTableDecl>(),
    };
    return tables;
}

// The match is on the exact SQL name. A misspelt name in an upgrade step throws here, which fails
// the whole upgrade instead of skipping a table.
const sql::TableInfo& tableNamed(const QString& name) {
    for (const sql::TableInfo* table : registry())
        if (table->sqlName == name) return *table;
    throw StateError(QStringLiteral("user.sqlite: no table %1").arg(name));
}

// Tables get their current definition, not the one they had at the version of the calling step.
// Later steps must therefore expect that their columns are already there.
void createTables(sql::SqliteConnection& connection, const QStringList& names) {
    for (const QString& name : names) connection.executeScript(tableNamed(name).createTableSql());
}

QSet<QString> columnsOf(sql::SqliteConnection& connection, const QString& table) {
    QSet<QString> names;
    // Field 1 of each table_info row is the column name. SQLite reports no rows for a table that
    // does not exist, so the result is then an empty set.
    connection.forEachRow(QLatin1String("PRAGMA table_info(") + sql::quoteIdentifier(table) + QLatin1Char(')'), {},
                          [&](sql::SqliteStatement& row) { names.insert(row.columnText(1)); });
    return names;
}

// Adds each listed column that the table lacks, in the order given; a step that ran before
// (an upgrade stopped half-way) finds its columns and adds nothing again.
void addMissingColumns(sql::SqliteConnection& connection, const QString& table, const QStringList& columns) {
    const QSet<QString> existing = columnsOf(connection, table);
    // The definitions come from the current declaration, so a column name that is not declared
    // there throws instead of being added with a guessed type.
    const sql::TableInfo& declared = tableNamed(table);
    for (const QString& name : columns) {
        if (existing.contains(name)) continue;
        const sql::ColumnInfo* column = declared.column(name);
        if (!column) throw StateError(QStringLiteral("user.sqlite: %1 has no column %2").arg(table, name));
        // SQLite refuses to add a NOT NULL column without a non-null default, and refuses a UNIQUE
        // one. Columns listed in upgrade steps have to be declared with that in mind.
        connection.executeScript(QLatin1String("ALTER TABLE ") + sql::quoteIdentifier(table) +
                                 QLatin1String(" ADD COLUMN ") + column->definitionSql() + QLatin1Char(';'));
    }
}

// Rebuilds tasbih_day with its current definition. Rows that meet on the new key (day, dhikr,
// device) are merged: counts and rounds added, the latest update time kept, the first row's id.
void rebuildTasbihDay(sql::SqliteConnection& connection, const QStringList& newColumns) {
    const sql::TableInfo& declared = info<tasbihDaysTableDecl>();
    // The copy below leaves the new columns out of its column list, so each must be able to fill
    // itself. An undeclared column, one required on insert, or a NOT NULL one without an SQL
    // default is rejected before anything is changed.
    for (const QString& name : newColumns) {
        const sql::ColumnInfo* column = declared.column(name);
        if (!column || column->requiredOnInsert || (!column->nullable && column->sqlDefault.isNull()))
            throw std::invalid_argument("a new column of a rebuilt table needs a default or NULL");
    }
    // The upgrade calls this inside its own transaction and SQLite does not nest BEGIN, so the
    // work joins the one in progress. The copy, drop and rename must take effect together, or rows
    // could be lost between them.
    sql::joinTransaction(connection, [&] {
        const QSet<QString> existing = columnsOf(connection, declared.sqlName);
        QStringList copied;
        // Only columns present in both the old table and the declaration are copied. Old columns
        // that are no longer declared disappear with the old table.
        for (const sql::ColumnInfo& column : declared.columns)
            if (existing.contains(column.sqlName) && !newColumns.contains(column.sqlName))
                copied.append(sql::quoteIdentifier(column.sqlName));
        // Only the name differs from the declared table, so the keys, the unique key among them,
        // are already in force while the rows are copied.
        sql::TableInfo work = declared;
        work.sqlName = QStringLiteral("tasbih_day__rebuild");
        connection.executeScript(QStringLiteral("DROP TABLE IF EXISTS \"tasbih_day__rebuild\";"));
        connection.executeScript(work.createTableSql());
        const QString list = copied.join(QLatin1String(", "));
        // WHERE true is needed because SQLite would otherwise read the ON of ON CONFLICT as a join
        // condition of the SELECT. Ordering by id makes the lowest id arrive first and survive.
        // For example, two rows of one day, dhikr and device with counts 30 and 3 and rounds 1 and
        // 0 become one row with count 33 and rounds 1.
        connection.executeScript(
            QLatin1String("INSERT INTO \"tasbih_day__rebuild\" (") + list + QLatin1String(") SELECT ") + list +
            QLatin1String(
                " FROM \"tasbih_day\" WHERE true ORDER BY \"id\" ON CONFLICT (\"day\", \"dhikr\", \"device\") "
                "DO UPDATE SET \"count\" = \"count\" + excluded.\"count\", \"rounds\" = \"rounds\" + "
                "excluded.\"rounds\", \"updated_at\" = max(\"updated_at\", excluded.\"updated_at\");"));
        // The old table goes only after its rows are copied, and before the rename, which needs
        // the name to be free.
        connection.executeScript(QStringLiteral("DROP TABLE \"tasbih_day\";"));
        connection.executeScript(QStringLiteral("ALTER TABLE \"tasbih_day__rebuild\" RENAME TO \"tasbih_day\";"));
    });
}

// Shown in place of the technical error, which the callers log first. The text promises that the
// file and its backup are unchanged, so use it only where the failed work was rolled back.
UserFacingError openFailure() {
    return UserFacingError(
        QStringLiteral("تعذّر فتح بياناتك الشخصية أو تحديثها. لم يُغيَّر الملف ولا نسخته الاحتياطية؛ أعد تشغيل "
                       "البرنامج للمحاولة مرة أخرى."),
        QStringLiteral("Your personal data could not be opened or upgraded. The file and its backup were left "
                       "unchanged; restart the program to try again."));
}

void setTemporaryDirectoryOnce() {
    static std::once_flag once;
    // SQLite expects this global to hold memory from its own allocator, which sqlite3_mprintf()
    // provides, and it must be set before connections use it. Running it once also avoids
    // replacing the pointer while a connection may be reading it. With an empty temp path SQLite
    // keeps its own choice.
    std::call_once(once, [] {
        const QString temp = QDir::toNativeSeparators(QDir::tempPath());
        if (temp.isEmpty()) return;
        const QByteArray path = temp.toUtf8();
        sqlite3_temp_directory = sqlite3_mprintf("%s", path.constData());
    });
}

}  // namespace

// The kind must be one of the values that kMarkColors covers, 0 to 3, as the index is not checked.
qint64 markColor(MarkKind kind) {
    return kMarkColors[static_cast<std::size_t>(kind)];
}

// Gives marks negative orders: value 0 becomes -10 and value 3 becomes -7, below the 0 that the
// first set added to an empty table receives.
qint64 markSortOrder(MarkKind kind) {
    return static_cast<qint64>(kind) - 10;
}

// This prefixed text differs from what the kind column stores, which is toName(kind) alone; do not
// use it in queries on that column.
QString markKindText(MarkKind kind) {
    return QLatin1String("MarkKind.") + toName(kind);
}

// Carries the number of rows found, so that the text can show it beside the limit.
FawasilLimitReached::FawasilLimitReached(qint64 count)
    : NorvexError(QStringLiteral("FawasilLimitReached(%1 of %2)").arg(count).arg(kFawasilLimit)), count_(count) {}

QString FawasilLimitReached::toText() const {
    return QStringLiteral("FawasilLimitReached(%1 of %2)").arg(count_).arg(kFawasilLimit);
}

UserDatabase::UserDatabase(std::shared_ptr<sql::DatabaseConnection> connection, std::shared_ptr<const Clock> clock)
    : sql::SqlDatabase(std::move(connection)), clock_(std::move(clock)) {
    // Passes the member, since the constructor parameter has already been moved from. now() relies
    // on this call, as it does not read clock_ itself.
    setUserDatabaseClock(clock_);
    enableChangeNotices();
}

UserDatabase::~UserDatabase() = default;

std::shared_ptr<sql::DatabaseConnection> UserDatabase::connectionFor(const QString& folder,
                                                                     std::shared_ptr<UserFileOpening> opening) {
    if (!opening) opening = std::make_shared<UserFileOpening>();
    // The opener shares ownership of the opening record, so the record is still there whenever the
    // opener runs and the caller can read the result from its own pointer. A caller that passes
    // none gets a private record.
    return std::make_shared<sql::DatabaseConnection>(QStringLiteral("user.sqlite"), [folder, opening] {
        setTemporaryDirectoryOnce();
        // An empty folder argument means the documents folder of the platform. If that cannot be
        // found either, opening fails here instead of creating a file relative to the working
        // directory.
        const QString dir =
            folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
        if (dir.isEmpty()) throw StateError(QStringLiteral("user.sqlite: the documents folder cannot be determined"));
        QDir().mkpath(dir);
        return openUserFile(QDir(dir).filePath(QStringLiteral("user.sqlite")), *opening);
    });
}

// Both languages carry the same path in native separators; only the Arabic one gets the direction
// marks, so the English path can be copied as it is.
UserFacingError UserDatabase::damagedFileNotice(const QString& keptAs) {
    const QString shown = QDir::toNativeSeparators(keptAs);
    // In the Arabic text the path stays one left-to-right run, its leading "/" included.
    const QString isolated = QChar(0x200E) + shown + QChar(0x200E);
    return UserFacingError(
        QStringLiteral("تعذّر فتح ملف بياناتك الشخصية لأنه تالف، فبُدئ ملف جديد فارغ. لم يُحذف الملف القديم، وهو "
                       "محفوظ في:\n%1")
            .arg(isolated),
        QStringLiteral("Your personal data file could not be opened because it is damaged, so a new, empty one was "
                       "started. The old file was not deleted; it is kept at:\n%1")
            .arg(shown));
}

QStringList UserDatabase::allSchemaEntities() {
    QStringList statements;
    for (const sql::TableInfo* table : registry()) statements.append(table->createTableSql());
    return statements;
}

// The old version is part of the name, so upgrades from different versions keep separate copies:
// "user.sqlite" at version 8 gives "user.sqlite.v8.bak".
QString UserDatabase::backupPathFor(const QString& databasePath, qint64 fromVersion) {
    return databasePath + QStringLiteral(".v%1.bak").arg(fromVersion);
}

QDateTime UserDatabase::now() const {
    return userDatabaseNow();
}

sql::MigrationStrategy UserDatabase::migration() const {
    sql::MigrationStrategy strategy;
    strategy.storesVersion = false;  // stamped inside the transaction of the creation or upgrade
    strategy.onCreate = [](sql::SqliteConnection& connection) {
        try {
            // The tables and the version number are committed together, so a creation that fails
            // midway does not leave a file that claims to be complete.
            connection.transaction([&] {
                for (const QString& statement : allSchemaEntities()) connection.executeScript(statement);
                connection.setUserVersion(kUserSchemaVersion);
            });
        } catch (const std::exception& error) {
            qWarning() << "user.sqlite: creation failed:" << error.what();
            throw openFailure();
        }
    };
    strategy.onUpgrade = [](sql::SqliteConnection& connection, qint64 from, qint64 to) {
        // A newer program's file: nothing to do, and its version stays (stamping it down would
        // make that program run its own steps again).
        if (from > to) return;
        try {
            // The copy is made before the transaction starts, so it holds the data as the old
            // version left it. It sits inside the try block: if the copy fails, no upgrade step
            // runs. A database without a file has nothing to copy.
            const QString path = connection.path();
            if (!path.isEmpty() && path != QLatin1String(":memory:")) {
                const QString backup = backupPathFor(path, from);
                // An earlier attempt that failed left the same old file's copy: keep it.
                if (!QFile::exists(backup)) copyOpenDatabase(connection, backup);
            }
            // The version is stamped last and in the same transaction as the steps. After a
            // failure the file still has its old version, and the next start runs the same steps
            // again.
            connection.transaction([&] {
                onUpgrade(connection, from, to);
                connection.setUserVersion(to);
            });
        } catch (const std::exception& error) {
            qWarning() << "user.sqlite: upgrade from version" << from << "failed:" << error.what();
            throw openFailure();
        }
    };
    return strategy;
}

// Steps build on each other: a file at version 7 runs the steps for 8 to 12 in order. The target
// version is not consulted, so a new step goes at the end, together with a raised
// kUserSchemaVersion. Because createTables() uses current definitions, a file at version 2 gets a
// complete khatma table in step 3, and step 5 then finds no column to add to it.
void UserDatabase::onUpgrade(sql::SqliteConnection& connection, qint64 from, qint64) {
    if (from < 2) addMissingColumns(connection, QStringLiteral("bookmark_sets"), {QStringLiteral("kind")});
    if (from < 3)
        createTables(connection,
                     {QStringLiteral("khatma"), QStringLiteral("khatma_log"), QStringLiteral("reading_session"),
                      QStringLiteral("listening_session"), QStringLiteral("reflection"), QStringLiteral("outbox")});
    if (from < 4) createTables(connection, {QStringLiteral("srs_item"), QStringLiteral("memorization")});
    if (from < 5) {
        addMissingColumns(connection, QStringLiteral("khatma"),
                          {"kind", "range_start", "range_end", "start_at", "pacing_mode", "schedule_mode",
                           "daily_weight", "rest_weekdays", "counting_mode", "is_primary", "status", "auto_restart",
                           "preset_id", "ahead_choice", "reminder_kinds", "recovery"});
        addMissingColumns(connection, QStringLiteral("reading_session"),
                          {"source", "entry_point", "active_seconds", "ranges"});
        createTables(connection, {QStringLiteral("khatma_pause"), QStringLiteral("session_attribution"),
                                  QStringLiteral("khatma_coverage"), QStringLiteral("daily_stat")});
        // Derives the new columns from older ones. Deletion outranks completion, so a khatma with
        // both dates becomes cancelled. One without a daily portion is paced by its end date.
        connection.executeScript(QStringLiteral(
            "UPDATE khatma SET status = CASE WHEN deleted_at IS NOT NULL THEN 'cancelled' WHEN completed_at IS NOT "
            "NULL THEN 'completed' ELSE 'active' END, pacing_mode = CASE WHEN daily_portion IS NULL THEN 'endDate' "
            "ELSE 'dailyAmount' END"));
        // Needs the status values written just above. The most recently created active khatma
        // becomes primary, the higher id deciding a tie. With no active one the subquery yields
        // NULL, which matches no row.
        connection.executeScript(QStringLiteral(
            "UPDATE khatma SET is_primary = 1 WHERE id = (SELECT id FROM khatma WHERE status = 'active' ORDER BY "
            "created_at DESC, id DESC LIMIT 1)"));
    }
    if (from < 6)
        createTables(connection, {QStringLiteral("recitation_session"), QStringLiteral("recitation_verse"),
                                  QStringLiteral("recitation_word"), QStringLiteral("hifz_goal")});
    if (from < 7) createTables(connection, {QStringLiteral("tasbih_dhikr"), QStringLiteral("tasbih_day")});
    if (from < 8) {
        addMissingColumns(connection, QStringLiteral("bookmark_sets"), {QStringLiteral("uuid")});
        // The added column is NULL in existing rows, so each gets its own 16 random bytes as 32
        // lowercase hex digits. Rows that already have a uuid keep it.
        connection.executeScript(
            QStringLiteral("UPDATE bookmark_sets SET uuid = lower(hex(randomblob(16))) WHERE uuid IS NULL"));
        createTables(connection, {QStringLiteral("sync_journal")});
    }
    if (from < 9) {
        QStringList newColumns;
        // A file older than version 7 got tasbih_day in its current form a few steps above, device
        // included. Naming device as new would then leave it out of the copy.
        if (!columnsOf(connection, QStringLiteral("tasbih_day")).contains(QStringLiteral("device")))
            newColumns.append(QStringLiteral("device"));
        rebuildTasbihDay(connection, newColumns);
        // The rebuild may have merged rows and changed their counts, so journal entries made for
        // the earlier rows are dropped. The table exists by now, because step 8 creates it.
        connection.executeScript(QStringLiteral("DELETE FROM sync_journal WHERE entity = 'tasbih_day'"));
    }
    if (from < 10)
        addMissingColumns(connection, QStringLiteral("bookmark_sets"),
                          {QStringLiteral("look"), QStringLiteral("material")});
    if (from < 11) createTables(connection, {QStringLiteral("prayer_log"), QStringLiteral("qada_count")});
    if (from < 12) createTables(connection, {QStringLiteral("qibla_place"), QStringLiteral("qibla_spot")});
}

// ----- bookmark sets and the reading position ------------------------------------------------

std::unique_ptr<sql::QueryWatch> UserDatabase::watchBookmarkSets(
    QObject* context, std::function<void(const QList<BookmarkSetRow>&)> onRows) const {
    const auto& t = bookmarkSets_;
    // The id settles the order of sets that share a sort order, so the list does not shuffle
    // between notices.
    return watch(t, {.orderBy = {sql::asc(t.c(&BookmarkSetRow::sortOrder)), sql::asc(t.c(&BookmarkSetRow::id))}},
                 context, std::move(onRows));
}

namespace {
// Works on the connection it is given, so addBookmarkSet() can count inside its own transaction.
// Marks live in the same table and are counted too.
qint64 countOn(sql::SqliteConnection& connection) {
    qint64 count = 0;
    connection.forEachRow(QStringLiteral("SELECT COUNT(\"id\") FROM \"bookmark_sets\""), {},
                          [&](sql::SqliteStatement& row) { count = row.columnIsNull(0) ? 0 : row.columnInt64(0); });
    return count;
}
}  // namespace

QFuture<qint64> UserDatabase::countBookmarkSets() const {
    return run([](sql::SqliteConnection& connection) { return countOn(connection); });
}

QFuture<qint64> UserDatabase::addBookmarkSet(const QString& name, qint64 color, qint64 surah, qint64 ayah,
                                             qint64 page) const {
    // Taken before the work is queued, so the row bears the time of the call and not of its
    // execution.
    const QDateTime at = now();
    return transaction([=](sql::SqliteConnection& connection) {
        // Counting, finding the highest order and inserting share one transaction, so two calls
        // cannot both take the last free place or the same order. The throw leaves before anything
        // is inserted.
        const qint64 count = countOn(connection);
        if (count > kFawasilLimit - 1) throw FawasilLimitReached(count);
        std::optional<qint64> maxOrder;
        connection.forEachRow(QStringLiteral("SELECT MAX(\"sort_order\") FROM \"bookmark_sets\""), {},
                              [&](sql::SqliteStatement& row) {
                                  if (!row.columnIsNull(0)) maxOrder = row.columnInt64(0);
                              });
        BookmarkSetsCompanion companion = BookmarkSetsCompanion::insert(name, color, surah, ayah, page, at);
        // MAX over an empty table is NULL, which leaves maxOrder unset and gives order 0; with a
        // highest order of 4 the new set gets 5.
        companion.sortOrder = maxOrder ? *maxOrder + 1 : 0;
        // Writes NULL explicitly, which marks the row as an ordinary set that setMark() will not
        // find.
        companion.kind = std::optional<QString>();
        return sql::insertCompanion(connection, bookmarkSetsCompanionDecl, companion).lastInsertRowId;
    });
}

QFuture<qint64> UserDatabase::updateBookmarkSet(qint64 id, std::optional<QString> name,
                                                std::optional<qint64> color) const {
    // Only assigned fields are written, so an argument without a value leaves its column alone.
    // The update time changes even if neither is given.
    BookmarkSetsCompanion companion;
    if (name) companion.name = *name;
    if (color) companion.color = *color;
    companion.updatedAt = now();
    return update(bookmarkSetsCompanionDecl, companion, bookmarkSets_.c(&BookmarkSetRow::id) == id);
}

QFuture<qint64> UserDatabase::moveBookmarkSet(qint64 id, qint64 surah, qint64 ayah, qint64 page) const {
    BookmarkSetsCompanion companion;
    companion.surah = surah;
    companion.ayah = ayah;
    companion.page = page;
    companion.updatedAt = now();
    return update(bookmarkSetsCompanionDecl, companion, bookmarkSets_.c(&BookmarkSetRow::id) == id);
}

// A set's position in the list becomes its order: ids 7, 3, 9 get 0, 1, 2. Sets not listed keep
// their order, and an id listed twice ends with its later position. Joining a transaction lets
// code that already holds one call this directly.
void UserDatabase::reorderBookmarkSetsOn(sql::SqliteConnection& connection, const QList<qint64>& ids) {
    sql::joinTransaction(connection, [&] {
        for (qsizetype i = 0; i < ids.size(); ++i) {
            BookmarkSetsCompanion companion;
            companion.sortOrder = static_cast<qint64>(i);
            sql::updateCompanion(connection, bookmarkSetsCompanionDecl, companion,
                                 sql::Expr{QStringLiteral("\"id\" = ?"), {sql::SqlValue(ids[i])}});
        }
    });
}

QFuture<void> UserDatabase::reorderBookmarkSets(const QList<qint64>& ids) const {
    // Uses run() and not transaction(), because reorderBookmarkSetsOn() takes care of the
    // transaction itself.
    return run([ids](sql::SqliteConnection& connection) { reorderBookmarkSetsOn(connection, ids); });
}

QFuture<qint64> UserDatabase::deleteBookmarkSet(qint64 id) const {
    return deleteWhere(bookmarkSets_, bookmarkSets_.c(&BookmarkSetRow::id) == id);
}

QFuture<QList<BookmarkSetRow>> UserDatabase::deleteBookmarkSets(const QList<qint64>& ids) const {
    // The statements are assembled here, where the table object lives; the worker only runs them.
    struct Step {
        QString select;
        sql::SqlValues binds;
        sql::Expr where;
    };
    QList<Step> steps;
    for (const qint64 id : ids) {
        Step step{.select = QString(), .binds = {}, .where = bookmarkSets_.c(&BookmarkSetRow::id) == id};
        // selectSql() also fills step.binds with the values for its placeholders, so the text and
        // the binds must stay together.
        step.select = sql::selectSql(bookmarkSets_.selectColumnsSql(), bookmarkSets_.fromSql(), {.where = step.where},
                                     step.binds);
        steps.append(step);
    }
    return transaction([steps](sql::SqliteConnection& connection) {
        QList<BookmarkSetRow> deleted;
        // Each row is read before it is deleted, and the result follows the order of the ids. An
        // id without a row is skipped, as is a repeated one, whose row is gone by then. The
        // returned rows can be handed to restoreBookmarkSets() to undo the deletion.
        for (const Step& step : steps) {
            bool found = false;
            connection.forEachRow(step.select, step.binds, [&](sql::SqliteStatement& statement) {
                deleted.append(sql::readRow(bookmarkSetsTableDecl, statement));
                found = true;
            });
            if (found) sql::deleteWhere(connection, bookmarkSetsTableDecl, step.where);
        }
        return deleted;
    });
}

QFuture<qint64> UserDatabase::setBookmarkSetLook(qint64 id, std::optional<QString> look,
                                                 std::optional<QString> material) const {
    BookmarkSetsCompanion companion;
    // Both columns are written on each call, and a missing or empty text becomes NULL. Passing
    // only a look therefore clears the material; to keep it, pass it again.
    companion.look = look && !look->isEmpty() ? look : std::nullopt;
    companion.material = material && !material->isEmpty() ? material : std::nullopt;
    companion.updatedAt = now();
    return update(bookmarkSetsCompanionDecl, companion, bookmarkSets_.c(&BookmarkSetRow::id) == id);
}

QFuture<void> UserDatabase::setMark(MarkKind kind, const QString& name, qint64 surah, qint64 ayah, qint64 page) const {
    const QDateTime at = now();
    // The select and the insert form one transaction, so two quick calls never leave two rows
    // of one kind.
    return transaction([=](sql::SqliteConnection& connection) {
        std::optional<qint64> found;
        connection.forEachRow(QStringLiteral("SELECT \"id\" FROM \"bookmark_sets\" WHERE \"kind\" = ? LIMIT 1"),
                              {sql::SqlValue(toName(kind))},
                              [&](sql::SqliteStatement& row) { found = row.columnInt64(0); });
        // An existing mark only moves: its name, color and order stay, and the name argument is
        // ignored. It is used when the first mark of a kind is inserted below.
        if (found) {
            BookmarkSetsCompanion companion;
            companion.surah = surah;
            companion.ayah = ayah;
            companion.page = page;
            companion.updatedAt = at;
            sql::updateCompanion(connection, bookmarkSetsCompanionDecl, companion,
                                 sql::Expr{QStringLiteral("\"id\" = ?"), {sql::SqlValue(*found)}});
            return;
        }
        BookmarkSetsCompanion companion = BookmarkSetsCompanion::insert(name, markColor(kind), surah, ayah, page, at);
        companion.sortOrder = markSortOrder(kind);
        companion.kind = std::optional<QString>(toName(kind));
        sql::insertCompanion(connection, bookmarkSetsCompanionDecl, companion);
    });
}

QFuture<void> UserDatabase::saveReadingPosition(const QString& edition, const QString& view, qint64 surah, qint64 ayah,
                                                qint64 page) const {
    ReadingPositionsCompanion companion = ReadingPositionsCompanion::insert(edition, view, surah, ayah, page, now());
    // The fixed id keeps the table at one row: the first save inserts it and later ones overwrite
    // it through the conflict on id. readingPosition() looks for this same id and has no value
    // before the first save.
    companion.id = qint64(1);
    return run([companion](sql::SqliteConnection& connection) {
        sql::upsertCompanion(connection, readingPositionsCompanionDecl, companion, {QStringLiteral("id")});
    });
}

QFuture<std::optional<ReadingPositionRow>> UserDatabase::readingPosition() const {
    return selectSingle(readingPositions_, {.where = readingPositions_.c(&ReadingPositionRow::id) == 1});
}

QFuture<void> UserDatabase::restoreBookmarkSets(const QList<BookmarkSetRow>& rows) const {
    const QDateTime at = now();
    return transaction([rows, at](sql::SqliteConnection& connection) {
        // The loop copies each row because the captured list is const and the update time has to
        // change. The other fields go back as they were, id and order included, and a row that
        // holds the same id by now is replaced.
        for (BookmarkSetRow row : rows) {
            row.updatedAt = at;
            sql::insertRow(connection, bookmarkSetsTableDecl, row, sql::InsertMode::insertOrReplace);
        }
    });
}

}  // namespace norvex
