/*
 * Tests the counter's sounds from file path to playback: the paths for each material, the picker
 * that avoids repeats, the desktop player that rotates over cached sounds, the platform object
 * that plays in process or asks the host, and the recordings themselves. Random draws, sound
 * loading and the host are replaced by lambdas and recorders, so the expected order is exact. The
 * desktop player starts sounds asynchronously, so its tests run the event loop before they look at
 * what started. The asset test at the end uses the real files and Qt's loader.
 */
#include "features/tasbih/domain/bead_sounds.h"
#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "features/tasbih/platform/tasbih_platform.h"
#include "support/await_future.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

// The list holds four bead sounds followed by two end sounds, and rosewood shares all six with
// wood. The yusr check shows that a material with its own folder keeps its name.
TEST(BeadSoundPaths, RosewoodUsesTheWoodFolder) {
    EXPECT_EQ(beadSoundsOf(BeadMaterial::rosewood),
              (QStringList{"assets/tasbih/beads/wood_1.wav", "assets/tasbih/beads/wood_2.wav",
                           "assets/tasbih/beads/wood_3.wav", "assets/tasbih/beads/wood_4.wav",
                           "assets/tasbih/beads/wood_end_1.wav", "assets/tasbih/beads/wood_end_2.wav"}));
    EXPECT_EQ(beadSoundsOf(BeadMaterial::rosewood), beadSoundsOf(BeadMaterial::wood));
    EXPECT_EQ(beadSoundFolder(BeadMaterial::yusr), "yusr");
}

TEST(BeadSoundPaths, OnlyTheCountersOwnFolderIsAccepted) {
    // The rejected paths cover separate rules: no ".." step, no other asset folder, no absolute
    // path and no backslash, which Windows also takes as a separator. "assets/tasbihx" shows that
    // the folder name must match up to its slash.
    const QList<std::pair<QString, bool>> cases{
        {"assets/tasbih/click.wav", true},        {"assets/tasbih/beads/amber_1.wav", true},
        {"assets/tasbih/../content_db/x", false}, {"assets/other/click.wav", false},
        {"/assets/tasbih/click.wav", false},      {"assets/tasbih\\..\\x.wav", false},
        {"assets/tasbihx/click.wav", false},      {"", false}};
    for (const auto& [path, accepted] : cases) EXPECT_EQ(isTasbihSoundPath(path), accepted) << path.toStdString();
}

// A draw equal to the last bead picked moves on by one, and 4 wraps to 1. The comparison is with
// the pick, not the draw: draws 3, 3, 3, 4, 4, 1, 2, 2 give beads 3, 4, 3, 4, 1, 2, 3, 2.
TEST(BeadSoundPicker, NeverTheSameBeadTwiceInARow) {
    // A source that always says 3: the picker must still alternate.
    QList<int> draws{3, 3, 3, 4, 4, 1, 2, 2};
    // Draws run from 1 to the bound inclusive. Each bead takes one draw, and the loop below stops
    // when the list is empty, because takeFirst() needs an element.
    BeadSoundPicker picker([&](int bound) {
        EXPECT_EQ(bound, 4);
        return draws.takeFirst();
    });
    QStringList picked;
    while (!draws.isEmpty()) picked.append(picker.bead(BeadMaterial::pearl));
    for (qsizetype i = 1; i < picked.size(); ++i) EXPECT_NE(picked[i], picked[i - 1]) << i;
    EXPECT_EQ(picked.first(), "assets/tasbih/beads/pearl_3.wav");
    EXPECT_EQ(picked[1], "assets/tasbih/beads/pearl_4.wav");
    // 4 repeated becomes 1.
    BeadSoundPicker wraps([](int) { return 4; });
    (void)wraps.bead(BeadMaterial::amber);
    EXPECT_EQ(wraps.bead(BeadMaterial::amber), "assets/tasbih/beads/amber_1.wav");
}

TEST(BeadSoundPicker, EndPicksOneOfTwoAndLeavesTheLastBead) {
    // One draw each for bead, end and bead. The end call uses a draw of its own but is not
    // compared with the last bead, so an end sound 2 after bead 2 is allowed.
    QList<int> draws{2, 2, 2};
    BeadSoundPicker picker([&](int) { return draws.takeFirst(); });
    EXPECT_EQ(picker.bead(BeadMaterial::wood), "assets/tasbih/beads/wood_2.wav");
    EXPECT_EQ(picker.end(BeadMaterial::rosewood), "assets/tasbih/beads/wood_end_2.wav");
    // The end pick did not reset the last bead: 2 again still moves on.
    EXPECT_EQ(picker.bead(BeadMaterial::wood), "assets/tasbih/beads/wood_3.wav");
}

