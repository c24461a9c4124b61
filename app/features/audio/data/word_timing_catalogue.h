#pragma once

// The word-timing packs the program's server publishes: one file per reciter, with its name,
// size and SHA-256. The digests come with the files the server publishes, so they are a setting
// of the build like the mirror's own; an entry without one can never verify and is never
// downloaded. Tests put their own catalogue in force with a ScopedWordTimingCatalogue. Used on
// the UI thread only.

#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace norvex {

struct WordTimingSpec {
    QString fileName;
    QString sha256;  // 64 lower-case hex digits; empty when this build does not know it
    qint64 bytes = 0;
    bool operator==(const WordTimingSpec&) const = default;
};

struct WordTimingCatalogue {
    std::vector<std::pair<qint64, WordTimingSpec>> entries;  // by reciter id, in catalogue order

    bool operator==(const WordTimingCatalogue&) const = default;

    // The catalogue of this build.
    static WordTimingCatalogue builtIn();
    // The catalogue in force.
    static const WordTimingCatalogue& current();
    static void setCurrent(WordTimingCatalogue catalogue);

    // The reciter's entry, or null when the reciter has none.
    const WordTimingSpec* find(qint64 reciterId) const;
    QList<qint64> reciterIds() const;
};

// Puts a catalogue in force for one scope and restores the previous one at its end.
class ScopedWordTimingCatalogue {
public:
    explicit ScopedWordTimingCatalogue(WordTimingCatalogue catalogue);
    ~ScopedWordTimingCatalogue();
    ScopedWordTimingCatalogue(const ScopedWordTimingCatalogue&) = delete;
    ScopedWordTimingCatalogue& operator=(const ScopedWordTimingCatalogue&) = delete;

private:
    WordTimingCatalogue previous_;
};

}  // namespace norvex
