#include "features/tasmee/audio/qt_audio_recorder.h"

#include "core/errors/errors.h"

#include <gtest/gtest.h>

#include "support/await_future.h"

namespace norvex {
namespace {

// Machines that run the tests have no microphone as a rule; where one is present this says so
// and stops.
TEST(QtAudioRecorder, WithoutAnInputDeviceStartSaysNoMicrophoneWasFound) {
    QtAudioRecorder recorder;
    EXPECT_TRUE(testing::awaitFuture(recorder.hasPermission()));
    EXPECT_TRUE(testing::awaitFuture(recorder.supportsPcm16()));
    try {
        testing::awaitFuture(recorder.start(AudioRecordConfig{}));
        recorder.release();
        GTEST_SKIP() << "this machine has a microphone";
    } catch (const UserFacingError& error) {
        EXPECT_EQ(error.english(), "No microphone was found.");
        EXPECT_EQ(error.arabic(), "لم يُعثر على ميكروفون.");
    }
}

}  // namespace
}  // namespace norvex
