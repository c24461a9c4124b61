/*
 * Checks the path from the new-plan form to a plan ready to start: templates and choices fill a
 * NewPlanForm, the range and daily weight are worked out from it, and planToStart and summaryLines
 * turn it into a Khatmah and the text shown for it. The functions that change a form return an
 * altered copy, and several reset fields that belong together, so the order in which they are
 * applied matters. Weights are measured on the madina1441 pages, where the whole Quran weighs 604.
 * Today is fixed, so end days can be worked out by hand.
 */
#include "features/khatma/domain/new_plan.h"

#include "core/db/content/content_queries.h"
#include "features/khatma/domain/planner.h"
#include "features/khatma/generated_page_map.h"
#include "features/khatma/khatma_test_support.h"
#include "features/mushaf/packs/edition_title.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"
#include "support/await_future.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::builtQuranIndex;
using testing::generatedPageMap;

const AppLocalizations& english() {
    return lookupAppLocalizations(u"en");
}
const AppLocalizations& arabic() {
    return lookupAppLocalizations(u"ar");
}

const QList<SurahRow>& builtSurahs() {
    // Read once and kept for the whole run. The rows are held by value in the list, so the
    // database can be closed before any test uses them.
    static const QList<SurahRow> rows = [] {
        auto db = testing::openBuiltContentDatabase();
        QList<SurahRow> all = testing::await(content::surahs(*db));
        testing::await(db->close());
        return all;
    }();
    return rows;
}

const Day kToday{2024, 3, 10};  // a Sunday

// The page count is not derived from the edition: a caller that passes another edition still gets
// 604 pages unless it says otherwise.
NewPlanContext contextOf(int pageCount = 604, MushafEdition edition = MushafEdition::madina1441) {
    return {.index = builtQuranIndex(),
            .surahs = builtSurahs(),
            .edition = edition,
            .pageCount = pageCount,
            .today = kToday};
}

// The amount is set last because withUnit puts it back to 1.
NewPlanForm byAmount(WirdUnit unit, double amount, QSet<int> rest = {}) {
    NewPlanForm form = withUnit(withPlanBy(NewPlanForm{}, PlanBy::amount), unit);
    form.amount = amount;
    form.restDays = std::move(rest);
    return form;
}

// Verses from the first of madina1441 page `first` to the last of page `last`.
NewPlanForm pageRange(int first, int last, int extraVerses = 0) {
    const QuranIndex& index = builtQuranIndex();
    // Both pages must hold verses, since the spans are dereferenced unchecked.
    const int a = index.madina1441().pageVerseSpan(first)->from;
    // The extra verses extend the range past the end of the last page, to make it weigh slightly
    // more than a whole number of pages.
    const int b = index.madina1441().pageVerseSpan(last)->to + extraVerses;
    NewPlanForm form = byAmount(WirdUnit::page, 1);
    form.kind = KhatmahKind::partial;
    std::tie(form.fromSurah, form.fromAyah) = index.surahAyah(a);
    int toAyah = 0;
    std::tie(form.toSurah, toAyah) = index.surahAyah(b);
    form.toAyah = toAyah;
    return form;
}

