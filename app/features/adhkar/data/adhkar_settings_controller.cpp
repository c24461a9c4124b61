/*
 * Decodes the stored text once in the constructor, then lets callers change the settings through a
 * function that gets the current state and returns the whole next one.
 */
#include "features/adhkar/data/adhkar_settings_controller.h"

#include "core/settings/settings_controller.h"

namespace norvex::adhkar {

AdhkarSettingsController::AdhkarSettingsController(PreferenceStore& prefs)
    : prefs_(prefs), state_(AdhkarSettings::decode(prefs.getString(kAdhkarSettingsKey))) {}

std::shared_ptr<AdhkarSettingsController> makeAdhkarSettingsController(Ref& ref) {
    return std::make_shared<AdhkarSettingsController>(readPrefs(ref));
}

QFuture<void> AdhkarSettingsController::update(const std::function<AdhkarSettings(const AdhkarSettings&)>& change) {
    AdhkarSettings next = change(state_);
    if (next != state_) {
        state_ = std::move(next);
        Q_EMIT changed();
    }
    // Runs even when nothing changed: an equal value is silent to watchers but is still stored.
    return prefs_.setString(kAdhkarSettingsKey, state_.toJson());
}

}  // namespace norvex::adhkar
