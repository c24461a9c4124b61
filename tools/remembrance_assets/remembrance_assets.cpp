#include "remembrance_assets/remembrance_assets.h"

#include "core/errors/errors.h"
#include "core/ui/number_formatter.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace norvex::remembrance_assets {

const QList<CountedRecord>& countedRecords() {
    static const QList<CountedRecord> records{
        {QStringLiteral("B"), 5926, 100},          {QStringLiteral("B"), 5927, std::nullopt},
        {QStringLiteral("B"), 5924, 100},          {QStringLiteral("B"), 5930, std::nullopt},
        {QStringLiteral("T"), 3521, std::nullopt}, {QStringLiteral("T"), 3382, std::nullopt},
        {QStringLiteral("T"), 3386, std::nullopt},
    };
    return records;
}

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

QString collectionName(const QString& ref) {
    if (ref == QLatin1String("B")) return QStringLiteral("البخاري");
    if (ref == QLatin1String("T")) return QStringLiteral("الترمذي");
    throw FormatError(QStringLiteral("monajat: no name for the collection %1").arg(ref));
}

QByteArray sha256Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FormatError(QStringLiteral("%1: cannot be read").arg(path));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

}  // namespace

QString recordText(const QString& databasePath, const QString& ref, int number) {
    sqlite3* raw = nullptr;
    const QByteArray uri = "file:" + QFile::encodeName(databasePath) + "?mode=ro&immutable=1";
    const int opened = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, CloseDatabase> db(raw);
    if (opened != SQLITE_OK) throw FormatError(QStringLiteral("%1: cannot be opened").arg(databasePath));
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT text FROM monajat WHERE lang = 'ar' AND ref = ? AND id = ?", -1,
                           &rawStatement, nullptr) != SQLITE_OK)
        throw FormatError(QStringLiteral("%1: %2").arg(databasePath, QString::fromUtf8(sqlite3_errmsg(db.get()))));
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(rawStatement);
    const QByteArray refBytes = ref.toUtf8();
    const QByteArray idBytes = QByteArray::number(number);
    sqlite3_bind_text(statement.get(), 1, refBytes.constData(), int(refBytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement.get(), 2, idBytes.constData(), int(idBytes.size()), SQLITE_TRANSIENT);
    QStringList found;
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        found.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0))));
    if (found.size() != 1)
        throw FormatError(
            QStringLiteral("%1: %2 records for %3 %4").arg(databasePath).arg(found.size()).arg(ref).arg(number));
    QStringList lines;
    for (const QString& line : found.first().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    return lines.join(QLatin1Char(' '));
}

QString upstreamAddress(const QByteArray& copyright) {
    for (const QByteArray& line : copyright.split('\n'))
        if (line.startsWith("Source:")) return QString::fromUtf8(line.mid(7)).trimmed();
    throw FormatError(QStringLiteral("copyright: no Source field"));
}

Json adhkarDocument(const QString& databasePath, const QByteArray& copyright) {
    const QByteArray digest = sha256Of(databasePath);
    if (digest != kMonajatSha256)
        throw FormatError(QStringLiteral("%1: SHA-256 %2 is not that of monajat-data %3")
                              .arg(databasePath, QString::fromLatin1(digest), QString::fromLatin1(kMonajatVersion)));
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
        item["id"] = toJson(QStringLiteral("monajat-%1-%2").arg(record.ref).arg(record.number));
        item["text"] = toJson(recordText(databasePath, record.ref, record.number));
        item["reference"] = toJson(collectionName(record.ref) + QLatin1Char(' ') + arabicDigits(record.number));
        if (record.count) item["count"] = *record.count;
        items.push_back(std::move(item));
    }
    document["items"] = std::move(items);
    return document;
}

}  // namespace norvex::remembrance_assets
