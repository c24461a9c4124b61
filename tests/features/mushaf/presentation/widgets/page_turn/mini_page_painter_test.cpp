/*
 * Checks the small page drawing in two ways: by asking the painter's own rules for row length,
 * stroke width and repainting, and by painting into an image and reading single pixels. The
 * painter is a plain value of colours and two flags, built by one helper, so a test can vary a
 * flag or a colour alone.
 */
#include "features/mushaf/presentation/widgets/page_turn/mini_page_painter.h"

#include <QImage>

#include <gtest/gtest.h>

namespace norvex {
namespace {

MiniPagePainter painter(bool highlighted, bool facing) {
    return MiniPagePainter{QColor(0xFB, 0xF6, 0xEC), QColor(0x2A, 0x24, 0x20, 0x80), QColor(0xC2, 0x9A, 0x48, 0),
                           highlighted, facing};
}

TEST(MiniPagePainter, ShortRowsFollowTheFlags) {
    struct Case {
        bool highlighted, facing;
        std::vector<int> shortRows;
    };
    for (const Case& c :
         {Case{false, false, {0, 5}}, Case{true, false, {6}}, Case{false, true, {2}}, Case{true, true, {2}}}) {
        std::vector<int> rows;
        for (int i = 0; i < 7; ++i)
            if (!(c.highlighted && i == 1) && painter(c.highlighted, c.facing).isShortRow(i)) rows.push_back(i);
        EXPECT_EQ(rows, c.shortRows) << c.highlighted << c.facing;
    }
}

TEST(MiniPagePainter, StrokesAreNeverThinnerThanOnePixel) {
    // 0.022 * 40 is 0.88 and is raised to 1; 0.022 * 144 is 3.168 and stays.
    EXPECT_DOUBLE_EQ(MiniPagePainter::strokeWidth(40), 1.0);
    EXPECT_DOUBLE_EQ(MiniPagePainter::strokeWidth(144), 0.022 * 144);
}

TEST(MiniPagePainter, DrawsRowsAndTheBandWhereTheyBelong) {
    QImage image(100, 144, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        painter(true, false).paint(p, QSizeF(100, 144));
    }
    const QColor ground = image.pixelColor(5, 5);
    EXPECT_EQ(ground, QColor(0xFB, 0xF6, 0xEC));
    // The band at y 31.392..43.488 in the highlight colour at 0.55 (its own alpha of 0 ignored).
    const QColor band = image.pixelColor(50, 37);
    EXPECT_NE(band, ground);
    // Blue goes from 236 toward the highlight's 72; at 0.55 that is about 146.
    EXPECT_LT(band.blue(), ground.blue());
    // A full row at y 20.16 starts at 14; the short row at y 123.84 starts at 42.
    EXPECT_NE(image.pixelColor(20, 20), ground);
    // A full row would have covered x 30, so bare ground here and print at 60 tell a short row.
    EXPECT_EQ(image.pixelColor(30, 124), ground);
    EXPECT_NE(image.pixelColor(60, 124), ground);
}

TEST(MiniPagePainter, EqualColoursDoNotRepaintAndFacingAloneDoes) {
    const MiniPagePainter a = painter(false, false);
    const MiniPagePainter b = painter(false, false);
    EXPECT_FALSE(b.shouldRepaint(a));
    EXPECT_TRUE(painter(false, true).shouldRepaint(a));
    MiniPagePainter c = a;
    // One step in one channel is enough to ask for a repaint.
    c.lineColor = QColor(0x2A, 0x24, 0x21, 0x80);
    EXPECT_TRUE(c.shouldRepaint(a));
}

}  // namespace
}  // namespace norvex