TEST(NewPlanTest, TemplatesCarryTheirIdsAndFieldsAndAreFoundById) {
    struct Case {
        KhatmahPreset preset;
        const char* id;
        KhatmahPresetFields fields;
        QString english;
        QString arabic;
    };
    using K = KhatmahKind;
    using P = PacingMode;
    using S = ScheduleMode;
    const Case cases[] = {
        {KhatmahPreset::month,
         "month",
         {K::fullQuran, P::duration, 30, WirdUnit::page, S::adaptive, false},
         u"One month"_s,
         u"ختمة في شهر"_s},
        {KhatmahPreset::ramadan30,
         "ramadan_30",
         {K::fullQuran, P::duration, 30, WirdUnit::juz, S::fixed, false},
         u"Ramadan: 30 days"_s,
         u"رمضان: ٣٠ يومًا"_s},
        {KhatmahPreset::ramadanTwice,
         "ramadan_twice",
         {K::fullQuran, P::duration, 15, WirdUnit::hizb, S::fixed, true},
         u"Two khatmas in Ramadan"_s,
         u"ختمتان في رمضان"_s},
        {KhatmahPreset::beforeLastTen,
         "before_last_ten",
         {K::fullQuran, P::duration, 20, WirdUnit::hizb, S::fixed, false},
         u"Before the last ten nights"_s,
         u"قبل العشر الأواخر"_s},
        {KhatmahPreset::weekly,
         "weekly",
         {K::fullQuran, P::duration, 7, WirdUnit::hizb, S::adaptive, false},
         u"One week"_s,
         u"ختمة في أسبوع"_s},
        {KhatmahPreset::dailyJuz,
         "daily_juz",
         {K::dailyWird, P::openEnded, std::nullopt, WirdUnit::juz, S::adaptive, true},
         u"A juz a day"_s,
         u"جزء يوميا"_s},
    };
    // A new template needs a case here, or this check fails.
    ASSERT_EQ(std::size(cases), allValues<KhatmahPreset>().size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Compares position by position, so reordering the enum changes the order in which
        // templates are offered and fails here.
        EXPECT_EQ(allValues<KhatmahPreset>()[i], c.preset) << c.id << ": the offered order";
        EXPECT_EQ(toName(c.preset), QString::fromLatin1(c.id));
        EXPECT_EQ(presetById(QString::fromLatin1(c.id)), c.preset) << c.id;
        const KhatmahPresetFields f = presetFields(c.preset);
        EXPECT_EQ(f.kind, c.fields.kind) << c.id;
        EXPECT_EQ(f.pacing, c.fields.pacing) << c.id;
        EXPECT_EQ(f.days, c.fields.days) << c.id;
        EXPECT_EQ(f.unit, c.fields.unit) << c.id;
        EXPECT_EQ(f.schedule, c.fields.schedule) << c.id;
        EXPECT_EQ(f.autoRestart, c.fields.autoRestart) << c.id;
        EXPECT_EQ(presetLabel(english(), c.preset), c.english);
        EXPECT_EQ(presetLabel(arabic(), c.preset), c.arabic);
    }
    // Ids match exactly, including case, and the enum's own spelling ramadan30 is not the id
    // ramadan_30.
    for (const QString& id : {u""_s, u"Month"_s, u"ramadan30"_s})
        EXPECT_EQ(presetById(id), std::nullopt) << id.toStdString();
}

TEST(NewPlanTest, TheDivisorsTheWholeWeightAndThePageCountOfTheEdition) {
    const QuranIndex& index = builtQuranIndex();
    // The whole weight is a sum of floating-point shares, hence the tolerance.
    EXPECT_NEAR(wholeWeight(index), 604.0, 1e-6);
    EXPECT_EQ(planPageCount(index, std::nullopt), 604) << "no page map: the madina1441 pages";
    EXPECT_EQ(planPageCount(index, generatedPageMap(index, 522)), 522);
    // The divisor is the number of units in the whole Quran. Only pages depend on the edition;
    // there are 240 quarters, 60 hizb and 30 juz whatever the page count.
    const struct {
        WirdUnit unit;
        int pages;
        double divisor;
    } cases[] = {{WirdUnit::page, 604, 604},
                 {WirdUnit::page, 522, 522},
                 {WirdUnit::rub, 522, 240},
                 {WirdUnit::hizb, 604, 60},
                 {WirdUnit::juz, 522, 30}};
    for (const auto& c : cases) EXPECT_EQ(unitDivisor(c.unit, c.pages), c.divisor) << toName(c.unit).toStdString();
}

