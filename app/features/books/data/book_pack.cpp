/*
 * Turns rows of a book pack's SQLite file into sources, entries and headings, and refuses a file
 * whose tables or format do not fit. Opening runs readContents once, and the result is kept as an
 * immutable shared value that later reads consult for draft status and source lookup. entriesFor
 * and headingFor hand their work to the connection, where the static functions run the SQL. A
 * heading lookup starts from an entry read earlier, since it needs that entry's source, seq and
 * section.
 */
#include "features/books/data/book_pack.h"

#include "core/errors/errors.h"
#include "features/tafsir/data/pack_file.h"

#include <QStringList>

#include <algorithm>

namespace norvex {

namespace {

using text_pack::nonBlankText;
using text_pack::optionalInteger;
using text_pack::optionalText;
using text_pack::packRows;
using text_pack::requireInteger;
using text_pack::requireText;

// Trimming comes after the removal because a marker leaves its neighbouring space behind: "Title
// (test draft)" becomes "Title " and then "Title".
QString withoutDraftMarkers(QString title) {
    title.remove(QStringLiteral("(مسودة للاختبار)"));
    title.remove(QStringLiteral("(test draft)"));
    return title.trimmed();
}

// hasCitations must agree with the SELECT that made the row, since the citation column is queried
// only in packs that have it.
BookSource sourceOf(const sql::ResultRow& row, bool hasCitations) {
    BookSource source;
    source.id = requireInteger(row, u"id");
    source.key = requireText(row, u"key");
    source.kind = requireText(row, u"kind");
    source.title = withoutDraftMarkers(requireText(row, u"title"));
    source.author = requireText(row, u"author");
    source.edition = nonBlankText(row, u"edition");
    source.publisher = nonBlankText(row, u"publisher");
    source.tahqiq = nonBlankText(row, u"tahqiq");
    if (hasCitations) source.citation = nonBlankText(row, u"citation");
    return source;
}

BookEntry entryOf(const sql::ResultRow& row, const BookPackContents& contents) {
    BookEntry entry;
    entry.id = requireInteger(row, u"id");
    const qint64 sourceId = requireInteger(row, u"source_id");
    // The source comes from the list read at opening and is copied into the entry, so the entry
    // does not point into the pack. An id that is not in the list raises an error rather than
    // giving an entry with an empty source.
    const auto source = std::find_if(contents.sources.begin(), contents.sources.end(),
                                     [sourceId](const BookSource& s) { return s.id == sourceId; });
    if (source == contents.sources.end())
        throw StateError(QStringLiteral("book entry %1 names a missing source %2").arg(entry.id).arg(sourceId));
    entry.source = *source;
    entry.seq = requireInteger(row, u"seq");
    entry.kind = requireText(row, u"kind");
    entry.section = nonBlankText(row, u"section");
    entry.volume = optionalInteger(row, u"volume");
    entry.page = optionalInteger(row, u"page");
    entry.pageEnd = optionalInteger(row, u"page_end");
    entry.text = requireText(row, u"text");
    return entry;
}

// Shared start of the entry and heading queries. It stops before FROM so that both can add
// columns, and what follows must alias the entry table as e. A column that entryOf reads has to be
// listed here.
const QString kEntryColumns =
    QStringLiteral("SELECT e.id, e.source_id, e.seq, e.kind, e.section, e.volume, e.page, e.page_end, e.text");

}  // namespace

QFuture<std::shared_ptr<BookPack>> BookPack::open(const QString& file) {
    return text_pack::openPackFile<BookPack>(file, [](sql::SqliteConnection& c) { return readContents(c); });
}

BookPack::BookPack(std::shared_ptr<sql::DatabaseConnection> connection, BookPackContents contents)
    : connection_(std::move(connection)), contents_(std::make_shared<const BookPackContents>(std::move(contents))) {}

BookPack::~BookPack() = default;

QFuture<void> BookPack::close() const {
    return connection_->close();
}

// The pointer leads into the pack's own contents, so it must not be used after the pack is
// destroyed. An unknown id gives null.
const BookSource* BookPack::sourceById(qint64 id) const {
    for (const BookSource& source : contents_->sources)
        if (source.id == id) return &source;
    return nullptr;
}

QFuture<QList<BookEntry>> BookPack::entriesFor(BookEntriesQuery query) const {
    // The task captures the shared contents and its own query instead of this, so it reads no
    // members of the BookPack when it runs.
    return connection_->run([contents = contents_, query = std::move(query)](sql::SqliteConnection& c) {
        return readEntries(c, *contents, query);
    });
}

QFuture<std::optional<BookEntry>> BookPack::headingFor(const BookEntry& entry) const {
    return connection_->run(
        [contents = contents_, entry](sql::SqliteConnection& c) { return readHeading(c, *contents, entry); });
}

BookPackContents BookPack::readContents(sql::SqliteConnection& connection) {
    // Tables are checked first because the queries below name them; a foreign file then fails with
    // a FormatError and not with an SQL error.
    if (const std::optional<QString> missing = text_pack::firstMissingTable(connection, text_pack::bookPackTables()))
        throw FormatError(QStringLiteral("Not a book pack: ") + *missing);

    const sql::ResultRows format =
        packRows(connection, QStringLiteral("SELECT value FROM pack_index WHERE key = 'format'"));
    if (format.isEmpty() || requireText(format.first(), u"value") != u"1")
        throw FormatError(QStringLiteral("Unknown book pack format"));

    BookPackContents contents;
    const sql::ResultRows status =
        packRows(connection, QStringLiteral("SELECT value FROM pack_index WHERE key = 'status'"));
    // A pack with no status row counts as published, so its entries must pass the reviewer
    // conditions.
    contents.isTestDrafts = !status.isEmpty() && requireText(status.first(), u"value") == u"test-drafts";

    // The citation column is optional. Naming it in the SELECT for a file without it would make
    // SQLite reject the query, so the schema is asked first.
    for (const sql::ResultRow& column : packRows(connection, QStringLiteral("PRAGMA table_info(source)")))
        if (column.find(u"name") && requireText(column, u"name") == u"citation") contents.hasCitations = true;

    const QString sql = QStringLiteral("SELECT id, key, kind, title, author, edition, publisher, tahqiq") +
                        (contents.hasCitations ? QStringLiteral(", citation") : QString()) +
                        QStringLiteral(" FROM source");
    for (const sql::ResultRow& row : packRows(connection, sql))
        contents.sources.push_back(sourceOf(row, contents.hasCitations));
    return contents;
}

QList<BookEntry> BookPack::readEntries(sql::SqliteConnection& connection, const BookPackContents& contents,
                                       const BookEntriesQuery& query) {
    // The verse is compared with both ends of the link: verses 5 to 7 cover verse 6 because 5 <= 6
    // and 7 >= 6. That is why ayah is bound twice.
    QString sql = kEntryColumns + QStringLiteral(
                                      ", l.ayah_from, l.ayah_to, l.word_from, l.word_to FROM entry_link l JOIN entry e "
                                      "ON e.id = l.entry_id JOIN source s ON s.id = e.source_id WHERE l.surah = ? AND "
                                      "l.ayah_from <= ? AND l.ayah_to >= ? ");
    if (!contents.isTestDrafts)
        sql += QStringLiteral("AND e.reviewer IS NOT NULL AND e.reviewer <> '' AND e.reviewer <> e.editor");
    sql += QStringLiteral(" AND s.kind = ? ");
    // Placeholders are positional, so the values follow the order of the question marks. The
    // optional source key comes last in both the text and the list.
    sql::SqlValues binds{query.surah, query.ayah, query.ayah, query.kind};
    if (query.source) {
        sql += QStringLiteral("AND s.key = ? ");
        binds.append(*query.source);
    }
    sql += QStringLiteral("ORDER BY e.source_id, e.seq, l.ayah_from, l.ayah_to");

    QList<BookEntry> entries;
    QSet<qint64> taken;
    for (const sql::ResultRow& row : packRows(connection, sql, binds)) {
        const qint64 id = requireInteger(row, u"id");
        // An entry can have several links over the same verse. The first one that passes the tests
        // supplies the link, and the sort order puts the lowest ayah_from first.
        if (taken.contains(id)) continue;
        if (query.entryKinds && !query.entryKinds->contains(requireText(row, u"kind"))) continue;
        BookLink link{.surah = query.surah,
                      .ayahFrom = requireInteger(row, u"ayah_from"),
                      .ayahTo = requireInteger(row, u"ayah_to"),
                      .wordFrom = optionalInteger(row, u"word_from"),
                      .wordTo = optionalInteger(row, u"word_to")};
        // For a link from verse 5 word 3 to verse 7 word 4, word 2 of verse 5 and word 5 of verse
        // 7 are skipped, while word 9 of verse 6 is kept.
        if (query.word) {
            // Word bounds narrow only the first and the last verse of a range.
            if (query.ayah == link.ayahFrom && link.wordFrom && *query.word < *link.wordFrom) continue;
            if (query.ayah == link.ayahTo && link.wordTo && *query.word > *link.wordTo) continue;
        }
        // The id is marked after the word test, so a link that misses the word leaves a later link
        // of the same entry free to match.
        taken.insert(id);
        BookEntry entry = entryOf(row, contents);
        entry.link = link;
        entries.append(std::move(entry));
    }
    return entries;
}

std::optional<BookEntry> BookPack::readHeading(sql::SqliteConnection& connection, const BookPackContents& contents,
                                               const BookEntry& entry) {
    if (!entry.section) return std::nullopt;
    // The nearest heading is picked before the reviewer and section tests, so a failed test gives
    // none instead of an older heading. For an entry at seq 12 in section A, with headings at seq
    // 3 (A) and 9 (B), row 9 is chosen and then dropped for its section.
    const sql::ResultRows rows = packRows(
        connection,
        kEntryColumns + QStringLiteral(", e.editor, e.reviewer FROM entry e WHERE e.source_id = ? AND e.seq < ? AND "
                                       "e.kind = ? ORDER BY e.seq DESC LIMIT 1"),
        {entry.source.id, entry.seq, QStringLiteral("word")});
    if (rows.isEmpty()) return std::nullopt;
    const sql::ResultRow& row = rows.first();
    if (!contents.isTestDrafts) {
        const std::optional<QString> reviewer = optionalText(row, u"reviewer");
        if (!reviewer || reviewer->isEmpty() || reviewer == optionalText(row, u"editor")) return std::nullopt;
    }
    BookEntry heading = entryOf(row, contents);
    if (heading.section != entry.section) return std::nullopt;
    return heading;
}

}  // namespace norvex
