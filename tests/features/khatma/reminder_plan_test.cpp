/*
 * Checks how khatma reminders are planned, from single moments and ids up to the finished notices
 * with their texts and links. The lower steps come first: portion and missed moments, id
 * numbering, and the choice of at most three reminders a day. buildReminderPlan is then run on
 * whole inputs made by onePlan and behindPlan. Times are passed in as minutes after midnight
 * together with a fixed now, so nothing depends on the real clock. The expected ids all fit 7200 +
 * 15 × slot + 5 × day offset + type, with completions from 7500 on.
 */
#include "features/khatma/domain/reminder_plan.h"

#include "core/errors/value_errors.h"
#include "l10n/app_localizations.h"
#include "support/logged_lines.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using Type = KhatmaReminderType;

const Day kReminderPlanToday{2026, 3, 2};  // a Monday

// Built without a zone, so the result is in the machine's local time, and the expected moments
// hold wherever the tests run.
QDateTime localReminderPlan(const Day& day, int hour, int minute) {
    return QDateTime(day.date(), QTime(hour, minute));
}

// Five pages a day with different ranges, so a reminder paired with the wrong day shows in its
// pages.
QMap<Day, PagePair> threeDays() {
    return {
        {kReminderPlanToday, {10, 14}}, {kReminderPlanToday.add(1), {15, 19}}, {kReminderPlanToday.add(2), {20, 24}}};
}

// The reading day starts at 3:00, so a minute below 180 belongs to the calendar date after the
// reading day: minute 90 of 2 March rings at 01:30 on 3 March.
TEST(ReminderPlanTest, PortionMomentsFollowTheReadingDay) {
    struct Case {
        int minute;
        QDateTime now;
        std::optional<Day> lastDay;
        QList<QDateTime> expected;
    };
    // The last two cases differ in now. At 9:00 today's 8:00 has passed, and the last day then
    // cuts off the third date, leaving one moment. At exactly 8:00 today's moment is dropped as
    // well: a reminder must lie strictly after now.
    const QList<Case> cases{
        // 23:30 lies on the calendar day itself; 01:30 after midnight, on the next one.
        {1410,
         localReminderPlan(kReminderPlanToday, 9, 0),
         std::nullopt,
         {localReminderPlan(kReminderPlanToday, 23, 30), localReminderPlan(kReminderPlanToday.add(1), 23, 30),
          localReminderPlan(kReminderPlanToday.add(2), 23, 30)}},
        {90,
         localReminderPlan(kReminderPlanToday, 9, 0),
         std::nullopt,
         {localReminderPlan(kReminderPlanToday.add(1), 1, 30), localReminderPlan(kReminderPlanToday.add(2), 1, 30),
          localReminderPlan(kReminderPlanToday.add(3), 1, 30)}},
        // A moment already passed is left out; nothing after the plan's last day.
        {480,
         localReminderPlan(kReminderPlanToday, 9, 0),
         kReminderPlanToday.add(1),
         {localReminderPlan(kReminderPlanToday.add(1), 8, 0)}},
        {480,
         localReminderPlan(kReminderPlanToday, 8, 0),
         std::nullopt,
         {localReminderPlan(kReminderPlanToday.add(1), 8, 0), localReminderPlan(kReminderPlanToday.add(2), 8, 0)}},
    };
    for (const Case& c : cases) {
        // 7203 is the id of the first day's portion in slot 0; later days count up from it in
        // steps of five.
        const QList<PlannedReminder> made =
            portionReminders(3, 7200 + 3, c.lastDay, c.minute, c.now, 0, "p", threeDays(), kReminderPlanToday);
        QList<QDateTime> moments;
        for (const PlannedReminder& r : made) moments << r.at;
        EXPECT_EQ(moments, c.expected) << c.minute;
    }
    const QList<PlannedReminder> made =
        portionReminders(3, 7203, std::nullopt, 600, localReminderPlan(kReminderPlanToday, 9, 0), 0, "p", threeDays(),
                         kReminderPlanToday);
    ASSERT_EQ(made.size(), 3);
    // Third day, offset 2: 7203 + 2 × 5 = 7213.
    EXPECT_EQ(made[2].id, 7213);
    EXPECT_EQ(made[2].pages, (PagePair{20, 24}));
    // Minutes run from 0 to 1439; 1440 would already be the next midnight and is refused rather
    // than wrapped round.
    EXPECT_THROW(portionReminders(3, 7203, std::nullopt, 1440, localReminderPlan(kReminderPlanToday, 0, 0), 0, "p",
                                  threeDays(), kReminderPlanToday),
                 RangeError);
}

