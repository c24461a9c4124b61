#pragma once

// The small forms a typed query can take besides words: digits in any of the three Arabic
// scripts, surah names compared by a key that forgives articles, hyphens and letter forms, and a
// verse place such as "2:255" or "البقرة 255". Pure functions, safe on any thread.

#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace norvex {

// Surah number -> (Arabic name, English name), in ascending surah order.
using SurahNames = QMap<qint64, std::pair<QString, QString>>;

struct VersePlace {
    qint64 surah = 0;
    // Absent when only the surah was named. Kept as typed (0 or 999 too): whoever opens the
    // place clamps it to the surah.
    std::optional<qint64> verse;
    bool operator==(const VersePlace&) const = default;
};

// The text without white space (the ECMAScript `\s` set) at either end.
QStringView trimmedQuery(QStringView text);

// Arabic-Indic (U+0660..U+0669) and extended Arabic-Indic (U+06F0..U+06F9) digits become ASCII
// digits of the same value; nothing else changes.
QString asciiDigits(QStringView text);

// The comparison key of a surah name as stored or as typed: lower-cased and normalised, without
// a leading "سورة", an English article, hyphens, apostrophes, spaces or a leading "ال". May be
// empty.
QString surahNameKey(QStringView name);

// The verse place the query names, if any: "<surah><separator><verse>" with a colon, fullwidth
// colon, slash, full stop, hyphen or one space as separator, or a surah name with an optional
// verse number before or after it. A surah number outside 1..114 names nothing; a number alone
// is no place. Where two surahs share a key the lower number wins.
std::optional<VersePlace> parseVerseReference(QStringView query, const SurahNames& names);

}  // namespace norvex