// Short sounds that record which of them started.
struct FakeSound : ShortSound {
    QString name;
    // Points to the fixture's list and does not own it, so the list must outlive the sound.
    QStringList* started;
    // Stays true after the first start, so a sound that comes round again in the rotation is
    // started while it still reports that it is playing.
    bool playing = false;
    bool isPlaying() const override { return playing; }
    void seekToStart() override {}
    void start() override {
        started->append(name);
        playing = true;
    }
};

// The lists are declared before the player because its loader, and the sounds it makes, write to
// them; the player is therefore destroyed first.
class BeadSoundPlayer : public ::testing::Test {
protected:
    QStringList started;
    QStringList loads;
    DesktopTasbihSoundPlayer player{QStringLiteral("/nonexistent"), [this](const QString& file, QObject*) {
                                        loads.append(file);
                                        auto sound = std::make_shared<FakeSound>();
                                        // The load is recorded before it is counted, so numbering
                                        // starts at 1: the second load of click.wav is named with
                                        // "#2". This tells apart several sounds made from one
                                        // file.
                                        sound->name = QStringLiteral("%1#%2").arg(file).arg(loads.count(file));
                                        sound->started = &started;
                                        // The future is already finished, so any delay before a
                                        // start comes from the player and not from loading.
                                        return readyFuture(std::shared_ptr<ShortSound>(sound));
                                    }};
};

TEST_F(BeadSoundPlayer, ThreeClickPlayersInTurnThenTheFirstAgain) {
    for (int i = 0; i < 4; ++i) player.play(kTasbihClickSound);
    // Four plays over three click sounds use indexes 0, 1, 2 and 0, so the fourth reuses the first
    // and loads nothing new.
    ASSERT_TRUE(spinUntil([&] { return started.size() == 4; }));
    EXPECT_EQ(loads.size(), 3);
    const QString click = QStringLiteral("/nonexistent/assets/tasbih/click.wav");
    EXPECT_EQ(started, (QStringList{click + "#1", click + "#2", click + "#3", click + "#1"}));
}

TEST_F(BeadSoundPlayer, OtherPathsGetTwoPlayersAndOneCounterServesAll) {
    awaitFuture(player.preload({"assets/tasbih/beads/amber_1.wav", kTasbihClickSound}));
    // Two for the amber bead and three for the click.
    EXPECT_EQ(loads.size(), 5);
    player.play("assets/tasbih/beads/amber_1.wav");  // play 0: player 0 of 2
    player.play(kTasbihClickSound);                  // play 1: player 1 of 3
    player.play("assets/tasbih/beads/amber_1.wav");  // play 2: player 0 of 2
    ASSERT_TRUE(spinUntil([&] { return started.size() == 3; }));
    EXPECT_TRUE(started[0].endsWith("amber_1.wav#1"));
    // With a counter for each path this first click would be "#1". The shared counter stands at 1,
    // and 1 modulo 3 selects the second sound.
    EXPECT_TRUE(started[1].endsWith("click.wav#2"));
    EXPECT_TRUE(started[2].endsWith("amber_1.wav#1"));
    EXPECT_EQ(loads.size(), 5);  // cached
}

TEST_F(BeadSoundPlayer, PathsOutsideTheFolderPlayNothing) {
    for (const QString& path : {QStringLiteral("assets/tasbih/../themes/index.json"),
                                QStringLiteral("assets/prayer/adhan.wav"), QStringLiteral("/etc/passwd")})
        player.play(path);
    // A refused path must still let the preload future finish, or this wait would not end.
    awaitFuture(player.preload({QStringLiteral("assets/x.wav")}));
    // Nothing signals that a sound did not start, so the loop runs for a short while to let a late
    // one show itself.
    testing::spinFor(20);
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    // Refused paths do not advance the shared counter, so they leave the rotation where it was.
    EXPECT_EQ(player.plays(), 0);
}

