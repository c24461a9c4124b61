/*
 * Exercises the SQL layer from the bottom up: values bound to and read from one SQLite connection,
 * then the SQL text and record forms derived from the table declarations, and last the worker
 * thread and the schema check built on top. Tests of the bare connection work on a private
 * in-memory database, so nothing one test writes can reach another. Tests that need a file declare
 * a QTemporaryDir before the object that uses it, so the folder is removed after that object is
 * gone. Work given to a DatabaseConnection or an SqlDatabase comes back as a future, and await
 * turns it into a value or the exception the work raised.
 */
#include "core/db/content/content_tables.h"
#include "core/db/sql/database_connection.h"
#include "core/db/sql/sql_database.h"
#include "core/db/sql/sqlite_connection.h"
#include "core/db/sql/table_info.h"
#include "fixtures/db/content_fixture.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace norvex {
namespace {

using sql::SqliteConnection;
using sql::SqlValue;
using sql::SqlValueKind;
using testing::await;

// SQLite gives every open of ":memory:" a separate, empty database that disappears when the
// connection closes. A test must therefore keep the returned pointer alive for as long as it needs
// its tables.
std::unique_ptr<SqliteConnection> memoryConnection() {
    return SqliteConnection::open(QStringLiteral(":memory:"));
}

// ----- binds and column readers ----------------------------------------------------------------

struct BindCase {
    // Goes into the trace, so a failure inside the loop says which value was bound.
    const char* name;
    SqlValue value;
    // The name SQLite's typeof() gives the stored value; it shows the storage class, which
    // equality of the read value alone would not prove.
    const char* sqliteType;
};

// Sends every value through a bind and back through a column reader, and asks SQLite itself how it
// classed the value. An empty text or blob that slipped into NULL on the way would fail on the
// type.
TEST(SqlLayerTest, BindsAndReadsBackEveryType) {
    // The cases sit at the edges of each type. 5e-324 is the smallest positive double and would
    // read as 0 if it were rounded away. The text and the blob with a zero inside are given an
    // explicit length of 3, because code that stops at the first zero would keep one character of
    // the text and nothing of the blob.
    const BindCase cases[] = {
        {"null", SqlValue(), "null"},
        {"zero", SqlValue(0), "integer"},
        {"max int64", SqlValue(std::numeric_limits<qint64>::max()), "integer"},
        {"min int64", SqlValue(std::numeric_limits<qint64>::min()), "integer"},
        {"real", SqlValue(1.5), "real"},
        {"tiny real", SqlValue(5e-324), "real"},
        {"empty text", SqlValue(QString(QLatin1String(""))), "text"},
        {"arabic text", SqlValue(QStringLiteral("بِسۡمِ ٱللَّهِ")), "text"},
        {"text with nul", SqlValue(QString::fromUtf16(u"a\0b", 3)), "text"},
        {"empty blob", SqlValue(QByteArray("")), "blob"},
        {"binary blob", SqlValue(QByteArray("\x00\x01\xff", 3)), "blob"},
    };
    auto connection = memoryConnection();
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ?1 appears twice but is one parameter, so the single bound value feeds both columns.
        const sql::ResultRows rows = connection->select(QStringLiteral("SELECT ?1 AS v, typeof(?1) AS t"), {c.value});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(*rows[0].find(u"v"), c.value);
        EXPECT_EQ(rows[0].text(u"t"), QLatin1String(c.sqliteType));
    }
}

// Qt tells a null QString or QByteArray from an empty one, but a plain field is not nullable, so
// both must reach the file as zero-length values. Writing them as NULL would break NOT NULL
// columns.
TEST(SqlLayerTest, NullQStringAndQByteArrayAreWrittenAsEmptyValuesNotNull) {
    auto connection = memoryConnection();
    EXPECT_EQ(sql::fromField(QString()).kind(), SqlValueKind::text);
    EXPECT_EQ(sql::fromField(QByteArray()).kind(), SqlValueKind::blob);
    // Repeats the check through SQLite, since the kind reported by fromField does not show what
    // the bind made of it.
    const auto rows = connection->select(QStringLiteral("SELECT typeof(?) AS a, typeof(?) AS b"),
                                         {sql::fromField(QString()), sql::fromField(QByteArray())});
    EXPECT_EQ(rows[0].text(u"a"), QLatin1String("text"));
    EXPECT_EQ(rows[0].text(u"b"), QLatin1String("blob"));
}

