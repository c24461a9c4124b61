/*
 * Checks the plain functions behind the khatma screens by calling them directly with fixed days
 * and plans and comparing the results, with no widget shown. The first group covers the choice of
 * the screen's body, the restart and edit of a plan, and the texts for pages, end day and
 * progress. The second covers the bounds, steps and totals of the statistics periods. Most cases
 * sit in tables whose loop prints the case name or input on a mismatch. Credits feed a Ledger, and
 * the Ledger feeds both the status and the period totals, so those tests build them in that order.
 */
#include "features/khatma/presentation/khatma_screen_rules.h"
#include "features/khatma/khatma_test_support.h"
#include "features/khatma/presentation/khatma_stats_rules.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::builtQuranIndex;
using testing::creditOf;
using testing::wholePlan;

const AppLocalizations& english() {
    return lookupAppLocalizations(u"en");
}
const AppLocalizations& arabic() {
    return lookupAppLocalizations(u"ar");
}

// The open plans are judged first: while they load or after they fail, a named plan changes
// nothing. Once they are ready, a named plan found among them is active, and one not found there
// depends on the completedPlan phase and on completedPlanFound.
TEST(KhatmaScreenRulesTest, TheBodyFollowsLoadingFailureThePlanAndTheOpenList) {
    struct Case {
        const char* name;
        KhatmaBodyInputs in;
        KhatmaBody body;
    };
    // Only "a" and "b" are open. A case naming "c" or "x" therefore falls through to the lookup of
    // a completed plan, which stays in its loading phase unless the case sets another one.
    const QStringList two{u"a"_s, u"b"_s};
    const Case cases[] = {
        {"loading", {}, KhatmaBody::loading},
        {"failed", {.open = LoadPhase::failed}, KhatmaBody::failure},
        {"no plans", {.open = LoadPhase::ready}, KhatmaBody::empty},
        {"open plans", {.open = LoadPhase::ready, .openUuids = two}, KhatmaBody::overview},
        {"an open plan named", {.open = LoadPhase::ready, .openUuids = two, .plan = u"b"_s}, KhatmaBody::active},
        {"a completed plan still loading",
         {.open = LoadPhase::ready, .openUuids = two, .plan = u"c"_s},
         KhatmaBody::loading},
        {"a completed plan failing",
         {.open = LoadPhase::ready, .openUuids = two, .plan = u"c"_s, .completedPlan = LoadPhase::failed},
         KhatmaBody::failure},
        {"a completed plan",
         {.open = LoadPhase::ready, .plan = u"c"_s, .completedPlan = LoadPhase::ready, .completedPlanFound = true},
         KhatmaBody::completed},
        {"an unknown plan among open ones",
         {.open = LoadPhase::ready, .openUuids = two, .plan = u"x"_s, .completedPlan = LoadPhase::ready},
         KhatmaBody::overview},
        {"an unknown plan and none open",
         {.open = LoadPhase::ready, .plan = u"x"_s, .completedPlan = LoadPhase::ready},
         KhatmaBody::empty},
        // A failure of the open plans wins over anything named.
        {"failed with a plan named",
         {.open = LoadPhase::failed, .plan = u"a"_s, .completedPlan = LoadPhase::ready, .completedPlanFound = true},
         KhatmaBody::failure},
    };
    // The case name is streamed because the loop shares one line number, so a failure would not
    // otherwise tell which row broke.
    for (const Case& c : cases) EXPECT_EQ(khatmaBodyFor(c.in), c.body) << c.name;
}

