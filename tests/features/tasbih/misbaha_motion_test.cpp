#include "features/tasbih/presentation/styles/misbaha_chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace norvex {
namespace {

constexpr double kFrame = 1.0 / 60;

// Runs frames until the motion rests (or `limit` seconds pass); gives the time it took.
double runUntilRest(MisbahaMotion& motion, double limit = 5) {
    double t = 0;
    while (motion.busy() && t < limit) {
        motion.tick(kFrame);
        t += kFrame;
    }
    return t;
}

TEST(MisbahaMotionTrack, IsTheOvalTheBeadsFillExactly) {
    const MisbahaTrack& track = MisbahaTrack::instance();
    EXPECT_EQ(&track, &MisbahaTrack::instance());
    EXPECT_NEAR(track.length(), 5.0274, 1e-3);
    EXPECT_NEAR(track.radius(), 0.0688, 1e-4);
    // The front of the loop, nearest the viewer, at arc 0 and again one length on.
    for (const double s : {0.0, track.length(), -track.length()}) {
        const auto p = track.sampleAt(s);
        EXPECT_NEAR(p.x, 0, 1e-9) << s;
        EXPECT_NEAR(p.z, 1, 1e-9) << s;
        EXPECT_NEAR(std::hypot(p.tx, p.tz), 1, 1e-9) << s;
        // Outward at the front is toward the viewer.
        EXPECT_NEAR(track.outwardAngle(s), std::numbers::pi / 2, 1e-6) << s;
    }
    // Half way round is the back of the loop, where outward points away from the viewer.
    const auto back = track.sampleAt(track.length() / 2);
    EXPECT_NEAR(back.z, -1, 1e-6);
    EXPECT_NEAR(track.outwardAngle(track.length() / 2), -std::numbers::pi / 2, 1e-6);
    // The widest point toward the viewer is about 0.575 from the middle.
    double widest = 0;
    for (double x : track.xs()) widest = std::max(widest, std::abs(x));
    EXPECT_NEAR(widest, 0.575, 0.01);
}

TEST(MisbahaMotionLayout, PutsTheGapAtTheFrontAndTheCrossingBeadBeforeIt) {
    const MisbahaTrack& track = MisbahaTrack::instance();
    const double r = track.radius();
    MisbahaMotion motion(true, 0, false);
    // The joint is the first bead after the gap, bead 1 touches it, bead 33 waits before the gap.
    EXPECT_NEAR(motion.positions()[0], 2.6 * r + 0.6 * r, 1e-12);
    EXPECT_NEAR(motion.positions()[1], 2.6 * r + 1.2 * r + 1.01 * r, 1e-12);
    EXPECT_NEAR(motion.positions()[33], track.length() - 2.6 * r - 1.01 * r, 1e-12);
    EXPECT_FALSE(motion.busy());
    EXPECT_DOUBLE_EQ(motion.imamAngle(), motion.imamTarget());

    // A count of 5 starts with five beads already past the gap.
    MisbahaMotion five(true, 5, false);
    EXPECT_EQ(five.shift(), 5);
    EXPECT_EQ(MisbahaMotion(true, 38, false).shift(), 5);
    EXPECT_EQ(MisbahaMotion(false, 5, false).shift(), 0);
}

TEST(MisbahaMotionSteps, TenStepsInOneFrameLeaveOneToAnimate) {
    MisbahaMotion motion(false, 0, false);
    for (int i = 0; i < 10; ++i) motion.step();
    EXPECT_EQ(motion.requested(), 10);
    EXPECT_EQ(motion.requested() - motion.settled(), 1);
    EXPECT_TRUE(motion.tweening());
    runUntilRest(motion);
    EXPECT_EQ(motion.settled(), 10);
    EXPECT_DOUBLE_EQ(motion.position(), 10);
}

TEST(MisbahaMotionSteps, AnOrdinaryStepOvershootsAndSettles) {
    MisbahaMotion motion(false, 0, false);
    motion.step();
    EXPECT_DOUBLE_EQ(motion.duration(), 0.21);
    double highest = 0;
    while (motion.tweening()) {
        motion.tick(0.01);
        if (motion.tweening()) highest = std::max(highest, motion.shown());
    }
    EXPECT_GT(highest, 1.0);
    EXPECT_LT(highest, 1.1);
    EXPECT_DOUBLE_EQ(motion.position(), 1);
}

TEST(MisbahaMotionSteps, ANegativeFrameTimeChangesNothing) {
    MisbahaMotion motion(true, 0, false);
    motion.step();
    int changes = 0;
    QObject::connect(&motion, &MisbahaMotion::changed, [&] { ++changes; });
    motion.tick(-0.5);
    EXPECT_EQ(changes, 0);
    EXPECT_DOUBLE_EQ(motion.elapsed(), 0);
}

// The imam swings past its new direction when the joint turns, except in reduced motion.
TEST(MisbahaMotionJoint, CrossesTheGapInItsOwnMoveAndTheImamFollows) {
    struct Case {
        bool reduced;
        double jointSeconds;
        bool swings;
    };
    for (const Case c : {Case{false, 0.65, true}, Case{true, 0.3, false}}) {
        SCOPED_TRACE(c.reduced ? "reduced" : "animated");
        MisbahaMotion motion(true, 30, c.reduced);
        int laps = 0;
        motion.setOnLap([&] { ++laps; });
        for (int i = 0; i < 3; ++i) {
            motion.step();
            while (motion.tweening() && !motion.jointStep()) motion.tick(kFrame);
        }
        if (c.reduced) {
            EXPECT_EQ(motion.shift(), 33);
        }
        // With bead 33 past, the joint is next and starts across by itself.
        EXPECT_TRUE(motion.tweening());
        EXPECT_TRUE(motion.jointStep());
        EXPECT_DOUBLE_EQ(motion.duration(), c.jointSeconds);
        EXPECT_EQ(laps, 0);
        bool passed = false;
        double t = 0;
        while (motion.busy() && t < 5) {
            motion.tick(kFrame);
            t += kFrame;
            const double diff = std::remainder(motion.imamTarget() - motion.imamAngle(), 2 * std::numbers::pi);
            // The spring has overshot when, moving toward the target, it ends up beyond it.
            if (diff * motion.imamSpin() < 0 && std::abs(diff) > 1e-3) passed = true;
        }
        EXPECT_EQ(laps, 1);
        EXPECT_EQ(motion.shift(), 34);
        EXPECT_FALSE(motion.busy());
        EXPECT_EQ(passed, c.swings);
    }
}

TEST(MisbahaMotionReduced, MovesBeadsWithoutAnimation) {
    MisbahaMotion motion(true, 0, true);
    motion.step();
    EXPECT_FALSE(motion.tweening());
    EXPECT_EQ(motion.settled(), 1);
    EXPECT_DOUBLE_EQ(motion.progress(), 0);
}

TEST(MisbahaMotionDrag, PullsTheNextBeadAndSpringsBack) {
    MisbahaMotion motion(false, 0, false);
    motion.beginDrag();
    motion.dragTo(0.3);
    EXPECT_DOUBLE_EQ(motion.progress(), 0.3);
    EXPECT_DOUBLE_EQ(motion.position(), 0.3);
    motion.dragTo(1.7);
    EXPECT_DOUBLE_EQ(*motion.drag(), 1.0);
    motion.dragTo(0.3);
    motion.releaseDrag();
    EXPECT_FALSE(motion.drag());
    EXPECT_TRUE(motion.tweening());
    EXPECT_DOUBLE_EQ(motion.to(), 0);
    EXPECT_DOUBLE_EQ(motion.duration(), 0.16);
    runUntilRest(motion);
    EXPECT_DOUBLE_EQ(motion.position(), 0);
    EXPECT_EQ(motion.settled(), 0);
}

TEST(MisbahaMotionDrag, BeginningADragSettlesWhatWasPending) {
    MisbahaMotion motion(false, 0, false);
    motion.step();
    motion.step();
    motion.beginDrag();
    EXPECT_EQ(motion.settled(), 2);
    EXPECT_FALSE(motion.tweening());
    // A drag outside a drag gesture is ignored.
    MisbahaMotion idle(false, 0, false);
    idle.dragTo(0.5);
    EXPECT_DOUBLE_EQ(idle.progress(), 0);
}

}  // namespace
}  // namespace norvex