// One row with a column of each storage class is read through readers of other types. Conversions
// with a clear meaning succeed, such as '12' to 12 or 7 to "7"; the others throw instead of giving
// a made-up value.
TEST(SqlLayerTest, ColumnReadersConvertLikeSqliteAndRejectTheRest) {
    auto connection = memoryConnection();
    const auto row = connection->select(
        QStringLiteral("SELECT 7 AS i, 2.5 AS r, '12' AS t, 'x' AS bad, NULL AS n, x'0102' AS b"))[0];
    EXPECT_EQ(row.integer(u"i"), 7);
    EXPECT_EQ(row.real(u"i"), 7.0);
    EXPECT_EQ(row.text(u"i"), QLatin1String("7"));
    EXPECT_EQ(row.text(u"r"), QLatin1String("2.5"));
    EXPECT_EQ(row.integer(u"t"), 12);
    EXPECT_EQ(row.blob(u"b"), QByteArray("\x01\x02"));
    EXPECT_EQ(row.optionalText(u"n"), std::nullopt);
    // SQLite's own cast would turn 'x' into 0; the reader throws, so bad text cannot pass for a
    // number.
    EXPECT_THROW(row.integer(u"bad"), TypeError);
    // A NULL under a known label and a label the row does not have are separate errors: the first
    // is about the data, the second about the query.
    EXPECT_THROW(row.integer(u"n"), sql::NullValueError);
    EXPECT_THROW(row.integer(u"missing"), StateError);
}

// SQLite treats an unbound parameter as NULL and would run this query, so the count has to be
// compared before the first step.
TEST(SqlLayerTest, WrongNumberOfBindsFailsBeforeRunning) {
    auto connection = memoryConnection();
    EXPECT_THROW(connection->select(QStringLiteral("SELECT ?, ?"), {SqlValue(1)}), sql::SqliteError);
}

// Statements are cached by their SQL text. The two plain selects share one entry, and the nested
// part shows that an entry still in use is not handed out a second time.
TEST(SqlLayerTest, StatementCacheReusesStatementsAndNestedUseGetsItsOwn) {
    auto connection = memoryConnection();
    connection->executeScript(QStringLiteral("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2), (3);"));
    const QString sql = QStringLiteral("SELECT v FROM t WHERE v >= ? ORDER BY v");
    EXPECT_EQ(connection->select(sql, {1}).size(), 3);
    EXPECT_EQ(connection->select(sql, {3}).size(), 1);
    // Two runs with different binds leave one cached statement, and the script that made the table
    // adds none to the count.
    EXPECT_EQ(connection->cachedStatementCount(), 1);

    QList<qint64> pairs;
    // The outer statement is still being stepped when the callback runs the same SQL. Sharing it
    // would rebind and reset the outer loop in the middle of its rows.
    connection->forEachRow(sql, {1}, [&](sql::SqliteStatement& outer) {
        const qint64 v = outer.columnInt64(0);
        pairs.append(v * 10 + connection->select(sql, {v}).size());
    });
    // Each entry is v * 10 plus the number of rows not below v: 1 sees three rows and gives 13, 2
    // sees two and gives 22, 3 sees one and gives 31.
    EXPECT_EQ(pairs, (QList<qint64>{13, 22, 31}));
}

// The first insert changes one row and receives row id 1, as the table is empty and id is its
// INTEGER PRIMARY KEY.
TEST(SqlLayerTest, ExecuteReportsChangesAndLastInsertRowId) {
    auto connection = memoryConnection();
    connection->executeScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"));
    EXPECT_EQ(connection->execute(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {QStringLiteral("a")}),
              (sql::ExecResult{1, 1}));
    connection->execute(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {QStringLiteral("b")});
    // The UPDATE has no WHERE, so it touches both inserted rows and reports 2.
    EXPECT_EQ(connection->execute(QStringLiteral("UPDATE t SET v = ?"), {QStringLiteral("c")}).changes, 2);
}

