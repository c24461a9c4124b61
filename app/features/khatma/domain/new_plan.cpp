/*
 * Turns the values of the new-plan form into a plan and into the texts that describe it. The
 * `with…` functions take the form by value and return a changed copy, so a choice and its side
 * effects arrive together. `validRange`, `dailyWeight` and `endDay` then work out verses, pace and
 * last day from that form, and both `summaryLines` and `planToStart` build on them, which keeps
 * the summary in step with the plan. Nothing here holds state: today, the page count and the index
 * come from the caller.
 */
#include "features/khatma/domain/new_plan.h"

#include "features/khatma/domain/new_plan_texts.h"
#include "features/khatma/domain/planner.h"
#include "features/mushaf/packs/edition_title.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"
#include "l10n/shared_formats.h"

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// The surah row of `surah` in the list (entry surah − 1 when the list is complete), or none.
const SurahRow* surahRowOf(const QList<SurahRow>& surahs, int surah) {
    // The id is checked as well as the position, so a partial or reordered list falls through to
    // the search instead of giving a neighbour's row.
    if (surah >= 1 && surah <= surahs.size() && surahs[surah - 1].id == surah) return &surahs[surah - 1];
    const auto found = std::find_if(surahs.begin(), surahs.end(), [surah](const SurahRow& r) { return r.id == surah; });
    return found == surahs.end() ? nullptr : &*found;
}

QString labelled(const AppLocalizations& l10n, const BilingualText& label, const QString& value) {
    return l10n.pick(label) + l10n.pick(new_plan_texts::labelSeparator) + value;
}

}  // namespace

QList<double> dailyAmountsOf(WirdUnit unit) {
    switch (unit) {
        case WirdUnit::page:
            return {0.5, 1, 2, 4, 5, 10, 15, 20, 30, 40};
        case WirdUnit::rub:
            return {1, 2, 4, 8, 12, 16, 20, 30, 40, 60};
        case WirdUnit::hizb:
            return {0.5, 1, 2, 3, 4, 8};
        case WirdUnit::juz:
            return {0.5, 1, 2, 3, 5};
    }
    return {1};
}

// The template is dropped because its kind may no longer match. Leaving the daily wird does not
// undo its pacing: a form switched to it and then back to the full Quran stays paced at one juz a
// day.
NewPlanForm withKind(NewPlanForm form, KhatmahKind kind) {
    form.kind = kind;
    form.preset.reset();
    if (kind == KhatmahKind::dailyWird) {
        form.planBy = PlanBy::amount;
        form.unit = WirdUnit::juz;
        form.amount = 1.0;
    }
    return form;
}

// Clearing the template keeps the values it had filled in; choosing one overwrites kind, unit,
// schedule, length and pacing, and empties the rest days.
NewPlanForm withPreset(NewPlanForm form, std::optional<KhatmahPreset> preset) {
    form.preset = preset;
    if (!preset) return form;
    const KhatmahPresetFields fields = presetFields(*preset);
    form.kind = fields.kind;
    form.unit = fields.unit;
    form.schedule = fields.schedule;
    // A template without a length still leaves a usable number of days, in case the form is later
    // switched to an end date.
    form.days = fields.days.value_or(30);
    form.planBy = fields.pacing == PacingMode::openEnded ? PlanBy::amount : PlanBy::date;
    form.amount = 1.0;
    form.restDays.clear();
    return form;
}

// A fixed schedule goes only with an end date, and `planToStart` applies the same rule. Going back
// to a date leaves the schedule adaptive.
NewPlanForm withPlanBy(NewPlanForm form, PlanBy planBy) {
    form.planBy = planBy;
    if (planBy == PlanBy::amount) form.schedule = ScheduleMode::adaptive;
    return form;
}

// The amount restarts at 1, which each unit offers; 15 pages carried over to juz would be an
// amount not in that unit's list.
NewPlanForm withUnit(NewPlanForm form, WirdUnit unit) {
    form.unit = unit;
    form.amount = 1.0;
    return form;
}

