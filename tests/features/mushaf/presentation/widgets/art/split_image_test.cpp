/*
 * Checks that a picture cut into parts draws the same pixels as the whole picture does. The
 * painters at the top make the test pictures, and targetOf makes a patterned background. Two tests
 * draw the picture whole onto one copy of that background and split onto another, then compare the
 * copies; the second of them also leaves out a covered area. The last test draws no split at all
 * and inspects the parts themselves: they may not overlap, a solid part has one opaque colour, and
 * the gaps hold only empty pixels.
 */
#include "features/mushaf/presentation/widgets/art/split_image.h"

#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace norvex {
namespace {

using Fill = SplitImage::Fill;

// Pictures of `logical` size at `ratio`, drawn in logical coordinates as a frame painter does.
QImage pictureOfSplitImage(QSize logical, qreal ratio, const std::function<void(QPainter&, QSizeF)>& paint) {
    // The size is in device pixels: 200 × 150 at ratio 1.5 gives 300 × 225.
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // The image still has ratio 1 here, so the scale is applied by hand; setting the ratio
        // before opening the painter would scale the drawing twice.
        p.scale(ratio, ratio);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, QSizeF(logical));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// A page frame: transparent outside a rounded band of see-through ornament around opaque paper.
void framePicture(QPainter& p, QSizeF size) {
    const QRectF all(QPointF(0, 0), size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 140, 60, 140));
    // The inset of 3 leaves a clear margin, and the antialiased round corners give edge pixels of
    // differing alpha.
    p.drawRoundedRect(all.adjusted(3, 3, -3, -3), 20, 20);
    p.fillRect(all.adjusted(36, 36, -36, -36), QColor(0xFBF6EC));
    p.setPen(QPen(QColor(120, 80, 20), 1.6));
    p.drawEllipse(QPointF(18, 18), 9, 9);
}

// An art frame: only the band is drawn, the inside stays empty.
void bandPicture(QPainter& p, QSizeF size) {
    const QRectF all(QPointF(0, 0), size);
    p.fillRect(QRectF(0, 0, size.width(), 40), QColor(30, 60, 90));
    // Translucent, while the top band is opaque, so one picture holds both kinds of single-colour
    // area.
    p.fillRect(QRectF(0, size.height() - 40, size.width(), 40), QColor(30, 60, 90, 100));
    p.setPen(QPen(QColor(200, 10, 10, 200), 2));
    // The diagonal also crosses the empty inside, so some pixels there are drawn and may not be
    // left out.
    p.drawLine(all.topLeft(), all.bottomRight());
}

// Opaque everywhere, but no two columns alike.
void opaquePicture(QPainter& p, QSizeF size) {
    QLinearGradient shade(0, 0, size.width(), 0);
    shade.setColorAt(0, QColor(0x204060));
    shade.setColorAt(1, QColor(0xE0C080));
    p.fillRect(QRectF(QPointF(0, 0), size), shade);
}

void emptyPicture(QPainter&, QSizeF) {}

// Whatever the target held: a pattern with some see-through pixels.
QImage targetOf(QSize pixels, qreal ratio, QImage::Format format) {
    // The pattern's alpha runs from 128 to 255, but Format_RGB32 keeps none of it, so see-through
    // pixels exist only in the ARGB target.
    QImage target(pixels, format);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            target.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256, 128 + (x * y) % 128));
    target.setDevicePixelRatio(ratio);
    return target;
}

// Each case runs on two target formats, with and without antialiasing, and the two results must be
// equal without any tolerance.
TEST(SplitImage, DrawsExactlyAsTheWholePictureBlended) {
    struct Case {
        const char* name;
        std::function<void(QPainter&, QSizeF)> paint;
        QSize size;
        qreal ratio;
        QPointF at;  // where the picture is drawn, logical
    };
    const std::vector<Case> cases = {
        {"frame at 1", framePicture, {320, 240}, 1, {0, 0}},
        {"frame at 2", framePicture, {320, 240}, 2, {0, 0}},
        {"frame at 2, odd size, moved", framePicture, {301, 217}, 2, {5, 3}},
        {"frame at 1, half-pixel offset", framePicture, {200, 150}, 1, {0.5, 0.5}},
        {"frame at 1.5", framePicture, {200, 150}, 1.5, {0, 0}},
        {"band with an empty inside at 2", bandPicture, {320, 240}, 2, {0, 0}},
        {"opaque at 2", opaquePicture, {130, 70}, 2, {0, 0}},
        {"empty at 1", emptyPicture, {64, 64}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        const QImage picture = pictureOfSplitImage(c.size, c.ratio, c.paint);
        const SplitImage split(picture);
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            // The 8 extra logical units leave room for a moved picture: 301 × 217 drawn at (5, 3)
            // ends at (306, 220), inside 309 × 225.
            const QSize pixels = (QSizeF(c.size + QSize(8, 8)) * c.ratio).toSize();
            for (const bool smooth : {false, true}) {
                // Both images start from the same pixels; QImage shares the data until a painter
                // opens on one of them, which then gets its own copy.
                QImage expected = targetOf(pixels, c.ratio, format), drawn = expected;
                const QRectF target(c.at, QSizeF(c.size));
                {
                    QPainter p(&expected);
                    p.setRenderHint(QPainter::Antialiasing, smooth);
                    p.drawImage(target, picture);
                }
                {
                    QPainter p(&drawn);
                    p.setRenderHint(QPainter::Antialiasing, smooth);
                    split.draw(p, target);
                    // The painter must come back from draw with the hint it had before.
                    EXPECT_EQ(p.testRenderHint(QPainter::Antialiasing), smooth);
                }
                EXPECT_EQ(drawn, expected) << c.name << " onto format " << int(format) << (smooth ? ", smooth" : "");
            }
        }
    }
}

