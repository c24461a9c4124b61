#include "core/ui/painters/polygon_mask.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

// A layer of one opaque colour cut to a polygon against Qt's own anti-aliased fill of it (the
// exact covered area): outside transparent, edges within a small step of it,
// whether the edges are steep or shallow, the polygon thin or partly off the layer.
TEST(PolygonMask, CutsALayerAsAnAntiAliasedFillOfThePolygonCovers) {
    const struct {
        const char* name;
        QPolygonF polygon;
    } cases[] = {
        {"steep fold", QPolygonF({{0, 0}, {150.3, 0}, {97.8, 120}, {0, 120}})},
        {"shallow flap", QPolygonF({{20.5, 10.2}, {190, 37.9}, {170.4, 110.6}, {8.1, 90}})},
        {"thin sliver", QPolygonF({{40, 5}, {43.5, 5}, {120.2, 115}, {116.1, 115}})},
        {"partly off the layer", QPolygonF({{-30, -20}, {230, 40}, {60, 160}})},
        {"with a repeated corner", QPolygonF({{10, 10}, {10, 10}, {180, 30}, {120, 100}, {10, 10}})},
        {"not convex", QPolygonF({{5.5, 4}, {190, 12.3}, {100.2, 40}, {150, 110}, {12, 100.6}})},
    };
    const QRgb colour = qRgba(40, 120, 200, 255);
    for (const auto& c : cases) {
        QImage cut(200, 120, QImage::Format_ARGB32_Premultiplied);
        cut.fill(colour);
        maskToPolygon(cut, c.polygon);
        QImage want(cut.size(), QImage::Format_ARGB32_Premultiplied);
        want.fill(Qt::transparent);
        {
            QPainter p(&want);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addPolygon(c.polygon);
            p.fillPath(path, QColor::fromRgba(colour));
        }
        // The coverage alone, as a blurred shadow's mask takes it, has the same shares.
        QImage coverage(cut.size(), QImage::Format_Alpha8);
        coverage.fill(77);
        fillPolygonCoverage(coverage, c.polygon);
        int worst = 0;
        int worstCoverage = 0;
        int leftOutside = 0;
        int inside = 0;
        for (int y = 0; y < cut.height(); ++y)
            for (int x = 0; x < cut.width(); ++x) {
                if (cut.pixel(x, y) == colour) ++inside;
                const int d = std::abs(qAlpha(cut.pixel(x, y)) - qAlpha(want.pixel(x, y)));
                worst = std::max(worst, d);
                worstCoverage =
                    std::max(worstCoverage, std::abs(qAlpha(coverage.pixel(x, y)) - qAlpha(want.pixel(x, y))));
                if (qAlpha(want.pixel(x, y)) == 0 && qAlpha(cut.pixel(x, y)) > 8) ++leftOutside;
            }
        EXPECT_LE(worst, 4) << c.name;
        EXPECT_LE(worstCoverage, 4) << c.name;
        // The inside keeps its pixels as they were.
        EXPECT_GT(inside, 0) << c.name;
        EXPECT_EQ(leftOutside, 0) << c.name;
    }
}

}  // namespace
}  // namespace norvex
