#include "remembrance_assets/remembrance_assets.h"

#include "core/db/sql/sqlite_connection.h"
#include "core/errors/errors.h"
#include "core/ui/number_formatter.h"

#include <QCryptographicHash>
#include <QFile>

#include <memory>

namespace norvex::remembrance_assets {

// The list is built on the first call and the reference stays valid for the whole run. A record
// added here needs a collection letter that collectionName knows, and must match exactly one
// Arabic row, or the build of the document fails.
const QList<CountedRecord>& countedRecords() {
    static const QList<CountedRecord> records{
        {QStringLiteral("B"), 5926, 100},          {QStringLiteral("B"), 5927, std::nullopt},
        {QStringLiteral("B"), 5924, 100},          {QStringLiteral("B"), 5930, std::nullopt},
        {QStringLiteral("T"), 3521, std::nullopt}, {QStringLiteral("T"), 3382, std::nullopt},
        {QStringLiteral("T"), 3386, std::nullopt},
    };
    return records;
}

QString collectionName(const QString& ref) {
    if (ref == QLatin1String("B")) return QStringLiteral("البخاري");
    if (ref == QLatin1String("T")) return QStringLiteral("الترمذي");
    throw FormatError(QStringLiteral("monajat: no name for the collection %1").arg(ref));
}

namespace {

QByteArray sha256Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FormatError(QStringLiteral("%1: cannot be read").arg(path));
    // The file is fed to the hash as a device, so it is not loaded whole by this function. toHex
    // gives lower-case digits, the form in which kMonajatSha256 is written; an upper-case constant
    // would not match.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// The package keeps a record's lines as they were typed, broken at about seventy characters.
QString joinedLines(const QString& text) {
    // Blank lines are dropped and the others trimmed before joining, so "a \n\n b" becomes "a b"
    // with one space.
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    return lines.join(QLatin1Char(' '));
}

}  // namespace

MonajatRecord monajatRecord(const QString& databasePath, const QString& ref, int number) {
    // Checked ahead of opening so that a wrong path gets a plain message instead of a database
    // error.
    if (!QFile::exists(databasePath)) throw FormatError(QStringLiteral("%1: cannot be opened").arg(databasePath));
    std::unique_ptr<sql::SqliteConnection> db;
    sql::ResultRows rows;
    try {
        db = sql::SqliteConnection::open(databasePath, {sql::OpenMode::readOnly, true});
        // The package stores the number as text.
        rows = db->select(QStringLiteral("SELECT text, merits FROM monajat WHERE lang = 'ar' AND ref = ? AND id = ?"),
                          {ref, QString::number(number)});
    } catch (const std::exception& e) {
        throw FormatError(QStringLiteral("%1: %2").arg(databasePath, QString::fromUtf8(e.what())));
    }
    // Zero rows and several rows are both errors, since taking the first of several would pick a
    // text by chance.
    if (rows.size() != 1)
        throw FormatError(
            QStringLiteral("%1: %2 records for %3 %4").arg(databasePath).arg(rows.size()).arg(ref).arg(number));
    const sql::ResultRow& row = rows.first();
    const auto textOf = [&row](const char16_t* column) {
        const sql::SqlValue* value = row.find(column);
        // A NULL column becomes an empty string, which callers can test; remembranceDocuments does
        // so for the merits.
        return value && !value->isNull() ? joinedLines(row.text(column)) : QString();
    };
    return {textOf(u"text"), textOf(u"merits")};
}

QString recordText(const QString& databasePath, const QString& ref, int number) {
    return monajatRecord(databasePath, ref, number).text;
}

QString upstreamAddress(const QByteArray& copyright) {
    // The first matching line wins. "Source:" has seven characters, so mid(7) keeps what follows
    // the colon, and trimmed() removes the space after it and a carriage return at the end.
    for (const QByteArray& line : copyright.split('\n'))
        if (line.startsWith("Source:")) return QString::fromUtf8(line.mid(7)).trimmed();
    throw FormatError(QStringLiteral("copyright: no Source field"));
}

void checkMonajatDatabase(const QString& databasePath) {
    const QByteArray digest = sha256Of(databasePath);
    if (digest != kMonajatSha256)
        throw FormatError(QStringLiteral("%1: SHA-256 %2 is not that of monajat-data %3")
                              .arg(databasePath, QString::fromLatin1(digest), QString::fromLatin1(kMonajatVersion)));
}

Json adhkarDocument(const QString& databasePath, const QByteArray& copyright) {
    // Stays first: the records are chosen by number, and only the pinned release is known to hold
    // the expected text under those numbers.
    checkMonajatDatabase(databasePath);
    Json document = Json::object();
    Json source = Json::object();
    source["id"] = "monajat-data";
    source["url"] = toJson(upstreamAddress(copyright));
    source["commit"] = kMonajatVersion;
    source["license"] = "GPL-2.0-or-later";
    document["sources"] = Json::array({source});
    Json items = Json::array();
    const NumberFormatter arabicDigits(true);
    for (const CountedRecord& record : countedRecords()) {
        Json item = Json::object();
        // The letter is part of the id because a number is unique only within its collection:
        // record 5926 of B gives "monajat-B-5926".
        item["id"] = toJson(QStringLiteral("monajat-%1-%2").arg(record.ref).arg(record.number));
        item["text"] = toJson(recordText(databasePath, record.ref, record.number));
        item["reference"] = toJson(collectionName(record.ref) + QLatin1Char(' ') + arabicDigits(record.number));
        // Without a count the key is left out altogether, not written as null or 0.
        if (record.count) item["count"] = *record.count;
        items.push_back(std::move(item));
    }
    document["items"] = std::move(items);
    return document;
}

}  // namespace norvex::remembrance_assets
