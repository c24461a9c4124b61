#pragma once

// The one-time question whether anonymous crash reports may be sent, offered from the home
// screen. The crash-report client and its sheet arrive with crash reporting; until then this
// build has no client to switch on, so the question is never due and nothing is stored (a
// marker written now would keep the real question from ever being asked).

#include "core/providers/provider_container.h"

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace norvex {

class PreferenceStore;

inline const QString kCrashConsentAskedKey = QStringLiteral("crash.consentAsked");
inline const QString kCrashReportsOptInKey = QStringLiteral("settings.crashReportsOptIn");

// Whether this build has a crash-report client that the answer would switch on.
inline const Provider<bool> crashReportingAvailableProvider{"crashReportingAvailableProvider",
                                                            [](Ref&) { return false; }};

// False when reporting is not available, when the question was offered before, or when the user
// has opted in already; true otherwise.
bool shouldAskCrashConsent(const PreferenceStore& prefs, bool available);

// Called by the home screen on each build without a due privacy prompt. Does nothing in a build
// whose what's-new notice is due (the question waits for a later build); otherwise, when the
// question is due, stores the marker at once and shows the sheet after the current frame if
// `context` is still shown, then stores the marker again and the choice (no choice: false).
void offerCrashConsent(QWidget* context, ProviderContainer& container, bool whatsNewDue);

// The consent sheet: true (agree), false (decline) or none (closed without a choice). It comes
// with crash reporting; until then it answers none at once.
QFuture<std::optional<bool>> showCrashConsentSheet(QWidget* context);

}  // namespace norvex
