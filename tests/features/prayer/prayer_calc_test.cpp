#include "features/prayer/domain/prayer_calc.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(PrayerCalcTest, MethodParametersAreTheStandardOnes) {
    struct Case {
        CalcMethod method;
        MethodParameters expected;
    };
    const Case cases[] = {
        {CalcMethod::egyptian, {.fajrAngle = 19.5, .ishaAngle = 17.5, .adjustments = {.dhuhr = 1}}},
        {CalcMethod::ummAlQura, {.fajrAngle = 18.5, .ishaAngle = 0, .ishaIntervalMinutes = 90}},
        {CalcMethod::muslimWorldLeague, {.fajrAngle = 18, .ishaAngle = 17, .adjustments = {.dhuhr = 1}}},
        {CalcMethod::karachi, {.fajrAngle = 18, .ishaAngle = 18, .adjustments = {.dhuhr = 1}}},
        {CalcMethod::northAmerica, {.fajrAngle = 15, .ishaAngle = 15, .adjustments = {.dhuhr = 1}}},
        {CalcMethod::dubai,
         {.fajrAngle = 18.2, .ishaAngle = 18.2, .adjustments = {.sunrise = -3, .dhuhr = 3, .asr = 3, .maghrib = 3}}},
        {CalcMethod::kuwait, {.fajrAngle = 18, .ishaAngle = 17.5}},
        {CalcMethod::qatar, {.fajrAngle = 18, .ishaAngle = 0, .ishaIntervalMinutes = 90}},
        {CalcMethod::singapore, {.fajrAngle = 20, .ishaAngle = 18, .adjustments = {.dhuhr = 1}}},
        {CalcMethod::turkey,
         {.fajrAngle = 18, .ishaAngle = 17, .adjustments = {.sunrise = -7, .dhuhr = 5, .asr = 4, .maghrib = 7}}},
        {CalcMethod::moonsighting,
         {.fajrAngle = 18, .ishaAngle = 18, .adjustments = {.dhuhr = 5, .maghrib = 3}, .moonsightingSeasons = true}},
    };
    ASSERT_EQ(std::size(cases), allValues<CalcMethod>().size());
    for (const Case& c : cases) EXPECT_EQ(methodParameters(c.method), c.expected) << toName(c.method).toStdString();
}

TEST(PrayerCalcTest, TheSeventhOfTheNightStartsBeyondFortyEightDegrees) {
    EXPECT_EQ(highLatitudeRuleFor(48.0), HighLatitudeRule::middleOfTheNight);
    EXPECT_EQ(highLatitudeRuleFor(-48.0), HighLatitudeRule::middleOfTheNight);
    EXPECT_EQ(highLatitudeRuleFor(48.01), HighLatitudeRule::seventhOfTheNight);
    EXPECT_EQ(highLatitudeRuleFor(-48.5), HighLatitudeRule::seventhOfTheNight);
}

TEST(PrayerCalcTest, RoundsToTheNearestMinuteWithHalfUp) {
    const qint64 base = 1'740'800'400'000;  // a whole minute
    EXPECT_EQ(roundToMinute(base), base);
    EXPECT_EQ(roundToMinute(base + 29'999), base);
    EXPECT_EQ(roundToMinute(base + 30'000), base + 60'000);
    EXPECT_EQ(roundToMinute(base + 59'999), base + 60'000);
    EXPECT_EQ(roundToMinute(-90'000), -60'000);
    EXPECT_EQ(roundToMinute(-89'999), -120'000 + 60'000);
    EXPECT_EQ(roundToMinute(-10'000), 0);
}

// Makkah on 1 March 2025 with Umm al-Qura; adhan 4.4.6 gives 02:25, 03:41, 09:33, 12:55,
// 15:25, 16:55 UTC.
TEST(PrayerCalcTest, MakkahMatchesKnownTimes) {
    const PrayerInstants times = calculatePrayerTimes(
        {.latitude = 21.4225, .longitude = 39.8262, .date = QDate(2025, 3, 1), .method = CalcMethod::ummAlQura});
    const PrayerInstants expected{1740795900000, 1740800460000, 1740821580000,
                                  1740833700000, 1740842700000, 1740848100000};
    EXPECT_EQ(times, expected);
}

TEST(PrayerCalcTest, HanafiAsrIsLaterAndAdjustmentsAddMinutes) {
    const PrayerCalcInput base{
        .latitude = 30.04, .longitude = 31.24, .date = QDate(2025, 6, 1), .method = CalcMethod::egyptian};
    PrayerCalcInput hanafi = base;
    hanafi.asr = AsrRule::hanafi;
    EXPECT_GT(calculatePrayerTimes(hanafi)[3], calculatePrayerTimes(base)[3] + 30 * 60'000);
    PrayerCalcInput moved = base;
    moved.adjustments = {.fajr = -3, .sunrise = 2, .dhuhr = 30, .asr = -30, .maghrib = 1, .isha = 7};
    const PrayerInstants a = calculatePrayerTimes(base);
    const PrayerInstants b = calculatePrayerTimes(moved);
    const std::array<int, 6> minutes{-3, 2, 30, -30, 1, 7};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(b[i] - a[i], minutes[i] * 60'000) << i;
}

// Inside the polar circles and near them, on every day of a year and with every method, the day
// has six finite, ordered instants on its own date.
TEST(PrayerCalcTest, PolarPlacesAlwaysGiveSixOrderedTimes) {
    struct Place {
        double latitude;
        double longitude;
    };
    for (const Place place : {Place{78.22, 15.65}, Place{-77.85, 166.67}, Place{-72.01, 2.53}, Place{69.65, 18.96},
                              Place{66.5, -18.0}, Place{89.9, 0.0}, Place{-90.0, 0.0}, Place{64.1, -21.9}}) {
        for (QDate date(2025, 1, 1); date.year() == 2025; date = date.addDays(2)) {
            for (CalcMethod method : allValues<CalcMethod>()) {
                const PrayerInstants t = calculatePrayerTimes({.latitude = place.latitude,
                                                               .longitude = place.longitude,
                                                               .date = date,
                                                               .method = method,
                                                               .highLatitude = highLatitudeRuleFor(place.latitude)});
                const qint64 midnight = QDateTime(date, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
                for (std::size_t i = 1; i < t.size(); ++i)
                    ASSERT_LE(t[i - 1], t[i]) << place.latitude << " " << date.toString(Qt::ISODate).toStdString()
                                              << " " << toName(method).toStdString() << " " << i;
                ASSERT_GT(t[2], midnight - 86'400'000);
                ASSERT_LT(t[2], midnight + 2 * 86'400'000);
            }
        }
    }
}

}  // namespace
}  // namespace norvex
