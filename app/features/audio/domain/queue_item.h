#pragma once

// The items of one surah's verse queue: each verse, and after it the clip that follows it (its
// translation audio). The player keeps only the map from a verse to the clip after it.

#include "features/audio/domain/verse_audio_index.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <variant>

namespace norvex {

struct VerseItem {
    qint64 surah = 1;
    qint64 ayah = 1;
    bool operator==(const VerseItem&) const = default;
    QString toString() const;  // "VerseItem(<surah>:<ayah>)"
};

struct ClipItem {
    qint64 surah = 1;
    qint64 ayah = 1;
    VerseAudioClip clip;
    std::shared_ptr<const VerseAudioIndex> index;  // shared by every clip item of the queue
    QString indexId() const { return index ? index->id : QString(); }
    // Same verse, an equal clip and an index with the same id.
    bool operator==(const ClipItem& other) const {
        return surah == other.surah && ayah == other.ayah && clip == other.clip && indexId() == other.indexId();
    }
    QString toString() const;  // "ClipItem(<surah>:<ayah>, <clip url>)"
};

using QueueItem = std::variant<VerseItem, ClipItem>;

// Each hash starts from its kind's tag, so a verse and a clip of the same verse differ.
size_t qHash(const VerseAudioClip& clip, size_t seed = 0);
size_t qHash(const VerseItem& item, size_t seed = 0);
size_t qHash(const ClipItem& item, size_t seed = 0);

// Verses 1..count of the surah in order, each followed by its clip from `index` (verse files
// and spans only, never the whole surah) when there is one.
QList<QueueItem> buildVerseQueue(const std::shared_ptr<const VerseAudioIndex>& index, qint64 surah, qint64 count);

// Verse -> the clip item directly after that verse's item.
QMap<qint64, ClipItem> clipItemsByVerse(const QList<QueueItem>& queue);

}  // namespace norvex