TEST(BeadSoundPlatform, DesktopChannelTakesNothingAndPlaysInProcess) {
    MethodChannelMessenger outgoing;
    int outgoingCalls = 0;
    // Counts anything sent to the host. On the in-process route the number must stay 0 even for
    // publish() and setVolumeKeys().
    outgoing.setHandler(kTasbihChannel, [&](const QString&, const QVariant&) {
        ++outgoingCalls;
        return readyFuture(QVariant());
    });
    MethodChannelMessenger incoming;
    QStringList played;
    struct Recorder : TasbihSoundPlayer {
        QStringList* played;
        void play(const QString& path) override { played->append(path); }
        QFuture<void> preload(const QStringList& paths) override {
            // The prefix lets one list hold both kinds of call in order.
            for (const QString& path : paths) played->append("preload " + path);
            return readyFuture();
        }
    };
    ChannelTasbihPlatform platform(&outgoing, &incoming, TasbihSoundRoute::inProcess, [&] {
        auto recorder = std::make_unique<Recorder>();
        recorder->played = &played;
        return recorder;
    });
    EXPECT_EQ(awaitFuture(platform.takePending()), 0);
    awaitFuture(platform.publish("1", "t", "", 1, {}, "", 33));
    awaitFuture(platform.setVolumeKeys(true));
    platform.click();
    platform.play("assets/tasbih/beads/amber_2.wav");
    platform.preload({"assets/tasbih/beads/amber_1.wav"});
    // click() reaches the player as an ordinary play() of the click path.
    EXPECT_EQ(played, (QStringList{kTasbihClickSound, "assets/tasbih/beads/amber_2.wav",
                                   "preload assets/tasbih/beads/amber_1.wav"}));
    EXPECT_EQ(outgoingCalls, 0);

    // Calls from the host become signals, later; unknown ones are answered and ignored.
    int keys = 0;
    int pending = 0;
    QObject::connect(&platform, &TasbihPlatform::volumeKeys, [&] { ++keys; });
    QObject::connect(&platform, &TasbihPlatform::pendingAdded, [&] { ++pending; });
    EXPECT_FALSE(awaitFuture(incoming.invoke(kTasbihChannel, "volumeKey")).isValid());
    awaitFuture(incoming.invoke(kTasbihChannel, "pendingAdded"));
    awaitFuture(incoming.invoke(kTasbihChannel, "somethingElse"));
    // The replies have arrived but the signals have not: a direct emit inside the handler would
    // already have made keys 1.
    EXPECT_EQ(keys, 0);
    ASSERT_TRUE(spinUntil([&] { return keys == 1 && pending == 1; }));
}

TEST(BeadSoundPlatform, NativeRouteAsksTheHostAndIgnoresItsFailures) {
    MethodChannelMessenger outgoing;
    QStringList calls;
    outgoing.setHandler(kTasbihChannel, [&](const QString& method, const QVariant& args) {
        calls.append(method + " " + args.toStringList().join(","));
        // Every call is logged and then fails, so the test covers both what was sent and how the
        // failure is taken.
        return failedFuture<QVariant>(PlatformError("failed", "no"));
    });
    ChannelTasbihPlatform platform(&outgoing, nullptr, TasbihSoundRoute::native, [] {
        ADD_FAILURE() << "no in-process player on the native route";
        return std::unique_ptr<TasbihSoundPlayer>();
    });
    platform.click();
    platform.play("assets/tasbih/click.wav");
    platform.preload({"a", "b"});
    testing::spinFor(10);
    // "click " ends in a space because the call has no arguments and the joined list is empty.
    EXPECT_EQ(calls, (QStringList{"click ", "play assets/tasbih/click.wav", "preload a,b"}));
}

// The generated recordings: each a short 16-bit mono WAV, not silent, peaking below full scale,
// and each loads into Qt's short-sound player (QSoundEffect reaches Ready).
TEST(BeadSoundAssets, EveryShippedSoundIsShortAudibleAndLoads) {
    QStringList keys{kTasbihClickSound};
    for (BeadMaterial material : allValues<BeadMaterial>()) keys.append(beadSoundsOf(material));
    const AssetBundle assets = AssetBundle::forApplication();
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QByteArray bytes = assets.load(key);
        // 44 bytes is the plain WAV header: 12 for RIFF, 24 for the format chunk and 8 for the
        // data chunk's head. The fixed offsets below rely on it.
        ASSERT_GT(bytes.size(), 44);
        EXPECT_EQ(bytes.mid(0, 4), "RIFF");
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        EXPECT_EQ(u16(20), 1);   // PCM
        EXPECT_EQ(u16(22), 1);   // mono
        EXPECT_EQ(u16(34), 16);  // bits
        const quint32 rate = u32(24);
        const quint32 dataBytes = u32(40);
        // Equality rules out further chunks after the samples and keeps the sample loop inside the
        // buffer.
        ASSERT_EQ(qsizetype(dataBytes) + 44, bytes.size());
        const double seconds = double(dataBytes / 2) / rate;
        EXPECT_LT(seconds, 0.2);
        int peak = 0;
        double energy = 0;
        for (quint32 i = 0; i < dataBytes / 2; ++i) {
            // Widened to int so that std::abs(-32768) is 32768, which then fails the peak check
            // instead of overflowing.
            const int sample = qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i);
            peak = std::max(peak, std::abs(sample));
            energy += double(sample) * sample;
        }
        EXPECT_LT(peak, 32767);
        // A root mean square of 300 is about 1% of full scale, so a file with one loud click in
        // near silence can still fail.
        EXPECT_GT(std::sqrt(energy / (dataBytes / 2)), 300.0);

        // The program's own loader answers only once Qt's player is ready (or failed).
        QObject owner;
        EXPECT_NE(awaitFuture(loadSoundEffect(assets.filePath(key), &owner)), nullptr);
    }
}

}  // namespace
}  // namespace norvex
