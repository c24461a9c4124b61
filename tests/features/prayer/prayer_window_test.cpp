/*
 * Checks the prayer times of a day, the window of previous and next prayer around a moment, and
 * the date that counts as today. The expected values are rarely clock times: a test compares two
 * computed days, or a day with the bare calculator, so that one setting is varied and the rest
 * cancels out. The window tests then take the computed days as given and ask about moments at
 * their edges. Nothing is shared but two constant places, so the tests can run in any order.
 */
#include "features/prayer/domain/prayer_window.h"

#include "features/prayer/domain/prayer_calc.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// The name is the same for each place made here; the coordinates, country and zone are what these
// tests vary.
PrayerPlace place(double latitude, double longitude, const QString& country, const QString& zone) {
    return PrayerPlace{
        .name = u"Place"_s, .countryCode = country, .latitude = latitude, .longitude = longitude, .timeZone = zone};
}

const PrayerPlace kCairo = place(30.0444, 31.2357, u"EG"_s, u"Africa/Cairo"_s);
const PrayerPlace kLondon = place(51.5072, -0.1276, u"GB"_s, u"Europe/London"_s);

// Starts from the default settings and replaces the method alone, which also switches off the
// choice by country.
PrayerSettings withMethod(CalcMethod method) {
    return PrayerSettings{}.copyWith({.method = method});
}

TEST(PrayerDayTest, HoldsSevenTimesInThePlaceZoneInOrder) {
    const PrayerDay day = computePrayerDay(kCairo, QDate(2025, 3, 30), PrayerSettings{});
    for (std::size_t i = 0; i < day.times.size(); ++i) {
        ASSERT_TRUE(day.times[i].isValid());
        // The times carry the place's zone and not only the right instant, so their date() and
        // time() can be read as local without converting.
        EXPECT_EQ(day.times[i].timeZone().id(), "Africa/Cairo");
        if (i > 0) {
            // Strictly later, so no two of the seven may coincide; the order of the array is the
            // order of the day.
            EXPECT_LT(day.times[i - 1], day.times[i]);
        }
    }
    EXPECT_EQ(day[PrayerKind::fajr].date(), QDate(2025, 3, 30));
    // Times are shown to the minute, so the seconds have to be 0 already in the result.
    EXPECT_EQ(day[PrayerKind::dhuhr].time().second(), 0);
}

TEST(PrayerDayTest, TheHighLatitudeRuleChangesBeyondFortyEightDegrees) {
    struct Case {
        double latitude;
        QDate date;
        HighLatitudeRule expected;
    };
    // 48.0 itself still belongs to the middle of the night; the change comes only above it. The
    // second case is southern, -48.5, so it is the distance from the equator that counts and not
    // the sign. Each date is a solstice in that hemisphere's summer, when nights are short and the
    // two rules give different times.
    for (const Case& c : {Case{48.0, QDate(2025, 6, 21), HighLatitudeRule::middleOfTheNight},
                          Case{-48.5, QDate(2025, 12, 21), HighLatitudeRule::seventhOfTheNight}}) {
        // FR has no method of its own and so gets muslimWorldLeague, the one passed to the
        // calculator below. The UTC zone keeps the date of both calculations the same.
        const PrayerPlace p = place(c.latitude, 10.0, u"FR"_s, u"UTC"_s);
        const PrayerDay day = computePrayerDay(p, c.date, PrayerSettings{});
        // Asks the calculator directly with the rule named, passing by the choice that
        // computePrayerDay makes. The first entry is fajr, in milliseconds since the epoch.
        const auto fajrWith = [&](HighLatitudeRule rule) {
            return calculatePrayerTimes({.latitude = c.latitude,
                                         .longitude = 10.0,
                                         .date = c.date,
                                         .method = CalcMethod::muslimWorldLeague,
                                         .highLatitude = rule})[0];
        };
        const HighLatitudeRule other = c.expected == HighLatitudeRule::middleOfTheNight
                                           ? HighLatitudeRule::seventhOfTheNight
                                           : HighLatitudeRule::middleOfTheNight;
        // If both rules gave the same fajr, the comparison after this would pass whichever rule
        // was chosen.
        ASSERT_NE(fajrWith(c.expected), fajrWith(other)) << "the case must tell the rules apart";
        EXPECT_EQ(day[PrayerKind::fajr].toMSecsSinceEpoch(), fajrWith(c.expected)) << c.latitude;
    }
}

