#pragma once

// The fixed geometry of the mushaf that all plan arithmetic runs on: verse ids 1..n in mushaf
// order, each verse's reading weight, the last verses of surahs, juz, hizbs and quarters, and the
// page maps of the Hafs editions. One weight unit is one page of madina1441: each verse weighs
// its share of its page by letters, so every page with text weighs 1. Immutable; copies share
// their data.

#include "features/khatma/domain/ayah_facts.h"
#include "features/khatma/domain/edition_page_map.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace norvex {

class QuranIndex {
public:
    QuranIndex();  // an index of no verses
    // Fails with ArgumentError "verse ids must run 1..n without gaps" unless the ids, sorted,
    // are exactly 1..n.
    static QuranIndex fromFacts(QList<AyahFacts> facts);

    int count() const { return int(d_->verses.size()); }
    // Fails with RangeError naming "id" and 1..n.
    int checkId(int id) const;
    const AyahFacts& verse(int id) const { return d_->verses[checkId(id) - 1]; }
    const QList<AyahFacts>& verses() const { return d_->verses; }
    int surahCount() const { return int(d_->surahFirst.size()); }
    // Fails with RangeError naming "surah" (1..surahs) or "ayah" (1..verses of the surah).
    int verseId(int surah, int ayah) const;
    // verseId, or none when it fails with a range error.
    std::optional<int> verseIdOrNull(int surah, int ayah) const;
    int ayahCount(int surah) const;
    std::pair<int, int> surahAyah(int id) const;

    // Weight of the verses from..to; 0.0 when to < from.
    double weightOf(int from, int to) const;
    // weightOf as a function object for IntervalSet::weight.
    auto weightFunction() const {
        return [self = *this](int from, int to) { return self.weightOf(from, to); };
    }

    // The last id of every run of consecutive verses with an equal key, in id order.
    template <typename Key>
    QList<int> endsBy(Key key) const {
        QList<int> ends;
        const auto& v = d_->verses;
        for (qsizetype k = 0; k < v.size(); ++k)
            if (k + 1 == v.size() || key(v[k + 1]) != key(v[k])) ends.append(v[k].id);
        return ends;
    }

    const QList<int>& surahEnds() const { return d_->surahEnds; }
    const QList<int>& juzEnds() const { return d_->juzEnds; }
    const QList<int>& hizbEnds() const { return d_->hizbEnds; }
    const QList<int>& quarterEnds() const { return d_->quarterEnds; }

    const EditionPageMap& madina1441() const { return d_->madina1441; }
    // The other Hafs editions have a map only when every verse has a page in their column: a
    // content database without that edition's pages (0 or NULL) gives none.
    const std::optional<EditionPageMap>& madina1405() const { return d_->madina1405; }
    const std::optional<EditionPageMap>& shamarly() const { return d_->shamarly; }

    bool operator==(const QuranIndex& other) const { return d_ == other.d_ || d_->verses == other.d_->verses; }

private:
    struct Data {
        QList<AyahFacts> verses;
        std::vector<double> cumulative{0.0};
        QList<int> surahFirst;
        QList<int> surahEnds;
        QList<int> juzEnds;
        QList<int> hizbEnds;
        QList<int> quarterEnds;
        EditionPageMap madina1441;
        std::optional<EditionPageMap> madina1405;
        std::optional<EditionPageMap> shamarly;
    };
    std::shared_ptr<const Data> d_;
};

// The page map of a Hafs edition by its stored name ("madina1441", "madina1405", "shamarly"),
// or none (another name, or an edition whose pages the content database does not hold).
std::optional<EditionPageMap> indexPageMapOf(const QuranIndex& index, QStringView edition);

}  // namespace norvex
