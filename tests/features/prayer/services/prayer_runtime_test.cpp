/*
 * Drives the runtime by hand through beats, debounces and idle hours, and checks when it re-plans,
 * when an adhan plays and which notifications stay scheduled. The fixture prepares a world with
 * one installed voice and prayers enabled, but the runtime is made only when a test first asks for
 * it. startRuntime() brings it to its first finished plan, and toBeat() then moves the clock to a
 * beat counted from the start moment. Tests that need other providers or several fresh starts
 * build worlds of their own.
 */
#include "features/prayer/services/prayer_runtime.h"

#include "core/async/future_utils.h"
#include "features/home_widgets/services/home_widget_sync.h"
#include "features/prayer/services/prayer_runtime_harness.h"
#include "support/logged_lines.h"

#include <QPromise>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::PrayerRuntimeWorld;

// The runtime is made 20 seconds before dhuhr, so its beats fall at 11:59:55-like moments: 5
// seconds before dhuhr, then 10 seconds after it.
class PrayerRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.install(u"first_voice"_s);
        world.setSettings({.enabled = true, .place = testing::kRuntimeMakkah, .muezzin = u"first_voice"_s});
    }
    void startRuntime() {
        world.runtime().start();
        // One debounce after start() there has been exactly one re-plan, so the tests count later
        // ones from 1.
        world.clock.advance(PrayerRuntime::kDebounceMs);
        ASSERT_EQ(world.replans, 1);
    }
    // Up to the beat `n` beats after the runtime was made.
    void toBeat(int n) { world.clock.setNow(start.addMSecs(n * PrayerRuntime::kBeatMs)); }

    // The order of these three matters: start reads dhuhr and world reads start, and members are
    // initialised in the order they are declared.
    QDateTime dhuhr = testing::runtimeDhuhr();
    // 20 seconds is not a multiple of the 15-second beat, so dhuhr falls between beats 1 and 2 and
    // not on one; beat 3 comes 25 seconds after it.
    QDateTime start = dhuhr.addSecs(-20);
    PrayerRuntimeWorld world{start};
};

TEST_F(PrayerRuntimeTest, ThreeChangesWithinTheDebounceGiveOneReplan) {
    startRuntime();
    for (const int minutes : {5, 10, 15}) {
        world.setSettings({.reminders = PrayerMinutes{{PrayerKind::asr, minutes}}});
        // The three steps put the next check 300 ms after the first change and 100 ms after the
        // last, still too soon for a re-plan.
        world.clock.advance(100);
    }
    EXPECT_EQ(world.replans, 1);
    world.clock.advance(PrayerRuntime::kDebounceMs);
    EXPECT_EQ(world.replans, 2);
    const auto reminder = world.pending(9111);
    ASSERT_TRUE(reminder.has_value());
    // Fifteen minutes is the last of the three values, so the single re-plan used the newest
    // settings. The text is Arabic because the world sets that language.
    EXPECT_EQ(reminder->title, u"بقي ١٥ دقيقة على أذان العصر"_s);
}

TEST_F(PrayerRuntimeTest, AnAdhanPlaysOnceInTheFirstBeatAfterItsTime) {
    startRuntime();
    toBeat(1);  // 5 seconds before dhuhr
    EXPECT_TRUE(world.native->played.isEmpty());
    toBeat(2);  // 10 seconds after
    ASSERT_EQ(world.native->played.size(), 1);
    EXPECT_EQ(world.native->played[0].sources, QStringList{world.downloads->fileFor(u"first_voice"_s, u"full.m4a"_s)});
    EXPECT_EQ(world.native->played[0].body, u"بصوت الشيخ صوت أول"_s);
    // The location carries dhuhr itself, not the moment of the beat that noticed it 10 seconds
    // later.
    EXPECT_EQ(world.opened, QStringList{u"/prayer/adhan?p=dhuhr&at="_s + QString::number(dhuhr.toMSecsSinceEpoch())});
    EXPECT_TRUE(world.runtime().wasHandled(dhuhr));
    toBeat(3);
    EXPECT_EQ(world.native->played.size(), 1);
}