// Registers a C++ callable as an SQL function, then checks a normal result, a NULL passed through
// and an exception thrown inside the callback.
TEST(SqlLayerTest, UserFunctionsAreCalledAndTheirFailuresFailTheStatement) {
    auto connection = memoryConnection();
    connection->createFunction(QStringLiteral("twice"), 1, [](const sql::SqlValues& args) {
        // NULL is answered first, because the kind check below would otherwise reject it and
        // twice(NULL) would fail.
        if (args[0].isNull()) return SqlValue();
        if (args[0].kind() != SqlValueKind::integer) throw NorvexError(QStringLiteral("twice wants a number"));
        return SqlValue(args[0].integer() * 2);
    });
    const auto row = connection->select(QStringLiteral("SELECT twice(21) AS a, twice(NULL) AS b"))[0];
    EXPECT_EQ(row.integer(u"a"), 42);
    EXPECT_TRUE(row.find(u"b")->isNull());
    try {
        // The text argument makes the callback throw while SQLite is running the query. The caller
        // gets an SqliteError that still carries the callback's message.
        connection->select(QStringLiteral("SELECT twice('x')"));
        FAIL() << "expected a failure";
    } catch (const sql::SqliteError& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("twice wants a number"))) << error.what();
    }
}

TEST(SqlLayerTest, LibraryVersionIsTheLinkedOne) {
    // Compares the wrapper's answer with the library linked into the test, so a version taken from
    // a header of another release would show up.
    EXPECT_EQ(sql::sqliteLibraryVersion(), QLatin1String(sqlite3_libversion()));
    EXPECT_TRUE(sql::sqliteLibraryVersion().startsWith(QLatin1String("3.")));
}

// Follows one row count through a commit, a rollback and a rollback nested in a commit. The values
// 1 and 3 survive, 2 and 4 do not.
TEST(SqlLayerTest, TransactionsCommitOrRollBackAndNest) {
    auto connection = memoryConnection();
    connection->executeScript(QStringLiteral("CREATE TABLE t (v INTEGER);"));
    auto count = [&] { return connection->select(QStringLiteral("SELECT COUNT(*) AS n FROM t"))[0].integer(u"n"); };
    connection->transaction([&] { connection->execute(QStringLiteral("INSERT INTO t VALUES (1)")); });
    EXPECT_EQ(count(), 1);
    // The exception both undoes the insert and travels on to the caller, so a failed transaction
    // cannot be mistaken for a finished one.
    EXPECT_THROW(connection->transaction([&] {
        connection->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        throw StateError(QStringLiteral("stop"));
    }),
                 StateError);
    EXPECT_EQ(count(), 1);
    // The inner failure is caught inside the outer body, so the outer transaction ends normally.
    // Only the insert of 4 is undone; 3 commits with the outer one, which makes the count 2.
    connection->transaction([&] {
        connection->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
        EXPECT_THROW(connection->transaction([&] {
            connection->execute(QStringLiteral("INSERT INTO t VALUES (4)"));
            throw StateError(QStringLiteral("inner"));
        }),
                     StateError);
    });
    EXPECT_EQ(count(), 2);
    // After nesting and rollbacks the connection must be back outside a transaction; a leftover
    // level would swallow later commits.
    EXPECT_FALSE(connection->inTransaction());
}

// ----- declarations, CREATE text, row forms -----------------------------------------------------

TEST(SqlLayerTest, CreateTextFollowsTheDeclaration) {
    // The whole text is compared because it fixes the file format: quoted names, explicit NOT
    // NULL, the default after it, and the primary key as a separate last clause.
    EXPECT_EQ(
        sql::tableInfo<reciterTableDecl>().createTableSql(),
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"reciter\" (\"id\" INTEGER NOT NULL, \"name_ar\" TEXT NOT NULL, "
                       "\"name_en\" TEXT NOT NULL, \"style\" TEXT NOT NULL, \"folder_url\" TEXT NOT NULL, "
                       "\"source_id\" INTEGER NOT NULL, \"riwaya\" TEXT NOT NULL DEFAULT 'hafs', "
                       "PRIMARY KEY (\"id\"));"));
    // A nullable column says NULL outright instead of leaving the constraint out.
    EXPECT_EQ(sql::tableInfo<sourceTableDecl>().column(u"version")->definitionSql(),
              QStringLiteral("\"version\" TEXT NULL"));
    EXPECT_EQ(sql::tableInfo<ayahTableDecl>().createIndexSql().first(),
              QStringLiteral("CREATE INDEX IF NOT EXISTS \"ayah_surah_number\" ON \"ayah\" (\"surah\", \"number\");"));
}

