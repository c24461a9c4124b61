#pragma once

// The direction of the Kaaba from a place: the initial great-circle bearing, the great-circle
// distance and the points of the great circle between them. Pure arithmetic on degrees; the
// places and the screen that show them live elsewhere.

#include <QList>

#include <cstdint>

namespace norvex {

// A point on the earth in degrees: latitude north positive, longitude east positive.
struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
    bool operator==(const GeoPoint&) const = default;
};

inline constexpr GeoPoint kaabaPosition{21.422487, 39.826206};

// The mean earth radius in kilometres.
inline constexpr double kEarthRadiusKm = 6371.0088;
// The path has this many segments (one point more).
inline constexpr int kQiblaPathSegments = 64;
// An angular distance below this (radians) counts as none.
inline constexpr double kDegenerateAngle = 1e-9;

// The initial bearing from the point to the Kaaba, degrees clockwise from true north, in [0, 360).
double qiblaBearing(double lat, double lon);
// The great-circle distance from the point to the Kaaba in kilometres (haversine).
double qiblaDistanceKm(double lat, double lon);
// The great circle from the point to the Kaaba: 65 points with equal angular steps, the first
// the point and the last the Kaaba, longitudes in -180..180; two points [the point, the Kaaba]
// when the distance is below the degenerate angle.
QList<GeoPoint> greatCirclePath(double lat, double lon);

// The whole degrees shown for a bearing: rounded half away from zero, a full turn shown as 0.
std::int64_t qiblaDegreesShown(double bearing);
// The whole kilometres shown for a distance, rounded half away from zero.
std::int64_t qiblaKilometresShown(double distanceKm);

}  // namespace norvex
