/*
 * Converts calendar dates to and from Hijri dates through ICU, and builds the occasion list and
 * the date texts on top of those conversions. A QDate becomes its UTC midnight, ICU splits that
 * instant into Hijri fields or formats it in UTC, and a result goes back through whole UTC days,
 * so the local time zone never shifts a date. The conversions share one calendar per thread and
 * the texts a per-thread cache of formatters. The shared calendar keeps its fields between calls,
 * so each user sets it before reading it.
 */
#include "features/prayer/domain/hijri_occasions.h"

#include "core/errors/errors.h"
#include "features/prayer/domain/day_instants.h"
#include "l10n/shared_formats.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>

#include <QHash>

#include <array>
#include <memory>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

const UChar kUtc[] = u"UTC";

UDate utcMidnight(const QDate& date) {
    return UDate((date.toJulianDay() - kEpochJulianDay) * kMsPerDay);
}

// Rounds down to the day that contains the instant, also before 1970: -1 ms gives day -1,
// 1969-12-31, where plain integer division would give day 0.
QDate utcDateOf(UDate millis) {
    const qint64 ms = qint64(millis);
    const qint64 days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    return QDate::fromJulianDay(days + kEpochJulianDay);
}

struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
struct FormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};
using CalendarPtr = std::unique_ptr<UCalendar, CalendarCloser>;
using FormatPtr = std::unique_ptr<UDateFormat, FormatCloser>;

// One Umm al-Qura calendar in UTC per thread: ICU calendars are not shared between threads, and
// opening one costs more than a conversion.
UCalendar& ummAlQura() {
    // If opening throws, the variable stays uninitialised and the next call on this thread tries
    // again.
    thread_local CalendarPtr calendar = [] {
        UErrorCode status = U_ZERO_ERROR;
        CalendarPtr opened(ucal_open(kUtc, -1, "en@calendar=islamic-umalqura", UCAL_DEFAULT, &status));
        if (U_FAILURE(status) || !opened) throw StateError(u"ICU has no islamic-umalqura calendar"_s);
        return opened;
    }();
    return *calendar;
}

QString utf16(const UChar* text, int32_t length) {
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// A date formatter of a pattern in the interface language, with Latin digits; kept per thread.
UDateFormat& formatter(bool arabic, const char* calendar, const char16_t* pattern) {
    thread_local QHash<QString, std::shared_ptr<UDateFormat>> formats;
    QString locale = arabic ? u"ar@numbers=latn"_s : u"en"_s;
    // The first keyword of an ICU locale follows "@" and later ones ";". Arabic already carries
    // its numbers keyword, so this gives "ar@numbers=latn;calendar=islamic-umalqura" but
    // "en@calendar=islamic-umalqura".
    if (calendar) locale += (arabic ? u";calendar="_s : u"@calendar="_s) + QLatin1String(calendar);
    // Locale and pattern together decide the output, so both are in the key. Entries stay until
    // the thread ends, so patterns should come from a small fixed set.
    const QString key = locale + u"|"_s + QString::fromUtf16(pattern);
    auto found = formats.find(key);
    if (found == formats.end()) {
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray localeId = locale.toLatin1();
        UDateFormat* format =
            udat_open(UDAT_PATTERN, UDAT_PATTERN, localeId.constData(), kUtc, -1, pattern, -1, &status);
        if (U_FAILURE(status) || !format) throw StateError(u"ICU cannot format dates for "_s + locale);
        found = formats.insert(key, std::shared_ptr<UDateFormat>(format, FormatCloser{}));
    }
    return **found;
}

QString format(UDateFormat& format, UDate millis) {
    std::array<UChar, 256> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = udat_format(&format, millis, buffer.data(), int32_t(buffer.size()), nullptr, &status);
    // A text longer than the buffer is also a failure status and gives an empty string. One of
    // exactly 256 units is only a warning, and needs no terminator because the length is passed
    // on.
    if (U_FAILURE(status)) return {};
    return utf16(buffer.data(), std::min<int32_t>(length, int32_t(buffer.size())));
}

QString gregorianPattern(const AppLocalizations& l10n, const QDate& date, const char16_t* pattern) {
    return l10n.numbers().text(format(formatter(l10n.isArabicLocale(), nullptr, pattern), utcMidnight(date)));
}

// UTC midnight of a Hijri date by the table alone, without the user's offset. ICU counts months
// from 0, hence month - 1. A failure gives 0.0, which reads as 1970-01-01.
UDate hijriMillis(int year, int month, int day) {
    UCalendar& calendar = ummAlQura();
    ucal_clear(&calendar);
    UErrorCode status = U_ZERO_ERROR;
    ucal_setDateTime(&calendar, year, month - 1, day, 0, 0, 0, &status);
    const UDate millis = ucal_getMillis(&calendar, &status);
    return U_FAILURE(status) ? 0.0 : millis;
}

// A number that orders Hijri dates, for comparison only. Within a year it spans 32 to 402, less
// than the 400 between years, so 30/12/1446 (578802) stays below 1/1/1447 (578832).
int occasionKey(const HijriDate& date) {
    return date.year * 400 + date.month * 31 + date.day;
}

}  // namespace

