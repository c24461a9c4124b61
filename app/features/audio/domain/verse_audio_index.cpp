/*
 * Finds the clip of a verse by trying the most specific recording first.
 */
#include "features/audio/domain/verse_audio_index.h"

namespace norvex {

std::optional<VerseAudioClip> VerseAudioIndex::clipFor(qint64 surah, qint64 ayah, bool wholeSurahs) const {
    using std::chrono::milliseconds;
    if (const auto verse = verseFiles.find({surah, ayah}); verse != verseFiles.end())
        return VerseAudioClip{.url = verse->second};
    // Spans are consulted only after this, since their times mean nothing without the surah's
    // file.
    const auto file = surahFiles.find(surah);
    if (file == surahFiles.end()) return std::nullopt;
    // A span of 1500..4000 ms becomes 1,500,000..4,000,000 microseconds.
    if (const auto span = verseSpans.find({surah, ayah}); span != verseSpans.end())
        return VerseAudioClip{
            .url = file->second, .start = milliseconds(span->second.startMs), .end = milliseconds(span->second.endMs)};
    if (!wholeSurahs) return std::nullopt;
    return VerseAudioClip{.url = file->second, .wholeSurah = true};
}

}  // namespace norvex
