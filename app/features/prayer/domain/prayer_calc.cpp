#include "features/prayer/domain/prayer_calc.h"

#include "features/prayer/domain/day_instants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvex {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr qint64 kMsPerMinute = 60'000;

double rad(double degrees) {
    return degrees * kPi / 180.0;
}
double deg(double radians) {
    return radians * 180.0 / kPi;
}
double normalize(double value, double max) {
    return value - max * std::floor(value / max);
}
double unwind(double degrees) {
    return normalize(degrees, 360.0);
}
double quadrantShift(double degrees) {
    if (degrees >= -180.0 && degrees <= 180.0) return degrees;
    return degrees - 360.0 * std::round(degrees / 360.0);
}

// Interpolation between three equidistant values (day before, day, day after).
double interpolate(double y2, double y1, double y3, double n) {
    const double a = y2 - y1;
    const double b = y3 - y2;
    return y2 + n / 2.0 * (a + b + n * (b - a));
}
double interpolateAngles(double y2, double y1, double y3, double n) {
    const double a = unwind(y2 - y1);
    const double b = unwind(y3 - y2);
    return y2 + n / 2.0 * (a + b + n * (b - a));
}

// The sun's apparent position at 0h universal time of a Julian day.
struct SolarCoordinates {
    double declination = 0.0;     // degrees
    double rightAscension = 0.0;  // degrees
    double siderealTime = 0.0;    // apparent sidereal time at Greenwich, degrees

    explicit SolarCoordinates(double julianDay) {
        const double t = (julianDay - 2451545.0) / 36525.0;
        const double l0 = unwind(280.4664567 + 36000.76983 * t + 0.0003032 * t * t);
        const double lp = unwind(218.3165 + 481267.8813 * t);
        const double omega = unwind(125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000.0);
        const double m = unwind(357.52911 + 35999.05029 * t - 0.0001537 * t * t);
        const double mr = rad(m);
        const double centre = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(mr) +
                              (0.019993 - 0.000101 * t) * std::sin(2 * mr) + 0.000289 * std::sin(3 * mr);
        const double omegaApparent = 125.04 - 1934.136 * t;
        const double lambda = rad(unwind(l0 + centre - 0.00569 - 0.00478 * std::sin(rad(omegaApparent))));
        const double jd = t * 36525.0 + 2451545.0;
        const double theta0 =
            unwind(280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000.0);
        const double dPsi = -17.2 / 3600 * std::sin(rad(omega)) - 1.32 / 3600 * std::sin(2 * rad(l0)) -
                            0.23 / 3600 * std::sin(2 * rad(lp)) + 0.21 / 3600 * std::sin(2 * rad(omega));
        const double dEpsilon = 9.2 / 3600 * std::cos(rad(omega)) + 0.57 / 3600 * std::cos(2 * rad(l0)) +
                                0.1 / 3600 * std::cos(2 * rad(lp)) - 0.09 / 3600 * std::cos(2 * rad(omega));
        const double epsilon0 = 23.439291 - 0.013004167 * t - 0.0000001639 * t * t + 0.0000005036 * t * t * t;
        const double epsilon = rad(epsilon0 + 0.00256 * std::cos(rad(omegaApparent)));
        declination = deg(std::asin(std::sin(epsilon) * std::sin(lambda)));
        rightAscension = unwind(deg(std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda))));
        siderealTime = theta0 + dPsi * std::cos(rad(epsilon0 + dEpsilon));
    }
};

double altitudeOf(double latitude, double declination, double hourAngle) {
    return deg(std::asin(std::sin(rad(latitude)) * std::sin(rad(declination)) +
                         std::cos(rad(latitude)) * std::cos(rad(declination)) * std::cos(rad(hourAngle))));
}

