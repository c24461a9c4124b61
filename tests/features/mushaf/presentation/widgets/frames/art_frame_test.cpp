/*
 * Checks the art-style page frame and its parts: surah banners, page number, ornate cartouches and
 * catchword image. Most tests build the widget in a styled window, give it a size, and compare the
 * resulting rectangles with numbers worked out by hand. The small builders supply banner data,
 * page data and marker pictures. Without pictures the parts fall back to fixed proportions, so
 * many cases pass null on purpose.
 */
#include "features/mushaf/presentation/widgets/frames/art_frame.h"

#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/frames/banner_parts.h"
#include "features/mushaf/presentation/widgets/frames/frames_test_support.h"
#include "features/mushaf/presentation/widgets/image_page/catchword_view.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace test;

SurahBanner twoLines() {
    SurahBanner b;
    b.line = 3;
    b.lines = 2;
    b.surah = 9;
    b.nameAr = QStringLiteral("التوبة");
    b.ayahCount = 129;
    b.revelationOrder = 113;
    return b;
}

FrameInfo pageInfo(QList<SurahBanner> banners) {
    FrameInfo i;
    i.page = 187;
    i.juz = 10;
    i.hizb = 19;
    i.surahName = QStringLiteral("التوبة");
    i.banners = std::move(banners);
    return i;
}

// The slot covers the whole piece, so the marker's outer size alone decides the proportions. The
// serial 5 reappears in the raster key.
ThemeArtPtr picturesWithMarker(QSizeF marker) {
    auto art = std::make_shared<ThemeArtPictures>();
    art->serial = 5;
    art->marker = artPiece(marker, QRectF(0, 0, marker.width(), marker.height()));
    return art;
}

TEST(ArtFrames, WhileTheInfoLoadsOnlyTheFrameAndTheBody) {
    // The window is declared before the frame so that the frame is destroyed first and leaves its
    // parent; in the other order the window would delete a frame that lives on the stack.
    auto window = frameWindow(frameStyle(FrameStyle::art));
    auto* body = new QWidget;
    ArtPageFrame frame(nullptr, std::nullopt, body, {}, {}, window.get());
    frame.resize(600, 900);
    frame.show();
    EXPECT_FALSE(frame.header());
    EXPECT_FALSE(frame.pageNumber());
    EXPECT_TRUE(frame.banners().isEmpty());
    // The 50 above and 40 below stay reserved although the header and page number are absent, so
    // the frame does not jump when the info arrives.
    EXPECT_EQ(frame.frameRowRect(), QRect(0, 50, 600, 900 - 90));
    // The body lies 24 inside the frame row on each side: 600 - 48 = 552 wide, from 50 + 24 = 74
    // down, 762 high.
    EXPECT_EQ(body->geometry(), QRect(24, 74, 552, 810 - 48));
}

TEST(ArtFrames, BannersTakeTheirLinesOfTheTextArea) {
    auto window = frameWindow(frameStyle(FrameStyle::art));
    // A text area of 750 after the insets of 24: lines of 50, a 2-line banner 100 high.
    const QSize size(600, 750 + 48 + 90);
    ArtPageFrame frame(nullptr, pageInfo({twoLines()}), new QWidget, {}, {}, window.get());
    frame.resize(size);
    frame.show();
    ASSERT_EQ(frame.bannerRects().size(), 1);
    // 750 / 15 lines = 50 each, so the top is 74 + 150 = 224.
    EXPECT_EQ(frame.bannerRects()[0], QRectF(24, 50 + 24 + 3 * 50, 552, 100));
    EXPECT_EQ(frame.banners()[0]->geometry(), QRect(24, 224, 552, 100));
    ASSERT_TRUE(frame.header());
    ASSERT_TRUE(frame.pageNumber());
    EXPECT_EQ(frame.pageNumber()->accessibleName(), QStringLiteral("Page 187"));

    // With line insets the lines shrink.
    ArtPageFrame padded(
        nullptr, pageInfo({twoLines()}), new QWidget, {}, [](QSizeF) { return QMarginsF(0, 30, 0, 45); }, window.get());
    padded.resize(size);
    padded.show();
    // The insets leave 750 - 30 - 45 = 675, or 45 a line: the top is 104 + 135 = 239 and two lines
    // are 90 high.
    EXPECT_EQ(padded.bannerRects()[0], QRectF(24, 50 + 24 + 30 + 3 * 45, 552, 90));

    // A frame narrower than its insets: sizes of 0, never negative.
    ArtPageFrame narrow(nullptr, pageInfo({twoLines()}), new QWidget, {}, {}, window.get());
    // A width of 30 is less than the two insets of 24, and a height of 100 is less than the 138
    // taken by rows and insets.
    narrow.resize(30, 100);
    narrow.show();
    for (const QRectF& r : narrow.bannerRects()) {
        EXPECT_GE(r.width(), 0);
        EXPECT_GE(r.height(), 0);
    }
    // Either answer is accepted for a page without room: no banner at all, or one of width 0.
    EXPECT_TRUE(narrow.bannerRects().isEmpty() || narrow.bannerRects()[0].width() == 0);
}

