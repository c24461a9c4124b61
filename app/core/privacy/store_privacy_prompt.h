#pragma once

// The once-only privacy-policy prompt that store builds must show before first use. This
// platform's build never asks, so the home screen goes straight on to its other notices.

#include "core/providers/provider_container.h"

class QWidget;

namespace norvex {

class PreferenceStore;

// True when this build must ask; false on this platform.
inline const Provider<bool> storePrivacyPromptProvider{"storePrivacyPromptProvider", [](Ref&) { return false; }};

// False when the build does not ask or the user has accepted already.
bool storePromptNeeded(const PreferenceStore& prefs, bool wanted);
// The same, over the container's preference store and `storePrivacyPromptProvider`.
bool storePrivacyPromptNeeded(ProviderContainer& container);
// Schedules the blocking prompt for after the current frame when it is needed; `context` is the
// screen asking (the home screen), and nothing is shown when it has gone by then.
void maybeShowStorePrivacyPrompt(QWidget* context, ProviderContainer& container);

}  // namespace norvex
