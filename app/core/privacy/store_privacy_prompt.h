#pragma once

// The once-only privacy-policy prompt that store builds must show before first use: a blocking
// dialog whose "OK" records the acceptance and whose "Exit" leaves the program. This platform's
// build never asks, so the screens that call it go straight on to their other notices.

#include "core/providers/provider_container.h"

#include <QString>

class QWidget;

namespace norvex {

class PreferenceStore;

// True when this build must ask; false on this platform.
inline const Provider<bool> storePrivacyPromptProvider{"storePrivacyPromptProvider", [](Ref&) { return false; }};

inline const QString kStorePromptAcceptedKey = QStringLiteral("privacy.storePromptAccepted");

// False when the build does not ask or the user has accepted already.
bool storePromptNeeded(const PreferenceStore& prefs, bool wanted);
// The same, over the container's preference store and `storePrivacyPromptProvider`.
bool storePrivacyPromptNeeded(ProviderContainer& container);
// Schedules the blocking prompt for after the current frame when it is needed; `context` is the
// screen asking, and nothing is shown when it has gone by then. While a prompt is scheduled or
// showing, further calls (screens rebuild often) schedule nothing.
void maybeShowStorePrivacyPrompt(QWidget* context, ProviderContainer& container);

// Whether a prompt is scheduled or showing in this process.
bool storePrivacyPromptPending();

// The maker's privacy page for an interface language code: the Arabic page for Arabic (legacy
// and regional forms of a code count as their language), the English page for anything else.
QString privacyPolicyUrl(const QString& languageCode);

}  // namespace norvex
