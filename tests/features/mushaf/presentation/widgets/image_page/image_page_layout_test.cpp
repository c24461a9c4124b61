// Hit tests and verse covers of an image page over the fixture page.

#include "features/mushaf/presentation/widgets/image_page/image_page_layout.h"

#include "image_page_fixture.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::fixtureBox;
using testing::fixtureCentre;
using testing::fixturePage;

class ImagePageLayoutTest : public ::testing::Test {
protected:
    // 886 × 1377 at 443 × 688.5 keeps the page's shape: fitted at scale 0.5, no strips.
    ImagePageLayout fitted(QSizeF size = {443, 688.5}, ImagePageData data = fixturePage()) const {
        return ImagePageLayout(size, std::make_shared<const ImagePageData>(std::move(data)), std::nullopt, false);
    }
};

TEST_F(ImagePageLayoutTest, AMarkerIsHitWithinEightUnitsOfItsRectangle) {
    const ImagePageLayout layout = fitted();
    const QRectF m = fixtureBox(0, 480, 515);
    struct Case {
        QPointF page;
        std::optional<VerseKey> marker;
    };
    for (const Case& c :
         {Case{m.center(), VerseKey{1, 1}}, Case{{m.right() + 7.5, m.center().y()}, VerseKey{1, 1}},
          Case{{m.left() - 8, m.center().y()}, VerseKey{1, 1}}, Case{{m.right() + 8, m.center().y()}, std::nullopt},
          Case{{m.center().x(), m.top() - 9}, std::nullopt}}) {
        EXPECT_EQ(layout.markerAtPage(c.page), c.marker) << c.page.x() << "," << c.page.y();
        const QPointF screen = layout.strip().toScreen(c.page, 0);
        EXPECT_EQ(layout.markerAt(screen), c.marker);
    }
}

TEST_F(ImagePageLayoutTest, ATapSixScaleUnitsBesideALinesOutermostBoxStillFindsIt) {
    for (const QSizeF size : {QSizeF(443, 688.5), QSizeF(886, 2400)}) {  // fitted and in strips
        const ImagePageLayout layout = fitted(size);
        const double scale = layout.strip().scale();
        const QRectF outer = layout.strip().toScreenRect(fixtureBox(0, 520, 840));
        const double y = outer.center().y();
        EXPECT_EQ(layout.verseAt({outer.right() + 5.9 * scale, y}), (VerseKey{1, 1})) << size.width();
        EXPECT_EQ(layout.verseAt({outer.right() + 6.5 * scale, y}), std::nullopt);
        const QRectF left = layout.strip().toScreenRect(fixtureBox(0, 60, 470));
        EXPECT_EQ(layout.verseAt({left.left() - 5.9 * scale, y}), (VerseKey{1, 2}));
    }
}

TEST_F(ImagePageLayoutTest, CoversRunFromThePreviousMarkerToTheirOwnOrToTheInkEdge) {
    const ImagePageLayout layout = fitted();
    PageInteraction masks;
    const auto toPage = [&](const QRectF& screen) {
        return QRectF(layout.strip().toPage(screen.topLeft()), layout.strip().toPage(screen.bottomRight()));
    };
    // (1,1) ends mid-line and (1,2) follows it on that line: covered to its marker's centre.
    const QList<QRectF> first = layout.coverOf({1, 1}, masks);
    ASSERT_EQ(first.size(), 1);
    EXPECT_NEAR(toPage(first[0]).left(), fixtureBox(0, 480, 515).center().x(), 0.01);
    EXPECT_NEAR(toPage(first[0]).right(), 886, 0.01);
    // (1,3) starts after (1,2)'s marker on line 1 and is the last verse of line 2: from the ink's
    // right edge down to its left edge there.
    const QList<QRectF> third = layout.coverOf({1, 3}, masks);
    ASSERT_EQ(third.size(), 2);
    EXPECT_NEAR(toPage(third[0]).left(), 0, 0.01);
    EXPECT_NEAR(toPage(third[0]).right(), fixtureBox(1, 260, 295).center().x(), 0.01);
    EXPECT_NEAR(toPage(third[1]).left(), 0, 0.01);
    EXPECT_NEAR(toPage(third[1]).right(), 886, 0.01);
    // Each cover spans its line's band.
    EXPECT_NEAR(toPage(third[1]).top(), fixtureCentre(2) - 40, 0.01);
    EXPECT_NEAR(toPage(third[1]).bottom(), fixtureCentre(2) + 40, 0.01);
}

TEST_F(ImagePageLayoutTest, ShownWordsStopTheCoverAndMaskedWordsPickItsRows) {
    const ImagePageLayout layout = fitted();
    PageInteraction masks;
    const QRectF shown = fixtureBox(0, 380, 470);
    masks.shownWords.insert({1, 2}, {shown});
    masks.maskedWords.insert({1, 2}, {fixtureBox(0, 60, 370), fixtureBox(1, 300, 840)});
    const QList<QRectF> cover = layout.coverOf({1, 2}, masks);
    ASSERT_EQ(cover.size(), 2);
    EXPECT_NEAR(layout.strip().toPage(cover[0].bottomRight()).x(), shown.left() - 1, 0.01);
}

TEST_F(ImagePageLayoutTest, RowsAndSpansFollowTheLineBoxes) {
    const ImagePageLayout layout = fitted();
    ASSERT_EQ(layout.rows().size(), 3);
    EXPECT_EQ(layout.rowOf(fixtureBox(1, 0, 10)), 1);
    const auto [top, bottom] = layout.rowSpan(1);
    EXPECT_DOUBLE_EQ(top, fixtureCentre(1) - 40);  // the line's band on a text page
    EXPECT_DOUBLE_EQ(bottom, fixtureCentre(1) + 40);
    // Without line numbers the rows come from the boxes themselves.
    ImagePageData loose = fixturePage();
    loose.boxLines.clear();
    EXPECT_EQ(fitted({443, 688.5}, loose).rows().size(), 3);
}

TEST_F(ImagePageLayoutTest, AnEmptyBoxOrFrameLaysOutAndHitsNothing) {
    const ImagePageLayout none = fitted({0, 0});
    const QPointF anywhere(10, 10);
    EXPECT_EQ(none.verseAt(anywhere), std::nullopt);
    EXPECT_EQ(none.markerAt(anywhere), std::nullopt);
    ImagePageData flat = fixturePage();
    flat.geometry.frame = QRectF(0, 0, 886, 0);
    const ImagePageLayout zero = fitted({443, 688.5}, flat);
    EXPECT_EQ(zero.verseAt({200, 30}), std::nullopt);
    EXPECT_EQ(zero.markerAt({200, 30}), std::nullopt);
    // Covers of a page without boxes for the verse: its masked words as line bars, else nothing.
    PageInteraction masks;
    EXPECT_TRUE(fitted().coverOf({2, 1}, masks).isEmpty());
    masks.maskedWords.insert({2, 1}, {fixtureBox(3, 100, 200)});
    EXPECT_EQ(fitted().coverOf({2, 1}, masks).size(), 1);
}

}  // namespace
}  // namespace norvex
