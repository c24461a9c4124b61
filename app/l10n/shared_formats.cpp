/*
 * Turns dates, times, numbers and alert choices into text in the interface language. Calendar
 * texts pass through skeletonDateText or dateTimeText to icuMomentText, which uses the formatters
 * that icuFormatter keeps for each thread. Clock times on the 12-hour clock come from
 * timeOfDayText, which works on a minute of the day and needs no ICU. Where ICU fails, the date
 * texts fall back to the ISO form and the weekday names to the English ones.
 */
#include "l10n/shared_formats.h"

#include <QLocale>
#include <QStringList>
#include <QWidget>

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets unique_ptr close the ICU handle on every way out, early error returns included; a null
// handle is not passed to it.
struct PatternGeneratorCloser {
    void operator()(UDateTimePatternGenerator* generator) const { udatpg_close(generator); }
};
struct DateFormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};

// The locale's formatter of the best pattern for `skeleton` in the zone `zoneId`; none when ICU
// cannot give one. Opening the pattern generator costs far more than formatting (a log of thirty
// days opened it thirty times), so each thread keeps the formatters it made.
UDateFormat* icuFormatter(const AppLocalizations& l10n, std::u16string_view skeleton, const QByteArray& zoneId) {
    // Locale, skeleton and zone together decide the formatter, so all three form the key. The map
    // owns the handles and drops none while the thread runs, so a returned pointer stays good as
    // entries are added. Callers must not close it or hand it to another thread.
    thread_local std::map<std::tuple<QString, std::u16string, QByteArray>,
                          std::unique_ptr<UDateFormat, DateFormatCloser>>
        kept;
    auto key = std::make_tuple(l10n.localeName(), std::u16string(skeleton), zoneId);
    if (const auto found = kept.find(key); found != kept.end()) return found->second.get();
    const QByteArray locale = l10n.localeName().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, PatternGeneratorCloser> generator(
        udatpg_open(locale.constData(), &status));
    if (U_FAILURE(status)) return nullptr;
    // A pattern longer than 64 units makes ICU report an overflow, which ends in the null return
    // below. Failures are not kept, so the next call tries again.
    UChar pattern[64];
    const int32_t patternLength =
        udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton.data()),
                              int32_t(skeleton.size()), pattern, 64, &status);
    if (U_FAILURE(status)) return nullptr;
    const QString zone = QString::fromUtf8(zoneId);
    // UDAT_PATTERN in both style places makes ICU use the given pattern. The zone is passed by
    // name, so the device's own zone has no say in the result.
    std::unique_ptr<UDateFormat, DateFormatCloser> format(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(), reinterpret_cast<const UChar*>(zone.utf16()),
                  int32_t(zone.size()), pattern, patternLength, &status));
    if (U_FAILURE(status)) return nullptr;
    return kept.emplace(std::move(key), std::move(format)).first->second.get();
}

// The moment in the locale's best pattern for `skeleton`, in the zone `zoneId`; empty when ICU
// cannot give one.
QString icuMomentText(const AppLocalizations& l10n, qint64 msecsSinceEpoch, std::u16string_view skeleton,
                      const QByteArray& zoneId) {
    UDateFormat* format = icuFormatter(l10n, skeleton, zoneId);
    if (!format) return {};
    UErrorCode status = U_ZERO_ERROR;
    // UDate counts milliseconds since the epoch, as msecsSinceEpoch does, so no scaling is needed.
    // A text beyond 128 units counts as a failure and gives an empty result.
    UChar text[128];
    const int32_t length = udat_format(format, static_cast<UDate>(msecsSinceEpoch), text, 128, nullptr, &status);
    if (U_FAILURE(status)) return {};
    return QString(reinterpret_cast<const QChar*>(text), length);
}

}  // namespace

QString percentText(qint64 percent, const AppLocalizations& l10n) {
    return l10n.numbers()(percent) + (l10n.isArabicLocale() ? u"٪"_s : u"%"_s);
}

QString skeletonDateText(const AppLocalizations& l10n, const QDate& date, std::u16string_view skeleton) {
    if (!date.isValid()) return {};
    // The date is a calendar day: format its noon in UTC so no zone can move it to another day.
    const QString text =
        icuMomentText(l10n, QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch(), skeleton, "UTC");
    return text.isEmpty() ? date.toString(Qt::ISODate) : text;
}

