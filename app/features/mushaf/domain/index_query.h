#pragma once

// The readings of the index's search text and the layout arithmetic of its lists: pure
// functions over plain rows, so the tests and the benchmark drive them without widgets.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace norvex {

class RiwayaData;

struct VerseQuery {
    qint64 surah = 0;
    qint64 ayah = 0;
    bool operator==(const VerseQuery&) const = default;
};

// "2:255", "٢:٢٥٥", "2 . 255", "2 255", "2：255": one to three digits, a separator (colon,
// full-width colon, full stop or blank), one to three digits. Only Arabic-Indic digits are
// converted; other digit forms never match.
std::optional<VerseQuery> parseVerseQuery(QStringView text);

// The trimmed text read as a decimal integer after converting Arabic-Indic digits.
std::optional<qint64> indexPageNumber(QStringView text);

// The name key: marks and tatweel removed, alif forms, ta marbuta and alif maqsura folded,
// lower case.
QString normalizeIndexQuery(QStringView text);

// 522 in shamarly, 604 in every other edition.
qint64 editionPageCount(MushafEdition edition);

// The start page of a surah / the page of a verse in the edition's page column.
qint64 surahStartPageIn(const SurahRow& surah, MushafEdition edition);
qint64 ayahPageIn(const AyahRow& ayah, MushafEdition edition);

// Whether a surah stays under the name key `key` (already normalised; the empty key keeps all):
// either name's key contains it, or the surah number in decimal equals it (so "٢", whose key
// keeps its Arabic-Indic digit, matches no number).
bool surahMatches(const SurahRow& surah, const QString& key);

// The juz a surah begins in: the last juz (in list order) whose start verse lies in an earlier
// surah, or in this surah at ayah 1 or less; 1 when there is none.
qint64 juzOf(qint64 surah, const QList<AyahRow>& juzStarts);

// The riwaya's juz starts: each verse whose juz differs from the one before it (the first
// verse included), as verse rows.
QList<AyahRow> riwayaJuzStarts(const RiwayaData& riwaya);

// One entry of the surahs tab: a juz divider (juz > 0) or a surah row (index into the surah
// list).
struct SurahTabEntry {
    qint64 juz = 0;
    int surahIndex = -1;
    bool isDivider() const { return juz > 0; }
    // One value per divider or surah, the same whatever the search text.
    qint64 key() const { return isDivider() ? -juz : surahIndex; }
    bool operator==(const SurahTabEntry&) const = default;
};

struct SurahTabList {
    QList<SurahTabEntry> entries;
    std::optional<int> current;  // entry index of the current surah
};

// The entries of the surahs tab for a search text: the surahs that stay, with juz dividers
// when the name key is empty and `juzStarts` is known, and the current entry (surah `s`) only
// then.
SurahTabList surahTabEntries(const QList<SurahRow>& surahs, QStringView searchText,
                             const std::optional<QList<AyahRow>>& juzStarts, std::optional<qint64> currentSurah);

// Fixed entry heights.
double juzDividerHeight(bool makhtuta);
double indexRowHeight(bool elderly);

// The initial offset of a list opened on entry `current`: the summed heights of entries 0 to
// current - 3 (so the current entry is third from the top), 0 below 3 or without a current
// entry; never summed past the end of the list.
double initialListOffset(int count, std::optional<int> current, const std::function<double(int)>& heightOf);

// A route's current number counts only within 1..count; anything else is none.
std::optional<qint64> currentWithin(std::optional<qint64> value, qint64 count);

}  // namespace norvex