TEST(PrayerDayTest, UmmAlQuraIshaFollowsSunsetNotTheMaghribOffset) {
    const PrayerPlace makkah = place(21.4225, 39.8262, u"SA"_s, u"Asia/Riyadh"_s);
    const PrayerDay plain = computePrayerDay(makkah, QDate(2025, 3, 1), withMethod(CalcMethod::ummAlQura));
    const PrayerSettings moved =
        withMethod(CalcMethod::ummAlQura)
            .copyWith({.offsets = PrayerMinutes{{PrayerKind::isha, 5}, {PrayerKind::maghrib, 4}}});
    const PrayerDay day = computePrayerDay(makkah, QDate(2025, 3, 1), moved);
    // Measured from the maghrib without an offset: 90 minutes of the method plus 5 of isha's own
    // offset make 95. If the 4 minutes added to maghrib were carried on, it would be 99.
    EXPECT_EQ(plain[PrayerKind::maghrib].secsTo(day[PrayerKind::isha]), 95 * 60);
    EXPECT_EQ(plain[PrayerKind::maghrib].secsTo(day[PrayerKind::maghrib]), 4 * 60);
    // Offsets touch only the prayers they name, so dhuhr stays where it was.
    EXPECT_EQ(plain[PrayerKind::dhuhr], day[PrayerKind::dhuhr]);
}

TEST(PrayerDayTest, DuhaIsTwentyMinutesAfterTheShownSunrisePlusItsOffset) {
    // Duha builds on the sunrise already moved by its own offset. From the plain sunrise it is 2 +
    // 20 + 10 = 32 minutes, and from the shown one 30, as checked below.
    const PrayerSettings s =
        PrayerSettings{}.copyWith({.offsets = PrayerMinutes{{PrayerKind::shuruq, 2}, {PrayerKind::duha, 10}}});
    const PrayerDay plain = computePrayerDay(kCairo, QDate(2025, 5, 5), PrayerSettings{});
    const PrayerDay day = computePrayerDay(kCairo, QDate(2025, 5, 5), s);
    EXPECT_EQ(plain[PrayerKind::shuruq].secsTo(day[PrayerKind::shuruq]), 2 * 60);
    EXPECT_EQ(day[PrayerKind::shuruq].secsTo(day[PrayerKind::duha]), 30 * 60);
    EXPECT_EQ(plain[PrayerKind::shuruq].secsTo(plain[PrayerKind::duha]), 20 * 60);
}

TEST(PrayerDayTest, AnUnknownZoneComputesInUtc) {
    PrayerPlace unknown = kCairo;
    // A zone the system does not know must not give invalid times; the place falls back to UTC and
    // still has a full day.
    unknown.timeZone = u"Mars/Olympus_Mons"_s;
    PrayerPlace utc = kCairo;
    utc.timeZone = u"UTC"_s;
    EXPECT_EQ(unknown.location(), QTimeZone::utc());
    const PrayerDay day = computePrayerDay(unknown, QDate(2025, 3, 1), PrayerSettings{});
    const PrayerDay reference = computePrayerDay(utc, QDate(2025, 3, 1), PrayerSettings{});
    // Equal instants alone would not show which zone the results are in, so the offset is checked
    // as well.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(day.times[i], reference.times[i]);
        EXPECT_EQ(day.times[i].offsetFromUtc(), 0);
    }
}

