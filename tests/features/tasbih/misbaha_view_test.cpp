/*
 * Drives a MisbahaView with taps, drags, mouse events and counts from outside, on a clock moved by
 * hand and with a recording bead program. The fixture plays the screen: the view reports a count
 * through onCount, counted() works out the next value and give() hands it back through setInputs,
 * so the view shows a new count once it has come round. Beads, joint and glow then need wait() to
 * move. Tests tell a restarted motion from a continued one by comparing motionsMade() before and
 * after.
 */
#include "features/tasbih/presentation/styles/misbaha_view.h"

#include "features/tasbih/misbaha_support.h"
#include "features/tasbih/presentation/styles/misbaha_chain.h"
#include "features/tasbih/presentation/styles/misbaha_glow.h"
#include "features/tasbih/presentation/styles/suggested_misbaha_painter.h"

#include <QTest>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::RecordingBeadProgram;

// A view as the tasbih screen holds it: its counts go to a counter of the test's own, which
// hands the new count back the way the screen rebuilds the view.
class MisbahaViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shader is one object for the whole process, so each test starts it again with its
        // own program before a view exists.
        testing::restartBeadShader(program);
        clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    }
    void TearDown() override {
        // The view goes first: it holds a bare pointer to the clock, and no view is left to see
        // the shader reset.
        view.reset();
        BeadShader::instance().resetForTesting();
    }

    // Builds a view of 400 by 600 in place of the last one. It sets count anew but leaves counts,
    // laps and announced as they were, so a test that calls it in a loop clears what it compares.
    void make(std::optional<MisbahaRender> render, std::optional<qint64> target, qint64 start = 0,
              bool animate = true) {
        count = start;
        inputs = {.material = BeadMaterial::amber,
                  .render = render,
                  .onCount = [this](bool announce) { counted(announce); },
                  .onLap = [this] { ++laps; },
                  .count = start,
                  .target = target,
                  .animate = animate};
        view = std::make_unique<MisbahaView>(inputs, nullptr, clock.get());
        view->resize(400, 600);
        // Lets the program's load end here, so the test body starts with the shader's availability
        // decided.
        testing::finishBeadShaderLoad();
    }
    void counted(bool announce) {
        ++counts;
        // Stays set once a single count has asked to be announced.
        announced = announced || announce;
        // With target 100 a count of 99 becomes (99 + 1) % 100 = 0, a closed round. Without a
        // target, or with one below 1, the count just grows, which also keeps the modulo from
        // dividing by zero.
        count = inputs.target && *inputs.target >= 1 ? (count + 1) % *inputs.target : count + 1;
        // This runs inside the view's own onCount call, so setInputs is entered while the view is
        // still handling the tap or drag.
        give(count);
    }
    // The screen's count changes (from the view or from elsewhere).
    void give(qint64 next) {
        // Leaves counts alone, so that field holds just what the view itself reported.
        count = next;
        inputs.count = next;
        view->setInputs(inputs);
    }
    void wait(qint64 ms) {
        // Steps of 16 ms let the view draw frames on the way. The total rounds up to whole steps:
        // wait(300) advances 19 × 16 = 304 ms.
        for (qint64 t = 0; t < ms; t += 16) clock->advance(16);
    }

    // Shared with the shader, so a test can change framesSucceed or read frames on the very object
    // the view draws with.
    std::shared_ptr<RecordingBeadProgram> program = std::make_shared<RecordingBeadProgram>();
    std::unique_ptr<ManualClock> clock;
    MisbahaViewInputs inputs;
    std::unique_ptr<MisbahaView> view;
    qint64 count = 0;
    int counts = 0;
    int laps = 0;
    bool announced = false;
};

// With no target the loop is still 33 beads long: after the 33rd bead the joint has to cross
// before the next one can be counted.
TEST_F(MisbahaViewTest, ThirtyThreeTapsBringTheJointAcrossByItself) {
    make(std::nullopt, std::nullopt);
    ASSERT_TRUE(view->motion().real());
    for (int i = 0; i < 33; ++i) {
        view->tap();
        wait(300);
    }
    EXPECT_EQ(counts, 33);
    EXPECT_FALSE(announced);
    EXPECT_EQ(laps, 0);
    // The 304 ms since the last tap were enough for its bead, and the joint's own 0.65 s crossing
    // is now under way.
    EXPECT_TRUE(view->motion().tweening());
    EXPECT_TRUE(view->motion().jointStep());
    EXPECT_DOUBLE_EQ(view->motion().duration(), 0.65);
    wait(2000);
    // The lap is reported when the crossing is over, and the crossing itself adds no count.
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(counts, 33);
    EXPECT_EQ(view->viewCount(), 33);
}

