/*
 * Feeds frames of one repeated sample value into a fresh detector and checks what it hands back:
 * the frame's level, the audio to pass on and whether speech has just ended. The detector carries
 * state from call to call, so the number and order of process() calls are the real input: quiet
 * frames build up the pre-roll and the noise history, a loud one starts speech and a run of quiet
 * ones ends it. Time is counted in frames of 320 samples, 20 ms at 16 kHz; no clock is involved.
 */
#include "features/tasmee/audio/speech_activity_detector.h"

#include "features/tasmee/audio/tasmee_errors.h"
#include "features/tasmee/tasmee_audio_fixtures.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::constantSamples;

constexpr qint16 kLoud = 16000;  // level 0.49

TEST(SpeechActivityDetector, AFrameOfAnotherSizeIsRefusedNamingItsLength) {
    SpeechActivityDetector detector;
    try {
        detector.process(constantSamples(0, 319));
        FAIL() << "no error";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), "frame.length");
        EXPECT_EQ(error.value(), 319);
        EXPECT_EQ(error.message(), "Expected 320 PCM samples");
    }
}

TEST(SpeechActivityDetector, TheLevelIsTheRootMeanSquareOfTheFrame) {
    SpeechActivityDetector detector;
    // −8192 / 32768 is −0.25; squaring drops the sign, so the level is 0.25.
    EXPECT_DOUBLE_EQ(detector.process(constantSamples(-8192)).level, 0.25);
    EXPECT_DOUBLE_EQ(detector.process(constantSamples(0)).level, 0.0);
}

TEST(SpeechActivityDetector, SpeechFromTheFirstFrameHandsOnOneFrame) {
    SpeechActivityDetector detector;
    const SpeechActivityFrame result = detector.process(constantSamples(kLoud));
    ASSERT_EQ(result.audio.size(), 1u);
    EXPECT_EQ(result.audio[0], constantSamples(kLoud));
    EXPECT_FALSE(result.speechEnded);
    EXPECT_TRUE(detector.speaking());
}

TEST(SpeechActivityDetector, SpeechAfterASecondOfQuietHandsOnTheLast300MsOldestFirst) {
    SpeechActivityDetector detector;
    // Quiet frames told apart by their value (all far under the start threshold).
    for (qint16 i = 1; i <= 50; ++i) EXPECT_TRUE(detector.process(constantSamples(i)).audio.empty());
    const SpeechActivityFrame result = detector.process(constantSamples(kLoud));
    ASSERT_EQ(result.audio.size(), 15u);
    // The 15 frames (300 ms) include the loud one, so of the quiet values 1 to 50 the last 14 are
    // left: 37 for k = 0 up to 50 for k = 13.
    for (qint16 k = 0; k < 14; ++k) EXPECT_EQ(result.audio[k], constantSamples(static_cast<qint16>(37 + k))) << k;
    EXPECT_EQ(result.audio[14], constantSamples(kLoud));
}

TEST(SpeechActivityDetector, FifteenQuietFramesEndSpeechAndTheEndingFrameIsPassedOn) {
    SpeechActivityDetector detector;
    for (int i = 0; i < 25; ++i) detector.process(constantSamples(0));
    for (int i = 0; i < 10; ++i) ASSERT_FALSE(detector.process(constantSamples(kLoud)).audio.empty());
    // Fourteen quiet frames are one short of the end, and each is still handed on, so a short gap
    // inside speech is not cut out of the audio.
    for (int i = 1; i <= 14; ++i) {
        const SpeechActivityFrame quiet = detector.process(constantSamples(0));
        EXPECT_FALSE(quiet.speechEnded) << i;
        EXPECT_EQ(quiet.audio.size(), 1u) << i;
    }
    const SpeechActivityFrame ending = detector.process(constantSamples(0));
    EXPECT_TRUE(ending.speechEnded);
    ASSERT_EQ(ending.audio.size(), 1u);
    EXPECT_FALSE(detector.speaking());
    EXPECT_TRUE(detector.process(constantSamples(0)).audio.empty());
}

TEST(SpeechActivityDetector, ALoudFrameInsideSpeechRestartsTheQuietCount) {
    SpeechActivityDetector detector;
    for (int i = 0; i < 25; ++i) detector.process(constantSamples(0));
    detector.process(constantSamples(kLoud));
    for (int i = 0; i < 14; ++i) detector.process(constantSamples(0));
    detector.process(constantSamples(kLoud));
    // Had the count run on past the loud frame, 14 + 1 would end speech at the first of these.
    for (int i = 0; i < 14; ++i) EXPECT_FALSE(detector.process(constantSamples(0)).speechEnded);
    EXPECT_TRUE(detector.process(constantSamples(0)).speechEnded);
}

// The start threshold follows the room once half a second of history exists: after a second at
// level 0.011 the floor is 2.5 × 0.011 and speech needs 1.6 times that.
TEST(SpeechActivityDetector, ANoisyRoomRaisesTheStartThreshold) {
    struct Case {
        const char* room;
        qint16 roomValue;
        qint16 frameValue;
        bool starts;
    };
    // 360 / 32768 is 0.011, so the floor is 0.0275 and the start threshold about 0.044: 983 (0.03)
    // stays under it and 1638 (0.05) passes. After pure silence the same 983 is enough.
    const Case cases[] = {
        {"quiet room, level 0.03", 0, 983, true},
        {"noisy room, level 0.03", 360, 983, false},
        {"noisy room, level 0.05", 360, 1638, true},
    };
    for (const Case& c : cases) {
        SpeechActivityDetector detector;
        // The room alone must never start speech, not even in the first frames, before there is a
        // history to judge by.
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(detector.process(constantSamples(c.roomValue)).audio.empty());
        EXPECT_EQ(!detector.process(constantSamples(c.frameValue)).audio.empty(), c.starts) << c.room;
    }
}

TEST(SpeechActivityDetector, FinishTellsWhetherSpeechWasRunningAndStartsOver) {
    SpeechActivityDetector detector;
    detector.process(constantSamples(kLoud));
    // finish() reports the running speech and clears it in the same call, so the second call below
    // has nothing left to report.
    EXPECT_TRUE(detector.finish());
    EXPECT_FALSE(detector.speaking());
    EXPECT_FALSE(detector.finish());
    // No history is left: the next loud frame starts speech with a pre-roll of itself alone.
    EXPECT_EQ(detector.process(constantSamples(kLoud)).audio.size(), 1u);
}

}  // namespace
}  // namespace norvex
