/*
 * Works out which Hafs verse positions one riwaya verse accounts for, joining its own Hafs range
 * with nearby uncovered verses of the same surah, and returns them as an interval set.
 */
#include "features/mushaf/data/riwaya_data.h"

#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/quran_index.h"

#include <QSet>

namespace norvex {

IntervalSet RiwayaData::coverageOf(const QuranIndex& index, qint64 surah, qint64 ayah) const {
    const RiwayaVerse* v = verse(surah, ayah);
    if (!v) return IntervalSet();
    QList<int> positions;
    for (const VerseKey& hafs : v->hafsVerses())
        if (const auto id = index.verseIdOrNull(int(hafs.surah), int(hafs.ayah))) positions.append(*id);
    if (surah >= 1 && surah <= index.surahCount() && surah <= surahAyahCounts.size()) {
        QSet<qint64> covered;
        for (qint64 a = 1; a <= surahAyahCounts[surah - 1]; ++a)
            for (const VerseKey& hafs : hafsVersesOf(surah, a)) covered.insert(hafs.ayah);
        QSet<qint64> mine;
        for (const VerseKey& hafs : v->hafsVerses()) mine.insert(hafs.ayah);
        const int hafsCount = index.ayahCount(int(surah));
        for (qint64 j = 1; j <= hafsCount; ++j) {
            if (covered.contains(j)) continue;
            // The first covered verse after j decides, and the break ends the search even when
            // that verse is not ours. If Hafs 5 is uncovered and 6 is covered, 5 goes to every
            // riwaya verse covering 6.
            for (qint64 next = j + 1; next <= j + 3; ++next) {
                if (!covered.contains(next)) continue;
                if (mine.contains(next))
                    if (const auto id = index.verseIdOrNull(int(surah), int(j))) positions.append(*id);
                break;
            }
        }
    }
    return IntervalSet::ofPoints(positions);
}

}  // namespace norvex