// A covered area (an opaque page above) is left as the target held it; every other pixel is the
// whole picture's. Only pixels wholly inside the area are left out.
TEST(SplitImage, LeavesOutOnlyThePixelsWhollyCovered) {
    // The covered area is logical, while leftOut counts device pixels: at ratio 2, 36 and 248
    // become 72 and 496. In the half-pixel case the area spans 36.5 to 136.5, so only pixels 37 to
    // 135 lie wholly inside, 99 of them. An area past the picture's edge is clipped: 200 to 600
    // ends at 320, which leaves 120 columns.
    struct Case {
        const char* name;
        QSize size;
        qreal ratio;
        QRectF covered;
        QRect leftOut;  // target pixels
    };
    const std::vector<Case> cases = {
        {"page area at 1", {320, 240}, 1, {36, 36, 248, 168}, {36, 36, 248, 168}},
        {"page area at 2", {320, 240}, 2, {36, 36, 248, 168}, {72, 72, 496, 336}},
        {"half pixels at 1 keep their edges", {320, 240}, 1, {36.5, 36.5, 100, 100}, {37, 37, 99, 99}},
        {"over the edge of the picture", {320, 240}, 1, {200, 100, 400, 400}, {200, 100, 120, 140}},
        {"nothing covered", {320, 240}, 2, {}, {}},
    };
    for (const Case& c : cases) {
        const QImage picture = pictureOfSplitImage(c.size, c.ratio, framePicture);
        const SplitImage split(picture);
        const QSize pixels = (QSizeF(c.size) * c.ratio).toSize();
        QImage whole = targetOf(pixels, c.ratio, QImage::Format_ARGB32_Premultiplied), drawn = whole;
        // Keeps the untouched pattern, because whole is painted over below.
        const QImage before = whole;
        const QRectF target(QPointF(0, 0), QSizeF(c.size));
        {
            QPainter p(&whole);
            p.drawImage(target, picture);
        }
        {
            QPainter p(&drawn);
            split.draw(p, target, c.covered);
        }
        int wrong = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                // An empty leftOut contains no pixel, so that case compares everything with the
                // whole picture.
                const QImage& expected = c.leftOut.contains(x, y) ? before : whole;
                // Counting the mismatches gives one report per case instead of one per pixel.
                if (drawn.pixel(x, y) != expected.pixel(x, y)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(SplitImage, PartsFillOnlyOneColourAndLeaveOutOnlyEmptyPixels) {
    struct Case {
        const char* name;
        std::function<void(QPainter&, QSizeF)> paint;
        QSize size;
        // These two are exact expectations, whereas mostParts is only an upper limit.
        bool someFilled, someLeftOut;
        int mostParts;  // drawing calls: a frame is a few rectangles, not one per tile
    };
    const std::vector<Case> cases = {
        {"frame", framePicture, {320, 240}, true, false, 5},  // its clear margin is thinner than a tile
        {"band", bandPicture, {320, 240}, true, true, 40},
        {"opaque shades, odd size", opaquePicture, {130, 71}, false, false, 1},
        {"one colour, odd size",
         [](QPainter& p, QSizeF size) { p.fillRect(QRectF(QPointF(0, 0), size), Qt::darkCyan); },
         {130, 71},
         true,
         false,
         1},
        {"empty", emptyPicture, {64, 64}, false, true, 0},
    };
    for (const Case& c : cases) {
        const QImage picture = pictureOfSplitImage(c.size, 2, c.paint);
        const SplitImage split(picture);
        // Holds a char per pixel rather than vector<bool>, since the lambda below returns a plain
        // reference to an element.
        std::vector<char> covered(size_t(picture.width()) * picture.height(), 0);
        const auto at = [&](int x, int y) -> char& { return covered[size_t(y) * picture.width() + x]; };
        bool filled = false;
        for (const SplitImage::Part& part : split.parts()) {
            // This has to stop the test: a part outside the picture would index wrongly into
            // covered in the loops below.
            ASSERT_TRUE(picture.rect().contains(part.pixels)) << c.name;
            filled = filled || part.fill == Fill::solid;
            // The bottom and right of a QRect are the last row and column inside it, hence the <=
            // in both loops.
            for (int y = part.pixels.top(); y <= part.pixels.bottom(); ++y)
                for (int x = part.pixels.left(); x <= part.pixels.right(); ++x) {
                    ASSERT_EQ(at(x, y), 0) << c.name << ": drawn twice at " << x << "," << y;
                    at(x, y) = 1;
                    if (part.fill == Fill::solid) {
                        ASSERT_EQ(picture.pixel(x, y), part.colour) << c.name;
                        ASSERT_EQ(qAlpha(part.colour), 255) << c.name;
                    }
                }
        }
        bool leftOut = false;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (at(x, y) != 0) continue;
                leftOut = true;
                // A fully transparent pixel reads as 0, and blending it would not change the
                // target, so only such pixels may be missing from the parts.
                ASSERT_EQ(picture.pixel(x, y), 0u) << c.name << ": a drawn pixel left out at " << x << "," << y;
            }
        EXPECT_EQ(filled, c.someFilled) << c.name;
        EXPECT_EQ(leftOut, c.someLeftOut) << c.name;
        EXPECT_LE(split.parts().size(), c.mostParts) << c.name;
    }
}

}  // namespace
}  // namespace norvex
