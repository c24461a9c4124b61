#include "features/mushaf/presentation/widgets/page/highlight_boxes.h"
#include "support/image_difference.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

const QList<QRectF> kBoxes{{12.3, 8.6, 60.2, 11.1}, {20.7, 24.2, 44.4, 10.9}};

// The boxes as plain anti-aliased fills and outlines, straight onto the device.
void drawDirectly(QPainter& p, const QList<QRectF>& rects, const QColor& colour) {
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour;
    fill.setAlphaF(colour.alphaF() * 0.6f);
    QColor line = colour;
    line.setAlphaF(std::min(0.85f, 3.2f * colour.alphaF()));
    for (const QRectF& r : rects) {
        QPainterPath box;
        box.addRoundedRect(r, 3, 3);
        p.fillPath(box, fill);
        p.strokePath(box, QPen(line, 0.7));
    }
}

// A widget inside a window that paints through `paint` in its own coordinates.
class PaintedBoxes : public QWidget {
public:
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        paint(p);
    }
};

// The boxes drawn from their kept layer land on the same pixels as drawn straight, whatever the
// painter's scale, fractional offset and pixel ratio, also inside a widget placed within its
// window; drawn again they come from the layer unchanged, and another colour is drawn anew.
TEST(HighlightBoxes, TheKeptLayerLandsWhereTheBoxesWouldBeDrawn) {
    const struct {
        const char* name;
        double ratio;
        QTransform world;
    } cases[] = {{"plain", 1, QTransform()},
                 {"scaled with a fractional offset", 1, QTransform(2.7, 0, 0, 2.7, 10.35, 5.6)},
                 {"on a screen of ratio 2", 2, QTransform(1.3, 0, 0, 1.3, 3.25, 0.4)}};
    for (const auto& c : cases) {
        const auto render = [&](const std::function<void(QPainter&)>& draw) {
            QImage image((QSizeF(240, 120) * c.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setTransform(c.world);
            draw(p);
            return image;
        };
        const QColor colour(30, 110, 200, 70);
        const QImage want = render([&](QPainter& p) { drawDirectly(p, kBoxes, colour); });
        const QImage first = render([&](QPainter& p) { paintHighlightBoxes(p, kBoxes, colour, 3, 0.7); });
        EXPECT_LE(testing::largestChannelDifference(first, want), 2) << c.name;
        EXPECT_EQ(render([&](QPainter& p) { paintHighlightBoxes(p, kBoxes, colour, 3, 0.7); }), first) << c.name;
        const QColor other(200, 60, 30, 70);
        EXPECT_LE(testing::largestChannelDifference(
                      render([&](QPainter& p) { paintHighlightBoxes(p, kBoxes, other, 3, 0.7); }),
                      render([&](QPainter& p) { drawDirectly(p, kBoxes, other); })),
                  2)
            << c.name;
    }

    QWidget window;
    window.resize(200, 120);
    auto* child = new PaintedBoxes;
    child->setParent(&window);
    child->setGeometry(37, 23, 120, 60);
    const QColor colour(30, 110, 200, 70);
    child->paint = [&](QPainter& p) { drawDirectly(p, kBoxes, colour); };
    const QImage want = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    child->paint = [&](QPainter& p) { paintHighlightBoxes(p, kBoxes, colour, 3, 0.7); };
    const QImage got = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_LE(testing::largestChannelDifference(got, want), 2);
}

}  // namespace
}  // namespace norvex
