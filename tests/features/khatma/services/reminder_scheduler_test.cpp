#include "features/khatma/services/reminder_scheduler.h"

#include "core/async/clock.h"
#include "core/errors/value_errors.h"
#include "support/await_future.h"
#include "support/logged_lines.h"
#include "support/recording_desktop_notifier.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinFor;

// Sends no signal when id changes, so the scheduler can learn of a new zone only by asking for the
// identifier again.
class SettableZone final : public LocalTimeZone {
public:
    QString identifier() const override { return id; }
    QString id = "Asia/Riyadh";
};

const QDateTime kReminderSchedulerStart(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc());

class LocalReminderSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        notifications = std::make_shared<LocalNotifications>(notifier, clock, folder.filePath("scheduled.json"));
        scheduler = std::make_unique<LocalReminderScheduler>(notifications, zone);
        // The callback is counted here, so a test can tell how often a resync was asked for.
        scheduler->setResync([this] { ++resyncs; });
    }
    // Sorted, so the comparisons do not depend on the order in which pending notifications are
    // listed.
    QList<int> pendingIds() {
        QList<int> ids;
        for (const PendingNotification& n : notifications->pendingNotifications()) ids << n.id;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A negative secondsAhead gives a moment before the clock's start, which cannot be scheduled.
    ReminderNotice notice(int id, qint64 secondsAhead) {
        return {.body = "b",
                .payload = "norvex://khatmah/u/continue",
                .plan = {.id = id, .at = kReminderSchedulerStart.addSecs(secondsAhead), .day = Day{2026, 3, 2}},
                .title = "t"};
    }

    // Folder and clock are declared before the notifications and the scheduler, so they are
    // destroyed after them.
    QTemporaryDir folder;
    ManualClock clock{kReminderSchedulerStart};
    std::shared_ptr<testing::RecordingDesktopNotifier> notifier = std::make_shared<testing::RecordingDesktopNotifier>();
    std::shared_ptr<SettableZone> zone = std::make_shared<SettableZone>();
    std::shared_ptr<LocalNotifications> notifications;
    std::unique_ptr<LocalReminderScheduler> scheduler;
    int resyncs = 0;
};

TEST_F(LocalReminderSchedulerTest, PlanBatchesReplaceOnlyThePlanBlock) {
    // Three of these ids, 7105, 7210 and 7519, belong to the plan block; those from 7600 up belong
    // to other reminders and must outlive both batches.
    for (const int id : {7105, 7210, 7519, 7600, 7703, 8000, 68999, 9400})
        awaitFuture(scheduler->schedule(kReminderSchedulerStart.addSecs(3600), {.id = id, .title = "t", .body = "b"}));
    awaitFuture(scheduler->replaceKhatmaReminders({notice(7203, 600), notice(7500, 2)}));
    EXPECT_EQ(pendingIds(), (QList<int>{7203, 7500, 7600, 7703, 8000, 9400, 68999}));
    // An empty batch cancels every plan reminder.
    awaitFuture(scheduler->replaceKhatmaReminders({}));
    EXPECT_EQ(pendingIds(), (QList<int>{7600, 7703, 8000, 9400, 68999}));
}

TEST_F(LocalReminderSchedulerTest, ANoticeThatCannotBeScheduledIsLoggedAndTheRestGoOn) {
    testing::LoggedLines log;
    // The failing notice comes first, so finding 7202 pending shows that the loop went on; the
    // batch's future still finishes without an error.
    awaitFuture(scheduler->replaceKhatmaReminders({notice(7201, -60), notice(7202, 60)}));
    EXPECT_EQ(pendingIds(), QList<int>{7202});
    EXPECT_TRUE(log.taken().join('\n').contains("reminder 7201: "));
}

