/*
 * Covers two outputs of the prayer settings: evening reminders for Hijri occasions and the
 * key-value data for the home screen widgets. The reminder tests pass a time to
 * syncOccasionReminders() and look at what the scheduler holds afterwards. The widget tests
 * compare the map from prayerWidgetData() with values computed separately for the same place and
 * date. Times are given with explicit zones where the day depends on them.
 */
#include "features/prayer/services/occasion_reminders.h"
#include "features/prayer/services/prayer_widget_data.h"

#include "core/json/json.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/prayer/domain/hijri_occasions.h"
#include "features/prayer/services/prayer_runtime_harness.h"
#include "l10n/shared_formats.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(PrayerOccasionRemindersTest, AnOccasionTomorrowIsRemindedAtEightTonightOnlyWhenThatIsAhead) {
    const QTimeZone riyadh("Asia/Riyadh");
    const QDate today(2026, 3, 2);
    // The occasion is looked up, not written down, so the test holds whichever one comes next
    // after this day.
    const OccasionDate next = upcomingOccasions(today, 0).first();
    const QDate eve = next.start.addDays(-1);
    // Each occasion has its own fixed id: the first id plus its position in the enum.
    const int id = kOccasionReminderFirstId + int(next.occasion);
    const PrayerSettings on = PrayerSettings{}.copyWith({.occasionReminders = true});
    const AppLocalizations& en = lookupAppLocalizations(u"en");
    struct Case {
        QTime now;
        bool scheduled;
    };
    // The two times lie on either side of 20:00 on the eve. At 19:59 the reminder is a minute
    // ahead, at 20:30 its time has gone and nothing is scheduled.
    for (const Case& c : {Case{QTime(19, 59), true}, Case{QTime(20, 30), false}}) {
        // A new scheduler for each case, so the reminder from the first cannot be found in the
        // second.
        NoReminders scheduler;
        testing::awaitFuture(syncOccasionReminders(scheduler, on, en, QDateTime(eve, c.now, riyadh)));
        ASSERT_EQ(scheduler.scheduled.contains(id), c.scheduled) << c.now.toString().toStdString();
        if (c.scheduled) {
            EXPECT_EQ(scheduler.scheduled.value(id), QDateTime(eve, QTime(20, 0), riyadh));
            EXPECT_EQ(scheduler.channels.value(id), u"app.norvex.occasions"_s);
        }
    }
}

TEST(PrayerOccasionRemindersTest, SwitchingOffCancelsTheEightIdsAndNoOthers) {
    NoReminders scheduler;
    const QDateTime now(QDate(2026, 3, 2), QTime(12, 0), QTimeZone("Asia/Riyadh"));
    // Thirteen ids are filled, reaching past both ends of the range that belongs to the occasions.
    // Of these 9400 to 9407 must go, while two below and three above stay.
    for (int id = 9398; id <= 9410; ++id) scheduler.scheduled.insert(id, now.addDays(2));
    // The default settings have the reminders off, which makes this call cancel and schedule
    // nothing.
    testing::awaitFuture(syncOccasionReminders(scheduler, PrayerSettings{}, lookupAppLocalizations(u"ar"), now));
    QList<int> left = scheduler.scheduled.keys();
    // Sorted so that the comparison does not rest on the order in which the keys are handed out.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (QList<int>{9398, 9399, 9408, 9409, 9410}));
}

TEST(PrayerOccasionRemindersTest, TheReminderSaysTomorrowAndOpensTheCalendar) {
    // 09:00 UTC is 12:00 in Riyadh on the same date, so the lookup from 2 March below finds the
    // occasion that the sync found.
    testing::PrayerRuntimeWorld world{QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc())};
    const PrayerSettings on = PrayerSettings{}.copyWith({.occasionReminders = true});
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    testing::awaitFuture(
        syncOccasionReminders(*world.scheduler, on, ar, world.clock.now().toTimeZone(QTimeZone("Asia/Riyadh"))));
    const OccasionDate next = upcomingOccasions(QDate(2026, 3, 2), 0).first();
    const auto pending = world.pending(kOccasionReminderFirstId + int(next.occasion));
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->title, u"غدًا: "_s + occasionName(ar, next.occasion));
    EXPECT_EQ(pending->body, occasionDateText(ar, next.occasion));
    EXPECT_EQ(pending->payload, u"norvex://prayer/hijri"_s);
}

TEST(PrayerWidgetDataTest, WithoutAPlaceExactlyTheFiveKeys) {
    const PrayerWidgetMap data =
        prayerWidgetData(PrayerSettings{}, lookupAppLocalizations(u"en"), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // The whole map is compared, so an additional key fails the test too. Days and place are
    // present but empty, and "%@" stays in the text unfilled.
    EXPECT_EQ(data, (PrayerWidgetMap{{u"pt_label"_s, u"Next prayer"_s},
                                     {u"pt_adhan"_s, u"Adhan %@"_s},
                                     {u"pt_setup"_s, u"Choose a city"_s},
                                     {u"pt_days"_s, QString()},
                                     {u"pt_place"_s, QString()}}));
}

TEST(PrayerWidgetDataTest, WithAPlaceFourDaysOfFivePrayers) {
    const PrayerSettings s = PrayerSettings{}.copyWith({.place = testing::kRuntimeMakkah});
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    // 23:30 UTC on 1 March is already 2 March in Makkah.
    const PrayerWidgetMap data = prayerWidgetData(s, ar, QDateTime(QDate(2026, 3, 1), QTime(23, 30), QTimeZone::utc()));
    EXPECT_EQ(data.value(u"pt_days"_s), u"2026-03-02,2026-03-03,2026-03-04,2026-03-05"_s);
    EXPECT_EQ(data.value(u"pt_place"_s), u"مكة المكرمة"_s);
    EXPECT_EQ(data.value(u"pt_label"_s), u"الصلاة القادمة"_s);
    // Five fixed keys and one for each of the four days.
    EXPECT_EQ(data.size(), 5 + 4);
    // The second day is computed here on its own and compared with the widget's entry of the same
    // date, which would show an entry stored under the wrong day.
    const PrayerDay day = computePrayerDay(testing::kRuntimeMakkah, QDate(2026, 3, 3), s);
    const QString text = data.value(u"pt_2026-03-03"_s);
    const Json list = parseJson(text.toUtf8(), u"widget"_s);
    // Ends the test on a wrong length, since the loop below indexes all five entries.
    ASSERT_EQ(list.size(), 5u);
    const char* kinds[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
    for (std::size_t i = 0; i < 5; ++i) {
        const PrayerKind kind = kFivePrayers[i];
        EXPECT_EQ(list[i]["k"], kinds[i]);
        EXPECT_EQ(jsonString(list[i]["n"]), prayerName(ar, kind));
        // Milliseconds since 1970 do not fit in 32 bits, hence the 64-bit read. The text in "s" is
        // the same moment written for the place's location.
        EXPECT_EQ(list[i]["t"].get<qint64>(), day[kind].toMSecsSinceEpoch());
        EXPECT_EQ(jsonString(list[i]["s"]), placeTime(ar, day[kind], testing::kRuntimeMakkah.location()));
    }
    // Compact, with the members in the order the widgets read them.
    EXPECT_TRUE(text.startsWith(u"[{\"k\":\"fajr\",\"n\":\""_s)) << text.toStdString();
    // Checked on the raw text, because looking members up by name in the parsed list would not
    // show their order or any added spaces.
    EXPECT_TRUE(text.contains(u"\",\"t\":"_s));
    EXPECT_TRUE(text.contains(u",\"s\":\""_s));
}

}  // namespace
}  // namespace norvex