// An amount of 4 juz needs 30 / 4 = 7.5 reading days, rounded up to 8: 10 to 17 March. Resting on
// Friday the 15th moves the end to the 18th, which is 9 days shown. Resting on Saturday the 16th
// as well moves it to the 19th, which is 10.
TEST(NewPlanTest, TheEndDayOfADailyAmountCountsReadingDaysUpAndSkipsRestDays) {
    const QuranIndex& index = builtQuranIndex();
    const double W = wholeWeight(index);
    const int pages522 = planPageCount(index, generatedPageMap(index, 522));
    // Sunday 10 March: the Fridays in the next week are the 15th.
    const struct {
        const char* name;
        NewPlanForm form;
        int pageCount;
        double weight;
        // Calendar days from today to the end day, both included, so rest days on the way are
        // counted.
        int shown;
    } cases[] = {
        {"4 juz: 7.5 reading days make 8", byAmount(WirdUnit::juz, 4), 604, 4 * W / 30, 8},
        {"4 juz with the Friday resting", byAmount(WirdUnit::juz, 4, {5}), 604, 4 * W / 30, 9},
        {"4 juz resting Friday and Saturday", byAmount(WirdUnit::juz, 4, {5, 6}), 604, 4 * W / 30, 10},
        {"half a juz", byAmount(WirdUnit::juz, 0.5), 604, W / 60, 60},
        {"a page a day of 522", byAmount(WirdUnit::page, 1), pages522, W / 522, 522},
        {"a page a day of 604", byAmount(WirdUnit::page, 1), 604, 1.0, 604},
        {"12 quarters", byAmount(WirdUnit::rub, 12), 604, 12 * W / 240, 20},
        // Whole pages at a page a day end on the day of the last page, not a day later; one
        // verse more is a real fraction and takes a day more.
        {"pages 2 to 11", pageRange(2, 11), 604, 1.0, 10},
        {"pages 50 to 249", pageRange(50, 249), 604, 1.0, 200},
        {"pages 300 to 303", pageRange(300, 303), 604, 1.0, 4},
        {"pages 2 to 11 and a verse", pageRange(2, 11, 1), 604, 1.0, 11},
    };
    for (const auto& c : cases) {
        // The weight depends on the edition's page count: a page a day of 522 weighs 604 / 522, a
        // little more than a madina1441 page.
        const std::optional<double> weight = dailyWeight(c.form, index, c.pageCount);
        ASSERT_TRUE(weight) << c.name;
        EXPECT_NEAR(*weight, c.weight, 1e-9) << c.name;
        const std::optional<Day> end = endDay(c.form, index, c.pageCount, kToday);
        ASSERT_TRUE(end) << c.name;
        EXPECT_EQ(shownDays(kToday, *end), c.shown) << c.name;
        // Walks the whole plan, but the expectation can fail only on the last day: rest days may
        // lie inside the plan, never at its end.
        for (Day d = kToday; d <= *end; d = d.add(1))
            if (c.form.restDays.contains(d.weekday())) {
                EXPECT_NE(d, *end) << c.name << ": ends on a rest day";
            }
    }
}

TEST(NewPlanTest, AQuotientAHairAboveAWholeNumberOfPagesIsThatNumber) {
    // Some ranges of whole pages weigh a rounding hair more than their page count: the shares of
    // the verses are floats summed by prefix. They still take exactly one day a page.
    const QuranIndex& index = builtQuranIndex();
    int hairs = 0;
    for (int first = 1; first <= 604; first += 7) {
        // Ranges are ten pages long until the cut at 604 shortens the last ones; the one from page
        // 603 has two.
        const int last = std::min(604, first + 9);
        const NewPlanForm form = pageRange(first, last);
        const IdRange range = *validRange(form, index);
        // The divisor is the weight of one madina1441 page, the daily amount pageRange sets, so
        // the quotient is the number of reading days before rounding.
        const double quotient = index.weightOf(range.from, range.to) / 1.0;
        // Counts the ranges that rounding straight up would get wrong: a quotient just above 10
        // would become 11 days.
        if (quotient > std::round(quotient)) ++hairs;
        EXPECT_EQ(shownDays(kToday, *endDay(form, index, 604, kToday)), last - first + 1) << first << ".." << last;
    }
    EXPECT_GT(hairs, 0) << "the index has no such range any more: the case above proves nothing";
}

