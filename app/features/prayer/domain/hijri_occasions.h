#pragma once

// Hijri dates (the Umm al-Qura table of ICU's "islamic-umalqura" calendar) with the user's day
// adjustment, the eight Islamic occasions, and the date texts shown beside the prayer times.
//
// Dates are plain calendar dates; day steps are calendar arithmetic. The language of a text is
// passed with each call, never set for the whole process. Texts are formatted with Latin digits
// and then passed through the one NumberFormatter, so an Arabic text carries Arabic-Indic digits.
// Dates outside ICU's table get ICU's own arithmetic fallback.

#include "core/util/enum_names.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace norvex {

struct HijriDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..30
    bool operator==(const HijriDate&) const = default;
};

struct HijriMonth {
    int month = 0;
    int year = 0;
    bool operator==(const HijriMonth&) const = default;
};

enum class HijriOccasion { newYear, ashura, ramadanStart, lastTen, eidFitr, arafah, eidAdha, tashreeq };
constexpr auto enumNames(HijriOccasion) {
    return std::to_array<EnumName<HijriOccasion>>({{HijriOccasion::newYear, "newYear"},
                                                   {HijriOccasion::ashura, "ashura"},
                                                   {HijriOccasion::ramadanStart, "ramadanStart"},
                                                   {HijriOccasion::lastTen, "lastTen"},
                                                   {HijriOccasion::eidFitr, "eidFitr"},
                                                   {HijriOccasion::arafah, "arafah"},
                                                   {HijriOccasion::eidAdha, "eidAdha"},
                                                   {HijriOccasion::tashreeq, "tashreeq"}});
}

// Where an occasion lies in the Hijri year: its month, first day and length in days.
struct OccasionSpan {
    int month = 0;
    int day = 0;
    int days = 0;
};
OccasionSpan occasionSpan(HijriOccasion occasion);

struct OccasionDate {
    HijriOccasion occasion = HijriOccasion::newYear;
    QDate start{};  // the local date it begins
    int year = 0;   // its Hijri year
    bool operator==(const OccasionDate&) const = default;
};

// The Hijri date of the day `offset` days after `date`.
HijriDate hijriFor(const QDate& date, int offset);
HijriMonth hijriMonthOf(const QDate& date, int offset);
// The date whose adjusted Hijri date is (year, month, day), after at most three one-day
// corrections of the table's answer.
QDate gregorianForHijri(int year, int month, int day, int offset);
// 29 or 30.
int hijriMonthLength(int year, int month);

QString hijriMonthName(const AppLocalizations& l10n, int month);
// The Gregorian months a Hijri month covers: "March 2025", "March – April 2025",
// "December 2025 – January 2026".
QString hijriMonthSpan(const AppLocalizations& l10n, int month, int year, int offset);

QDate dateOnly(const QDateTime& instant);
// Days between the two calendar dates; negative when `to` is earlier.
qint64 daysUntil(const QDate& from, const QDate& to);
qint64 daysUntil(const QDateTime& from, const QDateTime& to);

// "Wednesday 16 December 2026".
QString gregorianDateText(const AppLocalizations& l10n, const QDate& date);
// "Wednesday 16 December".
QString gregorianDayText(const AppLocalizations& l10n, const QDate& date);
// "Wednesday 16 December · 26 Jumada II 1448".
QString hijriDateLine(const AppLocalizations& l10n, const QDate& date, int offset);

QString occasionName(const AppLocalizations& l10n, HijriOccasion occasion);
// "10 Muharram", "11–13 Dhuʻl-Hijjah", the month alone for the last ten days.
QString occasionDateText(const AppLocalizations& l10n, HijriOccasion occasion);

// At most eight occasions of this Hijri year and the next that have not ended on `today`, by
// start. One that began before today and lasts into it is kept with its start in the past.
QList<OccasionDate> upcomingOccasions(const QDate& today, int offset);

}  // namespace norvex
