#include "features/khatma/domain/riwaya_page_facts.h"

#include <algorithm>

namespace norvex {

EditionPageMap riwayaPageMap(const RiwayaPageFacts& facts, const QuranIndex& index) {
    const QList<RiwayaVerseFact> verses = facts.riwayaVerses();
    QHash<RiwayaVerseKey, IdRange> spans;  // first and last page of each riwaya verse
    spans.reserve(verses.size());
    for (const RiwayaVerseFact& v : verses) spans.insert({v.surah, v.ayah}, {v.page, v.page});
    for (const RiwayaOutline& o : facts.outlines()) {
        const auto it = spans.find({o.surah, o.ayah});
        if (it == spans.end()) continue;
        it->from = std::min(it->from, o.page);
        it->to = std::max(it->to, o.page);
    }

    const int n = index.count();
    QList<int> start(n, 0);
    QList<int> end(n, 0);
    for (const RiwayaVerseFact& v : verses) {
        if (v.firstHafsAyah <= 0) continue;
        const IdRange span = spans.value({v.surah, v.ayah});
        for (int a = v.firstHafsAyah; a <= v.lastHafsAyah; ++a) {
            const auto id = index.verseIdOrNull(v.surah, a);
            if (!id) continue;
            int& s = start[*id - 1];
            s = s == 0 ? span.from : std::min(s, span.from);
            end[*id - 1] = std::max(end[*id - 1], span.to);
        }
    }

    // Hafs verses that no riwaya verse covers (counted differently there) take the pages of the
    // riwaya verse covering one of the next three, else of the surah's first verse.
    for (int id = 1; id <= n; ++id) {
        if (start[id - 1] != 0) continue;
        const AyahFacts& f = index.verse(id);
        std::optional<RiwayaVerseKey> key;
        for (int step = 0; step <= 3 && !key; ++step) key = facts.riwayaVerseCovering(f.surah, f.ayah + step);
        const RiwayaVerseKey chosen = key.value_or(RiwayaVerseKey{f.surah, 1});
        const auto span = spans.constFind(chosen);
        if (span == spans.constEnd()) continue;
        start[id - 1] = span->from;
        end[id - 1] = span->to;
    }

    // Pages never go backwards in id order.
    int e = 1;
    for (int k = 0; k < n; ++k) {
        if (start[k] == 0) {
            start[k] = e;
            end[k] = e;
        } else if (start[k] < e) {
            start[k] = e;
        } else {
            e = start[k];
        }
        if (end[k] < e) end[k] = e;
    }
    return EditionPageMap(start, end);
}

}  // namespace norvex
