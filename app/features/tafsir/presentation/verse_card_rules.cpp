/*
 * Derives what the verse card shows from the player's state, with no state of its own; every
 * answer about playback first asks whether the player holds exactly this verse.
 */
#include "features/tafsir/presentation/verse_card_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace norvex {

namespace {

// A longer range that merely includes the verse does not count.
bool holdsVerse(const RecitationState& state, const VerseKey& verse) {
    return state.active && !state.clip && state.surah == verse.surah && state.rangeFrom == verse.ayah &&
           state.rangeTo == verse.ayah;
}

}  // namespace

bool versePlaying(const RecitationState& state, const VerseKey& verse) {
    return holdsVerse(state, verse) && (state.playing || state.loading);
}

bool pressPauses(const RecitationState& state, const VerseKey& verse) {
    return holdsVerse(state, verse) && state.playing;
}

int verseWordCount(const QString& textWithoutMarker) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Skipping empty parts keeps blanks at either end from counting as words.
    return int(textWithoutMarker.split(blanks, Qt::SkipEmptyParts).size());
}

std::optional<double> wordProgress(const RecitationState& state, const VerseKey& verse, int wordCount,
                                   bool reduceMotion) {
    if (!versePlaying(state, verse)) return std::nullopt;
    if (!state.word) {
        if (reduceMotion) return std::nullopt;
        return -1.0;
    }
    // Avoids dividing by zero for an empty text.
    if (wordCount <= 0) return 0.0;
    // Word 3 of 12 gives 0.25; a word past the count stays at 1.
    return std::clamp(double(*state.word) / wordCount, 0.0, 1.0);
}

}  // namespace norvex