TEST(PrayerDayTest, TheAutomaticMethodComesFromTheCountry) {
    PrayerPlace istanbul = place(41.01, 28.98, u"TR"_s, u"Europe/Istanbul"_s);
    // Leaves the method unset, so that computePrayerDay has to choose it from the country of the
    // place it is given.
    const auto automatic = [](const PrayerPlace& p) { return PrayerSettings{}.copyWith({.place = p}); };
    const auto chosen = [](const PrayerPlace& p, CalcMethod m) {
        return PrayerSettings{}.copyWith({.place = p, .method = m});
    };
    EXPECT_EQ(computePrayerDay(istanbul, QDate(2025, 8, 8), automatic(istanbul)),
              computePrayerDay(istanbul, QDate(2025, 8, 8), chosen(istanbul, CalcMethod::turkey)));
    // Shows that the two methods differ here on this date; otherwise the equality above would say
    // nothing about which one was chosen.
    EXPECT_NE(computePrayerDay(istanbul, QDate(2025, 8, 8), automatic(istanbul)),
              computePrayerDay(istanbul, QDate(2025, 8, 8), chosen(istanbul, CalcMethod::muslimWorldLeague)));
    // Only the code changes, while the coordinates and zone stay in Istanbul, so it is the country
    // and not the position that decides.
    istanbul.countryCode = u"FR"_s;
    EXPECT_EQ(computePrayerDay(istanbul, QDate(2025, 8, 8), automatic(istanbul)),
              computePrayerDay(istanbul, QDate(2025, 8, 8), chosen(istanbul, CalcMethod::muslimWorldLeague)));
}

TEST(DefaultCalcMethodTest, CountryTable) {
    struct Case {
        const char* codes;
        CalcMethod method;
    };
    // Codes are matched as written, in capitals: "SA" gives ummAlQura, but "sa" in the last row
    // falls to muslimWorldLeague like FR or any code without an entry.
    for (const Case& c :
         {Case{"EG SD LY SY LB IQ PS JO", CalcMethod::egyptian}, Case{"SA YE", CalcMethod::ummAlQura},
          Case{"AE", CalcMethod::dubai}, Case{"KW", CalcMethod::kuwait}, Case{"QA BH OM", CalcMethod::qatar},
          Case{"PK IN BD AF", CalcMethod::karachi}, Case{"US CA", CalcMethod::northAmerica},
          Case{"SG MY ID BN", CalcMethod::singapore}, Case{"TR", CalcMethod::turkey},
          Case{"GB IE", CalcMethod::moonsighting}, Case{"FR MA sa eg DE", CalcMethod::muslimWorldLeague}}) {
        for (const QString& code : QString::fromLatin1(c.codes).split(u' '))
            EXPECT_EQ(defaultCalcMethod(code), c.method) << code.toStdString();
    }
    // A place whose country is unknown gets the same method as one without an entry.
    EXPECT_EQ(defaultCalcMethod(std::nullopt), CalcMethod::muslimWorldLeague);
}

TEST(PrayerNameTest, NamesInBothLanguages) {
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    // Indexed by the number of the kind, so both arrays must follow the order of the enum. A kind
    // added there needs a name in each array, or the loop reads past the end.
    const char16_t* english[] = {u"Fajr", u"Sunrise", u"Duha", u"Dhuhr", u"Asr", u"Maghrib", u"Isha"};
    const char16_t* arabic[] = {u"الفجر", u"الشروق", u"الضحى", u"الظهر", u"العصر", u"المغرب", u"العشاء"};
    for (PrayerKind kind : allValues<PrayerKind>()) {
        EXPECT_EQ(prayerName(en, kind), QString::fromUtf16(english[int(kind)]));
        EXPECT_EQ(prayerName(ar, kind), QString::fromUtf16(arabic[int(kind)]));
    }
}