// Keeps the range from running backwards. With surahs 2 to 3 on the form, choosing 5 moves the end
// to 5 and clears its verse, so the range becomes the whole of surah 5.
NewPlanForm withFromSurah(NewPlanForm form, int surah) {
    form.fromSurah = surah;
    form.fromAyah = 1;
    if (form.toSurah < surah) {
        form.toSurah = surah;
        form.toAyah.reset();
    }
    return form;
}

// The old end verse belonged to another choice, so it is cleared and means the last verse again.
// With a start in surah 5, choosing 2 gives surah 2 from verse 1 to its end.
NewPlanForm withToSurah(NewPlanForm form, int surah) {
    form.toSurah = surah;
    form.toAyah.reset();
    if (surah < form.fromSurah) {
        form.fromSurah = surah;
        form.fromAyah = 1;
    }
    return form;
}

NewPlanForm withPrimary(NewPlanForm form, bool primary) {
    form.primary = primary;
    // A primary plan never asks: the reader's prompts are for the plans beside it.
    if (primary && form.counting == CountingMode::ask) form.counting = CountingMode::wirdConfirm;
    return form;
}

// The inverse of `today.add(days - 1)` in `endDay`: a day 29 days after today gives 30.
int daysForEndDay(const Day& today, const Day& picked) {
    return int(picked.difference(today)) + 1;
}

// Only the page unit depends on the edition; the other divisions are the same in each.
double unitDivisor(WirdUnit unit, int pageCount) {
    switch (unit) {
        case WirdUnit::page:
            return pageCount;
        case WirdUnit::rub:
            return 240;
        case WirdUnit::hizb:
            return 60;
        case WirdUnit::juz:
            return 30;
    }
    return pageCount;
}

int planPageCount(const QuranIndex& index, const std::optional<EditionPageMap>& editionPages) {
    return int((editionPages ? *editionPages : index.madina1441()).pagesWithText().size());
}

// An empty index has no verse 1 to weigh, so it weighs nothing.
double wholeWeight(const QuranIndex& index) {
    return index.count() > 0 ? index.weightOf(1, index.count()) : 0.0;
}

std::optional<IdRange> validRange(const NewPlanForm& form, const QuranIndex& index) {
    if (index.count() == 0) return std::nullopt;
    // Kinds without a chosen range ignore the surah and verse fields, which may still hold values
    // from an earlier choice.
    if (!isRangeKind(form.kind)) return IdRange{1, index.count()};
    // Checked first because the end verse below may be looked up with `ayahCount(form.toSurah)`.
    if (form.toSurah < 1 || form.toSurah > index.surahCount()) return std::nullopt;
    const std::optional<int> first = index.verseIdOrNull(form.fromSurah, form.fromAyah);
    const std::optional<int> last =
        index.verseIdOrNull(form.toSurah, form.toAyah.value_or(index.ayahCount(form.toSurah)));
    if (!first || !last || *last < *first) return std::nullopt;
    return IdRange{*first, *last};
}

// The amount is a share of the whole mushaf, not of the chosen range. With a whole weight of 600,
// 2 juz a day weigh 2 × 600 / 30 = 40, even for a plan of a few surahs.
std::optional<double> dailyWeight(const NewPlanForm& form, const QuranIndex& index, int pageCount) {
    if (!pacedByAmount(form)) return std::nullopt;
    const double divisor = unitDivisor(form.unit, pageCount);
    // `NewPlanContext` starts with a page count of 0, which would otherwise divide by zero for
    // pages.
    if (divisor <= 0) return std::nullopt;
    return form.amount * wholeWeight(index) / divisor;
}

