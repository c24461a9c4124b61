/*
 * Computes the countdown text and the elapsed share from whole seconds.
 */
#include "features/prayer/domain/next_prayer_values.h"

#include "core/ui/number_formatter.h"

#include <algorithm>

namespace norvex {

QString formatCountdown(qint64 ms, const NumberFormatter& numbers) {
    const qint64 s = std::max<qint64>(0, ms / 1000);
    const auto twoDigits = [&numbers](qint64 part) { return part < 10 ? numbers(0) + numbers(part) : numbers(part); };
    // For example, 3,725,999 ms is 3725 s and reads 01:02:05; 100 hours keep three digits.
    return twoDigits(s / 3600) + QLatin1Char(':') + twoDigits((s % 3600) / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

double elapsedFraction(const PrayerWindow& window, const QDateTime& now) {
    const qint64 span = window.previousAt.secsTo(window.nextAt);
    if (span <= 0) return 1.0;
    // Clamping covers a `now` outside the window; 45 minutes into three hours gives 0.25.
    return std::clamp(double(window.previousAt.secsTo(now)) / double(span), 0.0, 1.0);
}

}  // namespace norvex