// A column is required when an insert that omits it could not succeed. A single integer key is
// filled by SQLite as the row id, a default or NULL fills others, but an integer that is one part
// of a composite key gets no automatic value.
TEST(SqlLayerTest, RequiredOnInsertLeavesOutRowIdDefaultsAndNullables) {
    const auto& reciter = sql::tableInfo<reciterTableDecl>();
    EXPECT_FALSE(reciter.column(u"id")->requiredOnInsert);      // single integer key: the row id
    EXPECT_FALSE(reciter.column(u"riwaya")->requiredOnInsert);  // has a default
    EXPECT_TRUE(reciter.column(u"name_ar")->requiredOnInsert);
    EXPECT_FALSE(sql::tableInfo<sourceTableDecl>().column(u"version")->requiredOnInsert);
    EXPECT_TRUE(sql::tableInfo<ayahTimingTableDecl>().column(u"reciter")->requiredOnInsert);  // composite key
    EXPECT_FALSE(sql::tableInfo<commentaryEditionTableDecl>().column(u"source_id")->requiredOnInsert);
}

// A complete row in which version is the one field without a value. The tests below rely on that
// to see how a null is printed, left out or compared. Designated initializers must stay in the
// order in which the struct declares its fields.
SourceRow sampleSource() {
    return SourceRow{.id = 3,
                     .key = QStringLiteral("quran-json"),
                     .title = QStringLiteral("Quran"),
                     .publisher = QStringLiteral("P"),
                     .version = std::nullopt,
                     .license = QStringLiteral("CC-BY-4.0"),
                     .url = QStringLiteral("https://example.org"),
                     .attribution = QStringLiteral("A"),
                     .notice = QStringLiteral("N"),
                     .sha256 = QStringLiteral("ab"),
                     .retrievedAt = QStringLiteral("2024-01-01")};
}

// The text form uses C++ field names, such as retrievedAt, and shows an empty optional as null. A
// real keeps its decimal part, so 12 prints as 12.0.
TEST(SqlLayerTest, TextFormNamesTheRecordAndEveryField) {
    EXPECT_EQ(sql::toText(sampleSource()),
              QStringLiteral("SourceRow(id: 3, key: quran-json, title: Quran, publisher: P, version: null, "
                             "license: CC-BY-4.0, url: https://example.org, attribution: A, notice: N, sha256: ab, "
                             "retrievedAt: 2024-01-01)"));
    EXPECT_TRUE(sql::toText(AyahTimingRow{1, 2, 3, 4, 5}).startsWith(QLatin1String("AyahTimingRow(reciter: 1, ")));
    EXPECT_TRUE(sql::toText(AyahSpeechRow{1, 2, 3, 4, 5}).startsWith(QLatin1String("AyahSpeechRow(")));
    EXPECT_EQ(sql::toText(LineCutRow{QStringLiteral("madina1441"), 2, 1, 12.0}),
              QStringLiteral("LineCutRow(edition: madina1441, page: 2, gap: 1, y: 12.0)"));
    EXPECT_EQ(
        sql::toText(AyahPolygonRow{1, 2, 3, QStringLiteral("M 1 2"), 0.25, std::nullopt}),
        QStringLiteral("AyahPolygonRow(page: 1, surah: 2, number: 3, path: M 1 2, markerX: 0.25, markerY: null)"));
}

// The keys are collected by iteration and compared as a list, so their order counts as well as
// their names.
TEST(SqlLayerTest, JsonFormUsesFieldNamesInColumnOrder) {
    AyahRow row = testing::fixtureAyah(5, 1, 5, 1);
    // Cleared on purpose: a null field must still appear as a key with a JSON null instead of
    // vanishing.
    row.sajda = std::nullopt;
    const Json json = sql::toJson(row);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "surah", "number", "verseText", "displayText", "basmalaPrefix",
                                              "textSearch", "searchBasmalaPrefix", "juz", "hizbQuarter", "manzil",
                                              "page", "page1405", "sajda", "textSourceId", "displaySourceId",
                                              "pageSourceId", "pageShamarly", "pageShamarlyEnd"}));
    EXPECT_TRUE(json["sajda"].is_null());
    EXPECT_TRUE(json["id"].is_number_integer());
    const Json polygon = sql::toJson(AyahPolygonRow{1, 1, 1, QStringLiteral("p"), 3.0, 4.5});
    // 3.0 must stay 3.0 and not shrink to 3, so a reader can still tell a real column from an
    // integer one.
    EXPECT_EQ(dumpJson(polygon, false),
              QByteArray(R"({"page":1,"surah":1,"number":1,"path":"p","markerX":3.0,"markerY":4.5})"));
}