TEST_F(PrayerRuntimeTest, NoAdhanAfterASleepOrSoonAfterAStop) {
    struct Case {
        const char* name;
        std::function<void(PrayerRuntimeWorld&, const QDateTime& dhuhr)> before;
    };
    const Case cases[] = {
        {"a beat at 12:02:30 after a sleep",
         // The machine wakes: the beat runs at once, on the clock as it reads then.
         [](PrayerRuntimeWorld& w, const QDateTime& d) {
             // The wall clock goes from 5 seconds before dhuhr to 150 after it, and tick() stands
             // for the first beat after waking. An adhan 150 seconds late is dropped, where one 10
             // seconds late is played.
             w.clock.jumpWallTime(d.addSecs(150));
             w.runtime().tick();
         }},
        {"a stop just before dhuhr",
         [](PrayerRuntimeWorld& w, const QDateTime&) {
             w.native->stop();
             // This beat falls 10 seconds after dhuhr, when an adhan would normally play, but only
             // 15 seconds after the stop. The stop keeps back both the sound and the opening of
             // the adhan page.
             w.clock.advance(PrayerRuntime::kBeatMs);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, so a time handled or a stop made in one cannot decide the
        // result of the next.
        PrayerRuntimeWorld w{start};
        w.install(u"first_voice"_s);
        w.setSettings({.enabled = true, .place = testing::kRuntimeMakkah, .muezzin = u"first_voice"_s});
        w.runtime().start();
        w.clock.advance(15'000);  // the beat 5 seconds before dhuhr
        // Without a plan, the silence checked below would prove nothing.
        ASSERT_FALSE(w.runtime().plan().isEmpty()) << c.name;
        c.before(w, dhuhr);
        EXPECT_TRUE(w.native->played.isEmpty()) << c.name;
        EXPECT_TRUE(w.opened.isEmpty()) << c.name;
    }
}

TEST_F(PrayerRuntimeTest, AHandledTimeIsNotReplayedAfterALateCopyOrAClockSetBack) {
    startRuntime();
    toBeat(2);
    ASSERT_EQ(world.native->played.size(), 1);
    // Ends the playback, so the silence that follows cannot be put down to a bridge that is still
    // busy.
    world.native->finish();
    // A change 20 seconds after dhuhr: the new plan holds a late copy of its adhan.
    world.setSettings({.reminders = PrayerMinutes{{PrayerKind::isha, 5}}});
    world.clock.advance(PrayerRuntime::kDebounceMs);
    const auto late = std::find_if(world.runtime().plan().cbegin(), world.runtime().plan().cend(),
                                   [](const PlannedAlert& a) { return a.id == 9103; });
    ASSERT_NE(late, world.runtime().plan().cend());
    // The alert really is in the new plan, marked as past its time, so it is the record of handled
    // times that must keep it quiet at beat 3.
    EXPECT_TRUE(late->late);
    toBeat(3);
    EXPECT_EQ(world.native->played.size(), 1);

    // The clock set back before dhuhr: that beat plays nothing and re-plans.
    const int replans = world.replans;
    world.clock.jumpWallTime(dhuhr.addSecs(-30));
    world.runtime().tick();
    world.clock.advance(PrayerRuntime::kDebounceMs);
    EXPECT_EQ(world.replans, replans + 1);
    // Three beats are 45 seconds. Counted from a little under 30 seconds before dhuhr, they carry
    // the clock past it a second time, and the adhan still counts as handled.
    world.clock.advance(3 * PrayerRuntime::kBeatMs);
    EXPECT_EQ(world.native->played.size(), 1);
}

TEST_F(PrayerRuntimeTest, ThreeIdleHoursGiveOneReplan) {
    startRuntime();
    // The extra beat makes sure that a beat falls after the idle limit, wherever in the beat cycle
    // the limit lies.
    world.clock.advance(PrayerRuntime::kIdleReplanMs + PrayerRuntime::kBeatMs);
    EXPECT_EQ(world.replans, 2);
    // At most half the limit and one beat have passed since the idle re-plan, too little for
    // another.
    world.clock.advance(PrayerRuntime::kIdleReplanMs / 2);
    EXPECT_EQ(world.replans, 2);
}

TEST_F(PrayerRuntimeTest, TheGeneralChoiceIgnoresAPrayersOwnMuezzinAndVolume) {
    world.install(u"second_voice"_s);
    PrayerAdhanMap custom;
    // Dhuhr gets a voice, length and volume that all differ from the general ones, so the file and
    // the volume played show which choice was used.
    custom.insert(PrayerKind::dhuhr,
                  PrayerAdhan{.muezzin = u"second_voice"_s, .length = AdhanLength::short_, .volume = 0.3});
    world.setSettings({.custom = custom, .adhanVolume = 0.9});
    struct Case {
        bool general;
        QString file;
        double volume;
    };
    for (const Case& c : {Case{false, world.downloads->fileFor(u"second_voice"_s, u"short.m4a"_s), 0.3},
                          Case{true, world.downloads->fileFor(u"first_voice"_s, u"full.m4a"_s), 0.9}}) {
        world.native->played.clear();
        // The runtime is not started in this test: playAdhan() plays on request, without a beat or
        // a plan.
        EXPECT_TRUE(testing::awaitFuture(world.runtime().playAdhan(PrayerKind::dhuhr, std::nullopt, c.general)));
        ASSERT_EQ(world.native->played.size(), 1);
        EXPECT_EQ(world.native->played[0].sources, QStringList{c.file}) << c.general;
        EXPECT_DOUBLE_EQ(world.native->played[0].volume, c.volume) << c.general;
    }
    // No recording at all: nothing plays, and the caller is told.
    world.uninstall(u"first_voice"_s);
    // Both packs go, the prayer's own and the general one, so neither choice has a file left.
    world.uninstall(u"second_voice"_s);
    world.native->played.clear();
    EXPECT_FALSE(testing::awaitFuture(world.runtime().playAdhan(PrayerKind::dhuhr)));
    EXPECT_TRUE(world.native->played.isEmpty());
}

// A home-widget bridge that cannot take the prayers.
class BrokenWidgets final : public HomeWidgetSync {
public:
    QFuture<void> updateKhatma(const WidgetData&) override { return QtFuture::makeReadyFuture(); }
    QFuture<void> updateVerseOfDay(const VerseOfDaySeries&) override { return QtFuture::makeReadyFuture(); }
    // Throws from the call itself instead of returning a failed future. The test below covers both
    // ways to fail, since the notification service later fails through its future.
    QFuture<void> updatePrayers(const QMap<QString, QString>&) override { throw std::runtime_error("widget gone"); }
    QList<WidgetAction> takePendingActions() override { return {}; }
    QFuture<std::optional<QUrl>> launchLink() override { return QtFuture::makeReadyFuture(std::optional<QUrl>()); }
};

TEST_F(PrayerRuntimeTest, AFailingStepLogsItsPrefixAndTheNextStepsRun) {
    // A separate world is needed because SetUp() has already made the fixture's container through
    // setSettings(), and an override pushed after that has no effect.
    PrayerRuntimeWorld w{start};
    w.extraOverrides.push_back(
        overrideValue(homeWidgetSyncProvider, std::shared_ptr<HomeWidgetSync>(std::make_shared<BrokenWidgets>())));
    w.install(u"first_voice"_s);
    // Occasion reminders are on so that the step after the broken one leaves ids that can be
    // looked for.
    w.setSettings({.enabled = true, .place = testing::kRuntimeMakkah, .occasionReminders = true});
    testing::LoggedLines log;
    w.runtime().start();
    w.clock.advance(PrayerRuntime::kDebounceMs);
    ASSERT_EQ(w.replans, 1);
    EXPECT_TRUE(log.taken().join(u'\n').contains(u"prayer widget: widget gone"_s))
        << log.taken().join(u'\n').toStdString();
    const QList<int> ids = w.pendingIds();
    EXPECT_TRUE(std::any_of(ids.cbegin(), ids.cend(), [](int id) { return id >= 9400 && id <= 9407; }))
        << "the occasion reminders, the last step, still ran";

    // A plan step that fails keeps the plan in use.
    const QList<PlannedAlert> before = w.runtime().plan();
    ASSERT_FALSE(before.isEmpty());
    w.slowPlugin = [] { return failedFuture<LocalNotifications*>(std::runtime_error("service gone")); };
    w.runtime().schedule();
    w.clock.advance(PrayerRuntime::kDebounceMs);
    // The signal still comes when the alerts step fails, so the count says that a run has ended,
    // not that it produced a new plan.
    EXPECT_EQ(w.replans, 2);
    EXPECT_TRUE(log.taken().join(u'\n').contains(u"prayer alerts: service gone"_s));
    EXPECT_EQ(w.runtime().plan(), before);
}

TEST_F(PrayerRuntimeTest, WithoutANotificationServiceAdhansStillPlay) {
    // This is still in time after SetUp(), since plugin() reads the flag at each request.
    world.withPlugin = false;
    startRuntime();
    // The plan is kept although nothing could be scheduled, and the beat below plays from it.
    EXPECT_FALSE(world.runtime().plan().isEmpty());
    EXPECT_TRUE(world.pendingIds().isEmpty());
    toBeat(2);
    EXPECT_EQ(world.native->played.size(), 1);
}

TEST_F(PrayerRuntimeTest, AReplanAskedForDuringASlowServiceCallRunsAfterIt) {
    // The future stays pending until finish() is called below, which holds the first re-plan in
    // the middle of its service request.
    auto slow = std::make_shared<QPromise<LocalNotifications*>>();
    slow->start();
    world.slowPlugin = [slow] { return slow->future(); };
    world.runtime().start();
    world.clock.advance(PrayerRuntime::kDebounceMs);
    EXPECT_EQ(world.replans, 0) << "the first re-plan waits on the service";
    // Two changes while it waits: both fold into one more re-plan, after the first.
    world.slowPlugin = nullptr;
    world.setSettings({.reminders = PrayerMinutes{{PrayerKind::dhuhr, 10}}});
    // A full debounce passes after each change, so these are two separate requests. They fold into
    // one because a re-plan is still running, not because of the debounce.
    world.clock.advance(PrayerRuntime::kDebounceMs);
    world.setSettings({.reminders = PrayerMinutes{{PrayerKind::isha, 10}}});
    world.clock.advance(PrayerRuntime::kDebounceMs);
    EXPECT_EQ(world.pluginCalls, 1);
    slow->addResult(world.notifications.get());
    slow->finish();
    // The remaining work may need turns of the event loop, so the test waits for the count. It
    // reaches 2 with the held re-plan and one more for both changes.
    ASSERT_TRUE(testing::spinUntil([&] { return world.replans == 2; }));
    EXPECT_EQ(world.pluginCalls, 2);
    // The service holds the newest plan: the isha reminder, not the dhuhr one of the middle change.
    EXPECT_TRUE(world.pending(9113).has_value());
    // Each change replaces the whole reminders map, so the isha change also removes the dhuhr
    // entry.
    EXPECT_FALSE(world.pending(9110).has_value());
    EXPECT_TRUE(std::any_of(world.runtime().plan().cbegin(), world.runtime().plan().cend(),
                            [](const PlannedAlert& a) { return a.id == 9113; }));
}

TEST_F(PrayerRuntimeTest, OtherOwnersIdsSurviveAReplan) {
    // A day ahead, so none of these comes due and leaves the list by itself during the test.
    const QDateTime later = start.addDays(1);
    for (const int id : {7203, 9099, 9150, 9240, 9410})
        world.notifications->zonedSchedule(id, u"t"_s, u"b"_s, later, {}, {});
    startRuntime();
    const QList<int> ids = world.pendingIds();
    // 9099 and 9240 lie below and above the ids this re-plan sets or clears (9103, 9104, 9150), so
    // they check both sides of the range it may touch.
    for (const int id : {7203, 9099, 9240}) EXPECT_TRUE(ids.contains(id)) << id;
    EXPECT_FALSE(ids.contains(9150)) << "a stale prayer alert goes";
    EXPECT_TRUE(ids.contains(9103));
    const auto adhan = world.pending(9104);
    ASSERT_TRUE(adhan.has_value());
    EXPECT_EQ(adhan->channel, kPrayerAlertChannel);
    EXPECT_FALSE(adhan->silent);
    // The first 31 characters end with "at=", so the time that follows is not compared.
    EXPECT_EQ(adhan->payload.left(31), u"norvex://prayer/adhan?p=asr&at="_s);
}

}  // namespace
}  // namespace norvex