// It is the resulting moment that must fall in the window, with 8:00 included and 22:00 excluded.
// Minute 420 gives 8:00 and is kept, 419 gives 7:59 and is not; 1259 gives 21:59, while 1260 lands
// on 22:00 and is dropped.
TEST(ReminderPlanTest, TheMissedReminderComesAnHourLaterBetweenEightAndTen) {
    struct Case {
        int minute;
        std::optional<QDateTime> at;
    };
    for (const Case& c : {Case{420, localReminderPlan(kReminderPlanToday, 8, 0)}, Case{419, std::nullopt},
                          Case{1259, localReminderPlan(kReminderPlanToday, 21, 59)}, Case{1260, std::nullopt},
                          Case{1290, std::nullopt}}) {
        const auto missed = missedReminder(3, c.minute, localReminderPlan(kReminderPlanToday, 6, 0), 2, "p", {1, 2},
                                           kReminderPlanToday);
        EXPECT_EQ(missed ? std::optional(missed->at) : std::nullopt, c.at) << c.minute;
        if (missed) {
            // Slot 2 adds 2 × 15, the day offset is 0, and 4 is the code for a missed reminder.
            EXPECT_EQ(missed->id, 7200 + 30 + 4);
        }
    }
    // Minute 600 plus an hour is 11:00, equal to now, which counts as passed.
    EXPECT_FALSE(missedReminder(3, 600, localReminderPlan(kReminderPlanToday, 11, 0), 0, "p", {1, 2},
                                kReminderPlanToday));  // already passed
}

TEST(ReminderPlanTest, IdsAndCountsOutOfRangeFail) {
    // The highest slot, offset and type together: 7200 + 285 + 10 + 4 = 7499, one below the first
    // completion id, so the two ranges cannot meet.
    EXPECT_EQ(reminderId(19, 2, Type::missed), 7499);
    EXPECT_EQ(reminderId(0, 0, Type::completion), 7200);
    // One step past each end: slots run from 0 to 19 and day offsets from 0 to 2.
    for (const auto& [slot, offset] : {std::pair{20, 0}, std::pair{-1, 0}, std::pair{0, 3}, std::pair{0, -1}})
        EXPECT_THROW(reminderId(slot, offset, Type::portion), RangeError) << slot << " " << offset;
    // A plan count of zero is accepted as long as there is nothing to pick from; with one reminder
    // it is an error.
    EXPECT_TRUE(pickReminders({}, 0).isEmpty());
    // Caught by hand because the message is examined too: it has to name the argument at fault.
    try {
        pickReminders({PlannedReminder{.day = kReminderPlanToday}}, 0);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("planCount"));
    }
}