// Null fields are dropped by default, so an insert built from the result lets the column default
// or NULL apply. Passing false keeps them, for writes that must set NULL explicitly.
TEST(SqlLayerTest, ToColumnsLeavesOutNullFieldsUnlessAsked) {
    const SourceRow row = sampleSource();
    auto names = [](const sql::ColumnValues& values) {
        QStringList list;
        for (const auto& v : values) list.append(v.sqlName);
        return list;
    };
    EXPECT_FALSE(names(sql::columnValues(row)).contains(QLatin1String("version")));
    EXPECT_TRUE(names(sql::columnValues(row)).contains(QLatin1String("notice")));
    const sql::ColumnValues all = sql::columnValues(row, false);
    EXPECT_EQ(all.size(), 11);
    // The list keeps declaration order, and version is the fifth field of the row, hence index 4.
    EXPECT_EQ(all[4], (sql::ColumnValue{QStringLiteral("version"), SqlValue()}));
}

// Rows are values: two built separately are equal and hash alike when their fields match, and
// setting one optional field makes them differ.
TEST(SqlLayerTest, EqualityAndHashFollowTheFields) {
    const SourceRow a = sampleSource();
    SourceRow b = sampleSource();
    b.key = QString::fromUtf8("quran-") + QString::fromUtf8("json");  // equal text, distinct object
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.version = QStringLiteral("1");
    EXPECT_NE(a, b);
    LineCutRow nan{QStringLiteral("e"), 1, 1, std::nan("")};
    EXPECT_NE(nan, nan);  // a NaN y never equals anything
    // 0.0 and -0.0 compare equal although their bits differ. Equal rows must have equal hashes for
    // QHash and QSet to find them, so the hash cannot be taken from the raw bytes of the double.
    EXPECT_EQ((LineCutRow{QStringLiteral("e"), 1, 1, 0.0}), (LineCutRow{QStringLiteral("e"), 1, 1, -0.0}));
    EXPECT_EQ(qHash(LineCutRow{QStringLiteral("e"), 1, 1, 0.0}), qHash(LineCutRow{QStringLiteral("e"), 1, 1, -0.0}));
}

// Builds a result row without a database. Labels and values are matched by position, so both lists
// need the same length and order.
sql::ResultRow resultRow(const QStringList& labels, const sql::SqlValues& values) {
    return sql::ResultRow(std::make_shared<const QStringList>(labels), values);
}

