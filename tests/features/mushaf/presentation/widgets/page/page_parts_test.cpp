// The small parts of the page view: marker looks, the rosette images, the page ground.

#include "core/assets/asset_bundle.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/ui_test_support.h"
#include "features/mushaf/presentation/widgets/page/marker_images.h"
#include "features/mushaf/presentation/widgets/page/marker_look.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/verse_records.h"
#include "support/await_future.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// An opaque 100 by 100 canvas of one colour. A second call gives an equal image, so comparing with
// a fresh one shows whether anything was painted.
QImage paperPageParts(QColor colour = Qt::white) {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(MarkerLook, ATraditionalLookDrawsNothingAndItsTintOnlyADiscUnderThePrintedMarker) {
    MarkerLook look;
    look.paper = Qt::white;
    look.ink = Qt::black;
    // Neither an image nor a tint is set yet, so both calls must leave the canvas as it was. The
    // inner scope ends the painter before the image is read.
    QImage image = paperPageParts();
    {
        QPainter p(&image);
        look.paint(p, {50, 50}, 5, std::nullopt, 20);
        look.paintGround(p, {50, 50}, 20);
    }
    EXPECT_EQ(image, paperPageParts());

    look.tint = QColor(0, 0, 255);
    {
        QPainter p(&image);
        look.paintGround(p, {50, 50}, 20);
    }
    const QColor centre = image.pixelColor(50, 50);
    EXPECT_LT(centre.red(), 160);  // white under blue at 0.45
    // Red falls from 255 to 255 * 0.55, about 140, so the bounds 120 and 160 leave some 20 either
    // way for rounding. Blue stays at 255 because the paper and the tint both have it full.
    EXPECT_GT(centre.red(), 120);
    EXPECT_EQ(centre.blue(), 255);
    EXPECT_EQ(image.pixelColor(50, 50 - 21), QColor(Qt::white));  // radius 0.95 r

    // A look with an image lays no disc: the rosette replaces the printed marker.
    look.image = paperPageParts(Qt::gray);
    QImage untouched = paperPageParts();
    {
        QPainter p(&untouched);
        look.paintGround(p, {50, 50}, 20);
    }
    EXPECT_EQ(untouched, paperPageParts());
}

TEST(MarkerLook, ARosetteWritesTheNumberWhiteOnABookmarkColourAndInInkOnPaper) {
    const QImage rosette = paperPageParts(Qt::transparent);
    MarkerLook look;
    look.style = MarkerStyle::rosette9;
    look.image = rosette;
    look.paper = QColor(250, 240, 220);
    look.ink = Qt::black;
    const auto draw = [&](std::optional<QColor> colour) {
        QImage image = paperPageParts();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        look.paint(p, {50, 50}, 7, colour, 30);
        return image;
    };
    // Counts the matching pixels in the 40 by 40 square around the centre, 1600 in all, so a limit
    // of 300 asks for a little under a fifth of it.
    const auto count = [](const QImage& image, const std::function<bool(QColor)>& test) {
        int n = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 70; ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const QImage plainDisc = draw(std::nullopt);
    EXPECT_GT(count(plainDisc, [](QColor c) { return c == QColor(250, 240, 220); }), 300);  // the paper disc
    EXPECT_GT(count(plainDisc, [](QColor c) { return qGray(c.rgb()) < 60; }), 10);          // a dark number
    const QImage marked = draw(QColor(200, 0, 0));
    EXPECT_GT(count(marked, [](QColor c) { return c == QColor(200, 0, 0); }), 300);
    EXPECT_GT(count(marked, [](QColor c) { return c.green() > 200 && c.red() > 200; }), 10);  // white digits
    // The red itself has a grey value of 68, so anything under 30 would have to come from the
    // black ink.
    EXPECT_EQ(count(marked, [](QColor c) { return qGray(c.rgb()) < 30; }), 0);

    EXPECT_DOUBLE_EQ(markerNumberFactor(5), 1.15);
    EXPECT_DOUBLE_EQ(markerNumberFactor(50), 1.0);
    EXPECT_DOUBLE_EQ(markerNumberFactor(150), 0.78);
    // The picture is scaled evenly about the given centre: 52 by 131 times 0.2 is 10.4 by 26.2,
    // and 100 - 5.2 = 94.8, 100 - 13.1 = 86.9. A size without width gives an empty rectangle.
    EXPECT_EQ(artMarkerRect({100, 100}, {52, 131}, 10), QRectF(94.8, 86.9, 10.4, 26.2));
    EXPECT_EQ(artMarkerRect({0, 0}, {0, 10}, 10), QRectF());
}

TEST(MarkerImages, ThreeRosettesWithAnEmptyCentre) {
    const auto assets = std::make_shared<const AssetBundle>(QStringLiteral(NORVEX_SOURCE_DIR));
    const MarkerImages images = testing::awaitFuture(loadMarkerImages(assets));
    // Fatal on a mismatch, since the loop below would pass on an empty result without checking
    // anything.
    ASSERT_EQ(images.keys(),
              QList<MarkerStyle>({MarkerStyle::rosette7, MarkerStyle::rosette9, MarkerStyle::rosette16}));
    for (const QImage& image : images) {
        EXPECT_EQ(image.size(), QSize(256, 256));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(128, 128)), 0);
        EXPECT_GT(qAlpha(image.pixel(240, 128)), 0);  // the first petal, pointing right
    }
    // With a root that has no rosettes, the failure must reach the caller as an exception and not
    // as a shorter set of images.
    const auto missing = std::make_shared<const AssetBundle>(QStringLiteral(NORVEX_FIXTURES_DIR));
    EXPECT_THROW(testing::awaitFuture(loadMarkerImages(missing)), NorvexError);
}

