#pragma once

// One verse audio index (commentary or translation recordings): its identity and its three
// tables. Reading index documents belongs to the commentary feature; the player only looks clips
// up in an index it is given.

#include "core/providers/provider_container.h"
#include "features/audio/domain/verse_audio_clip.h"

#include <QFuture>
#include <QString>

#include <map>
#include <optional>
#include <utility>

namespace norvex {

// A verse's span inside its surah's file, in milliseconds from the file's beginning.
struct VerseSpan {
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool operator==(const VerseSpan&) const = default;
};

struct VerseAudioIndex {
    using VerseKey = std::pair<qint64, qint64>;  // (surah, verse)

    QString id{};
    QString kind{};
    QString source{};  // key of a credit entry
    QString titleAr{};
    QString titleEn{};
    std::map<VerseKey, QString> verseFiles{};    // a file per verse
    std::map<qint64, QString> surahFiles{};      // a file per surah
    std::map<VerseKey, VerseSpan> verseSpans{};  // spans inside the surah files

    bool operator==(const VerseAudioIndex&) const = default;

    // The verse's own file; else, when the surah has a file, the verse's span of it; else, with
    // `wholeSurahs`, the whole surah file. None when nothing fits.
    std::optional<VerseAudioClip> clipFor(qint64 surah, qint64 ayah, bool wholeSurahs = true) const;
};

// The first verse audio index of kind "translation_audio". Until the commentary feature reads
// index documents there is none.
inline const FutureProvider<std::optional<VerseAudioIndex>> translationAudioIndexProvider{
    "translationAudioIndexProvider", [](Ref&) { return QtFuture::makeReadyFuture(std::optional<VerseAudioIndex>()); }};

}  // namespace norvex
