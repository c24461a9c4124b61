#pragma once

// The one way of asking for a city, and the one flow that turns prayer alerts on: a place, the
// notification permission, the alerts, the general muezzin's recording, and once only the
// question of keeping the program in the tray so that the adhan can be heard.

#include "features/prayer/domain/prayer_settings.h"

#include <QFuture>
#include <QWidget>

#include <optional>

namespace norvex {

class ProviderContainer;

// Opens the city picker over the window of `context`: the chosen place, or none when the user
// leaves it without one.
QFuture<std::optional<PrayerPlace>> pickPrayerCity(QWidget* context, ProviderContainer& container);

// Runs the flow; completes when it is over (the tray question answered). A call while another
// runs for the same container does nothing and completes at once, so a double click opens no
// second picker or question.
QFuture<void> enablePrayerAlerts(QWidget* context, ProviderContainer& container);

}  // namespace norvex
