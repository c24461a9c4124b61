#pragma once

// Builds the dhikr counter's built-in document from Debian's monajat-data: short phrases fit for
// counting, taken from the package's records exactly as they stand (their line breaks joined).

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex::remembrance_assets {

inline constexpr char kMonajatVersion[] = "4.1-2";
inline constexpr char kMonajatSha256[] = "b4eded04755348a11d30166b1d47456c6beac443019c8203cc396c46ac90a44e";

// One record of the package's "monajat" table, by its collection letter and number.
struct CountedRecord {
    QString ref;  // "B" (al-Bukhari) or "T" (al-Tirmidhi)
    int number = 0;
    std::optional<int> count;  // set where the record's merits speak of a hundred times
};

// The seven records in the order the counter offers them.
const QList<CountedRecord>& countedRecords();

// One Arabic record of data.db, its text and its merits each with their lines joined by one space.
struct MonajatRecord {
    QString text;
    QString merits;
};
// Fails with a FormatError naming the record when it is missing or not unique.
MonajatRecord monajatRecord(const QString& databasePath, const QString& ref, int number);
QString recordText(const QString& databasePath, const QString& ref, int number);

// "الترمذي" for "T"; a FormatError for a collection letter without a name.
QString collectionName(const QString& ref);

// Fails with a FormatError naming the file when data.db's SHA-256 is not the one of
// monajat-data 4.1-2.
void checkMonajatDatabase(const QString& databasePath);

// The "Source:" address of a Debian copyright file.
QString upstreamAddress(const QByteArray& copyright);

// The whole document, after checkMonajatDatabase.
Json adhkarDocument(const QString& databasePath, const QByteArray& copyright);

}  // namespace norvex::remembrance_assets
