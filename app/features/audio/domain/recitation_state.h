#pragma once

// Everything a screen may know about the one recitation player, as one immutable value. The
// player replaces it whole on every change and publishes it as a shared pointer to const: two
// states are the same exactly when they are the same object, so the value has no equality.

#include "features/audio/domain/sleep_timer.h"
#include "features/audio/domain/verse_audio_clip.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace norvex {

struct AppSettings;

struct RecitationState {
    std::optional<qint64> reciterId;  // the reciter whose recitation is loaded
    bool foreign = false;             // that reciter reads another narration than the open edition
    bool active = false;              // a recitation or clip is held; the player views show
    bool playing = false;             // sounding, or in the silence before a repetition
    bool loading = false;             // a source is being opened
    qint64 surah = 1;                 // 1..114, of the loaded file
    std::optional<qint64> ayah;       // none without verse timings
    std::optional<qint64> word;       // word number inside `ayah`
    bool timed = false;               // verse timings exist for the reciter and surah
    std::optional<qint64> rangeFrom;  // first verse of the passage being repeated
    std::optional<qint64> rangeTo;    // last verse; none: no passage
    qint64 repeat = 1;                // plays of the passage (or of each verse); 0 = without end
    qint64 repeatDone = 0;
    qint64 verseRepeat = 1;  // plays of each verse of a passage; 0 = without end
    qint64 verseRepeatDone = 0;
    std::chrono::microseconds silence{0};  // before every repetition
    std::optional<SleepTimer> sleep;
    std::optional<QString> error;  // why the last source could not be opened
    std::optional<RecitationClip> clip;

    // Each field given replaces the old value; a field left out keeps it. The optional fields
    // are given as a function of the new value, so a function giving none clears the field.
    struct Changes {
        std::function<std::optional<qint64>()> reciterId{};
        std::optional<bool> foreign{};
        std::optional<bool> active{};
        std::optional<bool> playing{};
        std::optional<bool> loading{};
        std::optional<qint64> surah{};
        std::function<std::optional<qint64>()> ayah{};
        std::function<std::optional<qint64>()> word{};
        std::optional<bool> timed{};
        std::function<std::optional<qint64>()> rangeFrom{};
        std::function<std::optional<qint64>()> rangeTo{};
        std::optional<qint64> repeat{};
        std::optional<qint64> repeatDone{};
        std::optional<qint64> verseRepeat{};
        std::optional<qint64> verseRepeatDone{};
        std::optional<std::chrono::microseconds> silence{};
        std::function<std::optional<SleepTimer>()> sleep{};
        std::function<std::optional<QString>()> error{};
        std::function<std::optional<RecitationClip>()> clip{};
    };

    std::shared_ptr<const RecitationState> copyWith(const Changes& changes) const;
};

// What the player starts from, and what a stop brings back: the repeat counts and the silence
// as the settings hold them now; everything else at its initial value.
std::shared_ptr<const RecitationState> initialRecitationState(const AppSettings& settings);

}  // namespace norvex