// Looks at how a joined row is split into records: with a prefix the mapper reads "a.reciter",
// without one "reciter". A null or an absent column is an error unless the field is optional.
TEST(SqlLayerTest, RowMapperReadsPrefixedColumnsAndRejectsNullsWhereNotNullable) {
    const QStringList plain{QStringLiteral("reciter"), QStringLiteral("surah"), QStringLiteral("ayah"),
                            QStringLiteral("start_ms"), QStringLiteral("end_ms")};
    QStringList both = plain;
    for (const QString& name : plain) both.append(QStringLiteral("a.") + name);
    // The first five values belong to the plain labels and the last five to the "a." labels. The
    // nines make it obvious when the mapper reads from the wrong group.
    const auto row = resultRow(both, {9, 9, 9, 9, 9, 1, 2, 3, 400, 500});
    EXPECT_EQ(sql::readRow(ayahTimingTableDecl, row, u"a"), (AyahTimingRow{1, 2, 3, 400, 500}));
    EXPECT_EQ(sql::readRow(ayahTimingTableDecl, row), (AyahTimingRow{9, 9, 9, 9, 9}));

    EXPECT_THROW(sql::readRow(ayahTimingTableDecl, resultRow(plain, {1, 2, SqlValue(), 4, 5})), sql::NullValueError);
    // mid(0, 4) cuts off end_ms, and an absent column is reported in the same way as a NULL in it.
    EXPECT_THROW(sql::readRow(ayahTimingTableDecl, resultRow(plain.mid(0, 4), {1, 2, 3, 4})), sql::NullValueError);
    EXPECT_THROW(sql::readRow(ayahTimingTableDecl, row, u"b"), sql::NullValueError);
    // Labels that only look like the prefixed name are not it, and the failure names the column.
    const QStringList nearMisses{QStringLiteral("a_reciter"), QStringLiteral("b.surah"), QStringLiteral("a.ayahs"),
                                 QStringLiteral("ab.start_ms"), QStringLiteral("a.end_ms")};
    try {
        sql::readRow(ayahTimingTableDecl, resultRow(nearMisses, {1, 2, 3, 4, 5}), u"a");
        ADD_FAILURE() << "no column was missing";
    } catch (const sql::NullValueError& error) {
        EXPECT_STREQ(error.what(), "a.reciter: unexpected null value");
    }

    const QStringList polygon{QStringLiteral("page"), QStringLiteral("surah"),    QStringLiteral("number"),
                              QStringLiteral("path"), QStringLiteral("marker_x"), QStringLiteral("marker_y")};
    // marker_x is NULL and its field is optional, so it stays empty; the integer 2 in marker_y is
    // widened to 2.0.
    const AyahPolygonRow mapped = sql::readRow(ayahPolygonTableDecl, resultRow(polygon, {1, 2, 3, "M", SqlValue(), 2}));
    EXPECT_EQ(mapped.markerX, std::nullopt);
    EXPECT_EQ(mapped.markerY, 2.0);
}

// SQLite stores a NaN as NULL, so a NaN in a NOT NULL real column has to be reported before the
// write. The fixture part then shows that a rejected row never reaches the table.
TEST(SqlLayerTest, IntegrityCheckReportsValuesSqliteWouldStoreAsNull) {
    EXPECT_TRUE(sql::checkIntegrity(lineCutTableDecl, LineCutRow{QStringLiteral("e"), 1, 1, 2.0}).isEmpty());
    const auto failures = sql::checkIntegrity(lineCutTableDecl, LineCutRow{QStringLiteral("e"), 1, 1, std::nan("")});
    EXPECT_EQ(failures, (sql::VerificationResult{{QStringLiteral("y"), sql::kNotNullableMessage}}));
    // A nullable column may hold what SQLite stores as NULL.
    EXPECT_TRUE(
        sql::checkIntegrity(ayahPolygonTableDecl, AyahPolygonRow{1, 1, 1, QStringLiteral("p"), std::nan(""), 1.0})
            .isEmpty());

    QTemporaryDir dir;
    testing::ContentFixture fixture(dir.filePath(QStringLiteral("c.db")));
    try {
        fixture.add(LineCutRow{QStringLiteral("e"), 1, 1, std::nan("")});
        FAIL() << "expected InvalidDataError";
    } catch (const sql::InvalidDataError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid data: LineCutRow(edition: e, page: 1, gap: 1, y: NaN)\n"
                                                  "y: The column is not nullable and has no default."));
    }
    EXPECT_EQ(fixture.connection().select(QStringLiteral("SELECT COUNT(*) AS n FROM line_cut"))[0].integer(u"n"), 0);
}

TEST(SqlLayerTest, ColumnDefaultAppliesToRowsStoredWithoutIt) {
    QTemporaryDir dir;
    testing::ContentFixture fixture(dir.filePath(QStringLiteral("c.db")));
    // The insert names its columns and omits riwaya, which lets SQLite apply the declared default.
    fixture.connection().execute(
        QStringLiteral(
            "INSERT INTO reciter (id, name_ar, name_en, style, folder_url, source_id) VALUES (?, ?, ?, ?, ?, ?)"),
        {4, "ع", "E", "murattal", "https://r/{surah}.mp3", 1});
    const auto rows = sql::readAllRows(fixture.connection(), reciterTableDecl);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].riwaya, QLatin1String("hafs"));
    // Here the last value is an explicit NULL. A default replaces an omitted column, not a given
    // NULL, so the NOT NULL constraint fails the statement.
    EXPECT_THROW(
        fixture.connection().execute(QStringLiteral("INSERT INTO reciter VALUES (5, 'a', 'b', 'c', 'd', 1, NULL)")),
        sql::SqliteError);
}