QString withInterfaceDigits(const AppLocalizations& l10n, QStringView text) {
    const NumberFormatter numbers = l10n.numbers();
    QString out;
    out.reserve(text.size());
    // Digit by digit: a run keeps its length, so a leading zero stays where ICU put it.
    for (const QChar c : text) out += NumberFormatter::isDigitInput(c) ? numbers(c.digitValue()) : QString(c);
    return out;
}

QString shortDateText(const AppLocalizations& l10n, const QDate& date) {
    return skeletonDateText(l10n, date, u"MMMEd");
}

QString longDateText(const AppLocalizations& l10n, const QDate& date) {
    return skeletonDateText(l10n, date, u"yMMMd");
}

QString monthYearText(const AppLocalizations& l10n, const QDate& date) {
    return skeletonDateText(l10n, date, u"yMMMM");
}

QString fullDateText(const AppLocalizations& l10n, const QDate& date) {
    return skeletonDateText(l10n, date, u"yMMMMEEEEd");
}

QStringList narrowWeekdayNames(const AppLocalizations& l10n) {
    const QByteArray locale = l10n.localeName().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateFormat, DateFormatCloser> format(
        udat_open(UDAT_NONE, UDAT_SHORT, locale.constData(), nullptr, 0, nullptr, 0, &status));
    QStringList names;
    // ICU numbers the weekdays from Sunday (1) to Saturday (7).
    for (const int icuDay : {2, 3, 4, 5, 6, 7, 1}) {
        UChar text[32];
        // Starting from the status of udat_open carries a failed opening into each day:
        // udat_getSymbols is then skipped, as there is no formatter, and all seven names come from
        // QLocale.
        UErrorCode symbolStatus = status;
        const int32_t length = U_FAILURE(status) ? 0
                                                 : udat_getSymbols(format.get(), UDAT_STANDALONE_NARROW_WEEKDAYS,
                                                                   icuDay, text, 32, &symbolStatus);
        // QLocale counts from Monday (1) to Sunday (7), so ICU's 2 becomes 1 and ICU's 1 becomes
        // 7.
        if (U_FAILURE(symbolStatus) || length <= 0)
            names << QLocale(QLocale::English).dayName(icuDay == 1 ? 7 : icuDay - 1, QLocale::NarrowFormat);
        else
            names << QString(reinterpret_cast<const QChar*>(text), length);
    }
    return names;
}

QString dateTimeText(const AppLocalizations& l10n, const QDateTime& moment) {
    if (!moment.isValid()) return {};
    // A local moment takes the system's zone id, any other brings its own, so the text shows the
    // clock of the moment's zone and not the device's.
    const QByteArray zone = moment.timeSpec() == Qt::LocalTime ? QTimeZone::systemTimeZoneId() : moment.timeZone().id();
    const QString text = icuMomentText(l10n, moment.toMSecsSinceEpoch(), u"yMMMdjm", zone);
    return text.isEmpty() ? moment.toString(Qt::ISODate) : text;
}

QString placeTime(const AppLocalizations& l10n, const QDateTime& instant, const QTimeZone& zone) {
    // Seconds are dropped, not rounded: 14:59:59 gives minute 899 and reads 2:59 PM.
    const QTime time = instant.toTimeZone(zone.isValid() ? zone : QTimeZone::utc()).time();
    return timeOfDayText(l10n, time.hour() * 60 + time.minute());
}

QString timeOfDayText(const AppLocalizations& l10n, int minuteOfDay) {
    constexpr int kDay = 24 * 60;
    // The % operator keeps the sign of a negative value, hence the added day: -30 gives 1410,
    // which is 23:30.
    const int minutes = ((minuteOfDay % kDay) + kDay) % kDay;
    const int hour24 = minutes / 60;
    // Hours 0 and 12 both read as 12: minute 5 is 12:05 AM and minute 725 is 12:05 PM.
    const int hour = hour24 % 12 == 0 ? 12 : hour24 % 12;
    const QString clock =
        QString::number(hour) + u":"_s + QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
    const bool afternoon = hour24 >= 12;
    const QString period = l10n.isEnglish() ? (afternoon ? u"PM"_s : u"AM"_s) : (afternoon ? u"م"_s : u"ص"_s);
    return l10n.numbers().text(clock) + u" "_s + period;
}