TEST(PageGround, IsFoundAboveAndTellsOnlyChanges) {
    QWidget window;
    ThemeScope::install(
        &window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::night, test::sampleStyle(), UiFont::plex));
    // No ground lies above this widget, so its colour comes from the theme installed on the
    // window.
    auto* loose = new QWidget(&window);
    EXPECT_EQ(PageGround::colourAt(loose), test::sampleTokens(ThemeModeId::night).paper);

    auto* ground = new PageGround(QColor(1, 2, 3), &window);
    ground->resize(200, 100);
    auto* page = new QWidget;
    auto* deep = new QWidget(page);
    ground->setChild(page);
    // Qt holds back the resize events of a hidden widget until it is shown, so the geometry is
    // read after this.
    window.show();
    EXPECT_EQ(page->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(PageGround::of(deep), ground);
    EXPECT_EQ(PageGround::colourAt(deep), QColor(1, 2, 3));
    QSignalSpy told(ground, &PageGround::colourChanged);
    ground->setColour(QColor(1, 2, 3));
    ground->setColour(QColor(4, 5, 6));
    EXPECT_EQ(told.count(), 1);
    ground->resize(300, 50);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 300, 50));
}

TEST(PageGround, ThePaperUnderAPlaceReachesOnlyViewsCoveringItWhole) {
    QWidget window;
    window.resize(400, 300);
    auto* place = new QWidget(&window);
    place->setGeometry(36, 36, 200, 100);
    // wrapper and page fill their parents exactly, 200 by 100 at 0, 0, so the paper passes through
    // both. inset leaves 6 at the sides and 4 above and below, where something else could show.
    auto* wrapper = new QWidget(place);
    wrapper->setGeometry(0, 0, 200, 100);
    auto* page = new QWidget(wrapper);
    page->setGeometry(0, 0, 200, 100);
    auto* inset = new QWidget(wrapper);
    inset->setGeometry(6, 4, 188, 92);
    auto* beside = new QWidget(&window);
    // A QColor built from a plain RGB value is opaque, which the promise of a paper needs.
    PageGround::setPaperUnder(place, QColor(0xFBF6EC));
    const struct {
        const char* name;
        const QWidget* view;
        std::optional<QColor> paper;
    } cases[] = {
        {"the place itself", place, QColor(0xFBF6EC)},
        {"a view over the whole of a view over the whole place", page, QColor(0xFBF6EC)},
        {"a view inset in it", inset, std::nullopt},
        {"a view elsewhere", beside, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PageGround::paperUnder(c.view), c.paper) << c.name;
    PageGround::setPaperUnder(place, std::nullopt);
    EXPECT_EQ(PageGround::paperUnder(page), std::nullopt);
    // A window marked itself (a place shown on its own), and a see-through paper promises nothing.
    PageGround::setPaperUnder(&window, QColor(0x102030));
    auto* over = new QWidget(&window);
    over->setGeometry(window.rect());
    EXPECT_EQ(PageGround::paperUnder(over), QColor(0x102030));
    // Red, green and blue equal 0x102030, so the alpha of 200 alone makes the difference.
    PageGround::setPaperUnder(&window, QColor(16, 32, 48, 200));
    EXPECT_EQ(PageGround::paperUnder(over), std::nullopt);
}

TEST(VerseRecords, AMarkerNeedsBothCoordinatesAndLaterPagesCutRectanglesAtLines) {
    const PageLineBands bands{QRectF(0, 0, 345, 550), {}, 26.2, 35.75};
    // The second row has an x but no y; the third has neither, and an empty outline as well. All
    // three must still yield a record, in the order of the rows.
    const QList<AyahPolygonRow> rows{
        {50, 3, 1, QStringLiteral("10,10 300,10 300,80 10,80"), 20.0, 40.0},
        {50, 3, 2, QStringLiteral("10,90 300,90 300,120 10,120"), 20.0, std::nullopt},
        {50, 3, 3, QString(), std::nullopt, std::nullopt},
    };
    const QList<VerseRecord> later = verseRecords(rows, bands, false);
    ASSERT_EQ(later.size(), 3);
    EXPECT_EQ(later[0].marker, QPointF(20, 40));
    EXPECT_FALSE(later[1].marker);
    EXPECT_TRUE(later[2].rects.isEmpty());
    EXPECT_EQ(later[0].rects.size(), 2);  // two line centres in its span
    // With the flag true the same outline stays one rectangle; with false it is cut line by line.
    EXPECT_EQ(verseRecords(rows, bands, true)[0].rects.size(), 1);
    // The last coordinate is not a number. The call throws instead of returning the points read
    // before it.
    EXPECT_THROW(verseRecords({{50, 3, 4, QStringLiteral("1,2 3,x"), std::nullopt, std::nullopt}}, bands, false),
                 FormatError);
}

}  // namespace
}  // namespace norvex
