/*
 * Drives real PageTurnEffect items through a pager of two spreads and judges the pictures it grabs
 * together with what each item reports of its last frame. makeSpreads builds the pager and lets it
 * settle on the first spread; Spreads::at then moves it and paints, and lastFrame() is read after
 * that. Pages of one flat colour each let a single pixel tell which page is seen at a place. The
 * curl program is held in one instance shared by the whole process, so the fixture sets it before
 * each test and clears it afterwards.
 */
#include "core/ui/frame_scheduler.h"
#include "core/ui/pager/stand_in_pager.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_spread_program.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"
#include "support/broken_curl_program.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

// A spread whose pages are one colour each: the upper spread red (left) and yellow (right), the
// spread beneath blue (left) and green (right).
class Facing : public QWidget {
public:
    Facing(QColor left, QColor right) : left_(left), right_(right) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() / 2, height()), left_);
        // The right page takes the rest of the width, so an odd width leaves no unpainted column;
        // at width 1 the left page gets nothing and the right page the one pixel.
        p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), right_);
    }

private:
    QColor left_, right_;
};

const QColor kTopLeft = Qt::red, kTopRight = Qt::yellow, kUnderLeft = Qt::blue, kUnderRight = QColor(0, 160, 0);

// Owns the pager; the pointers from item() are borrowed from it and must not be used after the
// Spreads is gone.
struct Spreads {
    std::unique_ptr<StandInPager> pager;
    PageTurnEffect* item(int index) const { return qobject_cast<PageTurnEffect*>(pager->itemAt(index)); }
    // grab() paints at once, without waiting for the event loop, so the picture and the items'
    // frame records both belong to `page` on return.
    QImage at(double page) {
        pager->setPage(page);
        return pager->grab().toImage();
    }
};

// Two items at rest on the first, pictured; `spreads` says which items are spreads.
Spreads makeSpreads(
    PageTurn turn, bool rtl, ManualFrameScheduler& frames, QSize size = QSize(400, 300),
    StandInPager::IsSpread spreads = [](int) { return true; }) {
    Spreads s;
    s.pager = std::make_unique<StandInPager>(
        2,
        [turn](int index, PagerPosition* position) -> QWidget* {
            auto* page = index == 0 ? new Facing(kTopLeft, kTopRight) : new Facing(kUnderLeft, kUnderRight);
            // The item asks the pager for the spread test, because `spreads` itself is moved into
            // the pager and is not captured here.
            return new PageTurnEffect(position, index, turn, page, StandInPager::of(position)->spreadTest());
        },
        nullptr, std::move(spreads));
    s.pager->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    s.pager->resize(size);
    s.pager->show();
    s.pager->setPage(0);
    // Frames run by hand. This one is run while the pager rests on page 0, so that the pages are
    // pictured before a test starts the turn.
    frames.runFrame();
    return s;
}