OccasionSpan occasionSpan(HijriOccasion occasion) {
    switch (occasion) {
        case HijriOccasion::newYear:
            return {1, 1, 1};
        case HijriOccasion::ashura:
            return {1, 10, 1};
        case HijriOccasion::ramadanStart:
            return {9, 1, 1};
        case HijriOccasion::lastTen:
            return {9, 21, 10};
        case HijriOccasion::eidFitr:
            return {10, 1, 1};
        case HijriOccasion::arafah:
            return {12, 9, 1};
        case HijriOccasion::eidAdha:
            return {12, 10, 1};
        case HijriOccasion::tashreeq:
            return {12, 11, 3};
    }
    return {};
}

// The offset moves the day that is looked up, not the Hijri fields, so month and year ends carry
// over correctly. A failure in any ICU call gives the all-zero date.
HijriDate hijriFor(const QDate& date, int offset) {
    UCalendar& calendar = ummAlQura();
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(&calendar, utcMidnight(date.addDays(offset)), &status);
    HijriDate result;
    result.year = ucal_get(&calendar, UCAL_YEAR, &status);
    result.month = ucal_get(&calendar, UCAL_MONTH, &status) + 1;
    result.day = ucal_get(&calendar, UCAL_DATE, &status);
    return U_FAILURE(status) ? HijriDate{} : result;
}

HijriMonth hijriMonthOf(const QDate& date, int offset) {
    const HijriDate hijri = hijriFor(date, offset);
    return {hijri.month, hijri.year};
}

QDate gregorianForHijri(int year, int month, int day, int offset) {
    // hijriFor adds the offset, so the inverse subtracts it. With offset 1 and a table answer of
    // D, g is D - 1, and hijriFor looks up D again.
    QDate g = utcDateOf(hijriMillis(year, month, day)).addDays(-offset);
    const int wanted = occasionKey({year, month, day});
    // The bound also ends the search for a day that does not exist. Day 30 of a 29-day month
    // starts on the 1st of the next month, then steps to the 29th, the 1st and back to the 29th,
    // which is returned.
    for (int i = 0; i < 3; ++i) {
        const int found = occasionKey(hijriFor(g, offset));
        if (found == wanted) break;
        g = g.addDays(found > wanted ? -1 : 1);
    }
    return g;
}

