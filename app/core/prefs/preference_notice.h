#pragma once

// Telling the user that settings are not being saved: once at start when the preference file
// cannot be used at all, and once per spell of failed saves (a full disk) while the program runs.
// The values stay in force in memory either way.

#include "core/prefs/preference_store.h"
#include "core/prefs/preference_texts.h"
#include "core/ui/kit/snack_bar.h"
#include "l10n/app_localizations.h"

#include <QWidget>

namespace norvex {

// The snack bar "Settings could not be saved…" over the window of `host`, in its interface
// language.
inline void showSettingsNotSaved(QWidget* host) {
    if (!host) return;
    showSnackBar(host, SnackBarSpec{.message = AppLocalizations::of(*host).pick(preference_texts::settingsNotSaved),
                                    .durationMs = 10000,
                                    .key = QStringLiteral("settings-not-saved")});
}

// From now on, while `host` lives, a save of `store` that fails after saves that succeeded shows
// that snack bar; further failures of the same spell show nothing.
inline void tellWhenSavesFail(PreferenceStore& store, QWidget* host) {
    QObject::connect(&store, &PreferenceStore::saveFailed, host, [host] { showSettingsNotSaved(host); });
}

}  // namespace norvex
