// The qibla's geometry: bearing, distance and the great-circle path, their shown figures, and
// the map's projection, path unwrapping and fit.

#include "features/prayer/domain/qibla.h"
#include "features/prayer/presentation/qibla_map_camera.h"
#include "features/prayer/presentation/qibla_texts.h"
#include "l10n/app_localizations.h"

#include <QRandomGenerator>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Checks the calculations alone, with no widget or network. Bearing, distance and path are
// compared with fixed figures and with an angle worked out by a second formula, so a mistake in
// the tested one is not repeated in the check. The path then goes on as the map uses it: drawnPath
// projects its points into a plane, fitCamera chooses a camera for them, and toScreen turns them
// into pixels.
constexpr double kQiblaDegree = std::numbers::pi / 180.0;

// The central angle between two points from their unit vectors, independent of the haversine.
double centralAngle(const GeoPoint& a, const GeoPoint& b) {
    // The axes point to longitude 0 on the equator, to 90° east on the equator, and to the north
    // pole.
    const auto unit = [](const GeoPoint& p) {
        return std::array<double, 3>{std::cos(p.lat * kQiblaDegree) * std::cos(p.lon * kQiblaDegree),
                                     std::cos(p.lat * kQiblaDegree) * std::sin(p.lon * kQiblaDegree),
                                     std::sin(p.lat * kQiblaDegree)};
    };
    const auto u = unit(a);
    const auto v = unit(b);
    // The length of the cross product is the sine of the angle and the dot product its cosine. An
    // arc cosine alone would be too coarse for nearly equal points: a rounding error of 1e-16 near
    // 1 becomes an angle of about 1e-8, above the 1e-9 allowed below.
    const double cross = std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
    return std::atan2(cross, u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
}

TEST(QiblaGeometry, TheWorkedPlacesGiveTheirBearingAndDistance) {
    struct Case {
        const char* place;
        double lat, lon;
        qint64 degrees, kilometres;
    };
    const Case cases[] = {
        {"London", 51.5074, -0.1278, 119, 4794},
        {"Riyadh", 24.7136, 46.6753, 244, 790},
        {"New York", 40.7128, -74.006, 58, 10306},
        {"the Kaaba", kaabaPosition.lat, kaabaPosition.lon, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qiblaDegreesShown(qiblaBearing(c.lat, c.lon)), c.degrees) << c.place;
        EXPECT_EQ(qiblaKilometresShown(qiblaDistanceKm(c.lat, c.lon)), c.kilometres) << c.place;
    }
}

TEST(QiblaGeometry, APlaceAtTheKaabaHasNoDirectionAndATwoPointPathFittedAtTheDeepestZoom) {
    // Compared exactly, so even a rounding residue of 1e-12 would fail: at the destination itself
    // both figures must be plain zero.
    EXPECT_EQ(qiblaBearing(kaabaPosition.lat, kaabaPosition.lon), 0.0);
    EXPECT_EQ(qiblaDistanceKm(kaabaPosition.lat, kaabaPosition.lon), 0.0);
    const QList<GeoPoint> path = greatCirclePath(kaabaPosition.lat, kaabaPosition.lon);
    // Equal ends give two equal points instead of the usual 65, so code that draws or fits the
    // path still gets a start and an end.
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[0], path[1]);
    EXPECT_EQ(path[1], kaabaPosition);
    for (const QSizeF view : {QSizeF(1080, 520), QSizeF(600, 280)}) {
        const MapCamera camera = fitCamera(drawnPath(path), view, 48, 9);
        // Two equal points have no extent that could limit the zoom, so the fit stops at the
        // maximum passed as the last argument, whatever the view's size.
        EXPECT_EQ(camera.zoom, 9.0);
        EXPECT_NEAR(camera.toScreen(mercatorOf(kaabaPosition), view).x(), view.width() / 2, 1e-6);
    }
}

TEST(QiblaGeometry, ForAnyPlaceThePathTakesEqualStepsAndAddsUpToTheDistance) {
    // The fixed seed gives the same 500 places on each run, so a failure can be repeated.
    QRandomGenerator random(106);
    for (int i = 0; i < 500; ++i) {
        // bounded leaves out its upper end, so latitudes run from -90 up to just below 90 and
        // longitudes from -180 up to just below 180.
        const double lat = random.bounded(180.0) - 90.0;
        const double lon = random.bounded(360.0) - 180.0;
        const QString where = QStringLiteral("%1, %2").arg(lat).arg(lon);
        const double bearing = qiblaBearing(lat, lon);
        EXPECT_GE(bearing, 0.0) << where.toStdString();
        // The upper end is excluded: north is 0 and must not come back as 360.
        EXPECT_LT(bearing, 360.0) << where.toStdString();
        const double distance = qiblaDistanceKm(lat, lon);
        const QList<GeoPoint> path = greatCirclePath(lat, lon);
        ASSERT_EQ(path.size(), 65) << where.toStdString();
        EXPECT_NEAR(path.first().lat, lat, 1e-9);
        // Compared as an angle because longitudes are ambiguous: -180 and 180 are the same
        // meridian, and at a pole any longitude names the same point.
        EXPECT_NEAR(centralAngle(path.first(), {lat, lon}), 0.0, 1e-9) << where.toStdString();
        EXPECT_NEAR(centralAngle(path.last(), kaabaPosition), 0.0, 1e-9) << where.toStdString();
        // Distance over radius is the whole angle in radians, and 65 points make 64 steps. A
        // quarter of the globe, π/2, would give steps of about 0.0245.
        const double step = distance / kEarthRadiusKm / 64;
        double summed = 0.0;
        for (qsizetype k = 1; k < path.size(); ++k) {
            const double angle = centralAngle(path[k - 1], path[k]);
            EXPECT_NEAR(angle, step, 1e-9) << where.toStdString() << " step " << k;
            EXPECT_LE(std::abs(path[k].lon), 180.0);
            summed += angle * kEarthRadiusKm;
        }
        // The tolerance is in kilometres, so the summed steps may differ from the distance by a
        // millimetre.
        EXPECT_NEAR(summed, distance, 1e-6) << where.toStdString();
    }
}