std::optional<Day> endDay(const NewPlanForm& form, const QuranIndex& index, int pageCount, const Day& today) {
    // Today is the first day of the plan, so 30 days end 29 days from now. Rest days do not move
    // this date.
    if (!pacedByAmount(form)) return today.add(form.days - 1);
    const std::optional<IdRange> range = validRange(form, index);
    const std::optional<double> perDay = dailyWeight(form, index, pageCount);
    // A pace of nearly nothing would make the quotient below infinite or too large for an int.
    if (!range || !perDay || *perDay <= kWeightEpsilon) return std::nullopt;
    // A quotient a rounding hair above a whole number is that number: the verse weights are
    // summed shares, and whole pages read a page a day must not take a day more.
    const int readingDays = ceilDays(index.weightOf(range->from, range->to) / *perDay - kWeightEpsilon);
    return dayAfterReadingDays(today, readingDays, form.restDays);
}

QString planName(const AppLocalizations& l10n, const QString& typed) {
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? l10n.pick(new_plan_texts::defaultName) : trimmed;
}

QString amountText(const AppLocalizations& l10n, double amount) {
    // The exact comparison holds because 0.5 has an exact binary form.
    if (amount == 0.5) return QStringLiteral("½");
    return l10n.numbers()(std::llround(amount));
}

QString presetLabel(const AppLocalizations& l10n, KhatmahPreset preset) {
    using namespace new_plan_texts;
    switch (preset) {
        case KhatmahPreset::month:
            return l10n.pick(presetMonth);
        case KhatmahPreset::ramadan30:
            // The count goes in twice, as a number and written in the digits of the language.
            return l10n.ramadanDays(30, l10n.numbers()(30));
        case KhatmahPreset::ramadanTwice:
            return l10n.pick(presetRamadanTwice);
        case KhatmahPreset::beforeLastTen:
            return l10n.pick(presetBeforeLastTen);
        case KhatmahPreset::weekly:
            return l10n.pick(presetWeekly);
        case KhatmahPreset::dailyJuz:
            return l10n.pick(presetDailyJuz);
    }
    return {};
}

QString restDaysText(const AppLocalizations& l10n, const QSet<int>& days) {
    const QStringList names = narrowWeekdayNames(l10n);
    QStringList chosen;
    // Walks the week rather than the set because a `QSet` has no order. Weekday 1 takes name 0,
    // and values outside 1 to 7 are left out.
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (days.contains(weekday)) chosen << names.value(weekday - 1);
    return chosen.join(l10n.pick(new_plan_texts::listSeparator));
}

QString rangeEndText(const AppLocalizations& l10n, const QuranIndex& index, const QList<SurahRow>& surahs, int surah,
                     int ayah) {
    // A verse the index does not know keeps the numbers it was given, so the text can still be
    // shown for a range that is not valid.
    const std::optional<int> id = index.verseIdOrNull(surah, ayah);
    const auto [s, a] = id ? index.surahAyah(*id) : std::pair{surah, ayah};
    const SurahRow* row = surahRowOf(surahs, s);
    // Without a row for the surah, its number stands in for the name.
    const QString name = row ? pickByLocale(l10n, row->nameAr, row->nameEn) : l10n.numbers()(s);
    return name + u' ' + l10n.numbers()(a);
}

QString rangeText(const AppLocalizations& l10n, const NewPlanForm& form, const NewPlanContext& context) {
    // The end verse comes from the form, else the surah list, else the index; 0 remains when none
    // of them knows the surah.
    int lastAyah = 0;
    if (form.toAyah)
        lastAyah = *form.toAyah;
    else if (const SurahRow* row = surahRowOf(context.surahs, form.toSurah))
        lastAyah = int(row->ayahCount);
    else if (form.toSurah >= 1 && form.toSurah <= context.index.surahCount())
        lastAyah = context.index.ayahCount(form.toSurah);
    return l10n.pick(new_plan_texts::rangePrefix) +
           rangeEndText(l10n, context.index, context.surahs, form.fromSurah, form.fromAyah) + u'\u2013' +
           rangeEndText(l10n, context.index, context.surahs, form.toSurah, lastAyah);
}