// Solar events of one universal-time date at one place, in hours after 0h UT of that date. An
// altitude the sun does not reach gives NaN.
class SolarDay {
public:
    SolarDay(const QDate& date, double latitude, double longitude)
        : latitude_(latitude),
          longitude_(longitude),
          solar_(double(date.toJulianDay()) - 0.5),
          previous_(double(date.toJulianDay()) - 1.5),
          next_(double(date.toJulianDay()) + 0.5) {
        const double m0 = normalize((solar_.rightAscension - longitude - solar_.siderealTime) / 360.0, 1.0);
        // Near the date line the normalised transit can fall on the neighbouring day: keep it
        // within half a day of the transit the longitude alone suggests.
        const double expected = normalize((12.0 - longitude / 15.0) / 24.0, 1.0);
        transitApprox_ = m0 - expected > 0.5 ? m0 - 1.0 : expected - m0 > 0.5 ? m0 + 1.0 : m0;
        const double theta = unwind(solar_.siderealTime + 360.985647 * transitApprox_);
        const double a = unwind(
            interpolateAngles(solar_.rightAscension, previous_.rightAscension, next_.rightAscension, transitApprox_));
        const double h = quadrantShift(theta + longitude - a);
        transit = (transitApprox_ - h / 360.0) * 24.0;
        sunrise = hourAngle(-50.0 / 60.0, false);
        sunset = hourAngle(-50.0 / 60.0, true);
    }

    bool risesAndSets() const { return std::isfinite(sunrise) && std::isfinite(sunset); }

    double declination() const { return solar_.declination; }

    // The time the sun is at `altitude` degrees, before or after the transit.
    double hourAngle(double altitude, bool afterTransit) const {
        const double h0 = altitude;
        const double cosH = (std::sin(rad(h0)) - std::sin(rad(latitude_)) * std::sin(rad(solar_.declination))) /
                            (std::cos(rad(latitude_)) * std::cos(rad(solar_.declination)));
        const double bigH0 = deg(std::acos(cosH));
        const double m = afterTransit ? transitApprox_ + bigH0 / 360.0 : transitApprox_ - bigH0 / 360.0;
        const double theta = unwind(solar_.siderealTime + 360.985647 * m);
        const double a =
            unwind(interpolateAngles(solar_.rightAscension, previous_.rightAscension, next_.rightAscension, m));
        const double delta = interpolate(solar_.declination, previous_.declination, next_.declination, m);
        const double hourAngleNow = theta + longitude_ - a;
        const double h = altitudeOf(latitude_, delta, hourAngleNow);
        const double dm =
            (h - h0) / (360.0 * std::cos(rad(delta)) * std::cos(rad(latitude_)) * std::sin(rad(hourAngleNow)));
        return (m + dm) * 24.0;
    }

    // The asr time: the shadow is `shadowFactor` times the object's length plus the noon shadow.
    double afternoon(double shadowFactor) const {
        const double tangent = std::abs(latitude_ - solar_.declination);
        const double angle = deg(std::atan(1.0 / (shadowFactor + std::tan(rad(tangent)))));
        return hourAngle(angle, true);
    }

    double transit = 0.0;
    double sunrise = 0.0;
    double sunset = 0.0;

private:
    double latitude_;
    double longitude_;
    SolarCoordinates solar_;
    SolarCoordinates previous_;
    SolarCoordinates next_;
    double transitApprox_ = 0.0;
};

qint64 midnightMs(const QDate& date) {
    return (date.toJulianDay() - kEpochJulianDay) * kMsPerDay;
}

// Hours after 0h UT of `date` as an instant; NaN stays NaN.
double instantOf(const QDate& date, double hours) {
    return double(midnightMs(date)) + hours * 3'600'000.0;
}

// The Moonsighting Committee's seasonal lengths of twilight, in minutes, interpolated over the
// days since the winter solstice of the place's hemisphere.
double daysSinceSolstice(int dayOfYear, bool leapYear, double latitude) {
    const int daysInYear = leapYear ? 366 : 365;
    if (latitude >= 0) {
        int days = dayOfYear + 10;
        if (days >= daysInYear) days -= daysInYear;
        return days;
    }
    int days = dayOfYear - (leapYear ? 173 : 172);
    if (days < 0) days += daysInYear;
    return days;
}

double seasonal(double a, double b, double c, double d, double dyy) {
    if (dyy < 91) return a + (b - a) / 91.0 * dyy;
    if (dyy < 137) return b + (c - b) / 46.0 * (dyy - 91);
    if (dyy < 183) return c + (d - c) / 46.0 * (dyy - 137);
    if (dyy < 229) return d + (c - d) / 46.0 * (dyy - 183);
    if (dyy < 275) return c + (b - c) / 46.0 * (dyy - 229);
    return b + (a - b) / 91.0 * (dyy - 275);
}

double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

