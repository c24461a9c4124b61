#pragma once

// The small sky behind the next-prayer card: a gradient by the time of day, a glow behind the
// icon at the start side and, at isha and fajr, a field of twinkling stars.

#include "core/settings/settings_enums.h"

#include <QColor>
#include <QSizeF>

#include <array>

class QPainter;

namespace norvex {

struct NextPrayerStar {
    double x;       // share of the width, 0..1
    double y;       // 0..0.7
    double radius;  // 0.3..1.6 logical pixels
    double phase;   // 0..6 radians
};

// The 60 stars, made once from a generator seeded with 1441: the same field on every run.
const std::array<NextPrayerStar, 60>& nextPrayerStars();

struct NextPrayerSkyColours {
    QColor top;
    QColor middle;
    QColor bottom;
    QColor glow;
};
NextPrayerSkyColours nextPrayerSkyColours(PrayerKind kind);

// Only the night skies have stars, and so only they need the twinkle's clock.
bool skyHasStars(PrayerKind kind);

struct NextPrayerSkyPainter {
    PrayerKind kind = PrayerKind::isha;
    double twinkle = 0;  // the 44-second clock's value, 0..1
    bool reduceMotion = false;
    bool rtl = false;

    // The twinkle's full turn.
    static constexpr int kTwinkleMs = 44000;

    void paint(QPainter& painter, const QSizeF& size) const;
    // Alpha of a star at this clock value.
    double starAlpha(const NextPrayerStar& star) const;
    bool operator==(const NextPrayerSkyPainter&) const = default;
};

}  // namespace norvex