// ----- the worker and the database base ---------------------------------------------------------

TEST(SqlLayerTest, WorkerRunsTasksOffTheCallingThreadInOrder) {
    auto connection = sql::DatabaseConnection::forFile(QStringLiteral(":memory:"), {});
    QList<QFuture<int>> futures;
    // Appended to without a lock: the tasks run one after another on the worker, and the test
    // reads the list after waiting for work queued behind them.
    auto seen = std::make_shared<QList<int>>();
    for (int i = 0; i < 40; ++i)
        futures.append(connection->run([i, seen](SqliteConnection&) {
            seen->append(i);
            return i;
        }));
    // Queued after the forty tasks; once its result is here, they have all run.
    const QThread* worker = await(connection->run([](SqliteConnection&) { return QThread::currentThread(); }));
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_EQ(worker, connection->thread());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(await(futures[i]), i);
    QList<int> expected;
    for (int i = 0; i < 40; ++i) expected.append(i);
    EXPECT_EQ(*seen, expected);
}

TEST(SqlLayerTest, OpenFailureIsKeptAndClosedConnectionRefusesWork) {
    QTemporaryDir dir;
    // The readWrite mode does not create a file, so opening one that is not there fails.
    auto missing =
        sql::DatabaseConnection::forFile(dir.filePath(QStringLiteral("absent.db")), {sql::OpenMode::readWrite});
    // The second attempt must fail like the first: a failed open stays with the connection, and
    // later work gets the same kind of error.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(await(missing->run([](SqliteConnection&) { return 1; })), sql::SqliteError);

    auto connection = sql::DatabaseConnection::forFile(QStringLiteral(":memory:"), {});
    EXPECT_EQ(await(connection->run([](SqliteConnection& c) { return c.userVersion(); })), 0);
    await(connection->close());
    // A closed connection reports StateError instead of opening again.
    EXPECT_THROW(await(connection->run([](SqliteConnection&) { return 1; })), StateError);
}

// A database at version 3 whose onCreate makes one table and counts its runs. The rest of the
// strategy is the base class's, which has no steps for a version change.
class VersionedDatabase : public sql::SqlDatabase {
public:
    using sql::SqlDatabase::SqlDatabase;
    int schemaVersion() const override { return 3; }
    sql::MigrationStrategy migration() const override {
        auto strategy = sql::SqlDatabase::migration();
        // The lambda takes its own share of the counter instead of this, so it does not depend on
        // the database object's address or lifetime.
        auto created = created_;
        strategy.onCreate = [created](SqliteConnection& c) {
            c.executeScript(QStringLiteral("CREATE TABLE made (v INTEGER);"));
            ++*created;
        };
        return strategy;
    }
    std::shared_ptr<int> created_ = std::make_shared<int>(0);
};

// Opens one file three times: new, already at version 3, and stamped 5. The outcomes are create
// and stamp, leave alone, and refuse.
TEST(SqlLayerTest, SchemaCheckCreatesStampsOrFailsForGood) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.db"));
    {
        VersionedDatabase db(sql::DatabaseConnection::forFile(path, {}));
        // The first query opens the file, so by the time it answers, the table has been made and
        // the version written.
        EXPECT_EQ(await(db.customSelect(QStringLiteral("PRAGMA user_version")))[0].integer(u"user_version"), 3);
        await(db.customSelect(QStringLiteral("SELECT * FROM made")));
        EXPECT_EQ(*db.created_, 1);
    }
    {
        VersionedDatabase again(sql::DatabaseConnection::forFile(path, {}));
        await(again.customSelect(QStringLiteral("SELECT 1")));
        // The file already carries version 3, so onCreate must not run again; it would fail on the
        // existing table.
        EXPECT_EQ(*again.created_, 0);
    }
    // The connection is a temporary, closed at the end of this statement, so the stamp is in the
    // file before the next database opens it.
    SqliteConnection::open(path)->setUserVersion(5);
    VersionedDatabase newer(sql::DatabaseConnection::forFile(path, {}));
    // Asked twice, because a refusal must hold for the later queries too.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            await(newer.customSelect(QStringLiteral("SELECT 1")));
            FAIL() << "expected a failure";
        } catch (const StateError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String("without a migration"))) << error.what();
        }
    }
}

}  // namespace
}  // namespace norvex
