#include "core/privacy/store_privacy_prompt.h"

#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"

namespace norvex {

bool storePromptNeeded(const PreferenceStore& prefs, bool wanted) {
    return wanted && !prefs.getBool(QStringLiteral("privacy.storePromptAccepted")).value_or(false);
}

bool storePrivacyPromptNeeded(ProviderContainer& container) {
    return storePromptNeeded(container.read(sharedPreferencesProvider), container.read(storePrivacyPromptProvider));
}

// The dialog itself comes with the first-run screens; until then nothing is scheduled.
void maybeShowStorePrivacyPrompt(QWidget* context, ProviderContainer& container) {
    (void)context;
    (void)container;
}

}  // namespace norvex
