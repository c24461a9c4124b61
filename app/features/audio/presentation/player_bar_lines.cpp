/*
 * Works out the bar's texts and flags from a recitation state, the surah name and the reciter,
 * keeping nothing between calls. The title and the subtitle each come from a helper that tries its
 * cases in order and returns at the first that fits.
 */
#include "features/audio/presentation/player_bar_lines.h"

#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/player_texts.h"
#include "features/mushaf/domain/source_credits.h"
#include "l10n/shared_formats.h"

namespace norvex {

namespace {

// A translation clip leads with the surah; other clips lead with their own title, and one covering
// the whole surah names no verse.
QString titleOf(const RecitationState& s, const QString& surahName, const AppLocalizations& l10n) {
    const NumberFormatter numbers = l10n.numbers();
    const QString surah = l10n.pick(player_texts::surah) + surahName;
    const QString bar = QStringLiteral(" | ");
    if (!s.clip) return s.ayah ? surah + bar + numbers(*s.ayah) : surah;
    const RecitationClip& clip = *s.clip;
    if (clip.kind == u"translation_audio")
        return surah + bar + l10n.pick(player_texts::translationOfVerse) + numbers(clip.ayah);
    const QString titled = clip.title(l10n.localeName()) + l10n.pick(factSeparator) + surah;
    return clip.wholeSurah ? titled : titled + bar + numbers(clip.ayah);
}

// The order is the precedence: an error hides a clip's credit, which hides progress, which hides
// the reciter.
QString subtitleOf(const RecitationState& s, const std::optional<ReciterRow>& reciter, const AppLocalizations& l10n) {
    if (s.error) return l10n.pick(audio_texts::couldNotPlay);
    if (s.clip) return sourceCreditLine(s.clip->source, l10n.localeName());
    const NumberFormatter numbers = l10n.numbers();
    // A count of 0 repeats without end.
    const auto count = [&numbers](qint64 n) { return n == 0 ? QStringLiteral("∞") : numbers(n); };
    // A verse repeat of 0, without end, also differs from 1 and so counts.
    const bool passage = s.rangeTo.has_value() && s.verseRepeat != 1;
    const bool due = s.timed && (s.repeat != 1 || passage);
    // With verseRepeatDone 1 of 3 and repeatDone 0 of 0, the numbers read 2/3 and 1/∞.
    if (due && passage)
        return l10n.pick(player_texts::verse) + numbers(s.verseRepeatDone + 1) + QStringLiteral("/") +
               count(s.verseRepeat) + l10n.pick(player_texts::andRepeat) + numbers(s.repeatDone + 1) +
               QStringLiteral("/") + count(s.repeat);
    if (due)
        return l10n.pick(player_texts::repeat) + numbers(s.repeatDone + 1) + l10n.pick(player_texts::of) +
               count(s.repeat);
    return reciter ? reciterTitle(l10n, *reciter) : QString();
}

}  // namespace

PlayerBarLines playerBarLines(const RecitationState& state, const QString& surahName,
                              const std::optional<ReciterRow>& reciter, const AppLocalizations& l10n) {
    return {.title = titleOf(state, surahName, l10n),
            .subtitle = subtitleOf(state, reciter, l10n),
            .skips = state.timed,
            .avatar = reciter.has_value() && !state.clip};
}

}  // namespace norvex