QString signedNumber(const AppLocalizations& l10n, qint64 value) {
    const QString digits = l10n.numbers()(value);
    // Relies on the formatter writing its minus as the first character, which is cut off and
    // replaced by U+2212.
    if (value < 0) return QChar(u'\u2212') + digits.mid(1);
    if (value > 0) return u"+"_s + digits;
    return digits;
}

QString inDuration(const AppLocalizations& l10n, std::chrono::milliseconds duration) {
    using namespace std::chrono;
    const milliseconds left = std::max(duration, milliseconds::zero());
    // Whole minutes are cut first, then one is added for left-over seconds: 3661 s gives 61, then
    // 62, shown as 1 h 2 min.
    qint64 totalMinutes = duration_cast<minutes>(left).count();
    if (duration_cast<seconds>(left).count() % 60 > 0) ++totalMinutes;
    const NumberFormatter numbers = l10n.numbers();
    const QString h = numbers(totalMinutes / 60);
    const QString m = numbers(totalMinutes % 60);
    // Under an hour the hour part is left out: 59 minutes reads "In 59 min", 60 reads "In 1 h 0
    // min".
    if (l10n.isEnglish()) return u"In "_s + (totalMinutes < 60 ? m + u" min"_s : h + u" h "_s + m + u" min"_s);
    return u"بعد "_s + (totalMinutes < 60 ? m + u" دقيقة"_s : h + u" ساعة و "_s + m + u" دقيقة"_s);
}

QString alertSoundName(const AppLocalizations& l10n, AlertSoundChoice::Sound sound) {
    switch (sound) {
        case AlertSoundChoice::Sound::silent:
            return l10n.pick({.ar = u"إشعار صامت", .en = u"Silent notification"});
        case AlertSoundChoice::Sound::tone:
            return l10n.pick({.ar = u"نغمة هادئة", .en = u"Gentle tone"});
        case AlertSoundChoice::Sound::adhan:
            break;
    }
    return l10n.pick({.ar = u"أذان", .en = u"Adhan"});
}

QString alertSoundLabel(const AppLocalizations& l10n, const std::optional<AlertSoundChoice>& choice) {
    if (!choice) return l10n.pick({.ar = u"حسب العام", .en = u"General"});
    if (choice->sound != AlertSoundChoice::Sound::adhan) return alertSoundName(l10n, choice->sound);
    // Only the adhan gets this far. The order is fixed as muezzin, length, volume, and joining a
    // list leaves no stray separator for a part that is not set.
    QStringList parts;
    if (choice->muezzin) parts << (l10n.isArabicLocale() ? choice->muezzin->arabic : choice->muezzin->english);
    if (choice->length) {
        parts << (*choice->length == AlertSoundChoice::Length::full
                      ? l10n.pick({.ar = u"الأذان كاملًا", .en = u"The full adhan"})
                      : l10n.pick({.ar = u"حتى «حي على الصلاة»", .en = u"Up to «Hayya ala as-salah»"}));
    }
    if (choice->volume) parts << l10n.numbers()(std::llround(*choice->volume * 100)) + u"٪"_s;
    if (parts.isEmpty()) return alertSoundName(l10n, AlertSoundChoice::Sound::adhan);
    return parts.join(l10n.pick(factSeparator));
}

QString reminderTimeText(const AppLocalizations& l10n, const QTime& time, const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    // Qt writes the 24-hour hour as H and the 12-hour one as h in a time format, so the capital
    // letter decides.
    if (!format.contains(u'H')) return timeOfDayText(l10n, time.hour() * 60 + time.minute());
    // HH asks for two digits, a single H for no padding: five past six reads 06:05 with the first
    // and 6:05 with the second. The minute is padded in both.
    const QString hour = format.contains(u"HH"_s) ? QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0'))
                                                  : QString::number(time.hour());
    return l10n.numbers().text(hour + u":"_s + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')));
}

QString reminderTimeText(const QTime& time, const QWidget& context) {
    return reminderTimeText(AppLocalizations::of(context), time, context.locale());
}

QString formatReminderTime(const AppLocalizations& l10n, int minutes, const QLocale& locale) {
    constexpr int kDay = 24 * 60;
    // Brought into 0..1439 before the QTime is built, since an hour or minute out of range makes a
    // QTime invalid: -15 becomes 1425, which is 23:45.
    const int minuteOfDay = ((minutes % kDay) + kDay) % kDay;
    return reminderTimeText(l10n, QTime(minuteOfDay / 60, minuteOfDay % 60), locale);
}

}  // namespace norvex
