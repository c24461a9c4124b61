// Speed of the reminders: the reminder plan of 20 plans and 20 goals (picking included), a whole
// plan refresh with 20 open reminded plans on the real verse index and a temporary user.sqlite,
// and the verse-of-the-day series of 30 days from the built content database.
//
//   norvex_bench --benchmark_filter=Reminders

#include "bench_content.h"
#include "core/async/clock.h"
#include "features/home_widgets/services/verse_of_day.h"
#include "features/khatma/domain/reminder_plan.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "l10n/app_localizations.h"
#include "plan_service_bench.h"

#include <QObject>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

const QDateTime kNow(QDate(2024, 3, 10), QTime(6, 0), Qt::LocalTime);
const Day kToday{2024, 3, 10};

// Today and the next two days, a few pages each.
QMap<Day, PagePair> threeDays(int firstPage) {
    QMap<Day, PagePair> portions;
    for (int d = 0; d < 3; ++d) portions.insert(kToday.add(d), PagePair{firstPage + 4 * d, firstPage + 4 * d + 3});
    return portions;
}

ReminderPlanInput twentyPlansAndGoals() {
    ReminderPlanInput input{.dayStartHour = 3, .now = kNow, .today = kToday};
    for (int i = 0; i < 20; ++i) {
        // Minutes spread over the day, so some fall before the day-start hour and some have passed.
        const int minute = (i * 73) % 1440;
        input.plans.append(PlanReminderSource{
            .uuid = QStringLiteral("plan-%1").arg(i),
            .title = QStringLiteral("plan %1").arg(i),
            .minute = minute,
            .targetDate = kToday.add(30 + i),
            .portions = threeDays(1 + i * 12),
            .recovery =
                RecoveryState{.remaining = 100.0, .daysLeft = 30 + i, .missed = i % 3 == 0 ? 5.0 : 0.0, .pace = 3.0},
            .openToday = true});
        input.goals.append(GoalReminderSource{.uuid = QStringLiteral("goal-%1").arg(i),
                                              .minute = (minute + 600) % 1440,
                                              .endDay = kToday.add(60),
                                              .portions = threeDays(300 + i * 12)});
    }
    return input;
}

void RemindersPlanOfTwentyPlansAndGoals(benchmark::State& state) {
    const ReminderPlanInput input = twentyPlansAndGoals();
    const AppLocalizations& l10n = lookupAppLocalizations(AppLocale::en);
    if (buildReminderPlan(input, l10n).isEmpty()) return state.SkipWithError("the plan chose no reminder");
    for (auto _ : state) benchmark::DoNotOptimize(buildReminderPlan(input, l10n));
}
BENCHMARK(RemindersPlanOfTwentyPlansAndGoals)->Unit(benchmark::kMicrosecond);

void RemindersWholeRefresh(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    // Before the plans' target date, each plan reminded at 20:00.
    auto clock = std::make_shared<ManualClock>(kNow);
    ServiceBench bench(*index, 2000, 1, 1200, clock);
    settle(bench.service->refresh());
    const auto* reminders = dynamic_cast<const NoReminders*>(bench.container->read(reminderSchedulerProvider).get());
    if (!reminders || reminders->batches.isEmpty() || reminders->batches.last().isEmpty())
        return state.SkipWithError("the refresh planned no reminder");
    for (auto _ : state) settle(bench.service->refresh());
}
BENCHMARK(RemindersWholeRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void RemindersVerseOfDayThirtyDays(benchmark::State& state) {
    if (!QFileInfo::exists(benchContentDatabasePath()))
        return state.SkipWithError("the built content database is missing");
    auto db = ContentDatabase::forFile(benchContentDatabasePath());
    const MushafRepository repository(*db, nullptr, nullptr);
    const QList<SurahRow> surahs = repository.surahs().result();
    const VerseReader reader = [&repository](qint64 id) { return repository.ayahById(id); };
    const AppLocalizations& l10n = lookupAppLocalizations(AppLocale::ar);
    QObject context;
    int n = 0;
    for (auto _ : state) settle(verseOfDayData(reader, kToday.add(n++), l10n, surahs, &context));
    db->close().waitForFinished();
}
BENCHMARK(RemindersVerseOfDayThirtyDays)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace norvex