TEST_F(LocalReminderSchedulerTest, ScheduleReplacesItsIdAndKeepsTheLocalZone) {
    awaitFuture(scheduler->schedule(kReminderSchedulerStart.addSecs(60), {.id = 7700, .title = "a", .body = "b"}));
    awaitFuture(scheduler->schedule(
        kReminderSchedulerStart.addSecs(120),
        {.id = 7700, .title = "c", .body = "d", .payload = "norvex://verse?s=18&a=1", .silent = true}));
    const QList<PendingNotification> pending = notifications->pendingNotifications();
    // One entry, not two: the second call under id 7700 took the place of the first, with its
    // title, time and silent flag.
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].title, "c");
    EXPECT_EQ(pending[0].zone, "Asia/Riyadh");
    EXPECT_EQ(pending[0].at, kReminderSchedulerStart.addSecs(120));
    EXPECT_TRUE(pending[0].silent);
    // The moment equals the clock's present time, so it is not ahead. A single schedule reports
    // this to its caller, unlike a batch, which logs it and goes on.
    EXPECT_THROW(awaitFuture(scheduler->schedule(kReminderSchedulerStart, {.id = 7701})), ArgumentError);
    awaitFuture(scheduler->cancel(7700));
    awaitFuture(scheduler->cancel(7700));  // a second cancel changes nothing
    EXPECT_TRUE(pendingIds().isEmpty());
}

TEST_F(LocalReminderSchedulerTest, AZoneThatCannotBeHadIsUtcWithALogLine) {
    testing::LoggedLines log;
    zone->id = "Not/AZone";
    // An identifier that names no zone neither throws nor leaves an invalid zone behind.
    EXPECT_EQ(scheduler->localZone(), QTimeZone::utc());
    EXPECT_TRUE(log.taken().join('\n').contains("Not/AZone"));
}

TEST_F(LocalReminderSchedulerTest, TheResyncRunsAfterInitialisingAndWhenTheZoneChanges) {
    EXPECT_EQ(scheduler->localZone(), QTimeZone("Asia/Riyadh"));
    // Asking for the plugin initialises it; the resync follows through the event loop, hence the
    // short spin before counting.
    EXPECT_EQ(awaitFuture(scheduler->plugin()), notifications.get());
    spinFor(5);
    EXPECT_EQ(resyncs, 1);
    zone->id = "Europe/Berlin";
    // Nothing is pending under id 1; the call gives the scheduler an occasion to notice the new
    // zone.
    awaitFuture(scheduler->cancel(1));
    spinFor(5);
    EXPECT_EQ(resyncs, 2);
    EXPECT_EQ(scheduler->localZone(), QTimeZone("Europe/Berlin"));
}

TEST_F(LocalReminderSchedulerTest, AClickWithAPayloadReachesOnOpen) {
    QStringList opened;
    scheduler->setOnOpen([&](const QString& payload) { opened << payload; });
    awaitFuture(scheduler->replaceKhatmaReminders({notice(7203, 60)}));
    awaitFuture(scheduler->schedule(kReminderSchedulerStart.addSecs(60),
                                    {.id = 7600, .title = "t", .body = "b"}));  // no payload
    // 60,000 milliseconds bring both reminders to their due time at once.
    clock.advance(60'000);
    ASSERT_EQ(notifier->shown.size(), 2);
    // Without a payload there is nothing to open, so this click must not reach the handler.
    notifier->click(7600);
    notifier->click(7203);
    EXPECT_EQ(opened, QStringList{"norvex://khatmah/u/continue"});
    // A click handled while the application runs is not reported as the one that launched it.
    EXPECT_FALSE(awaitFuture(scheduler->launchPayload()).has_value());
}

TEST(NoRemindersTest, RecordsWhatItIsGiven) {
    NoReminders none;
    const QDateTime at(QDate(2026, 3, 6), QTime(9, 0));
    awaitFuture(none.schedule(at, {.id = 7700, .channelId = "prayer"}));
    awaitFuture(none.replaceKhatmaReminders({}));
    EXPECT_EQ(none.scheduled.value(7700), at);
    EXPECT_EQ(none.channels.value(7700), "prayer");
    // An empty batch is recorded too, so a test can tell clearing the plan reminders from never
    // touching them.
    EXPECT_EQ(none.batches.size(), 1);
    awaitFuture(none.cancel(7700));
    EXPECT_TRUE(none.scheduled.isEmpty());
    EXPECT_TRUE(awaitFuture(none.requestPermission()));
}

}  // namespace
}  // namespace norvex