int hijriMonthLength(int year, int month) {
    UCalendar& calendar = ummAlQura();
    ucal_clear(&calendar);
    UErrorCode status = U_ZERO_ERROR;
    // The actual maximum depends on the month the calendar stands on, so the year and month are
    // set first.
    ucal_setDate(&calendar, year, month - 1, 1, &status);
    const int32_t length = ucal_getLimit(&calendar, UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
    return U_FAILURE(status) ? 30 : int(length);
}

QString hijriMonthName(const AppLocalizations& l10n, int month) {
    // Any year of the table serves: the names do not change from year to year.
    UDateFormat& names = formatter(l10n.isArabicLocale(), "islamic-umalqura", u"MMMM");
    return format(names, hijriMillis(1446, month, 1));
}

QString hijriMonthSpan(const AppLocalizations& l10n, int month, int year, int offset) {
    const QDate first = gregorianForHijri(year, month, 1, offset);
    const QDate last = first.addDays(hijriMonthLength(year, month) - 1);
    if (first.year() == last.year() && first.month() == last.month()) return gregorianPattern(l10n, first, u"MMMM y");
    // The start carries its year only when the span crosses into another Gregorian year.
    const QString start = gregorianPattern(l10n, first, first.year() == last.year() ? u"MMMM" : u"MMMM y");
    return start + u" \u2013 "_s + gregorianPattern(l10n, last, u"MMMM y");
}

// Takes the date in the instant's own time zone, so 23:59 to 00:01 the next day counts as one day
// in daysUntil.
QDate dateOnly(const QDateTime& instant) {
    return instant.date();
}

qint64 daysUntil(const QDate& from, const QDate& to) {
    return from.daysTo(to);
}

qint64 daysUntil(const QDateTime& from, const QDateTime& to) {
    return daysUntil(dateOnly(from), dateOnly(to));
}

QString gregorianDateText(const AppLocalizations& l10n, const QDate& date) {
    return gregorianPattern(l10n, date, u"EEEE d MMMM y");
}

QString gregorianDayText(const AppLocalizations& l10n, const QDate& date) {
    return gregorianPattern(l10n, date, u"EEEE d MMMM");
}

// The offset changes only the Hijri half; the Gregorian half always shows `date` itself.
QString hijriDateLine(const AppLocalizations& l10n, const QDate& date, int offset) {
    const HijriDate hijri = hijriFor(date, offset);
    const NumberFormatter numbers = l10n.numbers();
    return gregorianDayText(l10n, date) + l10n.pick(factSeparator) + numbers(hijri.day) + u" "_s +
           hijriMonthName(l10n, hijri.month) + u" "_s + numbers(hijri.year);
}

QString occasionName(const AppLocalizations& l10n, HijriOccasion occasion) {
    switch (occasion) {
        case HijriOccasion::newYear:
            return l10n.pick({.ar = u"رأس السنة الهجرية", .en = u"Islamic New Year"});
        case HijriOccasion::ashura:
            return l10n.pick({.ar = u"عاشوراء", .en = u"Ashura"});
        case HijriOccasion::ramadanStart:
            return l10n.pick({.ar = u"أول رمضان", .en = u"First of Ramadan"});
        case HijriOccasion::lastTen:
            return l10n.pick({.ar = u"العشر الأواخر من رمضان", .en = u"The last ten days of Ramadan"});
        case HijriOccasion::eidFitr:
            return l10n.pick({.ar = u"عيد الفطر", .en = u"Eid al-Fitr"});
        case HijriOccasion::arafah:
            return l10n.pick({.ar = u"يوم عرفة", .en = u"Day of Arafah"});
        case HijriOccasion::eidAdha:
            return l10n.pick({.ar = u"عيد الأضحى", .en = u"Eid al-Adha"});
        case HijriOccasion::tashreeq:
            return l10n.pick({.ar = u"أيام التشريق", .en = u"Days of Tashreeq"});
    }
    // A new occasion needs a case here and in occasionSpan, or it gets an empty name and a span of
    // zeros.
    return {};
}

QString occasionDateText(const AppLocalizations& l10n, HijriOccasion occasion) {
    const OccasionSpan span = occasionSpan(occasion);
    const QString month = hijriMonthName(l10n, span.month);
    if (occasion == HijriOccasion::lastTen) return month;
    const NumberFormatter numbers = l10n.numbers();
    if (span.days == 1) return numbers(span.day) + u" "_s + month;
    // The last day is inclusive: 11 + 3 - 1 = 13.
    return numbers(span.day) + u"\u2013"_s + numbers(span.day + span.days - 1) + u" "_s + month;
}

QList<OccasionDate> upcomingOccasions(const QDate& today, int offset) {
    const int hijriYear = hijriFor(today, offset).year;
    QList<OccasionDate> list;
    // The next year fills the list late in the year: on 14 Dhu al-Hijjah all of this year's
    // occasions have ended.
    for (int year = hijriYear; year <= hijriYear + 1; ++year) {
        for (HijriOccasion occasion : allValues<HijriOccasion>()) {
            const OccasionSpan span = occasionSpan(occasion);
            const QDate start = gregorianForHijri(year, span.month, span.day, offset);
            // Tests the last day, not the start: the three days from the 11th stay listed through
            // the 13th.
            if (start.addDays(span.days - 1) >= today) list.append({occasion, start, year});
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const OccasionDate& a, const OccasionDate& b) { return a.start < b.start; });
    if (list.size() > 8) list.resize(8);
    return list;
}

}  // namespace norvex