double seasonalMorningMs(double latitude, const QDate& date, double sunriseMs) {
    const double l = std::abs(latitude);
    const double dyy = daysSinceSolstice(date.dayOfYear(), QDate::isLeapYear(date.year()), latitude);
    const double minutes =
        seasonal(75 + 28.65 / 55.0 * l, 75 + 19.44 / 55.0 * l, 75 + 32.74 / 55.0 * l, 75 + 48.1 / 55.0 * l, dyy);
    return sunriseMs - roundHalfUp(minutes * 60.0) * 1000.0;
}

// The general twilight (shafaq), between the red and the white glow.
double seasonalEveningMs(double latitude, const QDate& date, double sunsetMs) {
    const double l = std::abs(latitude);
    const double dyy = daysSinceSolstice(date.dayOfYear(), QDate::isLeapYear(date.year()), latitude);
    const double minutes =
        seasonal(75 + 25.6 / 55.0 * l, 75 + 2.05 / 55.0 * l, 75 - 9.21 / 55.0 * l, 75 + 6.14 / 55.0 * l, dyy);
    return sunsetMs + roundHalfUp(minutes * 60.0) * 1000.0;
}

constexpr double kPolarStep = 0.5;
constexpr double kHorizonAltitude = -50.0 / 60.0;
// Latitudes within this many degrees of the geometric limit are left to the full computation.
constexpr double kPolarMargin = 0.1;

// The highest absolute latitude, on the side of `latitude`, at which the sun of `declination`
// can still cross the horizon altitude: beyond it the sun stays below (its noon altitude is
// 90 - |latitude - declination|) or above (its midnight altitude is |latitude + declination| - 90).
double risingLimit(double latitude, double declination) {
    const double towardsPole = latitude > 0 ? declination : -declination;
    return std::min(90.0 - kHorizonAltitude + towardsPole, 90.0 + kHorizonAltitude - towardsPole);
}

}  // namespace

MethodParameters methodParameters(CalcMethod method) {
    switch (method) {
        case CalcMethod::egyptian:
            return {.fajrAngle = 19.5, .ishaAngle = 17.5, .adjustments = {.dhuhr = 1}};
        case CalcMethod::ummAlQura:
            return {.fajrAngle = 18.5, .ishaAngle = 0.0, .ishaIntervalMinutes = 90};
        case CalcMethod::muslimWorldLeague:
            return {.fajrAngle = 18.0, .ishaAngle = 17.0, .adjustments = {.dhuhr = 1}};
        case CalcMethod::karachi:
            return {.fajrAngle = 18.0, .ishaAngle = 18.0, .adjustments = {.dhuhr = 1}};
        case CalcMethod::northAmerica:
            return {.fajrAngle = 15.0, .ishaAngle = 15.0, .adjustments = {.dhuhr = 1}};
        case CalcMethod::dubai:
            return {.fajrAngle = 18.2,
                    .ishaAngle = 18.2,
                    .adjustments = {.sunrise = -3, .dhuhr = 3, .asr = 3, .maghrib = 3}};
        case CalcMethod::kuwait:
            return {.fajrAngle = 18.0, .ishaAngle = 17.5};
        case CalcMethod::qatar:
            return {.fajrAngle = 18.0, .ishaAngle = 0.0, .ishaIntervalMinutes = 90};
        case CalcMethod::singapore:
            return {.fajrAngle = 20.0, .ishaAngle = 18.0, .adjustments = {.dhuhr = 1}};
        case CalcMethod::turkey:
            return {.fajrAngle = 18.0,
                    .ishaAngle = 17.0,
                    .adjustments = {.sunrise = -7, .dhuhr = 5, .asr = 4, .maghrib = 7}};
        case CalcMethod::moonsighting:
            return {.fajrAngle = 18.0,
                    .ishaAngle = 18.0,
                    .adjustments = {.dhuhr = 5, .maghrib = 3},
                    .moonsightingSeasons = true};
    }
    return {};
}

HighLatitudeRule highLatitudeRuleFor(double latitude) {
    return std::abs(latitude) > 48.0 ? HighLatitudeRule::seventhOfTheNight : HighLatitudeRule::middleOfTheNight;
}

qint64 roundToMinute(qint64 ms) {
    const qint64 floor = ms - ((ms % kMsPerMinute) + kMsPerMinute) % kMsPerMinute;
    return ms - floor >= 30'000 ? floor + kMsPerMinute : floor;
}