TEST_F(MisbahaViewTest, ARoundThatIsNotAWholeLoopEndsWithAGlowAndStartsAgainAtTheJoint) {
    make(MisbahaRender::real, 100, 99);
    const int before = view->motionsMade();
    view->tap();
    // The hundredth count moves no bead; the glow runs instead.
    EXPECT_EQ(view->motion().requested(), 0);
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(count, 0);
    wait(350);
    // 352 ms after the tap (22 steps of 16) the glow is about halfway.
    EXPECT_GT(view->glow().value(), 0.4);
    EXPECT_LT(view->glow().value(), 0.6);
    wait(1000);
    // Once at rest the view starts a fresh motion from the new round's count.
    EXPECT_NE(view->motionsMade(), before);
    EXPECT_EQ(view->motion().shift(), 0);
    EXPECT_EQ(view->viewCount(), 0);
}

// The new round needs a fresh motion, but swapping it in at once would cut off the bead in flight,
// so motionsMade() may change only after the beads rest.
TEST_F(MisbahaViewTest, ARoundClosedWhileTheBeadsMoveWaitsForThemToRest) {
    make(MisbahaRender::real, 100, 98);
    view->tap();  // count 99: bead 33 moves, then the joint crosses
    const int moving = view->motionsMade();
    view->tap();  // count 0 by the glow, while the bead still moves
    EXPECT_EQ(view->motionsMade(), moving);
    EXPECT_TRUE(view->motion().busy());
    wait(3000);
    EXPECT_NE(view->motionsMade(), moving);
    EXPECT_EQ(view->viewCount(), 0);
}

TEST_F(MisbahaViewTest, FollowsCountsMadeElsewhere) {
    struct Case {
        qint64 to;
        bool fresh;
        long long steps;
    };
    // From 5, the counts 8 and 13 lie 3 and 8 steps ahead and are walked bead by bead. 14 and 20
    // are 9 and 15 ahead and 4 lies behind, so those start a fresh motion with no steps requested.
    for (const Case c :
         {Case{8, false, 3}, Case{20, true, 0}, Case{4, true, 0}, Case{13, false, 8}, Case{14, true, 0}}) {
        SCOPED_TRACE(c.to);
        make(MisbahaRender::real, 33, 5);
        const int before = view->motionsMade();
        give(c.to);
        EXPECT_EQ(view->motionsMade() != before, c.fresh);
        EXPECT_EQ(view->motion().requested(), c.steps);
        EXPECT_EQ(view->viewCount(), c.to);
        // A count from elsewhere must not be reported back, or it would be counted twice.
        EXPECT_EQ(counts, 0);
    }
}

TEST_F(MisbahaViewTest, ChangingTheTargetMakesAFreshMotion) {
    make(MisbahaRender::real, 33, 5);
    const int before = view->motionsMade();
    inputs.target = 100;
    // Two steps ahead of 5 would be walked under the same target; the changed target is what
    // forces the fresh motion.
    inputs.count = 7;
    view->setInputs(inputs);
    EXPECT_NE(view->motionsMade(), before);
    EXPECT_EQ(view->viewCount(), 7);
}

TEST_F(MisbahaViewTest, ReducedMotionMovesBeadsAtOnce) {
    make(MisbahaRender::real, std::nullopt, 0, false);
    view->tap();
    EXPECT_TRUE(view->motion().reduced());
    EXPECT_FALSE(view->motion().tweening());
    // Settled without any wait(), since no tween runs.
    EXPECT_EQ(view->motion().settled(), 1);
}