TEST(PrayerWindowTest, AroundTheDayBoundaries) {
    const PrayerSettings s;
    // The last day of a month, so that the day after isha is in February and a mistake in stepping
    // the date shows.
    const QDate day(2025, 1, 31);
    const PrayerDay today = computePrayerDay(kLondon, day, s);
    const PrayerDay yesterday = computePrayerDay(kLondon, day.addDays(-1), s);
    const PrayerDay tomorrow = computePrayerDay(kLondon, day.addDays(1), s);

    // Just after isha: the next fajr is on the following day, across the month end.
    const PrayerWindow late = prayerWindow(kLondon, today[PrayerKind::isha].addSecs(1), s);
    // The window holds the next prayer and its time, then the previous and its time. One second
    // past isha, today has no prayer left, so the next one is read from tomorrow.
    EXPECT_EQ(late,
              (PrayerWindow{PrayerKind::fajr, tomorrow[PrayerKind::fajr], PrayerKind::isha, today[PrayerKind::isha]}));
    EXPECT_EQ(tomorrow[PrayerKind::fajr].date(), QDate(2025, 2, 1));

    // Before fajr: the previous prayer is the isha of the day before.
    const PrayerWindow early = prayerWindow(kLondon, today[PrayerKind::fajr].addSecs(-600), s);
    // Ten minutes before fajr no prayer of the day has begun, so the window looks back a day.
    EXPECT_EQ(early,
              (PrayerWindow{PrayerKind::fajr, today[PrayerKind::fajr], PrayerKind::isha, yesterday[PrayerKind::isha]}));

    // Exactly at a prayer's time that prayer is the previous one.
    const PrayerWindow atAsr = prayerWindow(kLondon, today[PrayerKind::asr], s);
    EXPECT_EQ(atAsr,
              (PrayerWindow{PrayerKind::maghrib, today[PrayerKind::maghrib], PrayerKind::asr, today[PrayerKind::asr]}));
    // Sunrise and duha are not prayers of the window.
    const PrayerWindow morning = prayerWindow(kLondon, today[PrayerKind::duha], s);
    // At the very instant of duha the previous is still fajr, not shuruq or duha, and the next is
    // dhuhr.
    EXPECT_EQ(morning.previous, PrayerKind::fajr);
    EXPECT_EQ(morning.next, PrayerKind::dhuhr);
}

TEST(PrayerWindowTest, NextPrayerAfterLooksAtTodayAndTomorrow) {
    const PrayerSettings s;
    // The last day of the year: after its isha the next fajr is on 1 January 2026.
    const QDate day(2025, 12, 31);
    const PrayerDay today = computePrayerDay(kCairo, day, s);
    const PrayerDay tomorrow = computePrayerDay(kCairo, day.addDays(1), s);
    EXPECT_EQ(nextPrayerAfter(kCairo, today[PrayerKind::isha], s),
              std::pair(tomorrow[PrayerKind::fajr], PrayerKind::fajr));
    // The next prayer is strictly later than the moment given: at dhuhr itself the answer is asr,
    // while one second before fajr it is still fajr.
    EXPECT_EQ(nextPrayerAfter(kCairo, today[PrayerKind::dhuhr], s), std::pair(today[PrayerKind::asr], PrayerKind::asr));
    EXPECT_EQ(nextPrayerAfter(kCairo, today[PrayerKind::fajr].addSecs(-1), s),
              std::pair(today[PrayerKind::fajr], PrayerKind::fajr));
}

TEST(PrayerTodayTest, ThePlaceDateElseTheDeviceDate) {
    const PrayerPlace tokyo = place(35.68, 139.69, u"JP"_s, u"Asia/Tokyo"_s);
    // 20:30 UTC is 05:30 on the 2nd in Tokyo, nine hours ahead, and still the evening of the 1st
    // in London, so one instant gives two dates.
    const QDateTime instant(QDate(2025, 3, 1), QTime(20, 30), QTimeZone::utc());
    EXPECT_EQ(tokyo.localDate(instant), QDate(2025, 3, 2));
    EXPECT_EQ(kLondon.localDate(instant), QDate(2025, 3, 1));
    const PrayerSettings withPlace = PrayerSettings{}.copyWith({.place = tokyo});
    EXPECT_EQ(prayerToday(withPlace, instant), QDate(2025, 3, 2));
    // Compared with Qt's own conversion and not with a fixed date, so it holds in whatever zone
    // the machine runs.
    EXPECT_EQ(prayerToday(PrayerSettings{}, instant), instant.toLocalTime().date());
    ManualClock clock(instant);
    EXPECT_EQ(prayerToday(withPlace, clock), QDate(2025, 3, 2));
}

}  // namespace
}  // namespace norvex