TEST(ReminderPlanTest, FourPlansOnADayKeepThreeAndTheDroppedOneRotates) {
    QList<PlannedReminder> all;
    // reminderId takes offsets up to 2, too few for four days, so 1000 × day keeps the sixteen ids
    // distinct.
    for (int day = 0; day < 4; ++day)
        for (int slot = 0; slot < 4; ++slot)
            all.append({.id = reminderId(slot, 0, Type::portion) + 1000 * day,
                        .day = kReminderPlanToday.add(day),
                        .slot = slot,
                        .planUuid = QString::number(slot)});
    const QList<PlannedReminder> picked = pickReminders(all, 4);
    ASSERT_EQ(picked.size(), 12);
    // With four plans and three places, the slot left over is the one just before the leading
    // slot, and the lead moves on by one a day: 791 mod 4 = 3 drops slot 2, 792 mod 4 = 0 drops
    // slot 3, and so on.
    QList<int> dropped;
    for (int day = 0; day < 4; ++day) {
        QSet<int> slots{0, 1, 2, 3};
        for (const PlannedReminder& r : picked)
            if (r.day == kReminderPlanToday.add(day)) slots.remove(r.slot);
        ASSERT_EQ(slots.size(), 1);
        dropped << *slots.begin();
    }
    // 2026-03-02 is 791 days after 2024-01-01: rotation 3, so slot 3 leads and slot 2 is last.
    EXPECT_EQ(dropped, (QList<int>{2, 3, 0, 1}));
}

// The default now of 6:00 lies before the 10:00 reminders used below, so today's are still ahead.
ReminderPlanInput onePlan(const PlanReminderSource& plan, QDateTime now = localReminderPlan(kReminderPlanToday, 6, 0)) {
    return {.plans = {plan}, .dayStartHour = 3, .now = now, .today = kReminderPlanToday};
}

// Having missed 6 at a pace of 5 is enough for a catch-up offer, and the target is tomorrow, so
// its reminder is due today.
PlanReminderSource behindPlan() {
    return {.uuid = "u1",
            .title = "Ramadan",
            .minute = 600,
            .targetDate = kReminderPlanToday.add(1),
            .portions = {{kReminderPlanToday, {10, 14}}},
            .recovery = {.daysLeft = {}, .missed = 6, .pace = 5},
            .openToday = true};
}

// The recovery notice takes the place of today's portion and carries its pages in the body; no
// missed reminder is added to it.
TEST(ReminderPlanTest, RecoveryAndTargetAreKeptAndTheMissedOneSkipped) {
    const QList<ReminderNotice> chosen =
        buildReminderPlan(onePlan(behindPlan()), lookupAppLocalizations(AppLocale::en));
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].plan.type, Type::recovery);
    EXPECT_EQ(chosen[0].plan.id, 7201);
    EXPECT_EQ(chosen[0].title, "A catch-up plan for Ramadan");
    EXPECT_EQ(chosen[0].body, "Today's portion is pages 10 to 14. Open the plan to review gentle catch-up options.");
    EXPECT_EQ(chosen[0].payload, "norvex://khatmah/u1/continue");
    EXPECT_EQ(chosen[1].plan.type, Type::target);
    EXPECT_EQ(chosen[1].title, "One day until Ramadan is due");
    EXPECT_FALSE(chosen[1].plan.pages.has_value());

    // Not behind enough, or a catch-up running: a portion and a missed reminder instead.
    for (const RecoveryState& recovery : {RecoveryState{.daysLeft = {}, .missed = 2.5, .pace = 5},
                                          RecoveryState{.daysLeft = {}, .missed = 6, .pace = 5, .running = true}}) {
        PlanReminderSource plan = behindPlan();
        plan.recovery = recovery;
        // Without a target date no target notice can appear, so the two notices are the portion
        // and its follow-up.
        plan.targetDate.reset();
        const QList<ReminderNotice> notices = buildReminderPlan(onePlan(plan), lookupAppLocalizations(AppLocale::ar));
        ASSERT_EQ(notices.size(), 2);
        EXPECT_EQ(notices[0].plan.type, Type::portion);
        EXPECT_EQ(notices[0].title, "الختمة: Ramadan");
        EXPECT_EQ(notices[0].body, "ورد اليوم: من صفحة ١٠ إلى صفحة ١٤");
        EXPECT_EQ(notices[1].plan.type, Type::missed);
        EXPECT_EQ(notices[1].plan.at, localReminderPlan(kReminderPlanToday, 11, 0));
    }
}

