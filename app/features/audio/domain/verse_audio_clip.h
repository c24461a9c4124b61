#pragma once

// A playable span of a verse audio file, and the description of the clip the player plays
// instead of the recitation (a verse's commentary audio, or translation audio after a verse).

#include <QString>

#include <chrono>
#include <optional>

namespace norvex {

struct VerseAudioClip {
    QString url{};
    std::chrono::microseconds start{0};
    std::optional<std::chrono::microseconds> end{};  // none: up to the end of the file
    bool wholeSurah = false;                         // a whole-surah file given without a verse span

    bool operator==(const VerseAudioClip&) const = default;

    // "VerseAudioClip(<url>, <start>..<end>)", with ", whole surah" before the parenthesis when
    // the clip is a whole surah; durations as h:mm:ss.uuuuuu, an open end written as nothing.
    QString toString() const;
};

// A duration as h:mm:ss.uuuuuu ("0:01:02.500000"); a negative one with a leading "-".
QString durationText(std::chrono::microseconds duration);

struct RecitationClip {
    QString kind{};  // the kind of the verse audio index the clip comes from
    qint64 surah = 1;
    qint64 ayah = 1;
    QString titleAr{};
    QString titleEn{};
    QString source{};  // the index's source key, shown as a credit line
    bool wholeSurah = false;
    bool standalone = false;  // played on its own, not inserted after a verse of a recitation

    bool operator==(const RecitationClip&) const = default;

    // titleAr for "ar", else titleEn.
    const QString& title(const QString& languageCode) const { return languageCode == u"ar" ? titleAr : titleEn; }
};

}  // namespace norvex