QStringList summaryLines(const AppLocalizations& l10n, const NewPlanForm& form, const NewPlanContext& context) {
    using namespace new_plan_texts;
    QStringList lines;
    lines << planName(l10n, form.name);
    lines << l10n.pick(kindLabel(form.kind));
    if (form.preset) lines << presetLabel(l10n, *form.preset);
    if (isRangeKind(form.kind)) lines << rangeText(l10n, form, context);
    if (pacedByAmount(form)) lines << amountText(l10n, form.amount) + u' ' + l10n.pick(unitLabel(form.unit));
    // Without an end day, as for an invalid range paced by amount, the line is left out and the
    // others still appear.
    if (const std::optional<Day> end = endDay(form, context.index, context.pageCount, context.today)) {
        const qint64 days = shownDays(context.today, *end);
        lines << l10n.planLengthAndEnd(days, l10n.numbers()(days), shortDateText(l10n, end->date()));
    }
    // Paced by amount the schedule is adaptive in any case, so there is no choice to show.
    if (!pacedByAmount(form)) lines << labelled(l10n, schedule, l10n.pick(scheduleLabel(form.schedule)));
    lines << l10n.pick(inThePagesOf) + editionTitle(l10n, context.edition);
    lines << labelled(l10n, howReadingCounts, l10n.pick(countingLabel(form.counting)));
    if (!form.restDays.isEmpty()) lines << labelled(l10n, restDays, restDaysText(l10n, form.restDays));
    lines << labelled(l10n, dailyReminder,
                      form.reminderMinutes ? timeOfDayText(l10n, *form.reminderMinutes) : l10n.pick(noReminder));
    if (form.primary) lines << l10n.pick(primaryKhatma);
    return lines;
}

std::optional<Khatmah> planToStart(const AppLocalizations& l10n, const NewPlanForm& form, const NewPlanContext& context,
                                   const QDateTime& now) {
    const std::optional<IdRange> range = validRange(form, context.index);
    if (!range) return std::nullopt;
    // The template supplies what the form has no field for: the exact pacing mode and whether the
    // plan restarts.
    const std::optional<KhatmahPresetFields> fields =
        form.preset ? std::optional(presetFields(*form.preset)) : std::nullopt;
    Khatmah plan;
    plan.uuid.clear();
    plan.title = planName(l10n, form.name);
    plan.kind = form.kind;
    plan.rangeStart = range->from;
    plan.rangeEnd = range->to;
    plan.startAt = range->from;
    // Target date and daily weight are alternatives: the weight is worked out only when no date
    // was set, and the pacing and schedule below depend on which it was.
    if (!pacedByAmount(form)) plan.targetDate = context.today.add(form.days - 1);
    if (!plan.targetDate) plan.dailyWeight = dailyWeight(form, context.index, context.pageCount);
    // The daily wird is tested first: it has no target date either and would otherwise become
    // `dailyAmount`. A template's own pacing counts only while a date is set, so one switched to a
    // daily amount becomes `dailyAmount` too.
    if (form.kind == KhatmahKind::dailyWird)
        plan.pacing = PacingMode::openEnded;
    else if (!plan.targetDate)
        plan.pacing = PacingMode::dailyAmount;
    else
        plan.pacing = fields ? fields->pacing : PacingMode::endDate;
    plan.schedule = plan.targetDate ? form.schedule : ScheduleMode::adaptive;
    plan.startDate = context.today;
    plan.unit = form.unit;
    plan.restWeekdays = form.restDays;
    plan.counting = form.counting;
    plan.isPrimary = form.primary;
    plan.status = KhatmahStatus::active;
    // Without a template, only a daily wird restarts by itself.
    plan.autoRestart = fields ? fields->autoRestart : form.kind == KhatmahKind::dailyWird;
    if (form.preset) plan.presetId = toName(*form.preset);
    plan.edition = toName(context.edition);
    plan.reminderTime = form.reminderMinutes;
    plan.createdAt = now;
    return plan;
}

}  // namespace norvex
