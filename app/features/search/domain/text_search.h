#pragma once

// Words search: the verse index entry, the hit record shared with root search, the part of the
// mushaf a search covers, and the matcher. Matching is a plain substring search over text that
// both sides have passed through normalizeArabic, so marks and letter variants never decide a
// match. Pure functions, safe on any thread.

#include "core/db/content/content_tables.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <variant>

namespace norvex {

// One verse of the index.
struct SearchVerse {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 juz = 0;
    // Normalised: words separated by single spaces, none at either end, so word i is well
    // defined.
    QString text;
    bool operator==(const SearchVerse&) const = default;
};

// One verse found.
struct SearchHit {
    qint64 surah = 0;
    qint64 ayah = 0;
    // Ascending 0-based word indexes to highlight: into SearchVerse::text for a words hit, into
    // the displayed words of the verse for a root hit.
    QList<qint64> words;
    qint64 count = 0;  // matches in the verse, 1 or more
    // True when `words` are positions in the displayed verse whatever its search text says.
    bool exactWords = false;
    bool operator==(const SearchHit&) const = default;
};

struct WholeMushaf {
    bool operator==(const WholeMushaf&) const = default;
};
struct InJuz {
    qint64 juz = 0;
    bool operator==(const InJuz&) const = default;
};
struct InSurah {
    qint64 surah = 0;
    bool operator==(const InSurah&) const = default;
};
// Scopes of different kinds are never equal; two of one kind are when their numbers are.
using SearchScope = std::variant<WholeMushaf, InJuz, InSurah>;

// The index entry of a content row: text_search without its leading basmala (the first
// search_basmala_prefix code units, the count clamped to the text), then normalised.
SearchVerse searchVerseOf(const AyahRow& row);
QList<SearchVerse> indexVerses(const QList<AyahRow>& rows);

// The verses containing the normalised query, in the given order, each with the words its
// non-overlapping occurrences touch. A query shorter than two code units after normalising
// finds nothing.
QList<SearchHit> matchVerses(const QList<SearchVerse>& verses, QStringView query);

// matchVerses over the verses that lie in the scope.
QList<SearchHit> searchText(const QList<SearchVerse>& verses, QStringView query, const SearchScope& scope);

}  // namespace norvex
