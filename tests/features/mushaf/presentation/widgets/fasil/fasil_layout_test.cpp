/*
 * Pins the geometry that layoutFasilMarks gives a list of marks, as plain numbers without any
 * widget. Each test fills a FasilLayoutInput for a 400 x 600 page, changes the few fields it is
 * about, and reads back placements whose kind tells which rule was applied. The text block decides
 * most of it: with one, ribbons and tabs must fit the margins around it, and without one they use
 * fixed sizes and gaps. In a placement, h is the distance from the page's outer edge, so the same
 * values serve left-hand and right-hand pages.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_layout.h"

#include "core/ui/contrast.h"

#include <gtest/gtest.h>

#include <limits>

namespace norvex {
namespace {

using FasilLayoutCase = FasilPlacement::Case;

// Leaving style empty lets the mark follow the look's style; a value overrides it for this mark
// alone.
FasilMark mark(qint64 id, std::optional<FasilStyle> style = std::nullopt) {
    return {.id = id, .name = QStringLiteral("m%1").arg(id), .color = rgb(0x2F5E9E), .page = 3, .style = style};
}

QList<FasilMark> marks(int n, std::optional<FasilStyle> style = std::nullopt) {
    QList<FasilMark> list;
    for (int i = 1; i <= n; ++i) list << mark(i, style);
    return list;
}

// No text block, callback, focus mode or right edge is set here, so a test that needs one must add
// it.
FasilLayoutInput input(FasilStyle style, QList<FasilMark> list) {
    return {.marks = std::move(list), .look = {.style = style}, .offeredWidth = 400, .offeredHeight = 600};
}

// std::get throws when the piece holds the other type, so a wrong kind of piece fails the test
// instead of yielding false numbers.
const FasilRibbon& ribbon(const FasilPlacement& p) {
    return std::get<FasilRibbon>(p.piece);
}
const FasilTab& tab(const FasilPlacement& p) {
    return std::get<FasilTab>(p.piece);
}

TEST(FasilLayout, TintMarksAreNotPlaced) {
    EXPECT_TRUE(layoutFasilMarks(input(FasilStyle::tint, marks(3))).isEmpty());
    FasilLayoutInput mixed = input(FasilStyle::tint, {mark(1), mark(2, FasilStyle::ribbon), mark(3)});
    const QList<FasilPlacement> placed = layoutFasilMarks(mixed);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].mark.id, 2);
    EXPECT_EQ(placed[0].look.style, FasilStyle::ribbon);
    // And a tint mark under a ribbon look stays a tint.
    EXPECT_EQ(layoutFasilMarks(input(FasilStyle::ribbon, {mark(1, FasilStyle::tint), mark(2)})).size(), 1);
}

TEST(FasilLayout, UnboundedOffersLayOutAsSixHundredBySixHundredAndFourHundred) {
    // NaN is tried beside infinity because it compares false with everything, so a plain
    // greater-than check would let it through.
    for (const double unbounded : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        FasilLayoutInput in = input(FasilStyle::ribbon, marks(1));
        in.offeredWidth = in.offeredHeight = unbounded;
        in.rightEdge = true;
        const FasilPlacement p = layoutFasilMarks(in).front();
        EXPECT_DOUBLE_EQ(ribbon(p).height, 0.42 * 600);
        EXPECT_DOUBLE_EQ(p.pieceRect.right(), 400 - 10);  // no text block: 10 from the edge

        FasilLayoutInput side = input(FasilStyle::tab, marks(2));
        side.look.place = FasilPlace::side;
        side.offeredWidth = side.offeredHeight = unbounded;
        const QList<FasilPlacement> tabs = layoutFasilMarks(side);
        EXPECT_DOUBLE_EQ(tabs[0].t, 0.14 * 600);
        // The second side tab starts after the first one's 0.7 * 62 = 43.4 and a gap of 8: 84 +
        // 43.4 + 8 = 135.4.
        EXPECT_DOUBLE_EQ(tabs[1].t, 0.14 * 600 + 0.7 * 62 + 8);
    }
}

TEST(FasilLayout, RibbonsShareTheOuterMarginAndTurnIntoPeekingTabsBelowNine) {
    // Left-hand page: the margin is the text block's left edge.
    FasilLayoutInput in = input(FasilStyle::ribbon, marks(3));
    in.textRect = QRectF(60, 50, 280, 500);
    const QList<FasilPlacement> wide = layoutFasilMarks(in);
    ASSERT_EQ(wide.size(), 3);
    // Three ribbons share 60 less 2 at either end and two gaps of 3, so 50 / 3 each. The last one
    // ends at 2 + 50 + 6 = 58, which is 2 short of the text.
    const double e = (60 - 4 - 6) / 3.0;  // 16.7, below the preferred 24
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wide[i].kind, FasilLayoutCase::ribbon);
        EXPECT_DOUBLE_EQ(ribbon(wide[i]).width, e);
        EXPECT_DOUBLE_EQ(wide[i].h, 2 + i * (e + 3));
        EXPECT_TRUE(wide[i].compact);
        EXPECT_FALSE(ribbon(wide[i]).showLabel);  // narrower than 17
    }

    in.textRect = QRectF(30, 50, 310, 500);  // (30 - 10) / 3 = 6.7: below 9
    const QList<FasilPlacement> narrow = layoutFasilMarks(in);
    // Peeking tabs are 0.6 of the full 62, so 37.2 wide, and stand 4 apart from 6: the second
    // starts at 47.2.
    const double tw = 0.6 * 62;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(narrow[i].kind, FasilLayoutCase::peekingTab);
        EXPECT_DOUBLE_EQ(tab(narrow[i]).tabWidth(), tw);
        EXPECT_FALSE(tab(narrow[i]).variant);  // ribbon-like: no gilt
        EXPECT_DOUBLE_EQ(narrow[i].h, 6 + i * (tw + 4));
        EXPECT_FALSE(narrow[i].compact);
        EXPECT_DOUBLE_EQ(narrow[i].box.height(), 48);  // c = 50 - 2 of the tab's 59.5 show
    }
}

TEST(FasilLayout, PeekingTabsShowOnlyWhatFitsAboveTheText) {
    FasilLayoutInput in = input(FasilStyle::tab, marks(1));
    const double tw = 0.6 * 62;
    struct Row {
        double top, visible;
    };
    // What shows is the space above the text less 2, held between 4 and the tab's full height. So
    // 30 gives 28, 6 gives 4, 3 would give 1 but stays at 4, and 200 shows all 59.52.
    for (const Row& r : {Row{6, 4}, Row{3, 4}, Row{30, 28}, Row{200, 1.6 * tw}}) {
        in.textRect = QRectF(60, r.top, 280, 400);
        const FasilPlacement p = layoutFasilMarks(in).front();
        EXPECT_EQ(p.kind, FasilLayoutCase::peekingTab);
        EXPECT_TRUE(tab(p).variant);  // a real tab gets the gilt rim
        EXPECT_TRUE(p.clipTop);
        EXPECT_NEAR(p.box.height(), r.visible, 1e-9) << r.top;
    }
}

TEST(FasilLayout, FocusModeMakesEveryMarkASlimRibbonLabelledOnlyWhenElderly) {
    FasilLayoutInput in = input(FasilStyle::tab, marks(2));
    in.focusMode = true;
    const QList<FasilPlacement> plain = layoutFasilMarks(in);
    EXPECT_EQ(plain[0].kind, FasilLayoutCase::focusRibbon);
    // 13 % of 600 is 78, above the floor of 56, so here the page height decides.
    EXPECT_DOUBLE_EQ(ribbon(plain[0]).height, std::max(0.13 * 600, 56.0));
    EXPECT_DOUBLE_EQ(ribbon(plain[0]).width, 0.85 * 24);
    EXPECT_DOUBLE_EQ(plain[0].h, 4);
    EXPECT_DOUBLE_EQ(plain[1].h, 4 + 0.85 * 24 + 6);
    EXPECT_FALSE(ribbon(plain[0]).showLabel);

    in.offeredHeight = 300;  // 13 % of 300 is 39: the height stays 56
    in.look.elderly = true;
    const FasilPlacement elderly = layoutFasilMarks(in).front();
    EXPECT_DOUBLE_EQ(ribbon(elderly).height, 56);
    EXPECT_DOUBLE_EQ(ribbon(elderly).width, 0.85 * 34);
    EXPECT_TRUE(ribbon(elderly).showLabel);

    in.look.elderly = false;
    in.textRect = QRectF(60, 50, 280, 200);  // beside the text: 3 apart, from 2
    const QList<FasilPlacement> beside = layoutFasilMarks(in);
    EXPECT_DOUBLE_EQ(beside[0].h, 2);
    // With a text block the slim ribbons use the tighter spacing of the margin: 2 + 20.4 + 3 =
    // 25.4, against 30.4 without one.
    EXPECT_DOUBLE_EQ(beside[1].h, 2 + 20.4 + 3);
}

TEST(FasilLayout, RightHandPagesMeasureFromTheRightAndTurnSideTabsClockwise) {
    FasilLayoutInput in = input(FasilStyle::tab, marks(1));
    in.look.place = FasilPlace::side;
    for (const bool right : {true, false}) {
        in.rightEdge = right;
        const FasilPlacement p = layoutFasilMarks(in).front();
        EXPECT_EQ(p.kind, FasilLayoutCase::sideTab);
        // Three clockwise quarter turns equal one anticlockwise, so the two edges mirror each
        // other.
        EXPECT_EQ(p.quarterTurns, right ? 1 : 3);
        EXPECT_DOUBLE_EQ(p.box.height(), 0.72 * 1.6 * 0.7 * 62);
        // The box is given before turning, so its height of about 50 becomes the width on the
        // page.
        EXPECT_DOUBLE_EQ(p.pieceRect.width(), p.box.height());  // turned
        if (right)
            EXPECT_DOUBLE_EQ(p.pieceRect.right(), 400);
        else
            EXPECT_DOUBLE_EQ(p.pieceRect.left(), 0);
    }

    FasilLayoutInput ribbons = input(FasilStyle::ribbon, marks(2));
    ribbons.rightEdge = true;
    ribbons.textRect = QRectF(40, 50, 300, 500);  // right margin 400 - 340 = 60
    const QList<FasilPlacement> placed = layoutFasilMarks(ribbons);
    // Two ribbons could each have (60 - 4 - 3) / 2 = 26.5 here, but they stay at the preferred 24.
    EXPECT_DOUBLE_EQ(placed[0].pieceRect.right(), 400 - 2);
    EXPECT_DOUBLE_EQ(placed[1].pieceRect.right(), 400 - 2 - 24 - 3);
}

TEST(FasilLayout, TopTabsWithoutATextBlockStandFourApart) {
    const QList<FasilPlacement> tabs = layoutFasilMarks(input(FasilStyle::tab, marks(2)));
    EXPECT_EQ(tabs[0].kind, FasilLayoutCase::topTab);
    EXPECT_DOUBLE_EQ(tabs[0].h, 8);
    EXPECT_DOUBLE_EQ(tabs[1].h, 8 + 62 + 4);
    EXPECT_EQ(tabs[0].box, QSizeF(62, 99.2));
}

TEST(FasilLayout, TouchBoxesHoldThePieceAtTheirTopCentre) {
    FasilLayoutInput in = input(FasilStyle::ribbon, marks(1));
    EXPECT_FALSE(layoutFasilMarks(in).front().touchRect);  // no callback: no touch box
    in.hasCallback = true;
    const FasilPlacement loose = layoutFasilMarks(in).front();
    ASSERT_TRUE(loose.touchRect);
    EXPECT_EQ(loose.touchRect->topLeft(), QPointF(10, 0));
    EXPECT_DOUBLE_EQ(loose.touchRect->width(), 48);
    // The 24 wide ribbon is centred in the 48 wide touch box, so it starts at 22 while the box
    // starts at 10.
    EXPECT_DOUBLE_EQ(loose.pieceRect.left(), 10 + (48 - 24) / 2.0);

    in.textRect = QRectF(60, 50, 280, 500);  // compact beside the text: no minimum width
    const FasilPlacement compact = layoutFasilMarks(in).front();
    EXPECT_DOUBLE_EQ(compact.touchRect->width(), 24);
    EXPECT_EQ(compact.pieceRect.left(), compact.touchRect->left());

    in.look.elderly = true;
    // Dropping the text block brings back the free-standing rules; otherwise the tab would become
    // a small peeking one.
    in.textRect.reset();
    in.marks = {mark(1, FasilStyle::tab)};
    in.look.style = FasilStyle::tab;
    const FasilPlacement big = layoutFasilMarks(in).front();
    EXPECT_DOUBLE_EQ(big.touchRect->width(), 80);  // the elderly tab is wider than 56
    EXPECT_DOUBLE_EQ(big.touchRect->height(), 128);
}

}  // namespace
}  // namespace norvex
