#pragma once

// The ten-second test of the adhan, started from the settings screen (the general choice) or
// from a prayer's alert sheet (that prayer's own). Its timer and both of its callbacks belong to
// the program's scheduling service, never to the screen that started it: a screen or sheet left
// before the ten seconds are over is never called back.

#include "core/settings/settings_enums.h"
#include "features/prayer/domain/prayer_settings.h"

#include <optional>

class QWidget;

namespace norvex {

class ProviderContainer;

// With `prayer`, that prayer's adhan plays; without, the general adhan of maghrib, and the adhan
// screen opens for the next prayer. The message "The adhan starts in 10 seconds…" is shown over
// the window of `messageHost`.
void startPrayerAdhanTest(ProviderContainer& container, const PrayerSettings& settings,
                          std::optional<PrayerKind> prayer, QWidget* messageHost);

}  // namespace norvex
