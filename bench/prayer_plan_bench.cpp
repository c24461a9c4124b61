// Speed of what the prayer runtime computes on every re-plan and every beat: the seven-day alert
// plan with every alert on (in Ramadan, so the suhoor and iftar reminders count too), the next
// salawat times, and the home-widget data of four days. Each run moves the instant on by an hour
// so that no input repeats within a short run.
//
//   norvex_bench --benchmark_filter=PrayerPlan

#include "features/prayer/domain/prayer_plan.h"
#include "features/prayer/services/prayer_widget_data.h"
#include "features/prayer/services/salawat.h"

#include <QDateTime>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

PrayerSettings everyAlertOn() {
    PrayerMinutes reminders;
    for (const PrayerKind kind : kFivePrayers) reminders.insert(kind, 10);
    return PrayerSettings{}.copyWith({.enabled = true,
                                      .place = PrayerPlace{.name = QStringLiteral("Makkah"),
                                                           .countryCode = QStringLiteral("SA"),
                                                           .latitude = 21.4225,
                                                           .longitude = 39.8262,
                                                           .timeZone = QStringLiteral("Asia/Riyadh")},
                                      .reminders = reminders,
                                      .shuruqAlert = true,
                                      .duhaAlert = true});
}

const QDateTime kRamadanStart(QDate(2025, 3, 1), QTime(0, 0), QTimeZone::utc());

void PrayerPlanSevenDays(benchmark::State& state) {
    const PrayerSettings settings = everyAlertOn();
    const AdhanAvailable available = [](PrayerKind) { return true; };
    qint64 hour = 0;
    for (auto _ : state) {
        const QList<PlannedAlert> plan =
            buildPrayerPlan({}, kRamadanStart.addSecs(3600 * (hour++ % 72)), available, settings);
        benchmark::DoNotOptimize(plan.size());
    }
}
BENCHMARK(PrayerPlanSevenDays)->Unit(benchmark::kMicrosecond);

void PrayerPlanSalawatTimes(benchmark::State& state) {
    adhkar::AdhkarSettings settings;
    settings.salawatOn = true;
    settings.salawatEvery = 15;
    settings.salawatUnit = adhkar::RepeatUnit::minutes;
    const QTimeZone zone("Europe/London");
    qint64 hour = 0;
    for (auto _ : state) {
        const QList<QDateTime> times =
            salawatTimes(settings, kRamadanStart.addSecs(3600 * (hour++ % 72)).toTimeZone(zone));
        benchmark::DoNotOptimize(times.size());
    }
}
BENCHMARK(PrayerPlanSalawatTimes)->Unit(benchmark::kMicrosecond);

void PrayerPlanWidgetData(benchmark::State& state) {
    const PrayerSettings settings = everyAlertOn();
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    qint64 day = 0;
    for (auto _ : state) {
        const PrayerWidgetMap data = prayerWidgetData(settings, ar, kRamadanStart.addDays(day++ % 30));
        benchmark::DoNotOptimize(data.size());
    }
}
BENCHMARK(PrayerPlanWidgetData)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
