#include "core/async/future_utils.h"
#include "core/settings/settings_controller.h"
#include "features/home_widgets/services/home_widget_sync.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/domain/reminder_plan.h"
#include "features/khatma/plan_service_support.h"
#include "features/khatma/services/hifz_goal_reminders.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "l10n/app_localizations.h"
#include "support/logged_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace norvex {
namespace {

using testing::awaitFuture;

// Only the replacement of the whole batch fails, and permission is granted, so a logged failure
// can be tied to that one call. The error travels in the returned future and is not thrown.
class FailingScheduler final : public ReminderScheduler {
public:
    QFuture<bool> requestPermission() override { return readyFuture(true); }
    QFuture<bool> hasPermission() override { return readyFuture(true); }
    QFuture<void> schedule(const QDateTime&, const ScheduledNotice&) override { return readyFuture(); }
    QFuture<void> cancel(int) override { return readyFuture(); }
    QFuture<void> replaceKhatmaReminders(const QList<ReminderNotice>&) override {
        return failedFuture(StateError("no notification service"));
    }
    QFuture<std::optional<QString>> launchPayload() override { return readyFuture(std::optional<QString>()); }
};

class FailingGoals final : public HifzGoalReminders {
public:
    QFuture<QList<GoalReminderSource>> goalPortions(const Day&) override {
        return failedFuture<QList<GoalReminderSource>>(StateError("goals unreadable"));
    }
};

class PlanRefresh : public ::testing::Test {
protected:
    KhatmaService& service() { return world.service(); }
    // The cast to a reference throws if the provider holds another type, so this helper fits only
    // worlds that keep the default scheduler.
    NoReminders& reminders() { return dynamic_cast<NoReminders&>(*world.container->read(reminderSchedulerProvider)); }
    NoHomeWidget& widgets() { return dynamic_cast<NoHomeWidget&>(*world.container->read(homeWidgetSyncProvider)); }
    const AppLocalizations& l10n() { return service().localizations(); }

