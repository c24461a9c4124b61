/*
 * Runs AdhkarReminders against a plugin that records calls instead of showing notifications, with
 * a fixed current time. A schedule run asks its source for the plugin, cancels a fixed set of ids,
 * then plans a notification for each reminder that is on. The tests read the recorded calls to see
 * ids, texts and moments, and make single calls throw to see how far a run gets. The calculation
 * of the next moment is tested directly through nextDailyTime, mainly around clock changes.
 */
#include "features/adhkar/services/adhkar_reminders.h"

#include "l10n/app_localizations.h"
#include "support/await_future.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace norvex::adhkar {
namespace {

// The arguments of one successful zonedSchedule call; of the notification details only the accent
// colour is kept.
struct Planned {
    int id = 0;
    QString title;
    QString body;
    QDateTime moment;
    std::optional<QColor> accent;
    QString payload;
};

// Records every call; refuses to plan the ids it is told to.
class RecordingPlugin final : public AdhkarNotificationPlugin {
public:
    QList<int> cancelled;
    QList<Planned> planned;
    QList<int> refuse;
    // While empty it equals no id, so cancelling succeeds by default.
    std::optional<int> failCancel;

    void cancel(int id) override {
        // Throws before recording, so the cancelled list holds just the ids handled before the
        // failure.
        if (failCancel == id) throw std::runtime_error("cannot cancel");
        cancelled.append(id);
    }
    void zonedSchedule(int id, const QString& title, const QString& body, const QDateTime& moment,
                       const NotificationDetails& details, const QString& payload) override {
        // A refused id leaves no entry, so the planned list shows successful plans only.
        if (refuse.contains(id)) throw std::runtime_error("moment refused");
        planned.append({id, title, body, moment, details.accentColour, payload});
    }
};

// Chosen for its daylight-saving changes. It depends on the system's time zone data, which the
// last test asserts before using it.
const QTimeZone kBerlin("Europe/Berlin");

// The source shares ownership of the recorder with the test, which can therefore read the calls
// afterwards. The pointer is converted to the interface type explicitly because a future of the
// derived pointer is a different type.
AdhkarReminders remindersOver(const std::shared_ptr<RecordingPlugin>& plugin, const QDateTime& now) {
    return AdhkarReminders(
        [plugin] { return QtFuture::makeReadyFuture(std::shared_ptr<AdhkarNotificationPlugin>(plugin)); },
        [now] { return now; });
}

// Changes only the switches; the times stay at their defaults, which the expected moments show to
// be 06:00 and 17:00.
AdhkarSettings bothOn() {
    return AdhkarSettings().copyWith({.morningOn = true, .eveningOn = true});
}

TEST(AdhkarReminders, ClearsTheTenIdsThenPlansEachReminderThatIsOn) {
    const auto plugin = std::make_shared<RecordingPlugin>();
    AdhkarReminders reminders = remindersOver(plugin, QDateTime(QDate(2025, 5, 10), QTime(12, 0), kBerlin));
    testing::awaitFuture(reminders.schedule(bothOn(), lookupAppLocalizations(AppLocale::en)));
    // All ten ids are cleared although only 9410 and 9411 get planned, so notifications left under
    // the other eight go too.
    EXPECT_EQ(plugin->cancelled, (QList<int>{9410, 9411, 9420, 9421, 9422, 9423, 9424, 9425, 9426, 9427}));
    ASSERT_EQ(plugin->planned.size(), 2);
    const Planned& morning = plugin->planned[0];
    EXPECT_EQ(morning.id, 9410);
    EXPECT_EQ(morning.title, QStringLiteral("Morning adhkar"));
    EXPECT_TRUE(morning.body.isEmpty());
    EXPECT_EQ(morning.payload, QStringLiteral("norvex://adhkar?tab=morning"));
    // At noon 06:00 has already passed, so the morning moves to 11 May, while 17:00 is still ahead
    // and the evening stays on 10 May.
    EXPECT_EQ(morning.moment, QDateTime(QDate(2025, 5, 11), QTime(6, 0), kBerlin));
    // fromRgba reads the leading FF as alpha, which makes the expected colour opaque.
    EXPECT_EQ(morning.accent, std::optional<QColor>(QColor::fromRgba(0xFF0F6660)));
    const Planned& evening = plugin->planned[1];
    EXPECT_EQ(evening.id, 9411);
    EXPECT_EQ(evening.payload, QStringLiteral("norvex://adhkar?tab=evening"));
    EXPECT_EQ(evening.moment, QDateTime(QDate(2025, 5, 10), QTime(17, 0), kBerlin));

    // The recorder accumulates over runs, so it is emptied before the next one is measured.
    plugin->cancelled.clear();
    plugin->planned.clear();
    // With both reminders off the ids are still cancelled; that is how a reminder switched off
    // disappears.
    testing::awaitFuture(reminders.schedule(AdhkarSettings(), lookupAppLocalizations(AppLocale::ar)));
    EXPECT_EQ(plugin->cancelled.size(), 10);
    EXPECT_TRUE(plugin->planned.isEmpty());
    testing::awaitFuture(reminders.schedule(bothOn(), lookupAppLocalizations(AppLocale::ar)));
    EXPECT_EQ(plugin->planned[0].title, QStringLiteral("أذكار الصباح"));
    EXPECT_EQ(plugin->planned[1].title, QStringLiteral("أذكار المساء"));
}

TEST(AdhkarReminders, ARefusedPlanLeavesTheOtherPlanned) {
    const auto plugin = std::make_shared<RecordingPlugin>();
    // 9410 is planned first, so the evening plan can only appear if the run goes on after the
    // exception. The await must not throw either.
    plugin->refuse = {9410};
    AdhkarReminders reminders = remindersOver(plugin, QDateTime(QDate(2025, 5, 10), QTime(12, 0), kBerlin));
    testing::awaitFuture(reminders.schedule(bothOn(), lookupAppLocalizations(AppLocale::en)));
    ASSERT_EQ(plugin->planned.size(), 1);
    EXPECT_EQ(plugin->planned[0].id, 9411);
}

TEST(AdhkarReminders, AFailedCancelEndsTheRunAndIsReported) {
    const auto plugin = std::make_shared<RecordingPlugin>();
    // 9420 is the third id in the clearing order, which leaves exactly 9410 and 9411 recorded as
    // cancelled. Unlike a refused plan, this error reaches the caller and nothing is planned.
    plugin->failCancel = 9420;
    AdhkarReminders reminders = remindersOver(plugin, QDateTime(QDate(2025, 5, 10), QTime(12, 0), kBerlin));
    EXPECT_THROW(testing::awaitFuture(reminders.schedule(bothOn(), lookupAppLocalizations(AppLocale::en))),
                 std::runtime_error);
    EXPECT_EQ(plugin->cancelled, (QList<int>{9410, 9411}));
    EXPECT_TRUE(plugin->planned.isEmpty());
}

TEST(AdhkarReminders, WithoutAPluginNothingIsCalled) {
    const auto plugin = std::make_shared<RecordingPlugin>();
    // The source answers, but with a null pointer, which the run must check before its first
    // cancel.
    AdhkarReminders none([] { return QtFuture::makeReadyFuture(std::shared_ptr<AdhkarNotificationPlugin>()); });
    testing::awaitFuture(none.schedule(bothOn(), lookupAppLocalizations(AppLocale::en)));
    // Here there is no source to call at all; the run must still finish without throwing.
    AdhkarReminders noSource(AdhkarPluginOf{});
    testing::awaitFuture(noSource.schedule(bothOn(), lookupAppLocalizations(AppLocale::en)));
    // The stock scheduler schedules nothing, so it gives no plugin.
    const QFuture<std::shared_ptr<AdhkarNotificationPlugin>> stock = adhkarPluginOf(std::make_shared<NoReminders>())();
    EXPECT_EQ(testing::awaitFuture(stock), nullptr);
}

TEST(AdhkarReminders, NextDailyTimeKeepsTheWallClock) {
    ASSERT_TRUE(kBerlin.isValid());
    struct Case {
        const char* name;
        // Minutes since midnight: 360 is 06:00, 150 is 02:30 and 1439 is 23:59.
        int minutes;
        QDateTime now;
        QDateTime expected;
    };
    // The result is strictly later than now. Expected moments at clock changes are written in UTC,
    // so they don't depend on how a local time is resolved. On 30 March clocks jump from 02:00 to
    // 03:00, so 02:30 becomes 03:00 summer time, or 01:00 UTC. On 26 October 02:30 occurs twice,
    // and the first, still in summer time, is 00:30 UTC.
    const QList<Case> cases{
        {"later today", 360, QDateTime(QDate(2025, 5, 10), QTime(5, 59, 59), kBerlin),
         QDateTime(QDate(2025, 5, 10), QTime(6, 0), kBerlin)},
        {"06:00:00 exactly goes to the next day", 360, QDateTime(QDate(2025, 5, 10), QTime(6, 0), kBerlin),
         QDateTime(QDate(2025, 5, 11), QTime(6, 0), kBerlin)},
        // The night of 29 to 30 March 2025 has 23 hours: plus 24 hours would give 07:00.
        {"a daylight-saving day keeps the wall time", 360, QDateTime(QDate(2025, 3, 29), QTime(7, 0), kBerlin),
         QDateTime::fromSecsSinceEpoch(QDateTime(QDate(2025, 3, 30), QTime(4, 0), QTimeZone::utc()).toSecsSinceEpoch(),
                                       kBerlin)},
        {"a skipped wall time moves to the first minute after it", 150,
         QDateTime(QDate(2025, 3, 29), QTime(7, 0), kBerlin),
         QDateTime(QDate(2025, 3, 30), QTime(1, 0), QTimeZone::utc()).toTimeZone(kBerlin)},
        {"a doubled wall time is taken at its first occurrence", 150,
         QDateTime(QDate(2025, 10, 25), QTime(7, 0), kBerlin),
         QDateTime(QDate(2025, 10, 26), QTime(0, 30), QTimeZone::utc()).toTimeZone(kBerlin)},
        {"the end of the year", 1439, QDateTime(QDate(2025, 12, 31), QTime(23, 59), QTimeZone::utc()),
         QDateTime(QDate(2026, 1, 1), QTime(23, 59), QTimeZone::utc())},
    };
    for (const Case& c : cases) {
        const QDateTime next = nextDailyTime(c.minutes, c.now);
        // Compares instants, because the two occurrences of 02:30 in October look alike as wall
        // times.
        EXPECT_EQ(next.toSecsSinceEpoch(), c.expected.toSecsSinceEpoch())
            << c.name << ": " << next.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
}  // namespace norvex::adhkar