// Alpha is ignored and the tolerance holds for each channel separately, which absorbs the rounding
// of blended and scaled pixels.
bool nearColour(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class SpreadTurnPrograms : public ::testing::Test {
protected:
    // Clears whatever an earlier test left in the shared instance, then installs the real spread
    // program. A test that wants another program, or none, replaces it in its own body.
    void SetUp() override {
        PageCurlPrograms::instance().resetForTesting();
        PageCurlPrograms::instance().setSpreadForTesting(std::make_shared<PageCurlSpreadProgram>());
    }
    void TearDown() override { PageCurlPrograms::instance().resetForTesting(); }
    ManualFrameScheduler frames;
};

TEST_F(SpreadTurnPrograms, ASpreadBesideASinglePageTurnsAsSinglePages) {
    for (const PageTurn style : {PageTurn::curl, PageTurn::normal}) {
        SCOPED_TRACE(toName(style).toStdString());
        // The first item alone counts as a spread, so the two sides of this turn are of different
        // kinds.
        Spreads s = makeSpreads(style, true, frames, QSize(400, 300), [](int index) { return index == 0; });
        s.at(0.5);
        if (style == PageTurn::normal) {
            // The plain slide: nothing drawn by the effect, nothing pinned.
            EXPECT_FALSE(s.item(0)->turnOffset().has_value());
            EXPECT_FALSE(s.item(1)->turnOffset().has_value());
            // With the plain slide there is no turn frame to look at, so the checks below are for
            // the curl.
            continue;
        }
        ASSERT_TRUE(s.item(1)->lastFrame().has_value());
        EXPECT_FALSE(s.item(1)->lastFrame()->spread);
        EXPECT_EQ(s.item(1)->lastFrame()->drawnAs, PageTurn::curl);
        ASSERT_TRUE(s.item(0)->lastFrame().has_value());
        EXPECT_FALSE(s.item(0)->lastFrame()->spread);
    }
}

TEST_F(SpreadTurnPrograms, EveryStyleTurnsTheLeftPageOverWhateverTheTextDirection) {
    for (const PageTurn style : {PageTurn::normal, PageTurn::curl, PageTurn::bend, PageTurn::fold, PageTurn::fade})
        for (const double page : {0.3, 0.5, 0.7}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(toName(style)).arg(page).toStdString());
            Spreads rtl = makeSpreads(style, true, frames);
            Spreads ltr = makeSpreads(style, false, frames);
            // Both pictures are taken before the checks, so the positions and records read below
            // belong to the same page in both pagers.
            const QImage a = rtl.at(page);
            const QImage b = ltr.at(page);
            // Both items pinned over each other, wherever the pager placed them.
            for (const Spreads* s : {&rtl, &ltr}) {
                EXPECT_EQ(s->item(0)->pos(), QPoint(0, 0));
                EXPECT_EQ(s->item(1)->pos(), QPoint(0, 0));
                ASSERT_TRUE(s->item(1)->lastFrame().has_value());
                EXPECT_TRUE(s->item(1)->lastFrame()->spread);
                EXPECT_EQ(s->item(1)->lastFrame()->drawnAs, style);
            }
            // Compared pixel for pixel: if the text direction reached any part of the drawing,
            // such as the turning side or the shade, the pictures would differ.
            EXPECT_EQ(a, b);
        }
}

TEST_F(SpreadTurnPrograms, TheFlipLiftsTheUpperLeftPageThenLowersTheBeneathRightPage) {
    Spreads s = makeSpreads(PageTurn::curl, true, frames);
    // t = 0.4: the upper left page, shaded, rises about the spine; the beneath left page shows
    // past its outer edge, the upper right page stays.
    QImage frame = s.at(0.4);
    // The spine is at x = 200. Lying flat, the leaf at 0.4 would reach 200 * cos(0.4 pi) = 62 to
    // its left, to x = 138, and perspective only widens it. So x = 150 is on the leaf while x = 20
    // is well past it.
    EXPECT_TRUE(nearColour(frame.pixelColor(20, 150), kUnderLeft));
    // The leaf is shaded, so its red is only bounded from below, and the low blue rules out the
    // page beneath.
    EXPECT_GT(frame.pixelColor(150, 150).red(), 120);
    EXPECT_LT(frame.pixelColor(150, 150).blue(), 60);
    EXPECT_TRUE(nearColour(frame.pixelColor(380, 150), kTopRight));
    EXPECT_LT(frame.pixelColor(205, 150).red(), kTopRight.red() - 30);  // the leaf's shadow by the spine
    EXPECT_TRUE(s.item(0)->lastFrame()->drewLeaf);
    EXPECT_FALSE(s.item(1)->lastFrame()->drewLeaf);
    // t = 0.6: the beneath right page comes down over the upper right page.
    frame = s.at(0.6);
    EXPECT_TRUE(nearColour(frame.pixelColor(20, 150), kUnderLeft));
    // The mirror of the case above: the leaf now reaches at least to x = 262, so x = 250 is on it
    // and x = 380 is not.
    EXPECT_GT(frame.pixelColor(250, 150).green(), 100);
    EXPECT_LT(frame.pixelColor(250, 150).red(), 60);
    EXPECT_TRUE(nearColour(frame.pixelColor(380, 150), kTopRight));
    EXPECT_FALSE(s.item(0)->lastFrame()->drewLeaf);
    EXPECT_TRUE(s.item(1)->lastFrame()->drewLeaf);
    // t = 0.5 exactly: the leaf is edge-on and belongs to the beneath spread; neither draws it.
    frame = s.at(0.5);
    EXPECT_FALSE(s.item(0)->lastFrame()->drewLeaf);
    EXPECT_FALSE(s.item(1)->lastFrame()->drewLeaf);
    EXPECT_TRUE(nearColour(frame.pixelColor(20, 150), kUnderLeft));
    EXPECT_TRUE(nearColour(frame.pixelColor(380, 150), kTopRight));
}

