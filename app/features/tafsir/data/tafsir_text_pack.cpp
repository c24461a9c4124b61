/*
 * Reads one commentary pack through its database connection. Opening runs readIndex once, and the
 * index it returns answers title, author and markup from memory afterwards. Verse reads are queued
 * on the connection's worker, where the static functions do the SQL. Their lambdas capture values
 * rather than the pack object, so a queued read does not touch its members. Turning stored markup
 * into plain text is a separate step left to the caller.
 */
#include "features/tafsir/data/tafsir_text_pack.h"

#include "core/errors/errors.h"
#include "features/mushaf/domain/source_credits.h"
#include "features/tafsir/data/pack_file.h"

#include <QRegularExpression>
#include <QStringList>

namespace norvex {

QFuture<std::shared_ptr<TafsirTextPack>> TafsirTextPack::open(const QString& file) {
    return text_pack::openPackFile<TafsirTextPack>(file, [](sql::SqliteConnection& c) { return readIndex(c); });
}

// The index is taken as given; the format and kind checks happen in readIndex.
TafsirTextPack::TafsirTextPack(std::shared_ptr<sql::DatabaseConnection> connection, TafsirPackIndex index)
    : connection_(std::move(connection)), index_(std::move(index)) {}

TafsirTextPack::~TafsirTextPack() = default;

QFuture<void> TafsirTextPack::close() const {
    return connection_->close();
}

// Separates a missing key from an empty value, which QHash::value would both return as an empty
// string.
std::optional<QString> TafsirTextPack::indexValue(const QString& key) const {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd()) return std::nullopt;
    return *found;
}

QFuture<qint64> TafsirTextPack::verseCount() const {
    // The shared pointer is copied into the lambda, so the counter outlives the pack if needed.
    return connection_->run([count = verseCount_](sql::SqliteConnection& c) {
        // This tests whether a count is stored, not whether it is zero: a count of 0 is kept too.
        // If the read throws, nothing is stored and the next call counts again.
        if (!*count) *count = readVerseCount(c);
        return **count;
    });
}

QFuture<std::optional<TafsirTextEntry>> TafsirTextPack::entry(qint64 surah, qint64 ayah) const {
    return connection_->run([surah, ayah](sql::SqliteConnection& c) { return readEntry(c, surah, ayah); });
}

QFuture<std::optional<VerseKey>> TafsirTextPack::nextVerse(qint64 surah, qint64 ayah) const {
    return connection_->run([surah, ayah](sql::SqliteConnection& c) { return readNeighbour(c, surah, ayah, true); });
}

QFuture<std::optional<VerseKey>> TafsirTextPack::previousVerse(qint64 surah, qint64 ayah) const {
    return connection_->run([surah, ayah](sql::SqliteConnection& c) { return readNeighbour(c, surah, ayah, false); });
}

QString TafsirTextPack::creditLine(QStringView language) const {
    QStringList parts{title()};
    if (const std::optional<QString> by = author(); by && !by->isEmpty()) parts.append(*by);
    parts.append(sourceCreditLine(source(), language, version()));
    return parts.join(QStringLiteral(" · "));
}

TafsirPackIndex TafsirTextPack::readIndex(sql::SqliteConnection& connection) {
    // Checked before the query, so another kind of SQLite file gives this format error instead of
    // an SQL error about a missing table.
    if (text_pack::firstMissingTable(connection, text_pack::commentaryPackTables()))
        throw FormatError(QStringLiteral("Not a tafsir text pack"));
    TafsirPackIndex index;
    for (const sql::ResultRow& row :
         text_pack::packRows(connection, QStringLiteral("SELECT key, value FROM pack_index")))
        index.insert(text_pack::requireText(row, u"key"), text_pack::requireText(row, u"value"));
    // A missing key reads as an empty string and so fails here as well.
    if (index.value(QStringLiteral("format")) != u"1" || index.value(QStringLiteral("kind")) != u"tafsir_text")
        throw FormatError(QStringLiteral("Unknown tafsir text pack format"));
    return index;
}

std::optional<TafsirTextEntry> TafsirTextPack::readEntry(sql::SqliteConnection& connection, qint64 surah, qint64 ayah) {
    const sql::ResultRows rows = text_pack::packRows(
        connection, QStringLiteral("SELECT text, footnotes FROM verse WHERE surah = ? AND ayah = ?"), {surah, ayah});
    if (rows.isEmpty()) return std::nullopt;
    const sql::ResultRow& row = rows.first();
    return TafsirTextEntry{.text = text_pack::requireText(row, u"text"),
                           .footnotes = text_pack::nonBlankText(row, u"footnotes")};
}

// The given verse need not be in the pack. After 2:286 the next is 3:1 if covered, otherwise the
// first covered verse beyond it; before 3:1 the search runs backwards and finds 2:286 if covered.
// Past either end the result is empty.
std::optional<VerseKey> TafsirTextPack::readNeighbour(sql::SqliteConnection& connection, qint64 surah, qint64 ayah,
                                                      bool next) {
    const QString sql = next ? QStringLiteral(
                                   "SELECT surah, ayah FROM verse WHERE surah > ? OR (surah = ? AND ayah > ?) "
                                   "ORDER BY surah, ayah LIMIT 1")
                             : QStringLiteral(
                                   "SELECT surah, ayah FROM verse WHERE surah < ? OR (surah = ? AND ayah < ?) "
                                   "ORDER BY surah DESC, ayah DESC LIMIT 1");
    // The surah is bound twice because both conditions compare it; the order must match the
    // placeholders.
    const sql::ResultRows rows = text_pack::packRows(connection, sql, {surah, surah, ayah});
    if (rows.isEmpty()) return std::nullopt;
    return VerseKey{text_pack::requireInteger(rows.first(), u"surah"),
                    text_pack::requireInteger(rows.first(), u"ayah")};
}

qint64 TafsirTextPack::readVerseCount(sql::SqliteConnection& connection) {
    // COUNT returns one row even for an empty table, so first() has a row to read.
    return text_pack::requireInteger(
        text_pack::packRows(connection, QStringLiteral("SELECT COUNT(*) AS n FROM verse")).first(), u"n");
}

QString plainPackText(const QString& text, bool isHtml) {
    if (!isHtml) return text;
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString plain = text;
    // Must precede the tag removal, which would otherwise swallow the breaks. A break tag with
    // attributes does not match here and is removed without a new line.
    plain.replace(lineBreak, QStringLiteral("\n"));
    // Must precede the entity replacements: "&lt;b&gt;" is text that should show as "<b>", and
    // would be deleted if decoded first.
    plain.remove(tag);
    plain.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    plain.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    plain.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Last, so "&amp;lt;" ends as "&lt;"; done first, it would go on to become "<".
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return plain;
}

}  // namespace norvex