TEST_F(MisbahaViewTest, TheFrameClockStopsWhenTheBeadsRest) {
    make(MisbahaRender::suggested, std::nullopt);
    EXPECT_FALSE(view->frameClockRunning());
    wait(200);
    EXPECT_EQ(view->frames(), 0);
    view->tap();
    EXPECT_TRUE(view->frameClockRunning());
    wait(1000);
    EXPECT_FALSE(view->frameClockRunning());
    const int atRest = view->frames();
    EXPECT_GT(atRest, 0);
    wait(1000);
    // A further second of clock time adds no frame, so a resting chain costs no redraws.
    EXPECT_EQ(view->frames(), atRest);
}

TEST_F(MisbahaViewTest, DragsCountAtTheirThresholdsAndOnRelease) {
    struct Case {
        const char* name;
        std::optional<MisbahaRender> render;
        MisbahaView::DragAxis axis;
        std::vector<double> pitches;  // each move, in bead pitches
        double speed;                 // at the end, pitches a second
        int counts;
    };
    using Axis = MisbahaView::DragAxis;
    // Positive is down or right. The flat chain counts on downward pulls, the loop on leftward or
    // upward ones. Speed decides short pulls: 0.3 of a pitch counts at 3.5 pitches a second but
    // not at 0.5, while 0.45 counts with no speed at all. On the loop, -0.5 then 0.8 ends 0.3 the
    // wrong way and counts nothing.
    const Case cases[] = {
        {"a short pull released slowly", MisbahaRender::suggested, Axis::vertical, {0.3}, 0.5, 0},
        {"a short pull flicked", MisbahaRender::suggested, Axis::vertical, {0.3}, 3.5, 1},
        {"a pull past the first place", MisbahaRender::suggested, Axis::vertical, {1.05}, 0, 1},
        {"most of a place, released", MisbahaRender::suggested, Axis::vertical, {0.45}, 0, 1},
        {"pulled up on the flat chain", MisbahaRender::suggested, Axis::vertical, {-2.0}, -5, 0},
        {"a long pull", MisbahaRender::suggested, Axis::vertical, {1.01, 1.5, 1.0, 1.0}, 0, 4},
        {"sideways on the flat chain", MisbahaRender::suggested, Axis::horizontal, {2.0}, 5, 0},
        {"leftward on the loop", MisbahaRender::real, Axis::horizontal, {-1.1}, 0, 1},
        {"leftward then back on the loop", MisbahaRender::real, Axis::horizontal, {-0.5, 0.8}, 0, 0},
        {"upward on the loop", MisbahaRender::real, Axis::vertical, {-1.2, -1.4}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.render, std::nullopt);
        // make() does not clear this, and the cases share one fixture.
        counts = 0;
        view->dragStart(c.axis);
        // dragScale() is the length of one pitch in the current drawing, so the same cases fit
        // both renders.
        for (double p : c.pitches) view->dragMove(p * view->dragScale());
        view->dragEnd(c.speed * view->dragScale());
        EXPECT_EQ(counts, c.counts);
        EXPECT_FALSE(view->motion().drag());
    }
}

TEST_F(MisbahaViewTest, ASlowShortPullSpringsBackIn160Milliseconds) {
    make(MisbahaRender::suggested, std::nullopt);
    view->dragStart(MisbahaView::DragAxis::vertical);
    view->dragMove(0.3 * view->dragScale());
    EXPECT_DOUBLE_EQ(view->motion().position(), 0.3);
    view->dragEnd(0);
    EXPECT_EQ(counts, 0);
    // The motion heads back to 0, the place the pull started from, instead of on to 1.
    EXPECT_DOUBLE_EQ(view->motion().to(), 0);
    EXPECT_DOUBLE_EQ(view->motion().duration(), 0.16);
    wait(300);
    EXPECT_DOUBLE_EQ(view->motion().position(), 0);
}

TEST_F(MisbahaViewTest, TheMouseTapsAndPulls) {
    make(MisbahaRender::suggested, std::nullopt);
    view->show();
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(counts, 1);
    const int pull = int(view->dragScale() * 1.3);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(200, 100));
    // Moves in steps of 10, as a hand would. The last one may stop short of the full pull, and the
    // release supplies the end point.
    for (int y = 100; y <= 100 + pull; y += 10) QTest::mouseMove(view.get(), QPoint(200, y));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(200, 100 + pull));
    // One for the click and one for the pull: the press and release around a pull must not count
    // as a tap too.
    EXPECT_EQ(counts, 2);
}

