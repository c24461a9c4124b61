#pragma once

// The arithmetic of a plan being made: the form's values, how each choice changes the others,
// which verses the form covers, how much it reads a day, the day it ends, the lines of its
// summary and the plan handed to the plan service when it starts. Pure: it reads the verse
// index, the surah list and the edition's page count it is given.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/quran_index.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace norvex {

class AppLocalizations;

// Pacing chosen on the form: by an end date or by a daily amount.
enum class PlanBy { date, amount };

// The values of the new-plan form, as it opens.
struct NewPlanForm {
    QString name{};  // as typed
    KhatmahKind kind = KhatmahKind::fullQuran;
    std::optional<KhatmahPreset> preset{};
    PlanBy planBy = PlanBy::date;
    int days = 30;  // plan length in calendar days when paced by end date
    ScheduleMode schedule = ScheduleMode::adaptive;
    WirdUnit unit = WirdUnit::page;
    double amount = 1.0;  // daily amount in `unit`
    int fromSurah = 1;
    int fromAyah = 1;
    int toSurah = 114;
    std::optional<int> toAyah{};  // none: the last verse of toSurah
    QSet<int> restDays{};         // 1 = Monday .. 7 = Sunday
    CountingMode counting = CountingMode::wirdConfirm;
    bool primary = true;
    std::optional<int> reminderMinutes = 20 * 60;

    bool operator==(const NewPlanForm&) const = default;
};

// The plan lengths offered as chips, and the furthest end day the date picker offers.
inline constexpr std::array<int, 5> kPlanLengths{7, 15, 20, 30, 60};
inline constexpr int kLastPickableDayOffset = 3650;
// Rest days the form takes at most: one reading day a week stays.
inline constexpr int kMostRestDays = 6;

// The daily amounts offered for a unit, in their order.
QList<double> dailyAmountsOf(WirdUnit unit);

// Whether the kind covers a chosen range of verses (partial and custom alike).
constexpr bool isRangeKind(KhatmahKind kind) {
    return kind == KhatmahKind::partial || kind == KhatmahKind::custom;
}
// Paced by a daily amount: chosen so, or a daily wird.
constexpr bool pacedByAmount(const NewPlanForm& form) {
    return form.planBy == PlanBy::amount || form.kind == KhatmahKind::dailyWird;
}

// The form after a choice, with that choice's side effects.
NewPlanForm withKind(NewPlanForm form, KhatmahKind kind);
NewPlanForm withPreset(NewPlanForm form, std::optional<KhatmahPreset> preset);
NewPlanForm withPlanBy(NewPlanForm form, PlanBy planBy);
NewPlanForm withUnit(NewPlanForm form, WirdUnit unit);
NewPlanForm withFromSurah(NewPlanForm form, int surah);
NewPlanForm withToSurah(NewPlanForm form, int surah);
NewPlanForm withPrimary(NewPlanForm form, bool primary);
// `days` for an end day picked on the calendar (today gives 1).
int daysForEndDay(const Day& today, const Day& picked);

// How many units the whole mushaf holds: the page count for pages, else 240, 60 or 30.
double unitDivisor(WirdUnit unit, int pageCount);
// The pages with text of the edition's page map, or of the index's madina1441 map without one.
int planPageCount(const QuranIndex& index, const std::optional<EditionPageMap>& editionPages);
// The weight of the whole mushaf (the madina1441 pages with text).
double wholeWeight(const QuranIndex& index);

// The verses the form covers, first to last id; none when the first comes after the last or a
// verse of the form is not in the index.
std::optional<IdRange> validRange(const NewPlanForm& form, const QuranIndex& index);
// The weight read a day when paced by amount; none otherwise.
std::optional<double> dailyWeight(const NewPlanForm& form, const QuranIndex& index, int pageCount);
// The day the plan ends; none for a range that is not valid.
std::optional<Day> endDay(const NewPlanForm& form, const QuranIndex& index, int pageCount, const Day& today);
// The days from today to the end day, both counted.
inline qint64 shownDays(const Day& today, const Day& end) {
    return end.difference(today) + 1;
}

// The name the plan gets: the typed name without spaces at its ends, else the default name.
QString planName(const AppLocalizations& l10n, const QString& typed);
// "½" for 0.5, else the whole number, in the digits of the language.
QString amountText(const AppLocalizations& l10n, double amount);
// A template's label.
QString presetLabel(const AppLocalizations& l10n, KhatmahPreset preset);
// The one-letter names of the rest days, Monday to Sunday, joined by ", ".
QString restDaysText(const AppLocalizations& l10n, const QSet<int>& days);
// "Surah name" + " " + verse number for a verse of the form.
QString rangeEndText(const AppLocalizations& l10n, const QuranIndex& index, const QList<SurahRow>& surahs, int surah,
                     int ayah);

struct NewPlanContext {
    const QuranIndex& index;
    const QList<SurahRow>& surahs;
    MushafEdition edition = MushafEdition::madina1441;
    int pageCount = 0;
    Day today{};
};

// "Range: " + first + "–" + last, the last verse being the surah's last while toAyah is none.
QString rangeText(const AppLocalizations& l10n, const NewPlanForm& form, const NewPlanContext& context);

// The summary shown before the plan starts, one text a line.
QStringList summaryLines(const AppLocalizations& l10n, const NewPlanForm& form, const NewPlanContext& context);

// The plan handed to the plan service; none when the range is not valid.
std::optional<Khatmah> planToStart(const AppLocalizations& l10n, const NewPlanForm& form, const NewPlanContext& context,
                                   const QDateTime& now);

}  // namespace norvex
