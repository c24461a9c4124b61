/*
 * Makes new states out of old ones or out of the settings; a finished state is not altered, so
 * whoever holds an earlier pointer keeps its values.
 */
#include "features/audio/domain/recitation_state.h"

#include "core/settings/app_settings.h"

namespace norvex {

namespace {

template <typename T>
void replace(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

// An empty function keeps the field, while a function returning nothing clears it. With `ayah` at
// 5, leaving the change out keeps 5.
template <typename T>
void replace(std::optional<T>& field, const std::function<std::optional<T>()>& value) {
    if (value) field = value();
}

}  // namespace

std::shared_ptr<const RecitationState> RecitationState::copyWith(const Changes& c) const {
    // Even with no change given this is a new object, hence a different state by identity. A field
    // added to `Changes` needs its own line below, or it is ignored.
    auto next = std::make_shared<RecitationState>(*this);
    replace(next->reciterId, c.reciterId);
    replace(next->foreign, c.foreign);
    replace(next->active, c.active);
    replace(next->playing, c.playing);
    replace(next->loading, c.loading);
    replace(next->surah, c.surah);
    replace(next->ayah, c.ayah);
    replace(next->word, c.word);
    replace(next->timed, c.timed);
    replace(next->rangeFrom, c.rangeFrom);
    replace(next->rangeTo, c.rangeTo);
    replace(next->repeat, c.repeat);
    replace(next->repeatDone, c.repeatDone);
    replace(next->verseRepeat, c.verseRepeat);
    replace(next->verseRepeatDone, c.verseRepeatDone);
    replace(next->silence, c.silence);
    replace(next->sleep, c.sleep);
    replace(next->error, c.error);
    replace(next->clip, c.clip);
    return next;
}

std::shared_ptr<const RecitationState> initialRecitationState(const AppSettings& settings) {
    auto state = std::make_shared<RecitationState>();
    state->repeat = settings.repeat;
    state->verseRepeat = settings.verseRepeat;
    state->silence = std::chrono::seconds(settings.repeatSilence);
    return state;
}

}  // namespace norvex