TEST(QiblaGeometry, ShownFiguresRoundHalvesAwayFromZeroAndAFullTurnIsNorth) {
    struct Case {
        double value;
        qint64 degrees, kilometres;
    };
    // Only degrees wrap: 359.5 rounds to 360 and is shown as 0, while the same value as a distance
    // stays 360.
    const Case cases[] = {{118.5, 119, 119}, {118.49, 118, 118}, {0.5, 1, 1}, {359.4, 359, 359}, {359.5, 0, 360}};
    for (const Case& c : cases) {
        EXPECT_EQ(qiblaDegreesShown(c.value), c.degrees) << c.value;
        EXPECT_EQ(qiblaKilometresShown(c.value), c.kilometres) << c.value;
    }
}

TEST(QiblaGeometry, FiguresAreWrittenInTheInterfaceDigits) {
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const double bearing = qiblaBearing(51.5074, -0.1278);
    const double distance = qiblaDistanceKm(51.5074, -0.1278);
    EXPECT_EQ(qiblaDegreesText(en, bearing), QStringLiteral("Bearing from north: 119°"));
    EXPECT_EQ(qiblaDistanceText(en, distance), QStringLiteral("Distance: 4794 km"));
    EXPECT_EQ(qiblaDegreesText(ar, bearing), QStringLiteral("الزاوية من الشمال: ١١٩°"));
    EXPECT_EQ(qiblaDistanceText(ar, distance), QStringLiteral("المسافة: ٤٧٩٤ كم"));
}

TEST(QiblaGeometry, ThePathIsDrawnUnwrappedAcrossTheDateLineAndWithinTheMercatorLimit) {
    // Honolulu's great circle crosses ±180°; the Part's longitudes jump there, the drawing must not.
    const QList<GeoPoint> path = greatCirclePath(21.3069, -157.8583);
    bool jumps = false;
    // Two neighbours at 179° and -179° are 2° apart on the globe, but their longitudes differ by
    // 358, which is what counts as a jump.
    for (qsizetype k = 1; k < path.size(); ++k) jumps |= std::abs(path[k].lon - path[k - 1].lon) > 180.0;
    // A path without a jump would pass the checks below without testing the unwrapping, so the
    // test stops here if there is none.
    ASSERT_TRUE(jumps);
    const QList<QPointF> drawn = drawnPath(path);
    ASSERT_EQ(drawn.size(), path.size());
    // Horizontal positions are fractions of the world's width. Unwrapped, a step of 2° is about
    // 0.006, while a jump left in would be close to 1.
    for (qsizetype k = 1; k < drawn.size(); ++k) EXPECT_LT(std::abs(drawn[k].x() - drawn[k - 1].x()), 0.05) << k;
    // A place near the pole stays inside the projection.
    const QList<QPointF> polar = drawnPath(greatCirclePath(89.9, 10.0));
    // The Mercator y grows without bound towards a pole, so a latitude such as 89.9 has to be held
    // at the projection's edge to stay between 0 and 1.
    for (const QPointF& p : polar) EXPECT_TRUE(std::isfinite(p.y()) && p.y() >= 0.0 && p.y() <= 1.0);
    // The fit must leave 48 pixels free on each side; the checks allow a millionth of a pixel for
    // rounding.
    const MapCamera camera = fitCamera(drawn, QSizeF(1080, 520), 48, 9);
    for (const QPointF& p : drawn) {
        const QPointF s = camera.toScreen(p, QSizeF(1080, 520));
        EXPECT_GE(s.x(), 48 - 1e-6);
        EXPECT_LE(s.x(), 1080 - 48 + 1e-6);
        EXPECT_GE(s.y(), 48 - 1e-6);
        EXPECT_LE(s.y(), 520 - 48 + 1e-6);
    }
}

TEST(QiblaGeometry, TheVisibleTilesCoverTheViewWithWrappedColumns) {
    const QSizeF view(1080, 520);
    // The centre lies almost on the world's left edge, so the view reaches past it. Zoom 2 has
    // four columns, 0 to 3, and the one left of column 0 has to be asked for as 3.
    const MapCamera camera{QPointF(0.001, 0.4), 2.0};
    const QList<PlacedTile> tiles = visibleTiles(camera, view);
    QRectF covered;
    for (const PlacedTile& t : tiles) {
        EXPECT_EQ(t.key.z, 2);
        EXPECT_GE(t.key.x, 0);
        EXPECT_LT(t.key.x, 4);
        // The key is wrapped but the rectangle stays where the tile is drawn. The union starts
        // from a null rectangle, which adds nothing to it.
        covered |= t.rect;
    }
    EXPECT_TRUE(covered.contains(QRectF(QPointF(0, 0), view)));
    // Zooming about a point keeps that point still.
    const MapCamera closer = camera.zoomedAbout({100, 50}, 3.5, view);
    // The world point is taken with the old camera and placed with the new one, so landing on 100
    // again shows that the zoom went about that point.
    EXPECT_NEAR(closer.toScreen(camera.toWorld({100, 50}, view), view).x(), 100, 1e-6);
    EXPECT_EQ(camera.zoomedAbout({0, 0}, 40, view).zoom, kMapMaxZoom);
}

}  // namespace
}  // namespace norvex
