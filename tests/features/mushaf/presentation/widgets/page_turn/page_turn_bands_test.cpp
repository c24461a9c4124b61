#include "features/mushaf/presentation/widgets/page_turn/page_turn_bands.h"

#include "core/ui/painters/soft_shadow.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"
#include "features/mushaf/presentation/widgets/page_turn/printed_page.h"
#include "support/image_difference.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace norvex {
namespace {

constexpr QSizeF kItem(300, 260);

// `picture` at half opacity, as a flap's layer is drawn over the page beneath.
QImage translucent(const QImage& picture) {
    QImage layer(picture.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(picture.devicePixelRatio());
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setOpacity(0.5);
    p.drawImage(QPointF(0, 0), picture);
    return layer;
}

// A page less a corner, as a fold cuts it: a clip path with two spans on some rows.
QPainterPath foldedPage() {
    QPainterPath page;
    page.addRect(turnItemRect(kItem));
    return page.subtracted(closedPolygonPath(QPolygonF({QPointF(120, 260), QPointF(300, 260), QPointF(300, 40)})))
        .subtracted(closedPolygonPath(QPolygonF({QPointF(20, 30), QPointF(70, 10), QPointF(90, 80)})));
}

// Each draw of the turn painters laid down band by band against the same draw made whole, with
// and without a clip path, at one and two device pixels a point, aliased and anti-aliased: a band
// is whole device rows, so no pixel is worked out twice or in parts, and aliased draws give every
// pixel as before. Anti-aliased edges cut by a band's clip have their coverage rounded a little
// differently by Qt: a channel differs there by at most 4.
TEST(PageTurnBands, BandsGiveThePixelsOfTheWholeDraw) {
    const QPolygonF crease({QPointF(40.3, 250.6), QPointF(280.7, 20.2), QPointF(295.1, 120.4), QPointF(150.5, 258.9)});
    QLinearGradient gradient(QPointF(100, 200), QPointF(180, 120));
    gradient.setColorAt(0, QColor::fromRgba(0x55000000));
    gradient.setColorAt(0.45, Qt::transparent);
    gradient.setColorAt(1, QColor::fromRgba(0x22FFFFFF));
    // A reflection across a slanted line, then mirrored, as a flap shows its print.
    const QTransform reflection = QTransform(0.6, 0.8, 0.8, -0.6, -40, 30) * QTransform::fromTranslate(60, -20);
    const QRectF band(37.5, 10, 61.25, 230.5);
    using Draw = std::function<void(QPainter&, const QImage&)>;
    struct Case {
        const char* name;
        Draw whole;
        Draw banded;
        // Aliased, Qt cuts a nearly level edge of an image's outline at a band's clip with a
        // different pixel: the turn draws its turned pictures anti-aliased.
        bool antialiasedOnly = false;
    };
    const Case cases[] = {
        {"an unscaled picture", [](QPainter& p, const QImage& picture) { p.drawImage(turnItemRect(kItem), picture); },
         [](QPainter& p, const QImage& picture) { drawUnscaledInBands(p, turnItemRect(kItem), picture); }},
        {"an unscaled translucent layer",
         [](QPainter& p, const QImage& picture) { p.drawImage(turnItemRect(kItem), translucent(picture)); },
         [](QPainter& p, const QImage& picture) { drawUnscaledInBands(p, turnItemRect(kItem), translucent(picture)); }},
        {"a convex gradient fill", [&](QPainter& p, const QImage&) { p.fillPath(closedPolygonPath(crease), gradient); },
         [&](QPainter& p, const QImage&) { fillConvexInBands(p, crease, gradient); }},
        {"a gradient over a rectangle", [&](QPainter& p, const QImage&) { p.fillRect(band, gradient); },
         [&](QPainter& p, const QImage&) { fillRectInBands(p, band, gradient); }},
        {"a reflected picture, sampled",
         [&](QPainter& p, const QImage& picture) {
             p.setRenderHint(QPainter::SmoothPixmapTransform);
             p.setTransform(reflection, true);
             p.drawImage(turnItemRect(kItem), picture);
         },
         [&](QPainter& p, const QImage& picture) {
             p.setRenderHint(QPainter::SmoothPixmapTransform);
             drawImageInBands(p, reflection, turnItemRect(kItem), picture);
         }},
        {"a blurred shadow",
         [&](QPainter& p, const QImage&) { fillBlurredPath(p, closedPolygonPath(crease), QColor(0, 0, 0, 0x40), 10); },
         [&](QPainter& p, const QImage&) {
             drawInClipBands(p, turnItemRect(kItem),
                             [&] { fillBlurredPath(p, closedPolygonPath(crease), QColor(0, 0, 0, 0x40), 10); });
         }},
        {"a picture turned a little (nearly level edges, tiles cut smaller)",
         [&](QPainter& p, const QImage& picture) {
             p.setRenderHint(QPainter::SmoothPixmapTransform);
             p.setTransform(QTransform().translate(20, 10).rotate(1.5), true);
             p.drawImage(turnItemRect(kItem), picture);
         },
         [&](QPainter& p, const QImage& picture) {
             p.setRenderHint(QPainter::SmoothPixmapTransform);
             drawImageInBands(p, QTransform().translate(20, 10).rotate(1.5), turnItemRect(kItem), picture);
         },
         true},
        {"a reflected picture, faint and unsampled",
         [&](QPainter& p, const QImage& picture) {
             p.setOpacity(0x24 / 255.0);
             p.setTransform(reflection, true);
             p.drawImage(turnItemRect(kItem), picture);
         },
         [&](QPainter& p, const QImage& picture) {
             p.setOpacity(0x24 / 255.0);
             drawImageInBands(p, reflection, turnItemRect(kItem), picture);
         }},
    };
    for (const double ratio : {1.0, 2.0}) {
        const QImage picture = printedPage(kItem, ratio);
        for (const bool antialiased : {false, true}) {
            for (const bool clipped : {false, true}) {
                for (const Case& c : cases) {
                    if (c.antialiasedOnly && !antialiased) continue;
                    SCOPED_TRACE(::testing::Message()
                                 << c.name << ", ratio " << ratio << (antialiased ? ", anti-aliased" : ", aliased")
                                 << (clipped ? ", under a clip path" : ""));
                    QImage expected[2];
                    for (int i = 0; i < 2; ++i) {
                        QImage& target = expected[i];
                        target = QImage((kItem * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                        target.setDevicePixelRatio(ratio);
                        target.fill(QColor(0x80, 0x90, 0xA0));
                        QPainter p(&target);
                        p.setRenderHint(QPainter::Antialiasing, antialiased);
                        if (clipped) p.setClipPath(foldedPage());
                        (i == 0 ? c.whole : c.banded)(p, picture);
                    }
                    EXPECT_LE(testing::largestChannelDifference(expected[0], expected[1]), antialiased ? 4 : 0);
                }
            }
        }
    }
}

// A draw kept only within a convex polygon (a flap's layer is cut to the flap) gives, once cut,
// the pixels of the whole draw cut the same way, at one and two device pixels a point. Qt steps
// its sampling position along a span in fixed point from the span's first pixel, and a band's
// clip starts spans nearer the polygon: the bilinear samples move by a few levels at most.
TEST(PageTurnBands, ADrawWithinAPolygonKeepsEveryPixelOfThePolygon) {
    const QPolygonF flap({QPointF(60.4, 250.2), QPointF(290.6, 30.7), QPointF(280.1, 255.5)});
    const QTransform reflection = QTransform(0.6, 0.8, 0.8, -0.6, -40, 30) * QTransform::fromTranslate(60, -20);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage picture = printedPage(kItem, ratio);
        QImage layers[2];
        for (int i = 0; i < 2; ++i) {
            layers[i] = QImage((kItem * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            layers[i].setDevicePixelRatio(ratio);
            layers[i].fill(QColor(0xF7, 0xF3, 0xEA));
            {
                QPainter p(&layers[i]);
                p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                drawImageInBands(p, reflection, turnItemRect(kItem), picture,
                                 i == 0 ? QPolygonF() : *grownConvexPolygon(flap, 1.5));
            }
            QPolygonF cut;
            for (const QPointF& point : flap) cut << point * ratio;
            maskToPolygon(layers[i], cut);
        }
        EXPECT_LE(testing::largestChannelDifference(layers[0], layers[1]), 4);
    }
}

// Bands cover the area from top to bottom on whole device rows, none above the limit asked.
TEST(PageTurnBands, BandsAreWholeDeviceRowsCoveringTheArea) {
    for (const double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QRectF area(3, 10.5, 50, 101.25);
        double reached = area.top();
        forEachRowBand(area, ratio, 40, [&](const QRectF& band) {
            EXPECT_DOUBLE_EQ(band.top(), reached);
            EXPECT_LE(band.height() * ratio, 40 + 1e-9);
            EXPECT_EQ(band.left(), area.left());
            EXPECT_EQ(band.right(), area.right());
            if (band.bottom() < area.bottom()) {
                const double row = band.bottom() * ratio;
                EXPECT_NEAR(row, std::round(row), 1e-9);
            }
            reached = band.bottom();
        });
        EXPECT_DOUBLE_EQ(reached, area.bottom());
    }
}

// The columns a polygon's part spans between two rows: through its corners there and where its
// sides cross the rows, for a slanted quadrilateral (as a flap is) and a triangle; rows that
// meet only a corner, rows along a level side, rows beside the polygon.
TEST(PageTurnBands, ColumnsWithinRowsAreThoseOfThePolygonsPartThere) {
    const QPolygonF flap({QPointF(40, 250), QPointF(280, 20), QPointF(296, 120), QPointF(150, 259)});
    const QPolygonF triangle({QPointF(0, 0), QPointF(100, 0), QPointF(0, 100)});
    using Columns = std::optional<std::pair<double, double>>;
    struct Case {
        const char* name;
        QPolygonF polygon;
        double top;
        double bottom;
        Columns want;
    };
    const Case cases[] = {
        // From where y = 140 crosses the long side to the corner at 296,120.
        {"a band across the middle", flap, 100, 140, Columns({40 + (250 - 140) * 240.0 / 230, 296})},
        {"a band holding the top corner", flap, 0, 30, Columns({280 - 10 * 240.0 / 230, 280 + 10 * 16.0 / 100})},
        {"the whole polygon", flap, -10, 300, Columns({40, 296})},
        {"rows above it", flap, 0, 19, std::nullopt},
        {"rows below it", flap, 260, 300, std::nullopt},
        {"rows along the level side", triangle, 0, 10, Columns({0, 100})},
        {"rows meeting only the lowest corner", triangle, 100, 120, Columns({0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Columns got = columnsWithinRows(c.polygon, c.top, c.bottom);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (!got) continue;
        EXPECT_NEAR(got->first, c.want->first, 1e-9);
        EXPECT_NEAR(got->second, c.want->second, 1e-9);
    }
}

}  // namespace
}  // namespace norvex