TEST_F(SpreadTurnPrograms, TheNormalFlipIsFlatWithoutShade) {
    Spreads s = makeSpreads(PageTurn::normal, true, frames);
    // t = 0.3: the leaf spans 200 cos(0.3 pi) = 118 left of the spine.
    const QImage frame = s.at(0.3);
    EXPECT_EQ(frame.pixelColor(20, 150), kUnderLeft);
    // The leaf's edge falls near x = 82, so 78 and 90 lie on either side of it. The second is
    // sampled close to the top, where a leaf drawn in perspective would also differ.
    EXPECT_EQ(frame.pixelColor(78, 150), kUnderLeft);
    EXPECT_EQ(frame.pixelColor(90, 10), kTopLeft);
    // Exact colours just left and right of the spine show that neither the leaf nor the page
    // beside it is shaded, unlike in the curl.
    EXPECT_EQ(frame.pixelColor(198, 150), kTopLeft);
    EXPECT_EQ(frame.pixelColor(202, 150), kTopRight);
    EXPECT_EQ(frame.pixelColor(380, 290), kTopRight);
}

TEST_F(SpreadTurnPrograms, TheFadeBringsInTheLeftHalfFirst) {
    Spreads s = makeSpreads(PageTurn::fade, true, frames);
    // Plain blending with rounding to the nearest value: blue over red at 0.5 gives (128, 0, 128).
    const auto mixed = [](QColor over, QColor under, double a) {
        return QColor(int(over.red() * a + under.red() * (1 - a) + 0.5),
                      int(over.green() * a + under.green() * (1 - a) + 0.5),
                      int(over.blue() * a + under.blue() * (1 - a) + 0.5));
    };
    // Each half fades during its own half of the turn: the left by min(1, 2t), the right by max(0,
    // 2t - 1). At t = 0.75 the left is done and the right is at 0.5, green over yellow giving
    // (128, 208, 0).
    const struct { double t, left, right; } cases[] = {{0.25, 0.5, 0}, {0.5, 1, 0}, {0.75, 1, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const QImage frame = s.at(c.t);
        EXPECT_TRUE(nearColour(frame.pixelColor(100, 150), mixed(kUnderLeft, kTopLeft, c.left)));
        EXPECT_TRUE(nearColour(frame.pixelColor(300, 150), mixed(kUnderRight, kTopRight, c.right)));
    }
}

TEST_F(SpreadTurnPrograms, TheSpreadCurlIsDrawnByTheSpreadBeneathFromFourHalves) {
    Spreads s = makeSpreads(PageTurn::bend, true, frames);
    // Cut when the spread settled, not during the turn.
    const qint64 half = s.item(0)->halfSnapshot(true).cacheKey();
    const QImage frame = s.at(0.5);
    EXPECT_EQ(s.item(0)->halfSnapshot(true).cacheKey(), half);
    ASSERT_TRUE(s.item(0)->lastFrame().has_value());
    ASSERT_TRUE(s.item(1)->lastFrame().has_value());
    EXPECT_EQ(s.item(0)->lastFrame()->drawnAs, PageTurn::bend);
    EXPECT_EQ(s.item(1)->lastFrame()->drawnAs, PageTurn::bend);
    // The far left has been uncovered, the far right is still the upper right page, and the
    // curling leaf shows its front and its back between.
    EXPECT_TRUE(nearColour(frame.pixelColor(10, 10), kUnderLeft));
    EXPECT_TRUE(nearColour(frame.pixelColor(390, 290), kTopRight));
    bool front = false, back = false;
    for (int x = 0; x < 400; x += 4) {
        const QColor c = frame.pixelColor(x, 150);
        // Each test also shuts out the flat pages: yellow has too much green for the front and too
        // much red for the back, and blue fails both. The lower bounds leave room for shading.
        front = front || (c.red() > 120 && c.green() < 40 && c.blue() < 40);
        back = back || (c.green() > 80 && c.red() < 40 && c.blue() < 40);
    }
    EXPECT_TRUE(front);
    EXPECT_TRUE(back);
}

TEST_F(SpreadTurnPrograms, WithoutAProgramOrHalvesTheSpreadCurlIsThePerspectiveFlip) {
    enum class Missing { program, halves, failsWhilePainting };
    for (const Missing missing : {Missing::program, Missing::halves, Missing::failsWhilePainting}) {
        SCOPED_TRACE(int(missing));
        // The shared instance still holds the program of the pass before, so each pass clears it
        // first.
        PageCurlPrograms::instance().resetForTesting();
        if (missing == Missing::failsWhilePainting)
            PageCurlPrograms::instance().setSpreadForTesting(std::make_shared<BrokenProgram>());
        else if (missing == Missing::halves)
            PageCurlPrograms::instance().setSpreadForTesting(std::make_shared<PageCurlSpreadProgram>());
        else
            PageCurlPrograms::instance().setSpreadForTesting(nullptr);
        // A spread one pixel wide has no halves.
        Spreads s =
            makeSpreads(PageTurn::bend, true, frames, missing == Missing::halves ? QSize(1, 300) : QSize(400, 300));
        const QImage frame = s.at(0.4);
        ASSERT_TRUE(s.item(1)->lastFrame().has_value());
        EXPECT_EQ(s.item(1)->lastFrame()->drawnAs, PageTurn::curl);
        // When the program fails in the middle of a frame, the upper item's record for that frame
        // is left unchecked; it is checked below, once another frame has been painted.
        if (missing != Missing::failsWhilePainting) {
            EXPECT_EQ(s.item(0)->lastFrame()->drawnAs, PageTurn::curl);
        }
        // This pager is one pixel wide, so its frame can't be compared with the 400 x 300 flip
        // below.
        if (missing == Missing::halves) continue;
        // Never a blank page: the frame is the flip's, the failing frame included.
        Spreads flip = makeSpreads(PageTurn::curl, true, frames);
        EXPECT_EQ(frame, flip.at(0.4));
        if (missing == Missing::failsWhilePainting) {
            // The failed program has been dropped from the shared instance, so the next frame
            // starts out as the flip for both items.
            EXPECT_FALSE(PageCurlPrograms::instance().spread());
            s.at(0.4);
            EXPECT_EQ(s.item(0)->lastFrame()->drawnAs, PageTurn::curl);
        }
    }
}

// A position the test moves by hand, for an item that has no registered neighbour.
class LonePosition : public PagerPosition {
public:
    bool hasPosition() const override { return true; }
    std::optional<double> page() const override { return at; }
    bool isScrolling() const override { return false; }
    double at = 0;
};

TEST_F(SpreadTurnPrograms, WithoutItsNeighbourTheSpreadCurlIsThePerspectiveFlip) {
    LonePosition position;
    // Halfway between items 4 and 5. Item 5 is the spread beneath, and there is no item 4 to
    // supply the halves of the upper spread.
    position.at = 4.5;
    // Declared after `position`, so it is destroyed first and takes the item with it while the
    // position that item was given still exists.
    QWidget host;
    host.resize(400, 300);
    auto* item = new PageTurnEffect(
        &position, 5, PageTurn::bend, new Facing(kUnderLeft, kUnderRight), [](int) { return true; }, &host);
    item->resize(400, 300);
    // No pager moves this item, so the test has it take up the position itself before painting.
    item->step();
    host.grab();
    ASSERT_TRUE(item->lastFrame().has_value());
    EXPECT_TRUE(item->lastFrame()->spread);
    EXPECT_EQ(item->lastFrame()->drawnAs, PageTurn::curl);
}

}  // namespace
}  // namespace norvex
