/*
 * Plays short generated tones through the real player with its output set to null, and watches
 * volume, remaining sources and the playing state. Playback runs on its own time, so those tests
 * poll with spinUntil() instead of checking at once. The rule for recent stops runs on the manual
 * clock and needs no waiting. The remaining tests cover which sources are let through to the
 * engine and what the platform channel may change.
 */
#include "features/prayer/services/prayer_native.h"

#include "core/platform/method_channel.h"
#include "features/prayer/services/adhan_fixture.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::spinUntil;

class PrayerNativeTest : public ::testing::Test {
protected:
    // Returns the full path inside the temporary folder, as a bare file name would be refused by
    // the player.
    QString tone(const QString& name, double seconds) {
        const QString path = dir.filePath(name);
        testing::writeFileBytes(path, testing::wavTone(seconds));
        return path;
    }

    // Declared before the player, so it is destroyed after it and the files exist for as long as
    // the player does.
    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)};
    PrayerNative native{clock, PrayerNativeOptions{.nullOutput = true}};
};

TEST_F(PrayerNativeTest, AnEmptyListMakesNoPlayerAndStaysQuiet) {
    int changes = 0;
    QObject::connect(&native, &PrayerNative::changed, [&] { ++changes; });
    testing::awaitFuture(native.play({}, u"Adhan"_s));
    EXPECT_FALSE(native.hasPlayer());
    EXPECT_FALSE(native.playing());
    // Nothing started, so listeners are not told of a change either.
    EXPECT_EQ(changes, 0);
}

TEST_F(PrayerNativeTest, TheVolumeIsClampedAndDefaultsToSevenTenths) {
    const QString file = tone(u"full.m4a"_s, 0.4);
    struct Case {
        std::optional<double> given;
        double played;
    };
    // Neighbouring cases expect different volumes, 1.0, 0.7 and 0.0, so the value left by the
    // round before cannot satisfy the wait.
    for (const Case& c : {Case{1.4, 1.0}, Case{std::nullopt, 0.7}, Case{-2, 0.0}}) {
        if (c.given)
            native.play({file}, u"Adhan"_s, {}, false, *c.given);
        else
            native.play({file}, u"Adhan"_s);
        // The volume is empty while there is no player, hence the check before it is dereferenced.
        // The small tolerance allows for rounding on the way through the player.
        ASSERT_TRUE(spinUntil([&] {
            return native.playerVolume() && std::abs(*native.playerVolume() - c.played) < 1e-6;
        })) << c.played;
    }
    native.stop();
}

TEST_F(PrayerNativeTest, AdhanThenDuaKeepPlayingUntilTheSecondEnds) {
    const QString adhan = tone(u"full.m4a"_s, 0.5);
    const QString dua = tone(u"dua.m4a"_s, 0.5);
    native.play({adhan, dua}, u"Adhan"_s, u"Dhuhr"_s);
    EXPECT_TRUE(native.playing());
    // The adhan has ended and the dua plays: still playing.
    ASSERT_TRUE(spinUntil([&] { return native.sourcesLeft() == 1; }));
    // The end of the first source must not be reported as the end of playback.
    EXPECT_TRUE(native.playing());
    ASSERT_TRUE(spinUntil([&] { return !native.playing(); }));
    EXPECT_EQ(native.sourcesLeft(), 0);
}

TEST_F(PrayerNativeTest, MissingOrRefusedSourcesEndThePlaybackSilently) {
    struct Case {
        const char* name;
        QStringList sources;
    };
    // Each list ends by itself without an error reaching the caller. The second holds two bad
    // sources, so being refused once must not leave the rest waiting.
    const Case cases[] = {
        {"a missing file", {dir.filePath(u"none.m4a"_s)}},
        {"a relative path and another scheme", {u"full.m4a"_s, u"av://lavfi:sine"_s}},
        {"an address the network rules refuse", {u"https://example.invalid/adhan.m4a"_s}},
    };
    for (const Case& c : cases) {
        native.play(c.sources, u"Adhan"_s);
        EXPECT_TRUE(spinUntil([&] { return !native.playing(); })) << c.name;
    }
}

TEST(PrayerNativeAddressTest, OnlyWebAddressesAndAbsolutePathsReachTheEngine) {
    struct Case {
        QString source;
        std::optional<QString> given;
    };
    // Beginning with "http" is not enough, as "httpfoo/x.m4a" shows. The last case would read as
    // an option to the engine, and it falls out because it is neither an absolute path nor a web
    // address.
    const Case cases[] = {
        {u"/data/adhan/first/full.m4a"_s, u"/data/adhan/first/full.m4a"_s},
        {u"http://127.0.0.1:8080/a.m4a"_s, u"http://127.0.0.1:8080/a.m4a"_s},
        {u"full.m4a"_s, std::nullopt},
        {u"av://lavfi:sine"_s, std::nullopt},
        {u"httpfoo/x.m4a"_s, std::nullopt},
        {u"https://example.invalid/adhan.m4a"_s, std::nullopt},  // refused by the network rules in tests
        {u"--script=/tmp/x.lua"_s, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(adhanEngineAddress(c.source), c.given) << c.source.toStdString();
}

TEST_F(PrayerNativeTest, AStopCountsAsRecentForLessThanTwoMinutes) {
    // Before the first stop there is no time to compare with, and that counts as not recent.
    EXPECT_FALSE(native.stoppedRecently());
    native.stop();
    EXPECT_EQ(native.lastStop(), clock.now());
    clock.advance(119'000);
    EXPECT_TRUE(native.stoppedRecently());
    // This makes exactly 120 seconds since the stop. The limit itself is outside: 119 seconds is
    // recent, 120 is not.
    clock.advance(1'000);
    EXPECT_FALSE(native.stoppedRecently());
}

TEST_F(PrayerNativeTest, TheChannelSetsPlayingAndTheLocationIsNone) {
    MethodChannelMessenger messenger;
    native.listenOn(&messenger);
    (void)messenger.invoke(kPrayerChannel, u"playing"_s, true);
    EXPECT_TRUE(native.playing());
    (void)messenger.invoke(kPrayerChannel, u"other"_s, false);
    // The false came under another method name, so it is ignored and the state stays as it was.
    EXPECT_TRUE(native.playing());
    (void)messenger.invoke(kPrayerChannel, u"playing"_s, u"yes"_s);
    // An argument that is not a boolean reads as false, so the text "yes" ends the playing state.
    EXPECT_FALSE(native.playing());
    const QFuture<std::optional<ApproximateLocation>> location = native.approximateLocation();
    // The answer is ready at once, so result() below cannot block.
    ASSERT_TRUE(location.isFinished());
    EXPECT_EQ(location.result(), std::nullopt);
}

}  // namespace
}  // namespace norvex