    testing::PlanServiceWorld world;
};

const Day kPlanRefreshToday{2024, 3, 10};  // the world's clock: 21:30 local

TEST_F(PlanRefresh, WithoutAnOpenPlanEveryPlanReminderGoesAndTheWidgetsInvite) {
    awaitFuture(service().refresh());
    // A batch must have been sent even though it is empty: with no open plan the refresh hands
    // over an empty set instead of skipping the call.
    ASSERT_FALSE(reminders().batches.isEmpty());
    EXPECT_TRUE(reminders().batches.last().isEmpty());
    ASSERT_TRUE(widgets().khatma.has_value());
    const WidgetData& data = *widgets().khatma;
    EXPECT_EQ(data.title, l10n().isEnglish() ? "Khatma" : "الختمة");
    EXPECT_EQ(data.doneText, l10n().isEnglish() ? "Start a khatma in Norvex" : "ابدأ ختمة في نورفكس");
    EXPECT_TRUE(data.edition.isEmpty());
    EXPECT_EQ(data.progress, 0.0);
    EXPECT_TRUE(data.days.isEmpty());
}

TEST_F(PlanRefresh, APlanWithAReminderIsRemindedAndShownDayByDay) {
    // The reminder time is in minutes of the day: 1320 / 60 = 22, so 22:00. The clock stands at
    // 21:30, which leaves today's reminder still ahead.
    const Khatmah plan = world.plan(CountingMode::automatic, 1, 6236, 1320);
    awaitFuture(service().refresh());
    const QList<ReminderNotice> batch = reminders().batches.last();
    ASSERT_FALSE(batch.isEmpty());
    EXPECT_EQ(batch[0].plan.planUuid, plan.uuid);
    EXPECT_EQ(batch[0].plan.at, QDateTime(kPlanRefreshToday.date(), QTime(22, 0)));
    EXPECT_EQ(batch[0].payload, "norvex://khatmah/" + plan.uuid + "/continue");

    const WidgetData& data = *widgets().khatma;
    EXPECT_EQ(data.edition, "madina1441");
    ASSERT_TRUE(data.days.contains(kPlanRefreshToday));
    EXPECT_LE(data.days.size(), 14);
    // value() returns a copy, which the const reference keeps alive to the end of the test,
    // whatever a later refresh does to the widget data.
    const WidgetDayEntry& today = data.days.value(kPlanRefreshToday);
    EXPECT_GE(today.to, today.page);
    EXPECT_FALSE(today.reference.isEmpty());
    EXPECT_FALSE(today.surah.isEmpty());
    // Counted from 1 March, 10 March is the tenth day. The number goes through the localized
    // formatter, so the check holds in whichever digits the language uses.
    EXPECT_TRUE(today.dayOf.contains(l10n().numbers()(10))) << today.dayOf.toStdString();
    EXPECT_GT(today.share, 0.0);

    // Today's portion read: it leaves the widget days, the next ones follow it.
    awaitFuture(service().confirmWird(plan.uuid));
    awaitFuture(service().refresh());
    EXPECT_FALSE(widgets().khatma->days.contains(kPlanRefreshToday));
    EXPECT_TRUE(widgets().khatma->days.contains(kPlanRefreshToday.add(1)));
    EXPECT_EQ(widgets().khatma->doneText, l10n().isEnglish() ? "Today's portion is read" : "ورد اليوم مقروء");
}

TEST_F(PlanRefresh, ANewDayStartHourMovesTodayAndItsRemindersAtOnce) {
    // Nothing read since 1 March: behind plan, so today's reminder is the catch-up one.
    world.plan(CountingMode::automatic, 1, 6236, 1320);
    // 01:30 lies between the two hours tried below. With 3 the day is still 10 March and the first
    // reminder left is tomorrow's; with 1 it is 11 March, whose own 22:00 is still to come.
    world.dbs.clock().setNow(QDateTime(QDate(2024, 3, 11), QTime(1, 30)));
    using Type = KhatmaReminderType;

    struct Case {
        const char* name;
        int hour;
        Day today;
        QList<QPair<int, Type>> reminders;  // (day offset, type), all at 22:00 of their day
    };
    const QList<Case> cases{
        // 01:30 is still the reading day of 10 March, whose 22:00 has passed.
        {"the day starts at 03:00", 3, kPlanRefreshToday, {{1, Type::portion}, {2, Type::portion}}},
        {"the day starts at 01:00",
         1,
         kPlanRefreshToday.add(1),
         {{0, Type::recovery}, {1, Type::portion}, {2, Type::portion}}},
        {"back to 03:00", 3, kPlanRefreshToday, {{1, Type::portion}, {2, Type::portion}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What a settings restore does: the stored hour is read again.
        awaitFuture(world.prefs->setInt(QStringLiteral("settings.khatma.dayStartHour"), c.hour));
        // The hour was written straight to the store, past the settings provider, so the provider
        // must be dropped before the new value is seen.
        world.container->invalidate(settingsProvider);
        // Read before the refresh on purpose: a changed hour moves the day by itself, without
        // refresh() being called.
        EXPECT_EQ(world.container->read(todayProvider).state(), c.today);

        awaitFuture(service().refresh());
        QList<PlannedReminder> planned;
        for (const ReminderNotice& notice : reminders().batches.last()) planned.append(notice.plan);
        // Sorting by id frees the comparison from the order within the batch; for these cases ids
        // rise with the day offset.
        std::sort(planned.begin(), planned.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        // The loop indexes the expected list by the planned count, so unequal sizes must end the
        // test here.
        ASSERT_EQ(planned.size(), c.reminders.size());
        for (qsizetype i = 0; i < planned.size(); ++i) {
            const auto [offset, type] = c.reminders[i];
            const Day day = c.today.add(offset);
            EXPECT_EQ(planned[i].id, reminderId(0, offset, type)) << planned[i].toString().toStdString();
            EXPECT_EQ(planned[i].day, day);
            EXPECT_EQ(planned[i].at, QDateTime(day.date(), QTime(22, 0)));
        }
        ASSERT_FALSE(widgets().khatma->days.isEmpty());
        EXPECT_EQ(widgets().khatma->days.firstKey(), c.today);
    }
}

TEST_F(PlanRefresh, CompletionNoticesOnlyWhileInTheBackground) {
    Khatmah plan = world.plan(CountingMode::automatic, 1, 6236, 1320);
    for (const bool background : {false, true}) {
        service().setAppInBackground([background] { return background; });
        // Nothing of this plan has been read. Naming it in the call is what marks it as just
        // completed, and the background callback then decides whether a notice joins the batch.
        awaitFuture(service().refresh({plan}));
        const QList<ReminderNotice> batch = reminders().batches.last();
        const bool notified = std::any_of(batch.begin(), batch.end(), [](const ReminderNotice& n) {
            return n.plan.type == KhatmaReminderType::completion;
        });
        EXPECT_EQ(notified, background);
    }
}

TEST_F(PlanRefresh, RequestsDuringARunAreAnsweredByOneMoreRun) {
    world.plan(CountingMode::automatic, 1, 6236, 1320);
    // Creating the plan may already have sent batches, so only the growth from here on is
    // compared.
    const qsizetype before = reminders().batches.size();
    QFuture<void> first = service().refresh();
    // These two calls come before the first run has been awaited. They share a single further run,
    // so three requests give two batches, and all three futures still finish.
    QFuture<void> second = service().refresh();
    QFuture<void> third = service().refresh();
    awaitFuture(first);
    awaitFuture(second);
    awaitFuture(third);
    EXPECT_EQ(reminders().batches.size(), before + 2);
}

// Holds no world of its own, since each case needs different overrides and these are passed when a
// world is built.
class PlanRefreshFailures : public ::testing::Test {};

TEST_F(PlanRefreshFailures, GoalAndSchedulingFailuresAreLoggedAndTheRefreshGoesOn) {
    struct Case {
        const char* logged;
        bool goalsFail;
    };
    for (const Case& c :
         {Case{"Hifz goal reminders failed: ", true}, Case{"Khatma reminder scheduling failed: ", false}}) {
        std::vector<ProviderOverride> more;
        if (c.goalsFail)
            more.push_back(overrideValue(hifzGoalRemindersProvider,
                                         std::shared_ptr<HifzGoalReminders>(std::make_shared<FailingGoals>())));
        else
            more.push_back(overrideValue(reminderSchedulerProvider,
                                         std::shared_ptr<ReminderScheduler>(std::make_shared<FailingScheduler>())));
        testing::PlanServiceWorld world(std::move(more));
        world.plan(CountingMode::automatic, 1, 6236, 1320);
        testing::LoggedLines log;
        awaitFuture(world.service().refresh());
        EXPECT_TRUE(log.taken().join('\n').contains(c.logged)) << c.logged;
        const auto& widgets = dynamic_cast<NoHomeWidget&>(*world.container->read(homeWidgetSyncProvider));
        ASSERT_TRUE(widgets.khatma.has_value()) << c.logged;
        EXPECT_FALSE(widgets.khatma->days.isEmpty());
        // The recording scheduler exists only in the case where the goals fail; in the other it
        // has been replaced and the cast would throw. Here the plan's own reminders must still go
        // out without the goals.
        if (c.goalsFail) {
            const auto& reminders = dynamic_cast<NoReminders&>(*world.container->read(reminderSchedulerProvider));
            EXPECT_FALSE(reminders.batches.last().isEmpty());
        }
    }
}

}  // namespace
}  // namespace norvex
