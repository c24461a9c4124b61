// Prints the seven times of one day at a place and the day's Hijri date, through the same
// routines and texts the program shows them with:
//   norvex_prayer_day --lat 21.4225 --lon 39.8262 --tz Asia/Riyadh --country SA --date 2026-12-16 --lang ar
// Without options: Makkah today, in English, with the country's method.
// With --plan, the seven-day alert plan instead, as the program builds it with no recording
// installed (so adhans read as tones):
//   norvex_prayer_day --plan --enable --now 2025-03-01T00:00:00Z

#include "features/prayer/domain/hijri_occasions.h"
#include "features/prayer/domain/prayer_plan.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/domain/prayer_window.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace norvex;
using namespace Qt::Literals::StringLiterals;

namespace {

// Written as UTF-8 whatever the locale, so Arabic text comes out unchanged.
void print(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

// Being noreturn, it lets a function such as choice end with a call to it instead of a return
// value. It leaves through std::exit with status 2, so the locals of its callers are not
// destroyed.
[[noreturn]] void fail(const QString& message) {
    std::fputs(("norvex_prayer_day: " + message + '\n').toUtf8().constData(), stderr);
    std::exit(2);
}

double coordinate(const QString& text, const char* what, double limit) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        fail(QStringLiteral("%1 must be a number from -%2 to %2, not \"%3\"")
                 .arg(QLatin1String(what))
                 .arg(limit)
                 .arg(text));
    return value;
}

// The names in the error come from the enum itself, so the list follows it when a value is added.
// The arguments are filled in by one call, which keeps a "%" in the user's text from being
// expanded.
template <NamedEnum E>
E choice(const QString& text, const char* what) {
    if (const std::optional<E> value = tryFromName<E>(text)) return *value;
    QStringList names;
    for (E value : allValues<E>()) names.append(toName(value));
    fail(QStringLiteral("unknown %1 \"%2\"; one of: %3").arg(QLatin1String(what), text, names.join(u", ")));
}

// "51.5074", "−0.1278" (U+2212) in the digits of the language.
QString degrees(const AppLocalizations& l10n, double value) {
    // The number is formatted without its sign and U+2212 is put in front afterwards, so the
    // conversion of digits never meets a minus.
    const QString number = l10n.numbers().text(QString::number(std::abs(value), 'f', 4));
    return value < 0 ? QChar(0x2212) + number : number;
}

// "UTC+03:00" in the digits of the language.
QString utcOffset(const AppLocalizations& l10n, const QTimeZone& zone, const QDateTime& at) {
    // The offset is asked for at one instant, because a zone with daylight saving has more than
    // one in a year.
    const int seconds = zone.offsetFromUtc(at);
    // Taking the absolute value first keeps both parts positive: -12600 seconds become 210
    // minutes, 3 hours and 30, shown as UTC−03:30. Dividing the signed value would put a minus in
    // the hours and in the minutes.
    const int minutes = std::abs(seconds) / 60;
    const QString clock =
        QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("UTC") + (seconds < 0 ? QChar(0x2212) : QLatin1Char('+')) + l10n.numbers().text(clock);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvex_prayer_day"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints a place's prayer times and Hijri date for one day."));
    parser.addHelpOption();
    const QCommandLineOption lat(u"lat"_s, u"Latitude in degrees, north positive (default 21.4225)."_s, u"degrees"_s,
                                 u"21.4225"_s);
    const QCommandLineOption lon(u"lon"_s, u"Longitude in degrees, east positive (default 39.8262)."_s, u"degrees"_s,
                                 u"39.8262"_s);
    const QCommandLineOption tz(u"tz"_s, u"Time zone name; an unknown name shows UTC (default Asia/Riyadh)."_s,
                                u"zone"_s, u"Asia/Riyadh"_s);
    const QCommandLineOption country(u"country"_s, u"Country code that picks the automatic method (default SA)."_s,
                                     u"code"_s, u"SA"_s);
    const QCommandLineOption date(u"date"_s, u"Date as YYYY-MM-DD (default: today at the place)."_s, u"date"_s);
    const QCommandLineOption lang(u"lang"_s, u"Language of the texts, ar or en (default en)."_s, u"language"_s,
                                  u"en"_s);
    // It has no default value, so isSet below can tell a chosen method from the automatic one.
    const QCommandLineOption method(u"method"_s, u"Calculation method (default: automatic by country)."_s, u"name"_s);
    const QCommandLineOption asr(u"asr"_s, u"Asr rule, shafii or hanafi (default shafii)."_s, u"rule"_s, u"shafii"_s);
    const QCommandLineOption hijri(u"hijri-offset"_s, u"Days added to the Hijri date, -2 to 2 (default 0)."_s,
                                   u"days"_s, u"0"_s);
    const QCommandLineOption plan(u"plan"_s, u"Print the seven-day alert plan instead of one day's times."_s);
    const QCommandLineOption now(u"now"_s, u"The instant the plan is built at, ISO 8601 (default: now)."_s,
                                 u"instant"_s);
    const QCommandLineOption enable(u"enable"_s, u"Plan with the alerts switched on (they are off by default)."_s);
    parser.addOptions({lat, lon, tz, country, date, lang, method, asr, hijri, plan, now, enable});
    // On --help or an unknown option this prints its text and exits the program, so the code below
    // sees known options only.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    // The members are evaluated in order, so a bad latitude is reported before a bad longitude.
    // The country code and zone name are passed on unchecked.
    const PrayerPlace place{.countryCode = parser.value(country),
                            .latitude = coordinate(parser.value(lat), "--lat", 90.0),
                            .longitude = coordinate(parser.value(lon), "--lon", 180.0),
                            .timeZone = parser.value(tz)};

    bool offsetOk = false;
    const int hijriOffset = parser.value(hijri).toInt(&offsetOk);
    // Without offsetOk a text such as "abc" would convert to 0 and pass the range test; "1.5" is
    // refused the same way.
    if (!offsetOk || hijriOffset < -2 || hijriOffset > 2)
        fail(QStringLiteral("--hijri-offset must be a whole number from -2 to 2, not \"%1\"").arg(parser.value(hijri)));

    PrayerSettings settings = PrayerSettings{}.copyWith(
        {.place = place, .asr = choice<AsrRule>(parser.value(asr), "asr rule"), .hijriOffset = hijriOffset});
    if (parser.isSet(method))
        settings = settings.copyWith({.method = choice<CalcMethod>(parser.value(method), "method")});

    if (parser.isSet(enable)) settings = settings.copyWith({.enabled = true});
    // This branch returns before --lang and --date are read, so they have no effect on a plan and
    // their values are not checked.
    if (parser.isSet(plan)) {
        QDateTime at = QDateTime::currentDateTimeUtc();
        if (parser.isSet(now)) {
            // The Z makes the instant UTC; a text with no zone or offset is read as local time of
            // the machine.
            at = QDateTime::fromString(parser.value(now), Qt::ISODateWithMs);
            if (!at.isValid())
                fail(QStringLiteral("--now must be an instant as 2025-03-01T00:00:00Z, not \"%1\"")
                         .arg(parser.value(now)));
        }
        const QList<PlannedAlert> alerts = buildPrayerPlan(
            {}, at, [](PrayerKind) { return false; }, settings);
        // One line for each alert and then the count, so an empty plan still prints "plan: 0
        // alerts".
        for (const PlannedAlert& alert : alerts) print(alert.toString());
        print(QStringLiteral("plan: %1 alerts").arg(alerts.size()));
        return 0;
    }

    const QString languageName = parser.value(lang);
    // Checked first so that the lookup below is only asked for ar or en.
    if (languageName != u"ar" && languageName != u"en")
        fail(QStringLiteral("--lang must be ar or en, not \"%1\"").arg(languageName));
    const AppLocalizations& l10n = lookupAppLocalizations(languageName);

    // Today at the place can differ from the UTC date: at 22:00 UTC it is already 01:00 of the
    // next day in Riyadh.
    QDate day = prayerToday(settings, QDateTime::currentDateTimeUtc());
    if (parser.isSet(date)) {
        day = QDate::fromString(parser.value(date), Qt::ISODate);
        // A date that does not exist, such as 2025-02-30, is invalid too and ends here.
        if (!day.isValid())
            fail(QStringLiteral("--date must be a date as YYYY-MM-DD, not \"%1\"").arg(parser.value(date)));
    }

    const PrayerDay times = computePrayerDay(place, day, settings);
    const QTimeZone zone = place.location();

    print(gregorianDateText(l10n, day));
    print(hijriDateLine(l10n, day, settings.hijriOffset));
    // The offset is taken at dhuhr, so on a day when the clocks change during the night the line
    // shows the offset in force by midday.
    print(degrees(l10n, place.latitude) + l10n.pick({.ar = u"، ", .en = u", "}) + degrees(l10n, place.longitude) +
          QStringLiteral(" · ") + QString::fromUtf8(zone.id()) + QLatin1Char(' ') +
          utcOffset(l10n, zone, times[PrayerKind::dhuhr]));
    // Prints the method the settings resolve to, which also names the automatic choice when
    // --method is absent.
    print(calcMethodLabel(l10n, settings.effectiveMethod()) + QStringLiteral(" · ") + asrRuleLabel(l10n, settings.asr));
    print(QString());
    // A time on another calendar day (maghrib after midnight near the polar circles, say) is
    // marked with the number of days from the date.
    for (PrayerKind kind : allValues<PrayerKind>()) {
        // The shift is 0 on the date itself, 1 for a time on the next calendar day and -1 for the
        // day before; only a shift other than 0 is printed.
        const qint64 shift = day.daysTo(times[kind].date());
        // leftJustified pads short names to ten characters and leaves longer ones whole, so a long
        // name pushes its time to the right instead of being cut.
        QString line = prayerName(l10n, kind).leftJustified(10) + placeTime(l10n, times[kind], zone);
        if (shift != 0) line += QStringLiteral("  ") + signedNumber(l10n, shift);
        print(line);
    }
    return 0;
}
