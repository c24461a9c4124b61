/*
 * Holds the table of published packs and the one catalogue that the whole program reads. It starts
 * as builtIn at first use, and setCurrent replaces it whole. A pointer from find leads into the
 * entries, so it must not be kept across a setCurrent.
 */
#include "features/audio/data/word_timing_catalogue.h"

namespace norvex {

namespace {

WordTimingCatalogue& inForce() {
    // Built at the first call, so it does not depend on the order in which static objects are
    // initialised.
    static WordTimingCatalogue catalogue = WordTimingCatalogue::builtIn();
    return catalogue;
}

}  // namespace

WordTimingCatalogue WordTimingCatalogue::builtIn() {
    // The digests are published with the files; until this build is given them, these packs
    // are never downloaded (a pack that cannot be verified is not trusted).
    const auto entry = [](const char* name, qint64 bytes) {
        return WordTimingSpec{QString::fromLatin1(name), QString(), bytes};
    };
    return WordTimingCatalogue{{
        {1, entry("words-1-ebc275f096d1.json.gz", 623272)},
        {2, entry("words-2-fb1ecfbc6359.json.gz", 658715)},
        {3, entry("words-3-a9cfa5af6095.json.gz", 645700)},
        {4, entry("words-4-df7f30f896fa.json.gz", 664997)},
        {10, entry("words-10-de9f3cebd0a6.json.gz", 487615)},
        {11, entry("words-11-b30b2007306a.json.gz", 485465)},
        {12, entry("words-12-0195acd035ce.json.gz", 494037)},
        {13, entry("words-13-d9b7c7ff7017.json.gz", 497655)},
        {14, entry("words-14-3e5e77c2a1a0.json.gz", 502389)},
    }};
}

const WordTimingCatalogue& WordTimingCatalogue::current() {
    return inForce();
}

void WordTimingCatalogue::setCurrent(WordTimingCatalogue catalogue) {
    inForce() = std::move(catalogue);
}

const WordTimingSpec* WordTimingCatalogue::find(qint64 reciterId) const {
    // If an id were listed twice, the first entry would win.
    for (const auto& [id, spec] : entries)
        if (id == reciterId) return &spec;
    return nullptr;
}

QList<qint64> WordTimingCatalogue::reciterIds() const {
    QList<qint64> ids;
    for (const auto& entry : entries) ids.append(entry.first);
    return ids;
}

// The former catalogue is copied in the initialiser list, before the body overwrites it. Nested
// scopes must end in the reverse order of their start, or an inner catalogue would be put back
// after the outer scope has ended.
ScopedWordTimingCatalogue::ScopedWordTimingCatalogue(WordTimingCatalogue catalogue)
    : previous_(WordTimingCatalogue::current()) {
    WordTimingCatalogue::setCurrent(std::move(catalogue));
}

ScopedWordTimingCatalogue::~ScopedWordTimingCatalogue() {
    WordTimingCatalogue::setCurrent(std::move(previous_));
}

}  // namespace norvex
