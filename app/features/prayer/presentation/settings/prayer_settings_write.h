#pragma once

// A write of the prayer settings started from a screen or sheet. The controller keeps the new
// state in force whether the store saves it or not; when the save fails, the screen that made
// the change says so, rather than the choice seeming kept when it will be lost at the next start.

#include <QFuture>

class QWidget;

namespace norvex {

// Follows `write`: on failure, while `origin` lives, the snack bar "The setting could not be
// saved." (keyed "prayer-setting-not-saved") over its window, and one log line.
void followPrayerSettingsWrite(QWidget* origin, const QFuture<void>& write);

}  // namespace norvex
