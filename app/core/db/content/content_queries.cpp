/*
 * Reads verses, recitation timings, page geometry, tajweed, commentary and the shamarly page data
 * from the content database, and hands each result back as a future. Plain lookups pass a typed
 * condition and order to select or selectSingle; joins, aggregates and some tables read by name
 * are written as SQL text and run through db.run, whose lambda gets the connection. Such a lambda
 * captures its SQL and values by copy, because it may run after the calling function has returned.
 * The functions keep no state between calls and only read. Edition names pick a page column
 * through two small helpers, and a name the helpers do not know gives an empty list instead of an
 * error.
 */
#include "core/db/content/content_queries.h"

#include "core/async/future_utils.h"

namespace norvex::content {

using sql::asc;
using sql::Expr;
using sql::ResultRows;
using sql::SelectOptions;
using sql::SqliteConnection;
using sql::SqliteStatement;

namespace {

// Meta keys start with this text; timingVersions both filters by it and cuts it off by its length,
// so the two uses stay in step when it changes.
const QString kTimingVersionPrefix = QStringLiteral("timing_version:");

// The page condition of a Hafs edition on `table` (the ayah table or an alias of it); nothing
// for editions whose verses are not numbered by page in this file.
std::optional<Expr> pageCondition(const AyahTable& table, QStringView edition, qint64 page) {
    // The two madina editions store one page per verse, so a verse is found on exactly one page
    // there.
    if (edition == u"madina1441") return table.c(&AyahRow::page) == page;
    if (edition == u"madina1405") return table.c(&AyahRow::page1405) == page;
    // A shamarly verse has a first and a last page, and it belongs to every page between them: one
    // stored with pages 10 to 11 is returned for page 10 and again for page 11.
    if (edition == u"shamarly")
        return table.c(&AyahRow::pageShamarly) <= page && table.c(&AyahRow::pageShamarlyEnd) >= page;
    // Nothing here tells hafsVersesOnPage to answer with an empty list without asking the
    // database.
    return std::nullopt;
}

// The page column on which a hizb quarter is said to start on a page.
std::optional<sql::ColumnRef> startPageColumn(const AyahTable& table, QStringView edition) {
    // The edition names must match those in pageCondition. For shamarly only the first page
    // counts, unlike there: a verse running over pages 10 and 11 starts on page 10 and must not be
    // reported as a start on 11 too.
    if (edition == u"madina1441") return table.c(&AyahRow::page);
    if (edition == u"madina1405") return table.c(&AyahRow::page1405);
    if (edition == u"shamarly") return table.c(&AyahRow::pageShamarly);
    return std::nullopt;
}

// Runs a verse query whose condition is ready-made SQL, for the cases the typed conditions are not
// used for. The text of `where` goes into the statement as it is, so values belong in `binds`, one
// for each "?" and in the same order. Columns in it must be named as db.ayah() names them, without
// an alias. The result is in id order whatever the condition.
QFuture<QList<AyahRow>> versesWhere(const ContentDatabase& db, const QString& where, const sql::SqlValues& binds) {
    const AyahTable& t = db.ayah();
    const QString sql = QLatin1String("SELECT ") + t.selectColumnsSql() + QLatin1String(" FROM ") + t.fromSql() +
                        QLatin1String(" WHERE ") + where + QLatin1String(" ORDER BY ") + t.c(&AyahRow::id).sql();
    // Copies of the SQL and the binds travel with the lambda; references would dangle once
    // versesWhere has returned.
    return db.run([sql, binds](SqliteConnection& connection) {
        QList<AyahRow> rows;
        connection.forEachRow(sql, binds, [&](SqliteStatement& s) { rows.append(sql::readRow(ayahTableDecl, s)); });
        return rows;
    });
}

}  // namespace

// ----- surah, ayah, source -------------------------------------------------------------------

QFuture<QList<SurahRow>> surahs(const ContentDatabase& db) {
    const auto& t = db.surah();
    return db.select(t, {.orderBy = {asc(t.c(&SurahRow::id))}});
}

// The number counts within its surah, so both parts are needed to find one verse; ayahById takes
// the single id that runs through the whole table.
QFuture<std::optional<AyahRow>> ayah(const ContentDatabase& db, qint64 surah, qint64 number) {
    const auto& t = db.ayah();
    return db.selectSingle(t, {.where = t.c(&AyahRow::surah) == surah && t.c(&AyahRow::number) == number});
}

QFuture<std::optional<AyahRow>> ayahById(const ContentDatabase& db, qint64 id) {
    const auto& t = db.ayah();
    return db.selectSingle(t, {.where = t.c(&AyahRow::id) == id});
}

QFuture<QList<AyahRow>> allVerses(const ContentDatabase& db) {
    const auto& t = db.ayah();
    return db.select(t, {.orderBy = {asc(t.c(&AyahRow::id))}});
}

QFuture<QList<AyahRow>> surahVerses(const ContentDatabase& db, qint64 surah) {
    const auto& t = db.ayah();
    return db.select(t, {.where = t.c(&AyahRow::surah) == surah, .orderBy = {asc(t.c(&AyahRow::number))}});
}

// Both ends belong to the range: 8 to 10 gives the verses 8, 9 and 10. A range whose start lies
// after its end matches nothing.
QFuture<QList<AyahRow>> versesBetween(const ContentDatabase& db, qint64 fromId, qint64 toId) {
    const auto& t = db.ayah();
    return db.select(t, {.where = t.c(&AyahRow::id).between(fromId, toId), .orderBy = {asc(t.c(&AyahRow::id))}});
}

// The rows come in id order, not in the order of the list, and an id given twice yields its verse
// once: 5, 2, 5 gives verse 2, then verse 5. Ids without a verse are simply missing from the
// result, so callers must not pair the two lists by position.
QFuture<QList<AyahRow>> versesWithIds(const ContentDatabase& db, const QList<qint64>& ids) {
    // With no ids the answer is known, so no query with an empty IN list is built.
    if (ids.isEmpty()) return readyFuture(QList<AyahRow>());
    const auto& t = db.ayah();
    return db.select(t, {.where = t.c(&AyahRow::id).isIn(ids), .orderBy = {asc(t.c(&AyahRow::id))}});
}

QFuture<QList<AyahRow>> hizbQuarterVerses(const ContentDatabase& db, qint64 hizbQuarter) {
    const auto& t = db.ayah();
    return db.select(t, {.where = t.c(&AyahRow::hizbQuarter) == hizbQuarter, .orderBy = {asc(t.c(&AyahRow::id))}});
}

// The sajda column is NULL for ordinary verses; any stored value marks a verse as belonging to
// this list.
QFuture<QList<AyahRow>> sajdahVerses(const ContentDatabase& db) {
    const auto& t = db.ayah();
    return db.select(t, {.where = t.c(&AyahRow::sajda).isNotNull(), .orderBy = {asc(t.c(&AyahRow::id))}});
}

// The edition view is used up while the condition is built, before the query is handed over, so it
// need not outlive this call.
QFuture<QList<AyahRow>> hafsVersesOnPage(const ContentDatabase& db, QStringView edition, qint64 page) {
    const auto& t = db.ayah();
    const std::optional<Expr> condition = pageCondition(t, edition, page);
    if (!condition) return readyFuture(QList<AyahRow>());
    return db.select(t, {.where = condition, .orderBy = {asc(t.c(&AyahRow::id))}});
}

// Finds the verses on a page that open a new hizb quarter by comparing each verse with its
// predecessor, the row whose id is one lower. If verse 25 lies in quarter 1 and verse 26 in
// quarter 2, verse 26 is a start. This relies on ids without gaps: after a missing id the next
// verse has no predecessor and would be counted as a start.
QFuture<QList<AyahRow>> quarterStartsOnPage(const ContentDatabase& db, QStringView edition, qint64 page) {
    // The table is joined to itself, so each side needs its own alias: "a" is the verse that is
    // returned, "p" the one before it.
    const AyahTable a = db.ayah().aliased(QStringLiteral("a"));
    const AyahTable p = db.ayah().aliased(QStringLiteral("p"));
    const std::optional<sql::ColumnRef> pageColumn = startPageColumn(a, edition);
    if (!pageColumn) return readyFuture(QList<AyahRow>());
    // The LEFT JOIN keeps the very first verse, which has no predecessor; its "p" columns are NULL
    // and the IS NULL branch accepts it. An inner join would lose the start of the first quarter.
    // The page filter applies to "a" alone, so the predecessor may stand on an earlier page.
    const QString sql = QLatin1String("SELECT ") + a.selectColumnsSql() + QLatin1String(" FROM ") + a.fromSql() +
                        QLatin1String(" LEFT JOIN ") + p.fromSql() + QLatin1String(" ON ") + p.c(&AyahRow::id).sql() +
                        QLatin1String(" = ") + a.c(&AyahRow::id).sql() + QLatin1String(" - 1 WHERE ") +
                        pageColumn->sql() + QLatin1String(" = ? AND (") + p.c(&AyahRow::id).sql() +
                        QLatin1String(" IS NULL OR ") + p.c(&AyahRow::hizbQuarter).sql() + QLatin1String(" <> ") +
                        a.c(&AyahRow::hizbQuarter).sql() + QLatin1String(") ORDER BY ") + a.c(&AyahRow::id).sql();
    return db.run([sql, page](SqliteConnection& connection) {
        QList<AyahRow> rows;
        connection.forEachRow(sql, {page}, [&](SqliteStatement& s) { rows.append(sql::readRow(ayahTableDecl, s)); });
        return rows;
    });
}

// The first verse of a juz is the smallest id among the verses that carry its number. The inner
// SELECT names the same table again, and its column names refer to its own FROM, so it runs over
// the whole table and not just the outer row.
QFuture<QList<AyahRow>> juzStarts(const ContentDatabase& db) {
    const auto& t = db.ayah();
    return versesWhere(db,
                       t.c(&AyahRow::id).sql() + QLatin1String(" IN (SELECT MIN(") + t.c(&AyahRow::id).sql() +
                           QLatin1String(") FROM ") + t.fromSql() + QLatin1String(" GROUP BY ") +
                           t.c(&AyahRow::juz).sql() + QLatin1Char(')'),
                       {});
}

// Works like juzStarts, but the hizb is computed from the quarter, four quarters to a hizb.
// Quarters count from 1 and the division drops the remainder: quarters 1 to 4 give 0 and quarters
// 5 to 8 give 1. Without the "- 1", quarter 4 would fall into the group of quarter 5.
QFuture<QList<AyahRow>> hizbStarts(const ContentDatabase& db) {
    const auto& t = db.ayah();
    return versesWhere(db,
                       t.c(&AyahRow::id).sql() + QLatin1String(" IN (SELECT MIN(") + t.c(&AyahRow::id).sql() +
                           QLatin1String(") FROM ") + t.fromSql() + QLatin1String(" GROUP BY (") +
                           t.c(&AyahRow::hizbQuarter).sql() + QLatin1String(" - 1) / 4)"),
                       {});
}

QFuture<QList<SourceRow>> sources(const ContentDatabase& db) {
    const auto& t = db.source();
    return db.select(t, {.orderBy = {asc(t.c(&SourceRow::id))}});
}

// ----- reciters and timings -------------------------------------------------------------------

QFuture<QList<ReciterRow>> reciters(const ContentDatabase& db) {
    const auto& t = db.reciter();
    return db.select(t, {.orderBy = {asc(t.c(&ReciterRow::id))}});
}

QFuture<QList<AyahTimingRow>> ayahTimings(const ContentDatabase& db, qint64 reciter, qint64 surah) {
    const auto& t = db.ayahTiming();
    return db.select(t, {.where = t.c(&AyahTimingRow::reciter) == reciter && t.c(&AyahTimingRow::surah) == surah,
                         .orderBy = {asc(t.c(&AyahTimingRow::ayah))}});
}

// Ordered by start time and not by word number, so the list can be followed along with the
// recitation.
QFuture<QList<WordTimingRow>> wordTimings(const ContentDatabase& db, qint64 reciter, qint64 surah) {
    const auto& t = db.wordTiming();
    return db.select(t, {.where = t.c(&WordTimingRow::reciter) == reciter && t.c(&WordTimingRow::surah) == surah,
                         .orderBy = {asc(t.c(&WordTimingRow::startMs))}});
}

QFuture<QList<AyahSpeechRow>> ayahSpeech(const ContentDatabase& db, qint64 reciter, qint64 surah) {
    const auto& t = db.ayahSpeech();
    return db.select(t, {.where = t.c(&AyahSpeechRow::reciter) == reciter && t.c(&AyahSpeechRow::surah) == surah,
                         .orderBy = {asc(t.c(&AyahSpeechRow::ayah))}});
}

// Maps what follows the prefix in the key to the version number: a row "timing_version:7" with the
// value 3 becomes "7" with 3.
QFuture<QMap<QString, qint64>> timingVersions(const ContentDatabase& db) {
    // LIKE would read "_" in the prefix as a wildcard; compare the prefix itself.
    const QString sql =
        QStringLiteral("SELECT \"key\", \"value\" FROM \"meta\" WHERE substr(\"key\", 1, length(?1)) = ?1");
    // The single bound prefix serves both places of ?1. It is a constant of this file and
    // therefore needs no capture.
    return db.run([sql](SqliteConnection& connection) {
        QMap<QString, qint64> versions;
        for (const sql::ResultRow& row : connection.select(sql, {kTimingVersionPrefix})) {
            const QString key = row.text(u"key").mid(kTimingVersionPrefix.size());
            const sql::SqlValue* value = row.find(u"value");
            // The value may be stored as an integer or as text, and both are accepted: 3 and "3"
            // give the same version. NULL, another kind of value, or text that is not a whole
            // number leaves 0.
            qint64 version = 0;
            if (value && value->kind() == sql::SqlValueKind::integer) {
                version = value->integer();
            } else if (value && value->kind() == sql::SqlValueKind::text) {
                bool ok = false;
                version = value->text().toLongLong(&ok);
                if (!ok) version = 0;
            }
            // A key with an unreadable value is still entered, with 0, so callers can see that the
            // row exists; a key that is absent from the map had no row at all.
            versions.insert(key, version);
        }
        return versions;
    });
}

// ----- vector and 1405 geometry ---------------------------------------------------------------

QFuture<QList<AyahPolygonRow>> ayahPolygons(const ContentDatabase& db, qint64 page) {
    // No order is requested, so callers must not depend on the sequence of the rows.
    const auto& t = db.ayahPolygon();
    return db.select(t, {.where = t.c(&AyahPolygonRow::page) == page});
}

// Sorted by surah, verse and word, which is needed because one page can hold verses of several
// surahs.
QFuture<QList<WordBoxRow>> pageWordBoxes(const ContentDatabase& db, qint64 page) {
    const auto& t = db.wordBox();
    return db.select(
        t, {.where = t.c(&WordBoxRow::page) == page,
            .orderBy = {asc(t.c(&WordBoxRow::surah)), asc(t.c(&WordBoxRow::ayah)), asc(t.c(&WordBoxRow::word))}});
}

QFuture<QList<WordBoxRow>> wordBoxes(const ContentDatabase& db, qint64 surah, qint64 firstAyah, qint64 lastAyah) {
    const auto& t = db.wordBox();
    return db.select(t,
                     {.where = t.c(&WordBoxRow::surah) == surah && t.c(&WordBoxRow::ayah).between(firstAyah, lastAyah),
                      .orderBy = {asc(t.c(&WordBoxRow::ayah)), asc(t.c(&WordBoxRow::word))}});
}

// Lists the page of each word box for a range of verse ids, both ends included. Boxes are keyed by
// surah and verse number, so the join with the verse table supplies the id. Pages are not merged:
// a verse with three boxes on page 5 and two on page 6 gives its id with 5 three times, then with
// 6 twice. A verse without boxes does not appear.
QFuture<QList<VerseWordPage>> wordPages(const ContentDatabase& db, qint64 fromId, qint64 toId) {
    const WordBoxTable w = db.wordBox().aliased(QStringLiteral("w"));
    const AyahTable a = db.ayah().aliased(QStringLiteral("a"));
    // The two join comparisons set column against column and contribute only their SQL text, so
    // the values to bind are just the two limits of BETWEEN.
    const QString sql = QLatin1String("SELECT ") + a.c(&AyahRow::id).sql() + QLatin1String(", ") +
                        w.c(&WordBoxRow::page).sql() + QLatin1String(" FROM ") + w.fromSql() + QLatin1String(" JOIN ") +
                        a.fromSql() + QLatin1String(" ON ") + (a.c(&AyahRow::surah) == w.c(&WordBoxRow::surah)).sql +
                        QLatin1String(" AND ") + (a.c(&AyahRow::number) == w.c(&WordBoxRow::ayah)).sql +
                        QLatin1String(" WHERE ") + a.c(&AyahRow::id).sql() +
                        QLatin1String(" BETWEEN ? AND ? ORDER BY ") + a.c(&AyahRow::id).sql() + QLatin1String(", ") +
                        w.c(&WordBoxRow::word).sql();
    return db.run([sql, fromId, toId](SqliteConnection& connection) {
        QList<VerseWordPage> pages;
        // Columns are read by position: 0 is the verse id and 1 the page, as in the SELECT above.
        // Changing that order means changing this line too.
        connection.forEachRow(sql, {fromId, toId}, [&](SqliteStatement& s) {
            pages.append(VerseWordPage{s.columnInt64(0), s.columnInt64(1)});
        });
        return pages;
    });
}

QFuture<QList<LineCutRow>> lineCuts(const ContentDatabase& db, QStringView edition, qint64 page) {
    const auto& t = db.lineCut();
    return db.select(t, {.where = t.c(&LineCutRow::edition) == edition.toString() && t.c(&LineCutRow::page) == page,
                         .orderBy = {asc(t.c(&LineCutRow::gap))}});
}

// Unlike lineCuts, this is fixed to the edition madina1441. Sorting by page first keeps the cuts
// of one page together, in gap order.
QFuture<QList<LineCutRow>> lineCutsOfPages(const ContentDatabase& db, qint64 firstPage, qint64 lastPage) {
    const auto& t = db.lineCut();
    return db.select(t, {.where = t.c(&LineCutRow::edition) == QStringLiteral("madina1441") &&
                                  t.c(&LineCutRow::page).between(firstPage, lastPage),
                         .orderBy = {asc(t.c(&LineCutRow::page)), asc(t.c(&LineCutRow::gap))}});
}

QFuture<QList<LineOverflowRow>> lineOverflows(const ContentDatabase& db, qint64 page) {
    const auto& t = db.lineOverflow();
    return db.select(t, {.where = t.c(&LineOverflowRow::page) == page});
}

// Has its own table and row type, so these rows cannot be mixed up with those of lineOverflows.
QFuture<QList<OldOverflowRow>> oldLineOverflows(const ContentDatabase& db, qint64 page) {
    const auto& t = db.lineOverflow1405();
    return db.select(t, {.where = t.c(&OldOverflowRow::page) == page});
}

QFuture<QString> tajweedPageData(const ContentDatabase& db, QStringView edition, qint64 page) {
    const QString sql = QStringLiteral("SELECT \"data\" FROM \"tajweed_page\" WHERE \"edition\" = ? AND \"page\" = ?");
    // The view is copied into a string, because the characters it points to may be gone when the
    // query runs.
    const QString name = edition.toString();
    return db.run([sql, name, page](SqliteConnection& connection) {
        const ResultRows rows = connection.select(sql, {name, page});
        // A page without a row and a row whose data is NULL both give a null string; callers
        // cannot tell the two apart.
        if (rows.isEmpty()) return QString();
        return rows.first().optionalText(u"data").value_or(QString());
    });
}

// ----- tajweed letters ------------------------------------------------------------------------

QFuture<QList<TajweedLetter>> tajweedLetters(const ContentDatabase& db, qint64 surah, qint64 firstAyah,
                                             qint64 lastAyah) {
    // The riwaya is fixed to hafs in the SQL, and the other tajweed_letter queries do the same, so
    // lists, counts and places speak of the same letters.
    const QString sql = QStringLiteral(
        "SELECT ayah, word, letter, part, rule FROM tajweed_letter WHERE riwaya = 'hafs' AND surah = ? AND ayah "
        "BETWEEN ? AND ? ORDER BY ayah, word, letter");
    return db.run([sql, surah, firstAyah, lastAyah](SqliteConnection& connection) {
        QList<TajweedLetter> letters;
        for (const sql::ResultRow& row : connection.select(sql, {surah, firstAyah, lastAyah}))
            letters.append(TajweedLetter{row.integer(u"ayah"), row.integer(u"word"), row.integer(u"letter"),
                                         row.text(u"part"), row.text(u"rule")});
        return letters;
    });
}

// A rule without any letter has no group and is missing from the map, so callers should read a
// missing rule as zero.
QFuture<QMap<QString, TajweedRuleCount>> tajweedRuleCounts(const ContentDatabase& db) {
    // COUNT(DISTINCT ...) takes one expression, so surah and verse are folded into one number:
    // surah 2, verse 255 becomes 2255. The numbers stay distinct as long as a verse number is
    // below 1000, and the longest surah has 286 verses.
    const QString sql = QStringLiteral(
        "SELECT rule, COUNT(*) AS letters, COUNT(DISTINCT surah * 1000 + ayah) AS verses FROM tajweed_letter WHERE "
        "riwaya = 'hafs' GROUP BY rule");
    return db.run([sql](SqliteConnection& connection) {
        QMap<QString, TajweedRuleCount> counts;
        for (const sql::ResultRow& row : connection.select(sql))
            counts.insert(row.text(u"rule"), TajweedRuleCount{row.integer(u"letters"), row.integer(u"verses")});
        return counts;
    });
}

// Gives one entry per verse that has the rule, in the order of the verse table, with its text and
// its page in three editions. The letters arrive as one string of word:letter:part groups
// separated by spaces, so letter 2 of word 3 begins with "3:2:". SQLite promises no order for the
// groups inside that string.
QFuture<QList<TajweedPlace>> tajweedPlaces(const ContentDatabase& db, const QString& rule) {
    const QString sql = QStringLiteral(
        "SELECT t.surah AS surah, t.ayah AS ayah, a.display_text AS text, a.page AS p1441, a.page_1405 AS p1405, "
        "a.page_shamarly AS psh, group_concat(t.word || ':' || t.letter || ':' || t.part, ' ') AS letters FROM "
        "tajweed_letter t JOIN ayah a ON a.surah = t.surah AND a.number = t.ayah WHERE t.riwaya = 'hafs' AND t.rule = "
        "? GROUP BY t.surah, t.ayah ORDER BY a.id");
    // The SELECT aliases such as p1441 and psh are the names by which the row is read below, so
    // both must change together.
    return db.run([sql, rule](SqliteConnection& connection) {
        QList<TajweedPlace> places;
        for (const sql::ResultRow& row : connection.select(sql, {rule}))
            places.append(TajweedPlace{row.integer(u"surah"), row.integer(u"ayah"), row.text(u"text"),
                                       row.integer(u"p1441"), row.integer(u"p1405"), row.integer(u"psh"),
                                       row.optionalText(u"letters").value_or(QString())});
        return places;
    });
}

// ----- commentary, word study, similar passages ------------------------------------------------

QFuture<QList<CommentaryEditionRow>> commentaryEditions(const ContentDatabase& db) {
    const auto& t = db.commentaryEdition();
    return db.select(t, {.orderBy = {asc(t.c(&CommentaryEditionRow::sortOrder))}});
}

QFuture<QList<CommentaryRow>> verseCommentaries(const ContentDatabase& db, qint64 surah, qint64 ayah) {
    const auto& t = db.commentary();
    return db.select(t, {.where = t.c(&CommentaryRow::surah) == surah && t.c(&CommentaryRow::ayah) == ayah});
}

QFuture<QList<CommentaryRow>> surahCommentaries(const ContentDatabase& db, qint64 surah,
                                                const QList<qint64>& editions) {
    // No editions chosen means no commentaries, answered without a query.
    if (editions.isEmpty()) return readyFuture(QList<CommentaryRow>());
    const auto& t = db.commentary();
    return db.select(t, {.where = t.c(&CommentaryRow::surah) == surah && t.c(&CommentaryRow::sourceId).isIn(editions)});
}

QFuture<QList<CommentaryRow>> sourceCommentaries(const ContentDatabase& db, const QList<qint64>& editions) {
    const auto& t = db.commentary();
    return db.select(t, {.where = t.c(&CommentaryRow::sourceId).isIn(editions)});
}

QFuture<std::optional<WordRootRow>> wordRoot(const ContentDatabase& db, qint64 surah, qint64 ayah, qint64 word) {
    const auto& t = db.wordRoot();
    return db.selectSingle(t, {.where = t.c(&WordRootRow::surah) == surah && t.c(&WordRootRow::ayah) == ayah &&
                                        t.c(&WordRootRow::word) == word});
}

QFuture<QList<WordRootRow>> verseWordRoots(const ContentDatabase& db, qint64 surah, qint64 ayah) {
    const auto& t = db.wordRoot();
    return db.select(t, {.where = t.c(&WordRootRow::surah) == surah && t.c(&WordRootRow::ayah) == ayah,
                         .orderBy = {asc(t.c(&WordRootRow::word))}});
}

// Each root appears once and words without a root are left out. The order is unspecified; a caller
// that shows the list has to sort it.
QFuture<QStringList> distinctRoots(const ContentDatabase& db) {
    const auto& t = db.wordRoot();
    const QString sql = QLatin1String("SELECT DISTINCT ") + t.c(&WordRootRow::root).sql() + QLatin1String(" FROM ") +
                        t.fromSql() + QLatin1String(" WHERE ") + t.c(&WordRootRow::root).sql() +
                        QLatin1String(" IS NOT NULL");
    return db.run([sql](SqliteConnection& connection) {
        QStringList roots;
        connection.forEachRow(sql, {}, [&](SqliteStatement& s) { roots.append(s.columnText(0)); });
        return roots;
    });
}

// Finds each word that carries the root, in the order of the verses and of the words within them.
// A verse that has the root in two words appears twice, with the same id and different word
// numbers. The join turns surah and verse number into the id.
QFuture<QList<RootOccurrence>> rootOccurrences(const ContentDatabase& db, const QString& root) {
    const QString sql = QStringLiteral(
        "SELECT a.id AS id, w.word AS word FROM word_root w JOIN ayah a ON a.surah = w.surah AND a.number = w.ayah "
        "WHERE w.root = ? ORDER BY a.id, w.word");
    return db.run([sql, root](SqliteConnection& connection) {
        QList<RootOccurrence> occurrences;
        connection.forEachRow(sql, {root}, [&](SqliteStatement& s) {
            occurrences.append(RootOccurrence{s.columnInt64(0), s.columnInt64(1)});
        });
        return occurrences;
    });
}

QFuture<QList<GharibRow>> gharibOfVerse(const ContentDatabase& db, qint64 surah, qint64 ayah) {
    const auto& t = db.gharib();
    return db.select(t, {.where = t.c(&GharibRow::surah) == surah && t.c(&GharibRow::ayah) == ayah,
                         .orderBy = {asc(t.c(&GharibRow::ord))}});
}

// A row links two ranges of verses, and the verse may lie in either one, ends included. With a
// source of 10 to 12 and a counterpart of 50 to 51, positions 11 and 50 both find the row and 13
// does not. The result does not say which side matched; the caller has to compare again.
QFuture<QList<MutashabihRow>> mutashabihOf(const ContentDatabase& db, qint64 versePosition) {
    const auto& t = db.mutashabih();
    return db.select(
        t, {.where = (t.c(&MutashabihRow::srcFrom) <= versePosition && t.c(&MutashabihRow::srcTo) >= versePosition) ||
                     (t.c(&MutashabihRow::mutFrom) <= versePosition && t.c(&MutashabihRow::mutTo) >= versePosition)});
}

// Counts only the notes still without a decision.
QFuture<qint64> reviewNoteCount(const ContentDatabase& db) {
    return db.run([](SqliteConnection& connection) {
        // COUNT without GROUP BY returns one row even for an empty table, so first() has a row to
        // read and the result is then 0.
        return connection.select(QStringLiteral("SELECT COUNT(*) AS n FROM review_note WHERE decision IS NULL"))
            .first()
            .integer(u"n");
    });
}

// ----- the image edition shamarly --------------------------------------------------------------

QFuture<std::optional<ShamarlyPageRow>> shamarlyPage(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyPage();
    return db.selectSingle(t, {.where = t.c(&ShamarlyPageRow::page) == page});
}

QFuture<QList<ShamarlyLineRow>> shamarlyLines(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyLine();
    return db.select(t, {.where = t.c(&ShamarlyLineRow::page) == page, .orderBy = {asc(t.c(&ShamarlyLineRow::line))}});
}

QFuture<QList<ShamarlyOverflowRow>> shamarlyLineOverflows(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyLineOverflow();
    return db.select(t, {.where = t.c(&ShamarlyOverflowRow::page) == page});
}

QFuture<QList<ShamarlyHeaderRow>> shamarlyHeaders(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyHeader();
    return db.select(t, {.where = t.c(&ShamarlyHeaderRow::page) == page});
}

QFuture<QList<ShamarlyMarkerRow>> shamarlyMarkers(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyMarker();
    return db.select(t, {.where = t.c(&ShamarlyMarkerRow::page) == page});
}

// The part is the last sort key, so several boxes of one verse come in sequence.
QFuture<QList<ShamarlyVerseBoxRow>> shamarlyVerseBoxes(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyVerseBox();
    return db.select(t, {.where = t.c(&ShamarlyVerseBoxRow::page) == page,
                         .orderBy = {asc(t.c(&ShamarlyVerseBoxRow::surah)), asc(t.c(&ShamarlyVerseBoxRow::ayah)),
                                     asc(t.c(&ShamarlyVerseBoxRow::part))}});
}

// Boxes below level 2 are left out. shamarlyWordBoxes applies the same limit, and the two have to
// agree, or a word could have a page there and no box here.
QFuture<QList<ShamarlyWordBoxRow>> shamarlyPageWordBoxes(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyWordBox();
    return db.select(t, {.where = t.c(&ShamarlyWordBoxRow::page) == page && t.c(&ShamarlyWordBoxRow::level) >= 2});
}

// Maps each word of the verse to its page, since a verse can run over a page break. Words without
// a box of sufficient level are missing from the map.
QFuture<QMap<qint64, qint64>> shamarlyWordBoxes(const ContentDatabase& db, qint64 surah, qint64 ayah) {
    const auto& t = db.shamarlyWordBox();
    return db
        .select(t, {.where = t.c(&ShamarlyWordBoxRow::surah) == surah && t.c(&ShamarlyWordBoxRow::ayah) == ayah &&
                             t.c(&ShamarlyWordBoxRow::level) >= 2})
        .then([](const QList<ShamarlyWordBoxRow>& rows) {
            // The continuation runs only after the select has succeeded; a failure skips it and
            // reaches the caller through the returned future. Inserting replaces an earlier entry,
            // so a word with several rows still has one page in the map.
            QMap<qint64, qint64> pages;
            for (const ShamarlyWordBoxRow& row : rows) pages.insert(row.word, row.page);
            return pages;
        });
}

QFuture<std::optional<ShamarlyCatchwordRow>> shamarlyCatchword(const ContentDatabase& db, qint64 page) {
    const auto& t = db.shamarlyCatchword();
    return db.selectSingle(t, {.where = t.c(&ShamarlyCatchwordRow::page) == page});
}

}  // namespace norvex::content