// A restart copies what the user chose, such as title and reminder, and resets what belongs to the
// finished run: uuid, pauses, planFrom and completedAt. The source plan gets a value for each of
// these fields that must go, so a field carried over by mistake shows up.
TEST(KhatmaScreenRulesTest, ARestartedPlanStartsTodayKeepsItsSpanAndLeadsAsANewActivePlan) {
    const Day today{2024, 3, 10};
    const QDateTime now(QDate(2024, 3, 10), QTime(21, 30));
    Khatmah done = wholePlan(Day{2024, 1, 1});
    done.targetDate = Day{2024, 1, 30};  // 29 days apart
    done.status = KhatmahStatus::completed;
    done.isPrimary = false;
    done.planFrom = Day{2024, 1, 5};
    done.pauses = {PausePeriod{Day{2024, 1, 3}, Day{2024, 1, 4}}};
    done.completedAt = now.addDays(-1);
    done.reminderTime = 480;
    done.title = u"<b>Ramadan</b>"_s;
    const Khatmah again = restartedPlan(done, today, now);
    EXPECT_TRUE(again.uuid.isEmpty());
    EXPECT_EQ(again.startDate, today);
    // The span is kept, not the date: 1 January to 30 January is 29 days, and 10 March plus 29
    // days is 8 April.
    EXPECT_EQ(again.targetDate, std::optional(Day{2024, 4, 8}));
    EXPECT_FALSE(again.planFrom);
    EXPECT_TRUE(again.isPrimary);
    EXPECT_EQ(again.status, KhatmahStatus::active);
    EXPECT_TRUE(again.pauses.isEmpty());
    EXPECT_EQ(again.createdAt, std::optional(now));
    EXPECT_FALSE(again.completedAt);
    EXPECT_EQ(again.reminderTime, std::optional(480));
    EXPECT_EQ(again.title, done.title);

    done.targetDate.reset();
    // A plan without a target restarts without one; no span is made up for it.
    EXPECT_FALSE(restartedPlan(done, today, now).targetDate);
    // A target before the start (a plan from another device) gives a plan ending today.
    done.targetDate = Day{2023, 12, 20};
    // 20 December lies 12 days before the start of 1 January, so the span would be negative. It is
    // held at zero, which puts the target on the new start day instead of in the past.
    EXPECT_EQ(restartedPlan(done, today, now).targetDate, std::optional(today));
}

