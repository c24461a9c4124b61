/*
 * Writes durations and clips as text, the clip's form using the duration's.
 */
#include "features/audio/domain/verse_audio_clip.h"

namespace norvex {

QString durationText(std::chrono::microseconds duration) {
    using namespace std::chrono;
    const bool negative = duration.count() < 0;
    // Whole microseconds, so the magnitude of the most negative count would overflow: widen.
    const unsigned long long total = negative ? 0ULL - static_cast<unsigned long long>(duration.count())
                                              : static_cast<unsigned long long>(duration.count());
    const unsigned long long micros = total % 1'000'000ULL;
    // 3,725,000,040 microseconds split into 3725 seconds and 40, giving "1:02:05.000040". Hours do
    // not wrap at 24.
    const unsigned long long seconds = total / 1'000'000ULL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}

QString VerseAudioClip::toString() const {
    // One `arg` call with all the values fills them in a single pass, so a "%2" inside the url is
    // not mistaken for a placeholder.
    return QStringLiteral("VerseAudioClip(%1, %2..%3%4)")
        .arg(url, durationText(start), end ? durationText(*end) : QString(),
             wholeSurah ? QStringLiteral(", whole surah") : QString());
}

}  // namespace norvex