// The reminder belongs to the day before the target and must fall within the three planned days. A
// target three days ahead gives offset 2, the last one allowed; four days ahead is out of reach,
// and a target of today has its eve in the past.
TEST(ReminderPlanTest, TargetRemindersSkipRestDaysPausesAndFarDates) {
    struct Case {
        const char* name;
        Day target;
        QSet<int> rest;
        QList<PausePeriod> pauses;
        bool made;
    };
    const QList<Case> cases{
        {"tomorrow's eve", kReminderPlanToday.add(3), {}, {}, true},
        {"too far", kReminderPlanToday.add(4), {}, {}, false},
        {"today is the target", kReminderPlanToday, {}, {}, false},
        {"a rest day", kReminderPlanToday.add(3), {kReminderPlanToday.add(2).weekday()}, {}, false},
        {"inside a pause", kReminderPlanToday.add(3), {}, {{kReminderPlanToday.add(1), std::nullopt}}, false},
    };
    for (const Case& c : cases) {
        // No portions are given, so a target reminder is the one notice this plan can produce.
        const PlanReminderSource plan{.uuid = "u",
                                      .title = "T",
                                      .minute = 600,
                                      .targetDate = c.target,
                                      .restWeekdays = c.rest,
                                      .pauses = c.pauses};
        const QList<ReminderNotice> notices = buildReminderPlan(onePlan(plan), lookupAppLocalizations(AppLocale::en));
        EXPECT_EQ(notices.size(), c.made ? 1 : 0) << c.name;
        if (c.made) {
            EXPECT_EQ(notices[0].plan.id, 7200 + 10 + 2) << c.name;
        }
    }
}

TEST(ReminderPlanTest, GoalsFollowThePlansAndCompletionsComeLast) {
    ReminderPlanInput input =
        onePlan({.uuid = "p", .title = "P", .minute = 600, .portions = {{kReminderPlanToday, {1, 2}}}});
    input.goals = {{.uuid = "g", .minute = 1200, .portions = {{kReminderPlanToday, {3, 4}}}}};
    // Of the two finished plans, the one without hasReminder gets no notice.
    input.completed = {{.uuid = "done", .title = "D", .hasReminder = true}, {.uuid = "quiet", .title = "Q"}};
    const QList<ReminderNotice> chosen = buildReminderPlan(input, lookupAppLocalizations(AppLocale::en));
    ASSERT_EQ(chosen.size(), 3);
    // The completion, two seconds from now, stands ahead of the 10:00 portion and the 20:00 goal.
    EXPECT_EQ(chosen[0].plan.id, 7500);
    EXPECT_EQ(chosen[0].payload, "norvex://khatmah/done");
    EXPECT_EQ(chosen[0].plan.at, input.now.addSecs(2));
    EXPECT_EQ(chosen[1].plan.id, 7203);
    // Goals share the slot numbering with plans: after one plan in slot 0 the first goal gets slot
    // 1, hence 15 more.
    EXPECT_EQ(chosen[2].plan.id, 7203 + 15);
    EXPECT_EQ(chosen[2].title, "Hifz portion");
    EXPECT_EQ(chosen[2].body, QString("Memorize: pages 3") + QChar(0x2013) + "4");
    EXPECT_EQ(chosen[2].payload, "norvex://hifz/goals");

    // A goal that cannot be planned is logged; what was gathered stays.
    testing::LoggedLines log;
    // Minute 5000 is beyond the day's 1439, so planning this goal fails; the three notices from
    // before must survive it.
    input.goals.append({.uuid = "bad", .minute = 5000, .portions = {{kReminderPlanToday, {5, 6}}}});
    EXPECT_EQ(buildReminderPlan(input, lookupAppLocalizations(AppLocale::en)).size(), 3);
    EXPECT_TRUE(log.taken().join('\n').contains("Hifz goal reminders failed: "));
}

}  // namespace
}  // namespace norvex