PrayerInstants calculatePrayerTimes(const PrayerCalcInput& input) {
    const MethodParameters method = methodParameters(input.method);
    const QDate date = input.date;
    const QDate tomorrow = date.addDays(1);
    // A latitude beyond a pole is taken at the pole.
    const double latitude = std::clamp(input.latitude, -90.0, 90.0);
    const double longitude = input.longitude;

    SolarDay today(date, latitude, longitude);
    SolarDay next(tomorrow, latitude, longitude);
    double solarLatitude = latitude;
    if (!today.risesAndSets() || !std::isfinite(next.sunrise)) {
        // Polar day or night: the nearest latitude where the sun rises and sets today and tomorrow.
        const double direction = latitude > 0 ? -1.0 : 1.0;
        // Latitudes clearly beyond the limit of either day cannot pass the check below; step over
        // them without computing them, adding the same steps so the latitude found is the same.
        const double limit =
            std::min(risingLimit(latitude, today.declination()), risingLimit(latitude, next.declination())) +
            kPolarMargin;
        while (std::abs(solarLatitude + direction * kPolarStep) > limit) solarLatitude += direction * kPolarStep;
        do {
            solarLatitude += direction * kPolarStep;
            today = SolarDay(date, solarLatitude, longitude);
            next = SolarDay(tomorrow, solarLatitude, longitude);
        } while ((!today.risesAndSets() || !next.risesAndSets()) && std::abs(solarLatitude) > kPolarStep);
    }

    const double sunrise = instantOf(date, today.sunrise);
    const double sunset = instantOf(date, today.sunset);
    const double dhuhr = instantOf(date, today.transit);
    const double asr = instantOf(date, today.afternoon(input.asr == AsrRule::hanafi ? 2.0 : 1.0));
    const double night = instantOf(tomorrow, next.sunrise) - sunset;
    const double nightPortion = input.highLatitude == HighLatitudeRule::seventhOfTheNight ? 1.0 / 7.0 : 0.5;
    const bool seventhNorth = method.moonsightingSeasons && latitude >= 55.0;

    double fajr = instantOf(date, today.hourAngle(-method.fajrAngle, false));
    if (seventhNorth) fajr = sunrise - night / 7.0;
    const double safeFajr =
        method.moonsightingSeasons ? seasonalMorningMs(latitude, date, sunrise) : sunrise - nightPortion * night;
    if (!std::isfinite(fajr) || safeFajr > fajr) fajr = safeFajr;

    double isha = 0.0;
    if (method.ishaIntervalMinutes > 0) {
        isha = sunset + method.ishaIntervalMinutes * double(kMsPerMinute);
    } else {
        isha = instantOf(date, today.hourAngle(-method.ishaAngle, true));
        if (seventhNorth) isha = sunset + night / 7.0;
        const double safeIsha =
            method.moonsightingSeasons ? seasonalEveningMs(latitude, date, sunset) : sunset + nightPortion * night;
        if (!std::isfinite(isha) || safeIsha < isha) isha = safeIsha;
    }

    const MinuteAdjustments& m = method.adjustments;
    const MinuteAdjustments& u = input.adjustments;
    const auto minutes = [](int count) { return count * double(kMsPerMinute); };
    // Only a degenerate geometry (the sun exactly at an altitude's turning point) can leave a
    // time undefined; noon stands in for it rather than an invalid instant.
    const auto defined = [dhuhr](double instant) { return std::isfinite(instant) ? instant : dhuhr; };
    std::array<double, 6> times{defined(fajr) + minutes(m.fajr), sunrise + minutes(m.sunrise),
                                dhuhr + minutes(m.dhuhr),        defined(asr) + minutes(m.asr),
                                sunset + minutes(m.maghrib),     defined(isha) + minutes(m.isha)};
    // On the shortest days (near the polar circles) the one-step correction of an altitude close
    // to the sun's highest or lowest can overshoot: keep fajr before sunrise, asr between dhuhr
    // and maghrib and isha after maghrib, so that the day's times stay in order.
    times[0] = std::min(times[0], times[1]);
    times[3] = std::clamp(times[3], std::min(times[2], times[4]), times[4]);
    times[5] = std::max(times[5], times[4]);
    const std::array<int, 6> own{u.fajr, u.sunrise, u.dhuhr, u.asr, u.maghrib, u.isha};
    PrayerInstants result{};
    for (std::size_t i = 0; i < times.size(); ++i)
        result[i] = roundToMinute(qint64(std::llround(times[i])) + qint64(own[i]) * kMsPerMinute);
    return result;
}

}  // namespace norvex