TEST(ArtFrames, ASlotUnder26ShowsTheTitleOnly) {
    auto window = frameWindow(frameStyle(FrameStyle::art));
    struct Case {
        ThemeArtPtr pictures;
        int height;
        bool details;
    };
    auto slotted = std::make_shared<ThemeArtPictures>();
    // The slot height of 40 out of 100 replaces the 0.8 used without pictures, so a banner of 60
    // has a slot of 24 and one of 70 has 28.
    slotted->header = artPiece(QSizeF(400, 100), QRectF(50, 30, 300, 40));  // the slot is 0.4 of the piece
    const Case cases[] = {
        {nullptr, 30, false},  // 0.8 × 30 = 24
        {nullptr, 33, true},   // 26.4
        {slotted, 60, false},  // 24
        {slotted, 70, true},   // 28
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ArtSurahBanner banner(twoLines(), c.pictures, window.get());
        banner.resize(600, c.height);
        banner.show();
        EXPECT_EQ(banner.texts()->showsDetails(), c.details);
    }
    ArtSurahBanner banner(twoLines(), nullptr, window.get());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&banner)->role(), QAccessible::Heading);
}

TEST(ArtFrames, MarkerPiecesGiveThePageNumberItsWidth) {
    auto window = frameWindow(frameStyle(FrameStyle::art));
    // Width follows the piece's proportions at a height of 46: 46 × 2 = 92 and 46 × 1 = 46. The
    // narrow piece would give 11.5 and is raised to the minimum of 44.
    const std::pair<QSizeF, double> cases[] = {{QSizeF(200, 100), 92}, {QSizeF(100, 100), 46}, {QSizeF(25, 100), 44}};
    for (const auto& [piece, width] : cases) {
        ArtPageNumber number(
            picturesWithMarker(piece), 12, [] {}, window.get());
        EXPECT_DOUBLE_EQ(number.naturalSize().width(), width);
        EXPECT_DOUBLE_EQ(number.naturalSize().height(), 46);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&number)->role(), QAccessible::Button);
    }
    // No tap: no button.
    ArtPageNumber still(nullptr, 12, {}, window.get());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&still)->role(), QAccessible::StaticText);
}

TEST(ArtFrames, APaperChangeAloneChangesTheRasterKey) {
    // The two papers differ by one step of blue, and both frames share the same pictures, so
    // nothing else can separate their keys.
    auto first = frameWindow(frameStyle(FrameStyle::art, 0xFFF0E0));
    auto second = frameWindow(frameStyle(FrameStyle::art, 0xFFF0E1));
    const ThemeArtPtr art = picturesWithMarker(QSizeF(10, 10));
    ArtPageFrame a(art, std::nullopt, new QWidget, {}, {}, first.get());
    ArtPageFrame b(art, std::nullopt, new QWidget, {}, {}, second.get());
    // The colour enters the key as a decimal number including full alpha: 0xFFFFF0E0 is
    // 4294963424.
    EXPECT_EQ(a.rasterId(), QStringLiteral("art|%1|5|4.0").arg(QColor(0xFFF0E0).rgba()));
    EXPECT_NE(a.rasterId(), b.rasterId());
}

TEST(ArtFrames, OrnateFrameParts) {
    // Without pictures: insets of 20, a = 28, a cartouche of 8:1 within 34 .. 0.12 H.
    const ArtOrnateFrame::Parts parts = ArtOrnateFrame::partsFor(nullptr, QSizeF(600, 800));
    // The width is 600 - 2 × 28 = 544 and 544 / 8 = 68, which lies between 34 and 0.12 × 800 = 96.
    EXPECT_EQ(parts.top, QRectF(28, 28, 544, 68));
    EXPECT_EQ(parts.bottom, QRectF(28, 800 - 28 - 68, 544, 68));
    EXPECT_EQ(parts.body, QRectF(28, 28 + 68 + 8, 544, 800 - 2 * (28 + 68 + 8)));
    // Here 0.12 × 200 = 24 is below the lower limit, and the lower limit wins.
    EXPECT_DOUBLE_EQ(ArtOrnateFrame::partsFor(nullptr, QSizeF(200, 200)).top.height(), 34);
    // Smaller than its own insets, so the sizes have to stop at 0.
    const ArtOrnateFrame::Parts tiny = ArtOrnateFrame::partsFor(nullptr, QSizeF(20, 20));
    EXPECT_GE(tiny.top.width(), 0);
    EXPECT_GE(tiny.body.height(), 0);
}

TEST(ArtFrames, CatchwordImageShrinksButNeverEnlarges) {
    QImage word(80, 20, QImage::Format_ARGB32_Premultiplied);
    word.fill(Qt::black);
    CatchwordImage image(word, Qt::red);
    EXPECT_EQ(image.sizeHint(), QSize(80, 20));
    image.resize(400, 100);
    image.show();
    // Room to spare keeps the natural size and centres it: (400 - 80) / 2 = 160 and (100 - 20) / 2
    // = 40.
    EXPECT_EQ(image.pictureRect(), QRectF(160, 40, 80, 20));
    image.resize(40, 100);
    image.show();
    // Half the width halves the height too, to 10, and the picture stays centred at (100 - 10) / 2
    // = 45.
    EXPECT_EQ(image.pictureRect(), QRectF(0, 45, 40, 10));
}

}  // namespace
}  // namespace norvex
