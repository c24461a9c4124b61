// Speed of the prayer computations that screens call on every rebuild: one day's seven times,
// the prayers around an instant (three days) and a Hijri date. Each runs over a year of dates
// so that no input repeats within a short run, at a place of the tropics, of the middle
// latitudes and of the polar circle (where the day is computed at a nearer latitude).
//
//   norvex_bench --benchmark_filter=Prayer

#include "features/prayer/domain/hijri_occasions.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/domain/prayer_window.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <array>

namespace norvex {
namespace {

const std::array<PrayerPlace, 3>& places() {
    static const std::array<PrayerPlace, 3> all{PrayerPlace{.name = QStringLiteral("Makkah"),
                                                            .countryCode = QStringLiteral("SA"),
                                                            .latitude = 21.4225,
                                                            .longitude = 39.8262,
                                                            .timeZone = QStringLiteral("Asia/Riyadh")},
                                                PrayerPlace{.name = QStringLiteral("London"),
                                                            .countryCode = QStringLiteral("GB"),
                                                            .latitude = 51.5074,
                                                            .longitude = -0.1278,
                                                            .timeZone = QStringLiteral("Europe/London")},
                                                PrayerPlace{.name = QStringLiteral("Longyearbyen"),
                                                            .countryCode = QStringLiteral("SJ"),
                                                            .latitude = 78.2232,
                                                            .longitude = 15.6267,
                                                            .timeZone = QStringLiteral("Arctic/Longyearbyen")}};
    return all;
}

PrayerSettings settingsAt(const PrayerPlace& place) {
    return PrayerSettings{}.copyWith({.enabled = true, .place = place});
}

const QDate kFirstDay(2026, 1, 1);

void PrayerComputeDay(benchmark::State& state) {
    const PrayerPlace& place = places()[std::size_t(state.range(0))];
    const PrayerSettings settings = settingsAt(place);
    state.SetLabel(place.name.toStdString());
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computePrayerDay(place, kFirstDay.addDays(i), settings));
        i = (i + 1) % 365;
    }
}
BENCHMARK(PrayerComputeDay)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The slowest day there is: the deepest polar night, farthest from a latitude where the sun rises.
void PrayerComputeDayPolarNight(benchmark::State& state) {
    const PrayerPlace& place = places()[2];
    const PrayerSettings settings = settingsAt(place);
    state.SetLabel(place.name.toStdString() + " 21 December");
    const QDate solstice(2026, 12, 21);
    for (auto _ : state) benchmark::DoNotOptimize(computePrayerDay(place, solstice, settings));
}
BENCHMARK(PrayerComputeDayPolarNight)->Unit(benchmark::kMicrosecond);

void PrayerWindowAround(benchmark::State& state) {
    const PrayerPlace& place = places()[std::size_t(state.range(0))];
    const PrayerSettings settings = settingsAt(place);
    state.SetLabel(place.name.toStdString());
    // Steps of 25 hours walk through every time of day over the year.
    const QDateTime start(kFirstDay, QTime(0, 0), QTimeZone::utc());
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prayerWindow(place, start.addSecs(qint64(i) * 25 * 3600), settings));
        i = (i + 1) % 350;
    }
}
BENCHMARK(PrayerWindowAround)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void PrayerHijriFor(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hijriFor(kFirstDay.addDays(i), 0));
        i = (i + 1) % 365;
    }
}
BENCHMARK(PrayerHijriFor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
