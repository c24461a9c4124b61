// The real controller over the real engine (no sound device) on recordings the test writes,
// streamed with byte ranges from a loopback server.

#include "features/audio/services/audio_services.h"
#include "features/audio/services/mpv_audio.h"
#include "features/audio/support/recitation_harness.h"
#include "features/audio/support/test_wav.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "support/http_test_server.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using audio_test::HarnessOptions;
using audio_test::RecitationHarness;
using testing::spinUntil;

// The recording and the timing rows both use this length, so a verse's tone and its timing stay in
// step.
constexpr qint64 kVerseMs = 1000;
// Three verses of one second each: a tone from 100 ms to 800 ms into each, silence around it.
QByteArray versesWav() {
    return audio_test::toneWavWhere(std::chrono::milliseconds(3 * kVerseMs), [](qint64 ms) {
        // For example, 2350 ms is 350 ms into the third verse and sounds, while 2900 ms is 900 ms
        // into it and is silent.
        const qint64 inVerse = ms % kVerseMs;
        return inVerse >= 100 && inVerse < 800;
    });
}

// Rows for reciter 1 that start at zero, unlike the harness's default timings: verse 3 runs from
// 2000 to 3000 ms, where the recording ends.
QList<AyahTimingRow> threeVerses(qint64 surah) {
    QList<AyahTimingRow> rows;
    for (qint64 k = 1; k <= 3; ++k) rows.append({1, surah, k, (k - 1) * kVerseMs, k * kVerseMs});
    return rows;
}

class RecitationEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initialiseAudioEngine(); }

    RecitationEndToEnd() {
        // Each surah is served under the reciter's own folder and under the mirror's path with the
        // same bytes, so either route gives the same recording.
        for (const char* surah : {"001", "002"}) {
            server.setFile(QStringLiteral("/r1/%1.mp3").arg(QLatin1String(surah)), versesWav(), "audio/mpeg");
            server.setFile(QStringLiteral("/mirror/sources/recitations/r1/%1.mp3").arg(QLatin1String(surah)),
                           versesWav(), "audio/mpeg");
        }
    }

    HarnessOptions options() {
        HarnessOptions o;
        o.audio = [] { return std::make_shared<MpvAudio>(MpvAudioOptions{.nullOutput = true}); };
        // With no surah files on disk, the audio has to come from the server.
        o.localFiles = false;
        o.reciterOneFolder = server.origin() + QStringLiteral("/r1/");
        QList<AyahTimingRow> timings = threeVerses(1);
        timings.append(threeVerses(2));
        o.reciterOneTimings = timings;
        return o;
    }

    // Must stay declared before the mirror, whose initialiser asks the server for its origin.
    testing::HttpTestServer server;
    ScopedPackMirror mirror{[this] {
        PackMirror m = PackMirror::current();
        m.origin = server.origin();
        return m;
    }()};
};

TEST_F(RecitationEndToEnd, FromVerseThreeThenOnToTheNextSurah) {
    RecitationHarness h(options());
    // Starting at the last verse leaves about one second of surah 1 to play before the move to
    // surah 2.
    h.play(1, {.from = 3});
    ASSERT_FALSE(h.state().error.has_value()) << h.state().error->toStdString();
    EXPECT_TRUE(spinUntil([&] { return h.state().playing; }, 15000));
    EXPECT_EQ(h.state().ayah, 3);
    EXPECT_TRUE(spinUntil([&] { return h.state().surah == 2 && h.state().playing; }, 15000));
    EXPECT_EQ(h.state().ayah, 1);
    EXPECT_TRUE(spinUntil([&] { return h.state().ayah == 2; }, 15000));
    // The first verse reported is the one asked for, so verses 1 and 2 were not counted on the way
    // to it.
    EXPECT_EQ(h.plans->heard.first(), (QPair<qint64, qint64>{1, 3}));
}

TEST_F(RecitationEndToEnd, ATwoVersePassageRepeats) {
    RecitationHarness h(options());
    h.play(1, {.from = 1, .to = 2, .repeat = 2});
    ASSERT_FALSE(h.state().error.has_value()) << h.state().error->toStdString();
    EXPECT_TRUE(spinUntil([&] { return h.state().ayah == 2; }, 15000));
    // Both conditions sit in one predicate: the count reaches 1 and the passage is back at its
    // first verse for the second pass.
    EXPECT_TRUE(spinUntil([&] { return h.state().repeatDone == 1 && h.state().ayah == 1; }, 15000));
    EXPECT_TRUE(spinUntil([&] { return h.state().repeatDone == 2; }, 15000));
    EXPECT_TRUE(spinUntil([&] { return !h.state().playing; }, 15000));
    EXPECT_EQ(h.state().surah, 1);
    // After the second pass playback stops but the session stays active in surah 1, without
    // running on to verse 3 or the next surah.
    EXPECT_TRUE(h.state().active);
}

}  // namespace
}  // namespace norvex
