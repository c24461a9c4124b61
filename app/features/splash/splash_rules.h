#pragma once

// When the animated splash shows: always during the first run; after it, at most once a local
// day, and not at all when a link or notification has already claimed the start.

#include <QDate>
#include <QString>

#include <optional>

namespace norvex {

inline const QString kSplashShownDayKey = QStringLiteral("settings.splashShownDay");
inline constexpr qint64 kSplashDurationMs = 900;
inline constexpr qint64 kSplashLeaveMs = 960;

// "yyyy-MM-dd" of a local day.
QString dayKeyOf(const QDate& day);

struct SplashStart {
    bool shown = false;
    bool recordDay = false;  // store today's key (never during the first run)
    bool operator==(const SplashStart&) const = default;
};

SplashStart decideSplashStart(bool onboardingDone, bool launchTarget, const std::optional<QString>& shownDay,
                              const QDate& today);

// The animation phases: each an ease-out cubic over its part of the controller's 0..1.
struct SplashPhases {
    double reveal = 0;   // 0 .. 0.7
    double shine = 0;    // 0.12 .. 0.9
    double caption = 0;  // 0.45 .. 1
};
SplashPhases splashPhasesAt(double t);

// Where the light of the sweep stands (p) for a shine value; it travels in the reading direction.
double shinePosition(double shine, bool rightToLeft);

}  // namespace norvex
