#pragma once

// Keys of verses and words, compared by value. A Hafs key uses the Hafs numbering; in a riwaya
// edition the same types carry the riwaya's own numbers.

#include <QHashFunctions>
#include <QtGlobal>

#include <compare>

namespace norvex {

// The Quran's surahs are numbered 1 to this.
inline constexpr qint64 kSurahCount = 114;

struct VerseKey {
    qint64 surah = 0;
    qint64 ayah = 0;
    auto operator<=>(const VerseKey&) const = default;
    // A hidden friend, found by argument lookup only, so that it never hides the qHash
    // overloads of plain numbers inside this namespace.
    friend size_t qHash(const VerseKey& key, size_t seed = 0) { return qHashMulti(seed, key.surah, key.ayah); }
};

// A word of a verse; words count from 1 in reading order.
struct WordKey {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 word = 0;
    auto operator<=>(const WordKey&) const = default;
    VerseKey verse() const { return {surah, ayah}; }
    friend size_t qHash(const WordKey& key, size_t seed = 0) { return qHashMulti(seed, key.surah, key.ayah, key.word); }
};

}  // namespace norvex
