#pragma once

// The renderer itself: the program's own start-up (appMain) in a window of the asked size,
// then each shot navigated through the router (or opened by name), interacted with, settled
// and written as a PNG, with one "screen:" line per picture.

#include "screens/screens_options.h"

#include <QTextStream>

namespace norvex::screens {

// Before the QApplication exists: the offscreen platform unless one is named, the loopback-only
// network unless --network, and HOME and the XDG folders inside `home`.
void prepareScreensEnvironment(const ScreensOptions& options, const QString& home);

// Runs everything in this process (a QApplication made after prepareScreensEnvironment) and
// gives the exit status: 0, or kExitBadUse when a shot or the start-up failed (each failure
// is one line on `err`; a failed shot writes nothing and the others still run).
int runScreens(const ScreensOptions& options, QTextStream& out, QTextStream& err);

// The class of `widget` without its namespace ("PlaceholderScreen").
QString widgetClassName(const QWidget* widget);

}  // namespace norvex::screens
