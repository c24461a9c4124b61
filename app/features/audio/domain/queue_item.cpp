/*
 * Builds a surah's queue, reads the verse-to-clip map back out of it, and hashes items in step
 * with their equality.
 */
#include "features/audio/domain/queue_item.h"

namespace norvex {

QString VerseItem::toString() const {
    return QStringLiteral("VerseItem(%1:%2)").arg(surah).arg(ayah);
}

QString ClipItem::toString() const {
    return QStringLiteral("ClipItem(%1:%2, %3)").arg(surah).arg(ayah).arg(clip.url);
}

size_t qHash(const VerseAudioClip& clip, size_t seed) {
    // Whether an end exists is hashed apart from its value, so an open end and an end at 0 feed
    // different input.
    return qHashMulti(seed, clip.url, clip.start.count(), clip.end.has_value(),
                      clip.end ? clip.end->count() : qint64(0), clip.wholeSurah);
}

size_t qHash(const VerseItem& item, size_t seed) {
    return qHashMulti(seed, QStringLiteral("v"), item.surah, item.ayah);
}

size_t qHash(const ClipItem& item, size_t seed) {
    // The index enters by id, as in `operator==`; hashing the pointer would separate equal items.
    return qHashMulti(seed, QStringLiteral("c"), item.surah, item.ayah, item.clip, item.indexId());
}

QList<QueueItem> buildVerseQueue(const std::shared_ptr<const VerseAudioIndex>& index, qint64 surah, qint64 count) {
    QList<QueueItem> queue;
    for (qint64 ayah = 1; ayah <= count; ++ayah) {
        queue.append(VerseItem{surah, ayah});
        if (!index) continue;
        // A verse with neither a file nor a span of its own gets no clip.
        if (std::optional<VerseAudioClip> clip = index->clipFor(surah, ayah, false))
            queue.append(ClipItem{surah, ayah, std::move(*clip), index});
    }
    return queue;
}

QMap<qint64, ClipItem> clipItemsByVerse(const QList<QueueItem>& queue) {
    QMap<qint64, ClipItem> byVerse;
    // Starts at 1 because a clip needs an item before it.
    for (qsizetype i = 1; i < queue.size(); ++i) {
        const auto* clip = std::get_if<ClipItem>(&queue[i]);
        const auto* verse = std::get_if<VerseItem>(&queue[i - 1]);
        if (clip && verse) byVerse.insert(verse->ayah, *clip);
    }
    return byVerse;
}

}  // namespace norvex
