/*
 * Flattens a pack's nested verses and words into table rows that carry the pack's reciter id.
 */
#include "features/audio/domain/timing_pack.h"

#include <algorithm>

namespace norvex {

QList<WordTimingRow> TimingPack::wordRows(qint64 surah) const {
    QList<WordTimingRow> rows;
    const auto it = surahs.constFind(surah);
    if (it == surahs.constEnd()) return rows;
    for (const TimedVerse& verse : *it) {
        for (const TimedWord& word : verse.words)
            rows.append(WordTimingRow{reciterId, surah, verse.ayah, word.word, word.startMs, word.endMs});
    }
    // The order runs across verses: a word of verse 2 starting at 900 ms precedes one of verse 1
    // starting at 1000 ms.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const WordTimingRow& a, const WordTimingRow& b) { return a.startMs < b.startMs; });
    return rows;
}

QList<AyahTimingRow> ayahTimingRowsOf(const TimingPack& pack, qint64 surah) {
    QList<AyahTimingRow> rows;
    const auto it = pack.surahs.constFind(surah);
    if (it == pack.surahs.constEnd()) return rows;
    // Not sorted, unlike the word rows.
    for (const TimedVerse& verse : *it)
        rows.append(AyahTimingRow{pack.reciterId, surah, verse.ayah, verse.startMs, verse.endMs});
    return rows;
}

}  // namespace norvex
