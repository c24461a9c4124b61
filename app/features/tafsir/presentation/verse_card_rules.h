#pragma once

// The decisions of the verse card over the player's state: whether the card's verse is the one
// playing, what a press of its play button does, and how far the words have come.

#include "core/quran/verse_key.h"
#include "features/audio/domain/recitation_state.h"

#include <QString>

#include <optional>

namespace norvex {

// The verse is playing: the player holds this verse alone (surah s, range r..r), no clip, and
// sounds or loads it.
bool versePlaying(const RecitationState& state, const VerseKey& verse);

// A press pauses exactly when the verse is sounding; otherwise it plays the verse.
bool pressPauses(const RecitationState& state, const VerseKey& verse);

// The words of a verse's text: its pieces between runs of white space.
int verseWordCount(const QString& textWithoutMarker);

// The bar's value: the current word's share of the verse (0..1) when the word is known, below 0
// (not known) otherwise; none when no bar is shown (not playing, or reduced motion without a word).
std::optional<double> wordProgress(const RecitationState& state, const VerseKey& verse, int wordCount,
                                   bool reduceMotion);

}  // namespace norvex