TEST(NewPlanTest, ThePlanToStartFollowsTheFormFieldByField) {
    const QuranIndex& index = builtQuranIndex();
    // Lies on the same day as kToday. The plan takes its start day from the context and only
    // createdAt from this moment.
    const QDateTime now(QDate(2024, 3, 10), QTime(21, 30));
    // Dereferences the result, so it may be used only with forms whose range is valid.
    const auto plan = [&](const NewPlanForm& form, MushafEdition edition = MushafEdition::madina1441) {
        return *planToStart(english(), form, contextOf(604, edition), now);
    };

    const Khatmah opening = plan(NewPlanForm{});
    EXPECT_EQ(opening.uuid, QString());
    EXPECT_EQ(opening.title, u"My khatma"_s);
    EXPECT_EQ(opening.kind, KhatmahKind::fullQuran);
    EXPECT_EQ((IdRange{opening.rangeStart, opening.rangeEnd}), (IdRange{1, 6236}));
    EXPECT_EQ(opening.startAt, 1);
    // Today is the first of the 30 days, so the target is 29 days on, 8 April.
    EXPECT_EQ(opening.targetDate, kToday.add(29));
    // A plan by date carries a target and no daily weight; a plan by amount carries the weight and
    // no target.
    EXPECT_EQ(opening.dailyWeight, std::nullopt);
    // Without a template a plan by date is paced by its end day. A template with a length gives
    // duration pacing instead, as the first case below shows.
    EXPECT_EQ(opening.pacing, PacingMode::endDate);
    EXPECT_EQ(opening.schedule, ScheduleMode::adaptive);
    EXPECT_EQ(opening.startDate, kToday);
    EXPECT_EQ(opening.planFrom, std::nullopt);
    EXPECT_EQ(opening.unit, WirdUnit::page);
    EXPECT_TRUE(opening.restWeekdays.isEmpty());
    EXPECT_EQ(opening.counting, CountingMode::wirdConfirm);
    EXPECT_TRUE(opening.isPrimary);
    EXPECT_EQ(opening.status, KhatmahStatus::active);
    EXPECT_FALSE(opening.autoRestart);
    EXPECT_EQ(opening.presetId, std::nullopt);
    EXPECT_EQ(opening.aheadChoice, std::nullopt);
    EXPECT_EQ(opening.recovery, std::nullopt);
    EXPECT_EQ(opening.completedAt, std::nullopt);
    EXPECT_EQ(opening.edition, u"madina1441"_s);
    EXPECT_EQ(opening.reminderTime, 1200);
    EXPECT_TRUE(opening.pauses.isEmpty());
    EXPECT_EQ(opening.createdAt, now);
    // The language affects only the default title; the other fields must be equal.
    EXPECT_EQ(*planToStart(arabic(), NewPlanForm{}, contextOf(), now), opening.copyWith({.title = u"ختمتي"_s}));

    NewPlanForm twice = withPreset(NewPlanForm{}, KhatmahPreset::ramadanTwice);
    // Changing the length after choosing a template keeps the template's id and pacing. The target
    // becomes today plus 19.
    twice.days = 20;
    NewPlanForm fixedByAmount = withPlanBy(withPreset(NewPlanForm{}, KhatmahPreset::ramadan30), PlanBy::amount);
    fixedByAmount.schedule = ScheduleMode::fixed;  // left over from a date plan: an amount plan adapts
    NewPlanForm range = pageRange(2, 11);
    // pageRange builds a plan by amount; with this switch the amount it set no longer matters and
    // the length decides.
    range.planBy = PlanBy::date;
    range.days = 7;
    range.restDays = {5, 6};
    // Surrounding spaces are trimmed from the title, while the one inside stays.
    range.name = u"  Juz one  "_s;
    const struct {
        const char* name;
        NewPlanForm form;
        std::optional<Day> target;
        std::optional<double> dailyWeight;
        PacingMode pacing;
        ScheduleMode schedule;
        bool autoRestart;
        std::optional<QString> presetId;
    } cases[] = {
        {"ramadanTwice at 20 days", twice, kToday.add(19), std::nullopt, PacingMode::duration, ScheduleMode::fixed,
         true, u"ramadan_twice"_s},
        {"dailyJuz", withPreset(NewPlanForm{}, KhatmahPreset::dailyJuz), std::nullopt, wholeWeight(index) / 30,
         PacingMode::openEnded, ScheduleMode::adaptive, true, u"daily_juz"_s},
        {"a daily wird without a template", withKind(NewPlanForm{}, KhatmahKind::dailyWird), std::nullopt,
         wholeWeight(index) / 30, PacingMode::openEnded, ScheduleMode::adaptive, true, std::nullopt},
        {"a template paced by amount", fixedByAmount, std::nullopt, wholeWeight(index) / 30, PacingMode::dailyAmount,
         ScheduleMode::adaptive, false, u"ramadan_30"_s},
        {"two pages a day", byAmount(WirdUnit::page, 2), std::nullopt, 2.0, PacingMode::dailyAmount,
         ScheduleMode::adaptive, false, std::nullopt},
        {"a range by date", range, kToday.add(6), std::nullopt, PacingMode::endDate, ScheduleMode::adaptive, false,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const Khatmah k = plan(c.form);
        EXPECT_EQ(k.targetDate, c.target) << c.name;
        // Must come before the comparison below, which dereferences both weights. ASSERT ends the
        // whole test, so later cases do not run after a failure here.
        ASSERT_EQ(k.dailyWeight.has_value(), c.dailyWeight.has_value()) << c.name;
        if (c.dailyWeight) {
            EXPECT_NEAR(*k.dailyWeight, *c.dailyWeight, 1e-9) << c.name;
        }
        EXPECT_EQ(k.pacing, c.pacing) << c.name;
        EXPECT_EQ(k.schedule, c.schedule) << c.name;
        EXPECT_EQ(k.autoRestart, c.autoRestart) << c.name;
        EXPECT_EQ(k.presetId, c.presetId) << c.name;
    }
    // The edition is only recorded in the plan. The range is stored as verses, so the same form
    // gives the same range in another edition.
    const Khatmah ranged = plan(range, MushafEdition::shamarly);
    EXPECT_EQ(ranged.title, u"Juz one"_s);
    EXPECT_EQ(ranged.rangeStart, index.madina1441().pageVerseSpan(2)->from);
    EXPECT_EQ(ranged.rangeEnd, index.madina1441().pageVerseSpan(11)->to);
    EXPECT_EQ(ranged.startAt, ranged.rangeStart);
    EXPECT_EQ(ranged.kind, KhatmahKind::partial);
    EXPECT_EQ(ranged.restWeekdays, (QSet<int>{5, 6}));
    EXPECT_EQ(ranged.edition, u"shamarly"_s);

    NewPlanForm backwards = pageRange(2, 11);
    // Pages 2 to 11 lie within surah 2, so a start in surah 3 comes after the end. No plan is
    // made; the ends are not swapped.
    backwards.fromSurah = 3;
    EXPECT_EQ(planToStart(english(), backwards, contextOf(), now), std::nullopt) << "a range that runs backwards";
}

TEST(NewPlanTest, TheSummaryOfTheOpeningValuesHasEightLinesInOrder) {
    // Formatted with the same helper as the summary, so this test fixes the wording around the
    // date but not the date's own format.
    const QString end = shortDateText(english(), kToday.add(29).date());
    EXPECT_EQ(summaryLines(english(), NewPlanForm{}, contextOf()),
              (QStringList{u"My khatma"_s, u"Full Quran"_s, u"30 days, finishing on "_s + end, u"Schedule: Adaptive"_s,
                           u"In the pages of "_s + editionTitle(english(), MushafEdition::madina1441),
                           u"How reading counts: Confirm Wird (Recommended)"_s,
                           u"Daily reminder: "_s + timeOfDayText(english(), 1200), u"Primary khatma"_s}));
    // In Arabic the digits inside the text change too, so only chosen lines are compared, along
    // with their number.
    const QStringList ar = summaryLines(arabic(), NewPlanForm{}, contextOf());
    ASSERT_EQ(ar.size(), 8);
    EXPECT_EQ(ar[0], u"ختمتي"_s);
    EXPECT_EQ(ar[2], u"المدة: ٣٠ يومًا، والختم يوم "_s + shortDateText(arabic(), kToday.add(29).date()));
    EXPECT_EQ(ar[3], u"طريقة توزيع الورد: متغير حسب التقدم"_s);
}

TEST(NewPlanTest, TheSummaryLinesOfARangeADailyAmountAndRestDays) {
    // The end verse is never set, which means the end of the surah. The summary has to name it:
    // Ali 'Imran ends at verse 200.
    NewPlanForm range = withToSurah(withFromSurah(withKind(NewPlanForm{}, KhatmahKind::partial), 2), 3);
    range.fromAyah = 5;
    NewPlanForm wird = withKind(NewPlanForm{}, KhatmahKind::dailyWird);
    wird.amount = 0.5;
    // Given out of order; the summary lists them in week order from Monday, as M, F, S.
    wird.restDays = {7, 1, 5};
    // A plan that is not primary gets no line about it, so the last line is the reminder.
    wird.primary = false;
    // An empty reminder still gets a line, saying there is none.
    wird.reminderMinutes.reset();
    // Set directly instead of through withPreset, which would reset the amount and the rest days
    // chosen above.
    wird.preset = KhatmahPreset::dailyJuz;
    const QStringList rangeLines = summaryLines(english(), range, contextOf());
    EXPECT_EQ(rangeLines.value(2), u"Range: Al-Baqarah 5\u2013Ali 'Imran 200"_s);
    EXPECT_EQ(summaryLines(arabic(), range, contextOf()).value(2), u"النطاق: البقرة ٥\u2013آل عمران ٢٠٠"_s);
    const QStringList wirdLines = summaryLines(english(), wird, contextOf());
    // Worked out by the function under use, because three rest days a week stretch the 60 reading
    // days of half a juz. How end days are found is tested separately above.
    const Day end = *endDay(wird, builtQuranIndex(), 604, kToday);
    EXPECT_EQ(wirdLines,
              (QStringList{u"My khatma"_s, u"Daily wird"_s, u"A juz a day"_s, u"½ Juz"_s,
                           english().planLengthAndEnd(shownDays(kToday, end), QString::number(shownDays(kToday, end)),
                                                      shortDateText(english(), end.date())),
                           u"In the pages of "_s + editionTitle(english(), MushafEdition::madina1441),
                           u"How reading counts: Confirm Wird (Recommended)"_s, u"Rest days (optional): M, F, S"_s,
                           u"Daily reminder: No reminder"_s}));
    EXPECT_EQ(summaryLines(arabic(), wird, contextOf()).value(3), u"½ جزء"_s);
}

TEST(NewPlanTest, DayCountsTakeTheEnglishAndTheSixArabicForms) {
    const QString date = u"Sun, Mar 10"_s;
    // Arabic has separate forms for 0, 1 and 2, one for 3 to 10, one for 11 to 99 and one for the
    // rest. Above 100 the last two digits decide: 111 takes the form of 11, while 102 takes that
    // of 100, not that of 2.
    const struct {
        qint64 n;
        QString english;
        QString arabic;
    } cases[] = {
        {0, u"0 days"_s, u"لا أيام"_s},      {1, u"1 day"_s, u"يوم واحد"_s},     {2, u"2 days"_s, u"يومان"_s},
        {3, u"3 days"_s, u"٣ أيام"_s},       {10, u"10 days"_s, u"١٠ أيام"_s},   {11, u"11 days"_s, u"١١ يومًا"_s},
        {99, u"99 days"_s, u"٩٩ يومًا"_s},    {100, u"100 days"_s, u"١٠٠ يوم"_s}, {102, u"102 days"_s, u"١٠٢ يوم"_s},
        {111, u"111 days"_s, u"١١١ يومًا"_s},
    };
    for (const auto& c : cases) {
        // The count is passed twice: as a number that selects the plural form and as text in the
        // language's own digits.
        EXPECT_EQ(english().planLengthAndEnd(c.n, english().numbers()(c.n), date),
                  c.english + u", finishing on "_s + date);
        EXPECT_EQ(arabic().planLengthAndEnd(c.n, arabic().numbers()(c.n), date),
                  u"المدة: "_s + c.arabic + u"، والختم يوم "_s + date);
    }
    // Through the summary: a one-day plan.
    NewPlanForm oneDay;
    // One day ends today, and the Arabic line must use the form for one, which has no digit.
    oneDay.days = 1;
    EXPECT_TRUE(summaryLines(arabic(), oneDay, contextOf()).value(2).startsWith(u"المدة: يوم واحد، والختم يوم "_s));
}

TEST(NewPlanTest, ChoicesChangeTheValuesTheyCarryWith) {
    const NewPlanForm opening;
    // Every value differs from its default, so the checks below can tell a field that was reset
    // from one that was left alone.
    NewPlanForm tired = opening;
    tired.restDays = {5};
    tired.amount = 4;
    tired.days = 60;

    // A template replaces everything it covers: the rest days go, the amount returns to 1, and
    // since this template has no length the 60 days return to the default 30.
    const NewPlanForm juz = withPreset(tired, KhatmahPreset::dailyJuz);
    EXPECT_EQ(juz.kind, KhatmahKind::dailyWird);
    EXPECT_EQ(juz.unit, WirdUnit::juz);
    EXPECT_EQ(juz.planBy, PlanBy::amount);
    EXPECT_EQ(juz.days, 30) << "a template without a length";
    EXPECT_EQ(juz.amount, 1.0);
    EXPECT_TRUE(juz.restDays.isEmpty());
    EXPECT_EQ(withKind(juz, KhatmahKind::fullQuran).preset, std::nullopt) << "a kind after a template";
    NewPlanForm cleared = juz;
    cleared.preset.reset();
    EXPECT_EQ(withPreset(juz, std::nullopt), cleared) << "the custom plan only clears the template";

    // Choosing a kind resets less than a template: unit and amount change, but the rest days stay.
    const NewPlanForm wird = withKind(tired, KhatmahKind::dailyWird);
    EXPECT_EQ((std::tuple{wird.planBy, wird.unit, wird.amount, wird.restDays}),
              (std::tuple{PlanBy::amount, WirdUnit::juz, 1.0, QSet<int>{5}}));

    NewPlanForm fixed = opening;
    fixed.schedule = ScheduleMode::fixed;
    // A fixed schedule belongs to plans with an end day, so switching to an amount makes it
    // adaptive; staying with a date keeps it.
    EXPECT_EQ(withPlanBy(fixed, PlanBy::amount).schedule, ScheduleMode::adaptive);
    EXPECT_EQ(withPlanBy(fixed, PlanBy::date).schedule, ScheduleMode::fixed);
    // The amount is tied to its unit. Four pages must not turn into four hizb, so a new unit
    // starts again at 1.
    EXPECT_EQ(withUnit(tired, WirdUnit::hizb).amount, 1.0);

    // Surah coupling both ways.
    NewPlanForm five = withFromSurah(withKind(opening, KhatmahKind::partial), 5);
    five.fromAyah = 3;
    five.toAyah = 7;
    // The new end lies before the start in surah 5, so the start follows it to surah 2. Both verse
    // numbers are reset, since 3 and 7 referred to the old surah.
    const NewPlanForm toTwo = withToSurah(five, 2);
    EXPECT_EQ((std::tuple{toTwo.fromSurah, toTwo.fromAyah, toTwo.toSurah, toTwo.toAyah}),
              (std::tuple{2, 1, 2, std::optional<int>{}}));
    NewPlanForm early = withToSurah(withKind(opening, KhatmahKind::partial), 3);
    early.toAyah = 9;
    // The mirror case: a start beyond the end in surah 3 takes the end along to surah 9 and clears
    // its verse.
    const NewPlanForm fromNine = withFromSurah(early, 9);
    EXPECT_EQ((std::tuple{fromNine.fromSurah, fromNine.fromAyah, fromNine.toSurah, fromNine.toAyah}),
              (std::tuple{9, 1, 9, std::optional<int>{}}));
    // Surah 2 is still before surah 3, so nothing has to follow and the chosen end verse 9 is
    // kept.
    const NewPlanForm fromTwo = withFromSurah(early, 2);
    EXPECT_EQ((std::tuple{fromTwo.toSurah, fromTwo.toAyah}), (std::tuple{3, std::optional<int>{9}}));

    NewPlanForm asking = opening;
    asking.primary = false;
    asking.counting = CountingMode::ask;
    // Asking is not kept for a primary plan and becomes confirming the wird, while a manual choice
    // survives.
    EXPECT_EQ(withPrimary(asking, true).counting, CountingMode::wirdConfirm);
    asking.counting = CountingMode::manual;
    EXPECT_EQ(withPrimary(asking, true).counting, CountingMode::manual);

    EXPECT_EQ(daysForEndDay(kToday, kToday), 1);
    // The length counts both today and the end day, so it is one more than the offset.
    EXPECT_EQ(daysForEndDay(kToday, kToday.add(kLastPickableDayOffset)), 3651);
}

TEST(NewPlanTest, TheRangeIsValidOnlyWhenItRunsForwards) {
    const QuranIndex& index = builtQuranIndex();
    NewPlanForm same = withToSurah(withFromSurah(withKind(NewPlanForm{}, KhatmahKind::custom), 2), 2);
    // Surah 1 has 7 verses, so verse n of surah 2 has the id 7 + n: the surah's 286 verses are 8
    // to 293, and verse 255 is 262. Verse 287 does not exist, and that makes the range invalid
    // instead of being cut to the last verse.
    const struct {
        const char* name;
        int fromAyah;
        std::optional<int> toAyah;
        std::optional<IdRange> range;
    } cases[] = {
        {"the whole surah", 1, std::nullopt, IdRange{8, 293}},
        {"one verse", 255, 255, IdRange{262, 262}},
        {"first after last", 10, 9, std::nullopt},
        {"a verse past the surah", 1, 287, std::nullopt},
    };
    for (const auto& c : cases) {
        same.fromAyah = c.fromAyah;
        same.toAyah = c.toAyah;
        EXPECT_EQ(validRange(same, index), c.range) << c.name;
    }
    EXPECT_EQ(validRange(NewPlanForm{}, index), (IdRange{1, 6236})) << "a full plan ignores the range fields";
    EXPECT_EQ(amountText(arabic(), 10), u"١٠"_s);
    // A half is shown as a fraction sign, not as a decimal.
    EXPECT_EQ(amountText(english(), 0.5), u"½"_s);
    EXPECT_EQ(dailyAmountsOf(WirdUnit::hizb), (QList<double>{0.5, 1, 2, 3, 4, 8}));
}

}  // namespace
}  // namespace norvex
