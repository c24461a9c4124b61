/*
 * Holds the splash decisions as plain functions of their arguments, so the screen passes in the
 * day and progress and keeps all state itself.
 */
#include "features/splash/splash_rules.h"

#include <QEasingCurve>

#include <algorithm>

namespace norvex {

QString dayKeyOf(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

SplashStart decideSplashStart(bool onboardingDone, bool launchTarget, const std::optional<QString>& shownDay,
                              const QDate& today) {
    if (!onboardingDone) return {true, false};
    if (launchTarget) return {false, false};
    // An absent stored day differs from any key, so the splash shows.
    const bool shown = shownDay != dayKeyOf(today);
    return {shown, shown};
}

namespace {
double phase(double t, double begin, double end) {
    // For the shine phase, t = 0.51 gives (0.51 - 0.12) / 0.78 = 0.5, eased to 0.875.
    const double x = std::clamp((t - begin) / (end - begin), 0.0, 1.0);
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(x);
}
}  // namespace

SplashPhases splashPhasesAt(double t) {
    return {phase(t, 0, 0.7), phase(t, 0.12, 0.9), phase(t, 0.45, 1.0)};
}

// The position runs from -0.2 to 1.2, or back, so the light starts and ends outside the mark.
double shinePosition(double shine, bool rightToLeft) {
    return rightToLeft ? 1.2 - 1.4 * shine : 1.4 * shine - 0.2;
}

}  // namespace norvex
