#include "features/prayer/domain/qibla.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvex {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

constexpr double radians(double degrees) {
    return degrees * kRadiansPerDegree;
}
constexpr double degrees(double radians) {
    return radians / kRadiansPerDegree;
}

}  // namespace

double qiblaBearing(double lat, double lon) {
    const double phi = radians(lat);
    const double phiK = radians(kaabaPosition.lat);
    const double deltaLambda = radians(kaabaPosition.lon - lon);
    const double y = std::sin(deltaLambda) * std::cos(phiK);
    const double x = std::cos(phi) * std::sin(phiK) - std::sin(phi) * std::cos(phiK) * std::cos(deltaLambda);
    const double theta = degrees(std::atan2(y, x));
    // fmod keeps the sign of its dividend, so the second pass lifts a negative remainder; a
    // remainder that rounds up to a full turn is no turn at all.
    const double bearing = std::fmod(std::fmod(theta, 360.0) + 360.0, 360.0);
    return bearing >= 360.0 ? 0.0 : bearing;
}

double qiblaDistanceKm(double lat, double lon) {
    const double phi = radians(lat);
    const double phiK = radians(kaabaPosition.lat);
    const double halfPhi = std::sin((phiK - phi) / 2.0);
    const double halfLambda = std::sin(radians(kaabaPosition.lon - lon) / 2.0);
    const double a = halfPhi * halfPhi + std::cos(phi) * std::cos(phiK) * halfLambda * halfLambda;
    // Rounding can carry a just above 1 for a point opposite the Kaaba.
    return 2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::min(a, 1.0)));
}

QList<GeoPoint> greatCirclePath(double lat, double lon) {
    const double delta = qiblaDistanceKm(lat, lon) / kEarthRadiusKm;
    if (delta < kDegenerateAngle) return {GeoPoint{lat, lon}, kaabaPosition};
    const double phi = radians(lat);
    const double lambda = radians(lon);
    const double phiK = radians(kaabaPosition.lat);
    const double lambdaK = radians(kaabaPosition.lon);
    const double sinDelta = std::sin(delta);
    QList<GeoPoint> points;
    points.reserve(kQiblaPathSegments + 1);
    for (int i = 0; i <= kQiblaPathSegments; ++i) {
        const double f = double(i) / kQiblaPathSegments;
        const double a = std::sin((1.0 - f) * delta) / sinDelta;
        const double b = std::sin(f * delta) / sinDelta;
        const double x = a * std::cos(phi) * std::cos(lambda) + b * std::cos(phiK) * std::cos(lambdaK);
        const double y = a * std::cos(phi) * std::sin(lambda) + b * std::cos(phiK) * std::sin(lambdaK);
        const double z = a * std::sin(phi) + b * std::sin(phiK);
        points.append({degrees(std::atan2(z, std::sqrt(x * x + y * y))), degrees(std::atan2(y, x))});
    }
    return points;
}

std::int64_t qiblaDegreesShown(double bearing) {
    const std::int64_t whole = std::llround(bearing);
    return whole == 360 ? 0 : whole;
}

std::int64_t qiblaKilometresShown(double distanceKm) {
    return std::llround(distanceKm);
}

}  // namespace norvex