TEST_F(MisbahaViewTest, DragScaleFollowsTheDrawing) {
    make(MisbahaRender::real, std::nullopt);
    // Width is the limit here: 400 × 430 / 356 is about 483, less than the height of 600, which
    // makes a pitch of about 123.6.
    EXPECT_NEAR(view->dragScale(), std::min(600.0, 400 * 430.0 / 356) * 110 / 430, 1e-9);
    inputs.render = MisbahaRender::suggested;
    view->setInputs(inputs);
    EXPECT_FALSE(view->motion().real());
    EXPECT_DOUBLE_EQ(view->dragScale(), FlatChainGeometry(QSizeF(400, 600)).gapLength);
}

TEST_F(MisbahaViewTest, AnUnavailableProgramTurnsTheLoopFlat) {
    testing::restartBeadShader(nullptr);
    make(std::nullopt, std::nullopt);
    EXPECT_FALSE(view->motion().real());
    // available() is an optional, so this holds only once the load has ended in failure, not while
    // it is undecided.
    EXPECT_EQ(BeadShader::instance().available(), false);
}

TEST_F(MisbahaViewTest, AProgramStillLoadingKeepsTheUsersChoice) {
    inputs = {.render = MisbahaRender::real};
    // Built without make(), which would let the load finish before the undecided state could be
    // checked.
    view = std::make_unique<MisbahaView>(inputs, nullptr, clock.get());
    EXPECT_FALSE(BeadShader::instance().available().has_value());
    EXPECT_TRUE(view->motion().real());
    EXPECT_TRUE(view->isRealRender());
    testing::finishBeadShaderLoad();
    EXPECT_TRUE(view->motion().real());
}

TEST_F(MisbahaViewTest, AFrameTheGpuCannotDrawTurnsTheChainFlatForTheRun) {
    program->framesSucceed = false;
    make(std::nullopt, std::nullopt);
    ASSERT_TRUE(view->motion().real());
    int told = 0;
    QObject listener;
    QObject::connect(&BeadShader::instance(), &BeadShader::availableChanged, &listener, [&] { ++told; });
    (void)view->grab();
    EXPECT_EQ(BeadShader::instance().available(), false);
    EXPECT_FALSE(view->motion().real());
    (void)view->grab();
    // The first grab loses the frame and announces the change. The second draws flat and does not
    // ask the program again, so both numbers stay at 1.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(program->frames, 1);
}

TEST_F(MisbahaViewTest, TheFlatChainMarksTheBeadThatEndsAWholeLoopRound) {
    make(MisbahaRender::suggested, 33, 30);
    // Bead 2 is the 33rd from the start of the round.
    std::vector<long long> terminal;
    for (long long i = -7; i <= 40; ++i)
        if (view->terminal(i)) terminal.push_back(i);
    // Bead 0 is the next to be counted, so with 30 done bead i is number 30 + i + 1: bead 2 is the
    // 33rd and bead 35 ends the round after.
    EXPECT_EQ(terminal, (std::vector<long long>{2, 35}));
    const SuggestedMisbahaPainter painter = view->flatPainter();
    int marked = 0;
    for (const auto& bead : painter.beadsFor(QSizeF(400, 600))) {
        if (!bead.terminal) continue;
        ++marked;
        EXPECT_EQ(bead.index, 2);
        EXPECT_DOUBLE_EQ(bead.radius, 1.22 * FlatChainGeometry(QSizeF(400, 600)).beadRadius);
    }
    // Bead 35 is terminal as well but lies outside the beads laid out at this size.
    EXPECT_EQ(marked, 1);
}

// The counter never gives a target below 1; one that came anyway counts as none.
TEST_F(MisbahaViewTest, ATargetBelowOneCountsAsNone) {
    for (const qint64 target : {0LL, -4LL}) {
        SCOPED_TRACE(target);
        make(MisbahaRender::suggested, target, 3);
        EXPECT_FALSE(view->closesRound(0));
        // After 3 counts bead 29 would be the 33rd, yet without a valid target no bead is marked.
        EXPECT_FALSE(view->terminal(29));
        view->tap();
        give(9);
        EXPECT_EQ(view->viewCount(), 9);
    }
}

}  // namespace
}  // namespace norvex
