#pragma once

// One opened book pack: a read-only SQLite file with one or more books of Quranic sciences
// ("source"), their passages ("entry") and the verse ranges each passage is linked to
// ("entry_link"). The file is downloaded, so it is outside input: opened read-only with the
// schema untrusted, never written, and every read runs on the pack's own database worker and
// answers through a future. The pack is shared by pointer; its connection closes when the last
// holder lets it go (or at close()), and a read after that fails with an error.

#include "core/db/sql/database_connection.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace norvex {

namespace sql {
class SqliteConnection;
}

struct BookSource {
    qint64 id = 0;
    QString key = {};
    QString kind = {};
    QString title = {};  // without the draft markers, trimmed
    QString author = {};
    // Absent when the stored value is not text or is blank; otherwise as stored.
    std::optional<QString> edition = {};
    std::optional<QString> publisher = {};
    std::optional<QString> tahqiq = {};
    std::optional<QString> citation = {};
    bool operator==(const BookSource&) const = default;
};

struct BookLink {
    qint64 surah = 0;
    qint64 ayahFrom = 0;
    qint64 ayahTo = 0;
    std::optional<qint64> wordFrom = {};
    std::optional<qint64> wordTo = {};
    bool operator==(const BookLink&) const = default;
};

struct BookEntry {
    qint64 id = 0;
    BookSource source = {};
    qint64 seq = 0;
    QString text = {};
    QString kind = {};
    std::optional<QString> section = {};  // absent when not text or blank
    std::optional<qint64> volume = {};
    std::optional<qint64> page = {};
    std::optional<qint64> pageEnd = {};
    std::optional<BookLink> link = {};  // absent for a heading
    bool operator==(const BookEntry&) const = default;
};

// What a pack file holds besides its entries: read once at opening.
struct BookPackContents {
    bool isTestDrafts = false;
    bool hasCitations = false;
    std::vector<BookSource> sources = {};  // in the order of the source table
};

struct BookEntriesQuery {
    qint64 surah = 0;
    qint64 ayah = 0;
    QString kind = {};                             // the books' kind
    std::optional<QSet<QString>> entryKinds = {};  // allowed entry kinds; none: all
    std::optional<QString> source = {};            // one book's key
    std::optional<qint64> word = {};               // word number within the verse
};

class BookPack {
public:
    // Opens the file read-only, checks the tables (pack_index, source, entry, entry_link, the
    // first missing one fails with FormatError "Not a book pack: <table>"), the format ("Unknown
    // book pack format" unless "1"), reads the draft status and the books. A failure closes the
    // connection, then fails the future. The answer arrives on the application's thread.
    static QFuture<std::shared_ptr<BookPack>> open(const QString& file);

    BookPack(std::shared_ptr<sql::DatabaseConnection> connection, BookPackContents contents);
    ~BookPack();
    BookPack(const BookPack&) = delete;
    BookPack& operator=(const BookPack&) = delete;

    QFuture<void> close() const;

    bool isTestDrafts() const { return contents_->isTestDrafts; }
    bool hasCitations() const { return contents_->hasCitations; }
    const std::vector<BookSource>& sources() const { return contents_->sources; }
    const BookSource* sourceById(qint64 id) const;

    // The entries of the books of the query's kind that cover its verse, in reading order; in a
    // published pack only reviewed entries. A malformed row fails the whole read.
    QFuture<QList<BookEntry>> entriesFor(BookEntriesQuery query) const;
    // The "word" entry that governs `entry` (the nearest before it in its book, of its section).
    QFuture<std::optional<BookEntry>> headingFor(const BookEntry& entry) const;

    // The synchronous reads the futures run on the worker; also used by tools.
    static BookPackContents readContents(sql::SqliteConnection& connection);
    static QList<BookEntry> readEntries(sql::SqliteConnection& connection, const BookPackContents& contents,
                                        const BookEntriesQuery& query);
    static std::optional<BookEntry> readHeading(sql::SqliteConnection& connection, const BookPackContents& contents,
                                                const BookEntry& entry);

private:
    std::shared_ptr<sql::DatabaseConnection> connection_ = {};
    std::shared_ptr<const BookPackContents> contents_ = {};
};

}  // namespace norvex
