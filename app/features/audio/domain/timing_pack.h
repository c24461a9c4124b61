#pragma once

// One parsed word-timing pack of a reciter: per surah, the verses with their start and end
// times and the times of their words.

#include "core/db/content/content_tables.h"

#include <QList>
#include <QMap>
#include <QString>

namespace norvex {

struct TimedWord {
    qint64 word = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool operator==(const TimedWord&) const = default;
};

struct TimedVerse {
    qint64 ayah = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QList<TimedWord> words;
    bool operator==(const TimedVerse&) const = default;
};

struct TimingPack {
    QString slug;
    qint64 reciterId = 0;
    qint64 version = 0;
    QString folderUrl;
    QMap<qint64, QList<TimedVerse>> surahs;  // surah number -> verses in the pack's order

    bool operator==(const TimingPack&) const = default;

    bool hasSurah(qint64 surah) const { return surahs.contains(surah); }
    // One row per word of the surah, sorted by start time (words that start together keep the
    // pack's order); empty when the pack has no entry for the surah.
    QList<WordTimingRow> wordRows(qint64 surah) const;
};

// One row per verse of the surah in the pack's order; empty when the surah is absent.
QList<AyahTimingRow> ayahTimingRowsOf(const TimingPack& pack, qint64 surah);

}  // namespace norvex
