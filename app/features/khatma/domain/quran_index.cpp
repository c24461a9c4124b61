/*
 * Builds the verse index once from a list of facts and then answers id and weight lookups from it.
 * fromFacts checks the ids, turns letter counts into running weight totals, and derives the
 * section ends and page maps. Lookups go through range checks and then read lists indexed by id or
 * surah, so they depend on the verses standing in id order without gaps.
 */
#include "features/khatma/domain/quran_index.h"

#include "core/errors/value_errors.h"

#include <QHash>

#include <algorithm>

namespace norvex {

namespace {

// A Hafs edition's map, or none when some verse has no page in its column.
std::optional<EditionPageMap> completeMap(const QList<int>& start, const std::optional<QList<int>>& end = {}) {
    if (std::any_of(start.begin(), start.end(), [](int p) { return p <= 0; })) return std::nullopt;
    if (end && std::any_of(end->begin(), end->end(), [](int p) { return p <= 0; })) return std::nullopt;
    return EditionPageMap(start, end);
}

}  // namespace

QuranIndex::QuranIndex() : d_(std::make_shared<const Data>()) {}

QuranIndex QuranIndex::fromFacts(QList<AyahFacts> facts) {
    std::stable_sort(facts.begin(), facts.end(), [](const AyahFacts& a, const AyahFacts& b) { return a.id < b.id; });
    // After the sort, verse k must carry id k + 1, which catches gaps, duplicates and a wrong
    // first id alike. Lookups elsewhere use id - 1 as the list position and depend on this.
    for (qsizetype k = 0; k < facts.size(); ++k)
        if (facts[k].id != k + 1) throw ArgumentError(QStringLiteral("verse ids must run 1..n without gaps"));

    auto d = std::make_shared<Data>();
    d->verses = std::move(facts);
    const auto& v = d->verses;

    struct PageTotal {
        qint64 letters = 0;
        int verses = 0;
    };
    QHash<int, PageTotal> totals;
    for (const AyahFacts& f : v) {
        PageTotal& t = totals[f.page];
        t.letters += f.letters;
        t.verses += 1;
    }
    d->cumulative.resize(std::size_t(v.size()) + 1);
    d->cumulative[0] = 0.0;
    for (qsizetype k = 0; k < v.size(); ++k) {
        const PageTotal& t = totals[v[k].page];
        // Verses with 30, 50 and 20 letters on one page weigh 0.3, 0.5 and 0.2. A page whose
        // verses have no letters is split evenly, 0.25 each for four verses, which also avoids
        // dividing by zero.
        const double w = t.letters > 0 ? double(v[k].letters) / double(t.letters) : 1.0 / double(t.verses);
        // cumulative[k] is the weight of verses 1..k, with a leading 0, so the weight of any range
        // is a single subtraction.
        d->cumulative[std::size_t(k) + 1] = d->cumulative[std::size_t(k)] + w;
    }
    for (qsizetype k = 0; k < v.size(); ++k)
        if (k == 0 || v[k].surah != v[k - 1].surah) d->surahFirst.append(v[k].id);

    QuranIndex index;
    // The index shares the data while `d` can still change it. endsBy needs only the verses,
    // already in place, so its results can be stored back through `d` before the index is
    // returned.
    index.d_ = d;
    d->surahEnds = index.endsBy([](const AyahFacts& f) { return f.surah; });
    d->juzEnds = index.endsBy([](const AyahFacts& f) { return f.juz; });
    d->quarterEnds = index.endsBy([](const AyahFacts& f) { return f.hizbQuarter; });
    // Four quarters make one hizb: quarters 1..4 give key 0 and 5..8 give key 1.
    d->hizbEnds = index.endsBy([](const AyahFacts& f) { return (f.hizbQuarter - 1) / 4; });

    QList<int> page, page1405, shamarly, shamarlyEnd;
    for (QList<int>* list : {&page, &page1405, &shamarly, &shamarlyEnd}) list->reserve(v.size());
    for (const AyahFacts& f : v) {
        page.append(f.page);
        page1405.append(f.page1405);
        shamarly.append(f.pageShamarly);
        shamarlyEnd.append(f.pageShamarlyEnd);
    }
    d->madina1441 = EditionPageMap(page);
    d->madina1405 = completeMap(page1405);
    d->shamarly = completeMap(shamarly, shamarlyEnd);
    return index;
}

int QuranIndex::checkId(int id) const {
    return int(RangeError::check(id, 1, count(), QStringLiteral("id")));
}

int QuranIndex::verseId(int surah, int ayah) const {
    RangeError::check(surah, 1, surahCount(), QStringLiteral("surah"));
    const int first = d_->surahFirst[surah - 1];
    // The last surah has no successor, so the id after the last verse closes it. With surahs
    // starting at 1 and 8, surah 2 ayah 3 is 8 + 3 - 1 = 10.
    const int next = surah < surahCount() ? d_->surahFirst[surah] : count() + 1;
    RangeError::check(ayah, 1, next - first, QStringLiteral("ayah"));
    return first + ayah - 1;
}

std::optional<int> QuranIndex::verseIdOrNull(int surah, int ayah) const {
    try {
        return verseId(surah, ayah);
    } catch (const RangeError&) {
        return std::nullopt;
    }
}

int QuranIndex::ayahCount(int surah) const {
    RangeError::check(surah, 1, surahCount(), QStringLiteral("surah"));
    const int first = d_->surahFirst[surah - 1];
    const int next = surah < surahCount() ? d_->surahFirst[surah] : count() + 1;
    return next - first;
}

std::pair<int, int> QuranIndex::surahAyah(int id) const {
    const AyahFacts& f = verse(id);
    return {f.surah, f.ayah};
}

double QuranIndex::weightOf(int from, int to) const {
    if (to < from) return 0.0;
    // Verses 3..5 weigh cumulative[5] - cumulative[2]. Both ids are range-checked here, but an
    // empty range has returned before any check.
    return d_->cumulative[std::size_t(checkId(to))] - d_->cumulative[std::size_t(checkId(from) - 1)];
}

std::optional<EditionPageMap> indexPageMapOf(const QuranIndex& index, QStringView edition) {
    if (edition == u"madina1441") return index.madina1441();
    if (edition == u"madina1405") return index.madina1405();
    if (edition == u"shamarly") return index.shamarly();
    return std::nullopt;
}

}  // namespace norvex
