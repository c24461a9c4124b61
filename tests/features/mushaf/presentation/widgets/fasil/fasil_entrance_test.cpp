/*
 * Checks which mark gets to play the drop-in animation after a bookmark is placed, and how that
 * animation moves. markFasilJustPlaced leaves a timestamp in the process-wide FasilJustPlaced
 * value, and a FasilEntrance takes it in its constructor when the look, the mark's update time and
 * the clock allow. Taking it clears the value, so construction order decides the winner. The
 * fixture drives time with a ManualClock, so nothing here waits. The later tests call the frame,
 * easing and clip functions directly with plain numbers.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_entrance.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

#include "core/async/clock.h"

#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace norvex {
namespace {

class FasilEntranceTest : public ::testing::Test {
protected:
    // The signal outlives a single test, and a refused one stays set, so it is cleared on both
    // sides to keep tests independent of their order.
    void SetUp() override { FasilJustPlaced::instance().set(std::nullopt); }
    void TearDown() override { FasilJustPlaced::instance().set(std::nullopt); }
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(10, 0))};
    // The update time is counted from the clock's present reading, so call this before advancing
    // the clock if the mark should date from the moment of the signal.
    FasilMark markWrittenAfter(qint64 ms, qint64 id = 1) {
        return {.id = id, .name = QStringLiteral("Review"), .updatedAt = clock.now().addMSecs(ms)};
    }
    static constexpr FasilLook ribbonLook{.style = FasilStyle::ribbon};
};

TEST_F(FasilEntranceTest, NoSignalOrNoUpdateTimeMeansNoEntrance) {
    FasilEntrance none(markWrittenAfter(0), ribbonLook, clock);
    EXPECT_FALSE(none.hasEntrance());
    markFasilJustPlaced(clock);
    // This mark has no updatedAt, so it cannot be matched to the signal even though the signal is
    // fresh.
    FasilEntrance untouched(FasilMark{.id = 1}, ribbonLook, clock);
    EXPECT_FALSE(untouched.hasEntrance());
    EXPECT_TRUE(FasilJustPlaced::instance().value().has_value());  // nobody took it
}

TEST_F(FasilEntranceTest, TheFirstMarkWithinThreeSecondsTakesTheSignal) {
    const QDateTime placed = markFasilJustPlaced(clock);
    EXPECT_EQ(placed, clock.now());
    const FasilMark first = markWrittenAfter(40, 1);
    const FasilMark second = markWrittenAfter(60, 2);
    clock.advance(100);
    // Both marks would qualify at 100 ms; a wins because it is built first and empties the signal
    // before b looks.
    FasilEntrance a(first, ribbonLook, clock);
    FasilEntrance b(second, ribbonLook, clock);
    EXPECT_TRUE(a.hasEntrance());
    EXPECT_FALSE(b.hasEntrance());
    EXPECT_FALSE(FasilJustPlaced::instance().value().has_value());
}

TEST_F(FasilEntranceTest, ThreeSecondRule) {
    struct Case {
        const char* what;
        qint64 writtenAfterMs;  // updated_at after the signal
        qint64 builtAfterMs;    // the entrance starts this long after the signal
        bool plays;
        bool signalKept;
    };
    // The age limit includes its end: built 3000 ms after the signal still plays, 3001 does not. A
    // refused entrance leaves the signal in place, which signalKept checks.
    for (const Case& c :
         {Case{"written at once", 0, 3000, true, false}, Case{"signal older than 3 s", 0, 3001, false, true},
          Case{"written more than 3 s after the signal", 3500, 3600, false, true},
          Case{"written long before the signal", -60000, 100, false, true}}) {
        // Refused cases leave their signal behind and the clock keeps running from case to case,
        // so each round clears the one and reads a new start from the other.
        FasilJustPlaced::instance().set(std::nullopt);
        const QDateTime start = clock.now();
        markFasilJustPlaced(clock);
        const FasilMark mark{.id = 1, .updatedAt = start.addMSecs(c.writtenAfterMs)};
        clock.advance(c.builtAfterMs);
        FasilEntrance entrance(mark, ribbonLook, clock);
        EXPECT_EQ(entrance.hasEntrance(), c.plays) << c.what;
        EXPECT_EQ(FasilJustPlaced::instance().value().has_value(), c.signalKept) << c.what;
    }
}

TEST_F(FasilEntranceTest, ReducedMotionAndTheElderlyLayoutNeverAnimate) {
    // FasilLook::of clears `animate` for both.
    markFasilJustPlaced(clock);
    FasilEntrance still(markWrittenAfter(0), FasilLook{.style = FasilStyle::ribbon, .animate = false}, clock);
    EXPECT_FALSE(still.hasEntrance());
    EXPECT_EQ(still.progress(), 1);
    EXPECT_TRUE(FasilJustPlaced::instance().value().has_value());  // left for another mark
}

TEST_F(FasilEntranceTest, RibbonsDropInLongerThanTabsAndEndAtTheIdentity) {
    markFasilJustPlaced(clock);
    FasilEntrance ribbon(markWrittenAfter(0), ribbonLook, clock);
    ASSERT_TRUE(ribbon.hasEntrance());
    EXPECT_EQ(ribbon.animation()->duration(), 650);
    // The ribbon used up the first signal, so the tab needs its own.
    markFasilJustPlaced(clock);
    FasilEntrance tab(markWrittenAfter(0), FasilLook{.style = FasilStyle::tab}, clock);
    ASSERT_TRUE(tab.hasEntrance());
    EXPECT_EQ(tab.animation()->duration(), 520);
    tab.animation()->setCurrentTime(520);
    EXPECT_EQ(tab.progress(), 1);
    EXPECT_TRUE(tab.frame(QSizeF(62, 99)).transform.isIdentity());
}

TEST(FasilEntranceFrame, RibbonStartsOneHeightAboveTabStartsHiddenAndHigher) {
    const QSizeF size(24, 200);
    const EntranceFrame ribbon = fasilEntranceFrame(FasilStyle::ribbon, 0, size);
    // The middle of the top edge maps to y = -200, exactly the height of the 24 x 200 piece.
    EXPECT_NEAR(ribbon.transform.map(QPointF(12, 0)).y(), -200, 1e-9);  // no swing yet at t = 0
    EXPECT_EQ(ribbon.opacity, 1);
    const EntranceFrame tab = fasilEntranceFrame(FasilStyle::tab, 0, size);
    EXPECT_NEAR(tab.transform.map(QPointF(0, 0)).y(), -120, 1e-9);
    EXPECT_NEAR(tab.opacity, 0, 1e-9);
    // Half way the tab is fully shown (o = easeOut(min(2t, 1))) and the ribbon swings.
    EXPECT_NEAR(fasilEntranceFrame(FasilStyle::tab, 0.5, size).opacity, 1, 1e-9);
    const QTransform mid = fasilEntranceFrame(FasilStyle::ribbon, 0.1, size).transform;
    // The middle of the bottom edge starts at x = 12, so any other x shows a sideways swing.
    EXPECT_NE(mid.map(QPointF(12, 200)).x(), 12);
    EXPECT_TRUE(fasilEntranceFrame(FasilStyle::ribbon, 1, size).transform.isIdentity());
}

TEST(FasilEntranceFrame, EasingsMeetTheirEndsAndTheBackOneOvershoots) {
    EXPECT_NEAR(easeOut(0), 0, 1e-9);
    EXPECT_NEAR(easeOut(1), 1, 1e-9);
    EXPECT_NEAR(easeOutBack(0), 0, 1e-9);
    EXPECT_NEAR(easeOutBack(1), 1, 1e-9);
    double peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, easeOutBack(i / 100.0));
    EXPECT_GT(peak, 1.05);
    EXPECT_GT(easeOut(0.5), 0.5);
}

TEST(BelowTopClip, KeepsEverythingBelowTheTopEdge) {
    // For a 20 x 50 piece the clip runs from x = -200 to 220 and from y = 0 to 250: 200 spare on
    // the left, right and bottom, none above.
    EXPECT_EQ(belowTopClip(QSizeF(20, 50)), QRectF(-200, 0, 420, 250));
}

}  // namespace
}  // namespace norvex