// The plural follows the total and not the pages read: "1 of 2 pages" has a plural noun although
// one page is read. Arabic needs more rows because zero, one, two, 3 to 10 and 11 upward each take
// their own wording, and its digits change too.
TEST(KhatmaScreenRulesTest, PageCountsChooseTheirPluralOnThePagesOfThePlan) {
    const struct {
        int read, total;
        bool arabicText;
        QString text;
    } cases[] = {
        {0, 1, false, u"0 of 1 page"_s},  {1, 2, false, u"1 of 2 pages"_s},   {12, 604, false, u"12 of 604 pages"_s},
        {1, 2, true, u"١ من صفحتين"_s},   {0, 1, true, u"٠ من صفحة واحدة"_s}, {3, 5, true, u"٣ من ٥ صفحات"_s},
        {4, 11, true, u"٤ من ١١ صفحة"_s}, {0, 0, true, u"٠ من لا صفحات"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageCountText(c.arabicText ? arabic() : english(), c.read, c.total), c.text) << c.text.toStdString();
    EXPECT_EQ(pageSpanText(english(), 3, 7), u"Pages 3 to 7"_s);
    EXPECT_EQ(pageSpanText(arabic(), 3, 17), u"من صفحة ٣ إلى صفحة ١٧"_s);
    EXPECT_EQ(pagesLeftText(english(), 1), u"1 pages"_s);
    EXPECT_EQ(pagesLeftText(arabic(), 4), u"عدد الصفحات: ٤"_s);
}

// Both statuses are built alike except for the last argument, the projected end. Without it the
// text falls back to the status day, 10 March, with 0 days left.
TEST(KhatmaScreenRulesTest, APlanWithoutProjectedEndEndsOnTheStatusDayWithNoDaysLeft) {
    const QuranIndex& index = builtQuranIndex();
    const Khatmah plan = wholePlan(Day{2024, 3, 1});
    const Day day{2024, 3, 10};
    const KhatmaStatus open(KhatmaRow{}, plan, Ledger::build(plan, {}, index), MushafEdition::madina1441,
                            index.madina1441(), day, std::nullopt, RecoveryState{}, 0.0, std::nullopt);
    EXPECT_EQ(planEndText(english(), open), u"Ends on Sun, Mar 10 · Days left: 0"_s);
    const KhatmaStatus ending(KhatmaRow{}, plan, Ledger::build(plan, {}, index), MushafEdition::madina1441,
                              index.madina1441(), day, std::nullopt, RecoveryState{}, 0.0, Day{2024, 3, 12});
    // The days left count both ends: from 10 March to 12 March are the 10th, 11th and 12th, so 3.
    EXPECT_EQ(planEndText(arabic(), ending), u"الختم يوم الثلاثاء، ١٢ مارس · الأيام الباقية: ٣"_s);
}

// Halves round up: 0.125 is 12.5 percent and reads 13%, and 0.005 reads 1%. 0.994 stays at 99%, so
// 100% is not shown for it.
TEST(KhatmaScreenRulesTest, TheProgressValueIsAWholePercentInPlainDigits) {
    const std::pair<double, QString> cases[] = {
        {0.0, u"0%"_s}, {0.125, u"13%"_s}, {0.005, u"1%"_s}, {0.994, u"99%"_s}, {1.0, u"100%"_s}};
    for (const auto& [progress, text] : cases) EXPECT_EQ(progressAccessibleValue(progress), text);
}

// Three rules of the settings are checked in turn: a primary plan is not offered "ask", at least
// one weekday stays free for reading, and a blank name leaves the old title.
TEST(KhatmaScreenRulesTest, SettingsChoicesNeverAskForThePrimaryPlanAndKeepOneReadingDay) {
    Khatmah plan = wholePlan(Day{2024, 3, 1});
    plan.counting = CountingMode::ask;
    plan.isPrimary = true;
    // The plan is stored with "ask" while primary, a pair the choices do not offer, so the
    // starting value becomes automatic. The same plan shows "ask" again once it is no longer
    // primary.
    EXPECT_EQ(initialCounting(plan), CountingMode::automatic);
    EXPECT_FALSE(countingChoices(true).contains(CountingMode::ask));
    plan.isPrimary = false;
    EXPECT_EQ(initialCounting(plan), CountingMode::ask);
    EXPECT_EQ(countingChoices(false), (QList<CountingMode>{CountingMode::wirdConfirm, CountingMode::automatic,
                                                           CountingMode::ask, CountingMode::manual}));

    QSet<int> days;
    for (int d = 1; d <= 6; ++d) EXPECT_TRUE(toggleRestDay(days, d));
    // The result tells whether the tap was taken. With days 1 to 6 resting, a seventh is refused
    // and the set stays as it was, or no reading day would be left.
    EXPECT_FALSE(toggleRestDay(days, 7));
    EXPECT_FALSE(days.contains(7));
    EXPECT_FALSE(toggleRestDay(days, 0));
    // Taking a rest day away still works while the set is full, since that only adds a reading
    // day.
    EXPECT_TRUE(toggleRestDay(days, 3));
    EXPECT_FALSE(days.contains(3));

    plan.title = u"Old"_s;
    const struct {
        QString typed, title;
    } names[] = {{u"   "_s, u"Old"_s}, {u""_s, u"Old"_s}, {u"  New one \t"_s, u"New one"_s}};
    // Typed names are trimmed before they are judged, so spaces alone count as no name and "Old"
    // stays, while "  New one \t" becomes "New one".
    for (const auto& n : names)
        EXPECT_EQ(editedPlan(plan, n.typed, CountingMode::manual, true, {5}).title, n.title) << n.typed.toStdString();
    const Khatmah edited = editedPlan(plan, u"x"_s, CountingMode::manual, true, {5, 6});
    EXPECT_EQ(edited.counting, CountingMode::manual);
    EXPECT_TRUE(edited.autoRestart);
    EXPECT_EQ(edited.restWeekdays, (QSet<int>{5, 6}));
    EXPECT_EQ(edited.uuid, plan.uuid);
}

// Each row gives an anchor day anywhere in a period, the first day and length expected from it,
// whether a later period may be opened, and the empty cells before day 1 in the month grid. Going
// on is allowed only if the next period has begun by today, 10 March 2024.
TEST(KhatmaStatsRulesTest, PeriodsHaveTheirDaysAndStopAtTheCurrentOne) {
    const Day today{2024, 3, 10};  // a Sunday
    struct Case {
        const char* name;
        KhatmaStatsPeriod period;
        Day anchor;
        PeriodBounds bounds;
        bool next;
        int blanks;
    };
    const Case cases[] = {
        {"leap year", KhatmaStatsPeriod::year, {2024, 3, 10}, {{2024, 1, 1}, 366}, false, 0},
        {"common year", KhatmaStatsPeriod::year, {2025, 6, 1}, {{2025, 1, 1}, 365}, false, 0},
        {"an earlier year", KhatmaStatsPeriod::year, {2023, 12, 31}, {{2023, 1, 1}, 365}, true, 0},
        {"the current month", KhatmaStatsPeriod::month, {2024, 3, 1}, {{2024, 3, 1}, 31}, false, 4},
        {"a leap February", KhatmaStatsPeriod::month, {2024, 2, 29}, {{2024, 2, 1}, 29}, true, 3},
        {"a month from a Sunday", KhatmaStatsPeriod::month, {2023, 10, 15}, {{2023, 10, 1}, 31}, true, 6},
        {"the current week", KhatmaStatsPeriod::week, {2024, 3, 4}, {{2024, 3, 4}, 7}, false, 0},
        {"a week over two months", KhatmaStatsPeriod::week, {2024, 3, 1}, {{2024, 2, 26}, 7}, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(periodBounds(c.period, c.anchor), c.bounds) << c.name;
        EXPECT_EQ(canGoNext(c.period, c.anchor, today), c.next) << c.name;
        // Weeks start on Monday, so the blanks are the weekdays before the first: 1 March 2024 is
        // a Friday and gives 4, 1 October 2023 is a Sunday and gives 6. Year and week periods have
        // none.
        EXPECT_EQ(leadingBlanks(c.period, c.bounds.first), c.blanks) << c.name;
    }
    EXPECT_EQ(weekStart(Day{2024, 3, 10}), (Day{2024, 3, 4}));
    EXPECT_EQ(weekStart(Day{2024, 3, 4}), (Day{2024, 3, 4}));
    // Stepping by month lands on the first of the month. Keeping day 31 would name a day February
    // does not have.
    EXPECT_EQ(previousAnchor(KhatmaStatsPeriod::month, Day{2024, 3, 31}), (Day{2024, 2, 1}));
    EXPECT_EQ(nextAnchor(KhatmaStatsPeriod::month, Day{2024, 1, 31}), (Day{2024, 2, 1}));
    EXPECT_EQ(previousAnchor(KhatmaStatsPeriod::year, Day{2024, 3, 10}), (Day{2023, 1, 1}));
    // A week step moves the anchor by 7 days and does not snap it to Monday: 28 February 2024 plus
    // 7 is 6 March, as that year has a 29 February.
    EXPECT_EQ(nextAnchor(KhatmaStatsPeriod::week, Day{2024, 2, 28}), (Day{2024, 3, 6}));
    // The running year shows its months up to today, January to March, and a past year all 12.
    EXPECT_EQ(yearMonthCount(2024, today), 3);
    EXPECT_EQ(yearMonthCount(2023, today), 12);
    // Seconds round to the nearest minute with the half going up, so 29 gives 0, 30 gives 1, 89
    // still gives 1 and 90 gives 2.
    const std::pair<qint64, qint64> minutes[] = {{0, 0}, {29, 0}, {30, 1}, {89, 1}, {90, 2}, {3600, 60}};
    for (const auto& [seconds, whole] : minutes) EXPECT_EQ(readingMinutes(seconds), whole) << seconds;
}

// The readings lie on both sides of a month's end, so the week and the month pick different
// subsets of the same ledger.
TEST(KhatmaStatsRulesTest, PeriodTotalsCountOnlyTheDaysInsideThePeriod) {
    Khatmah plan = wholePlan(Day{2024, 2, 1});
    const QuranIndex& index = builtQuranIndex();
    // Readings on 29 Feb (two sessions), 1 March and 10 March.
    const QList<Credit> credits{creditOf(IntervalSet::range(1, 7), Day{2024, 2, 29}, u"s1"_s),
                                creditOf(IntervalSet::range(8, 20), Day{2024, 2, 29}, u"s2"_s, 700),
                                creditOf(IntervalSet::range(21, 40), Day{2024, 3, 1}, u"s3"_s),
                                creditOf(IntervalSet::range(41, 60), Day{2024, 3, 10}, u"s4"_s)};
    const Ledger ledger =
        Ledger::build(plan, credits, index, {{u"s1"_s, 100}, {u"s2"_s, 50}, {u"s3"_s, 89}, {u"s4"_s, 600}});
    // The week of 26 February holds both months' days.
    const KhatmaPeriodStats week = periodStats(ledger, Day{2024, 2, 26}, 7);
    // Two sessions on 29 February make one reading day. With 1 March that is 2 days and 3
    // sessions, and 100 + 50 + 89 gives the 239 seconds below.
    EXPECT_EQ(week.readingDays, 2);
    EXPECT_EQ(week.sessions, 3);
    EXPECT_EQ(week.seconds, 239);
    // The weight is a sum of doubles, so it is compared within a small tolerance and against the
    // ledger's own figures per day.
    EXPECT_NEAR(week.weight, ledger.weightOn(Day{2024, 2, 29}) + ledger.weightOn(Day{2024, 3, 1}), 1e-9);
    const KhatmaPeriodStats march = periodStats(ledger, Day{2024, 3, 1}, 31);
    EXPECT_EQ(march.readingDays, 2);
    // 29 February falls outside March, which leaves s3 and s4: 89 + 600 seconds.
    EXPECT_EQ(march.seconds, 689);
    // A period without readings equals a default-built value, so an empty month needs no special
    // case.
    EXPECT_EQ(periodStats(ledger, Day{2024, 1, 1}, 31), KhatmaPeriodStats{});
}

}  // namespace
}  // namespace norvex
