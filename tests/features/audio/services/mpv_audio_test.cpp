#include "features/audio/services/mpv_audio.h"

#include "features/audio/services/audio_address.h"
#include "features/audio/services/audio_services.h"
#include "features/audio/support/test_wav.h"
#include "support/await_future.h"
#include "support/http_test_server.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace norvex {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using testing::awaitFuture;
using testing::spinUntil;

class RecordingSession final : public MediaSession {
public:
    void setItem(const std::optional<MediaItem>& item) override { items.append(item); }
    void setPlaying(bool playing) override { playingFlags.append(playing); }
    void setPosition(microseconds position) override { last = position; }
    QList<std::optional<MediaItem>> items;
    QList<bool> playingFlags;
    microseconds last{0};
};

QString failureOfMpvAudio(QFuture<void> future) {
    try {
        awaitFuture(future);
    } catch (const AudioSourceError& e) {
        return e.message();
    }
    return QStringLiteral("<opened>");
}

class MpvAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initialiseAudioEngine(); }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // A short recording (tone between silences) on the loopback server and on disk; libmpv
        // reads the content, not the name.
        server.setFile(QStringLiteral("/001.mp3"), audio_test::toneWav(4s), "audio/mpeg");
        shortFile = audio_test::writeWav(folder.filePath(QStringLiteral("short.mp3")), 1s);
        session = std::make_shared<RecordingSession>();
        audio = std::make_unique<MpvAudio>(MpvAudioOptions{.nullOutput = true, .session = session});
        ASSERT_TRUE(audio->isAvailable());
    }
    bool waitFor(ProcessingState state, std::optional<bool> playing = std::nullopt) {
        return spinUntil([&] {
            const PlayerState s = audio->playerState();
            return s.processingState == state && (!playing || s.playing == *playing);
        });
    }
    static MediaItem item(const QString& id) { return MediaItem{.id = id, .title = QStringLiteral("t")}; }

    QTemporaryDir folder;
    norvex::testing::HttpTestServer server;
    QString shortFile;
    std::shared_ptr<RecordingSession> session;
    std::unique_ptr<MpvAudio> audio;
};

TEST_F(MpvAudioTest, OpensAStreamAtItsStartPositionAndReportsPositionsFromThere) {
    QList<microseconds> positions;
    audio->positions().listen(audio.get(), [&](microseconds p) { positions.append(p); });
    awaitFuture(audio->setUrl(server.url(QStringLiteral("/001.mp3")), item(QStringLiteral("7/1")), 2s));
    EXPECT_EQ(audio->playerState(), (PlayerState{false, ProcessingState::ready}));
    EXPECT_TRUE(server.lastRequest(QStringLiteral("/001.mp3")).hasHeader("Range"));
    audio->play();
    ASSERT_TRUE(spinUntil([&] { return positions.size() >= 4 && positions.last() > 2300ms; }));
    EXPECT_GE(positions.first(), 1900ms);
    for (qsizetype i = 1; i < positions.size(); ++i) EXPECT_GE(positions[i], positions[i - 1]);
    EXPECT_TRUE(audio->playerState().playing);
    ASSERT_FALSE(session->items.isEmpty());
    EXPECT_EQ(session->items.last()->id, QStringLiteral("7/1"));
    EXPECT_EQ(session->items.last()->duration, std::optional<microseconds>(4s));
    EXPECT_EQ(session->playingFlags, QList<bool>{true});
    EXPECT_GE(session->last, 2s);
}

TEST_F(MpvAudioTest, CompletesWithPlayingStillTrueAndASeekToZeroPlaysAgain) {
    awaitFuture(audio->setUrl(QUrl::fromLocalFile(shortFile), item(QStringLiteral("7/2")), 0s));
    audio->play();
    ASSERT_TRUE(waitFor(ProcessingState::completed));
    EXPECT_TRUE(audio->playerState().playing);
    QList<microseconds> positions;
    audio->positions().listen(audio.get(), [&](microseconds p) { positions.append(p); });
    awaitFuture(audio->seek(0s));
    ASSERT_TRUE(waitFor(ProcessingState::ready, true));
    ASSERT_TRUE(spinUntil([&] { return !positions.isEmpty() && positions.last() > 100ms; }));
    EXPECT_LT(positions.last(), 900ms);
    ASSERT_TRUE(waitFor(ProcessingState::completed, true));
}

TEST_F(MpvAudioTest, SourcesThatCannotBeOpenedFailWithTheirReason) {
    awaitFuture(audio->setUrl(QUrl::fromLocalFile(shortFile), item(QStringLiteral("before")), 0s));
    struct Case {
        QUrl url;
        QString expected;
    };
    const Case cases[] = {
        {server.url(QStringLiteral("/missing.mp3")), QStringLiteral("loading failed")},  // a 404
        {QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.mp3"))), QStringLiteral("loading failed")},
        {QUrl(QStringLiteral("lavfi://sine")), QStringLiteral("unsupported address")},
        {QUrl(QStringLiteral("dvd://")), QStringLiteral("unsupported address")},
        {QUrl(QStringLiteral("ftp://127.0.0.1/001.mp3")), QStringLiteral("unsupported address")},
        // Refused by the network guard like an unreachable host, before any name lookup.
        {QUrl(QStringLiteral("http://example.org/001.mp3")), QStringLiteral("loading failed")},
    };
    const QByteArray network = qgetenv("NORVEX_NETWORK");
    qputenv("NORVEX_NETWORK", "loopback");
    for (const Case& c : cases) {
        EXPECT_EQ(failureOfMpvAudio(audio->setUrl(c.url, item(QStringLiteral("x")), 0s)), c.expected)
            << c.url.toString().toStdString();
        // The player opens the next source as if nothing had happened.
        awaitFuture(audio->setUrl(QUrl::fromLocalFile(shortFile), item(QStringLiteral("after")), 0s));
    }
    qputenv("NORVEX_NETWORK", network);
    // An address refused before the engine sees it leaves the open source as it was.
    const PlayerState before = audio->playerState();
    EXPECT_EQ(failureOfMpvAudio(audio->setUrl(QUrl(QStringLiteral("lavfi://sine")), item(QStringLiteral("x")), 0s)),
              QStringLiteral("unsupported address"));
    EXPECT_EQ(audio->playerState(), before);
    EXPECT_EQ(before.processingState, ProcessingState::ready);
    EXPECT_EQ(session->items.last()->id, QStringLiteral("after"));
}

TEST_F(MpvAudioTest, AnOvertakenOpenNeverSucceeds) {
    QFuture<void> first = audio->setUrl(server.url(QStringLiteral("/001.mp3")), item(QStringLiteral("a")), 1s);
    QFuture<void> second = audio->setUrl(QUrl::fromLocalFile(shortFile), item(QStringLiteral("b")), 0s);
    EXPECT_NE(failureOfMpvAudio(first), QStringLiteral("<opened>"));
    awaitFuture(second);
    EXPECT_EQ(audio->duration(), std::optional<microseconds>(1s));
}

TEST_F(MpvAudioTest, PositionIntervalFollowsTheSourceDuration) {
    struct Case {
        std::optional<microseconds> duration;
        std::chrono::milliseconds expected;
    };
    const Case cases[] = {
        {std::nullopt, 60ms}, {10s, 60ms}, {60s, 75ms}, {80s, 100ms}, {600s, 120ms},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MpvAudio::positionIntervalFor(c.duration), c.expected) << (c.duration ? c.duration->count() : -1);

    const QString minute = audio_test::writeWav(folder.filePath(QStringLiteral("minute.mp3")), 60s);
    awaitFuture(audio->setUrl(QUrl::fromLocalFile(minute), item(QStringLiteral("m")), 0s));
    EXPECT_EQ(audio->positionInterval(), 75ms);
}

TEST_F(MpvAudioTest, ASpeedTheEngineCannotTakePlaysWithinItsRange) {
    struct Case {
        double asked, played;
    };
    const Case cases[] = {{0, 1}, {-2, 1}, {std::nan(""), 1}, {INFINITY, 1}, {0.1, 0.25}, {10, 4}, {1.5, 1.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(MpvAudio::playableSpeed(c.asked), c.played) << c.asked;

    awaitFuture(audio->setUrl(QUrl::fromLocalFile(shortFile), item(QStringLiteral("s")), 0s));
    audio->setSpeed(0);
    EXPECT_TRUE(spinUntil([&] { return audio->engineSpeed() == 1.0; }));
    audio->setSpeed(10);
    EXPECT_TRUE(spinUntil([&] { return audio->engineSpeed() == 4.0; }));
}

TEST_F(MpvAudioTest, ALateListenerGetsTheCurrentStateFirst) {
    awaitFuture(audio->setUrl(QUrl::fromLocalFile(shortFile), item(QStringLiteral("l")), 0s));
    QList<PlayerState> states;
    audio->playerStates().listen(audio.get(), [&](const PlayerState& s) { states.append(s); });
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states.first(), (PlayerState{false, ProcessingState::ready}));
    awaitFuture(audio->pause());
    audio->play();
    ASSERT_TRUE(spinUntil([&] { return states.last().playing; }));
}

TEST_F(MpvAudioTest, NothingReachesListenersAfterDispose) {
    int signals = 0;
    audio->playerStates().listen(audio.get(), [&](const PlayerState&) { ++signals; });
    audio->positions().listen(audio.get(), [&](microseconds) { ++signals; });
    QFuture<void> opening = audio->setUrl(server.url(QStringLiteral("/001.mp3")), item(QStringLiteral("d")), 0s);
    audio->play();
    audio->dispose();
    const int atDispose = signals;
    EXPECT_EQ(failureOfMpvAudio(opening), QStringLiteral("the audio player was released"));
    norvex::testing::spinFor(300);
    EXPECT_EQ(signals, atDispose);
    audio->dispose();  // once is enough; a second does nothing
    EXPECT_EQ(failureOfMpvAudio(audio->setUrl(QUrl::fromLocalFile(shortFile), item(QStringLiteral("e")), 0s)),
              QStringLiteral("the audio engine could not start"));
}

TEST(MpvAudioAddress, OnlyWebAddressesAndLocalFilesReachTheEngine) {
    struct Case {
        QUrl url;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {QUrl(QStringLiteral("http://127.0.0.1:8080/a%20b.mp3?x=1")),
         QStringLiteral("http://127.0.0.1:8080/a%20b.mp3?x=1")},
        {QUrl(QStringLiteral("https://localhost/a.mp3")), QStringLiteral("https://localhost/a.mp3")},
        {QUrl::fromLocalFile(QStringLiteral("/tmp/a b.mp3")), QStringLiteral("/tmp/a b.mp3")},
        {QUrl(QStringLiteral("/tmp/plain.mp3")), QStringLiteral("/tmp/plain.mp3")},
        {QUrl(QStringLiteral("-")), QDir::current().absoluteFilePath(QStringLiteral("-"))},  // never standard input
        {QUrl(QStringLiteral("lavfi://sine")), std::nullopt},
        {QUrl(QStringLiteral("dvd://")), std::nullopt},
        {QUrl(QStringLiteral("memory://abc")), std::nullopt},
        {QUrl(QStringLiteral("edl://a.mp3,0,1")), std::nullopt},
        {QUrl(QStringLiteral("http:///nohost.mp3")), std::nullopt},
        {QUrl(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engineAddressFor(c.url), c.expected) << c.url.toString().toStdString();
}

TEST(MpvAudioEngine, StartUpSetsTheNumericLocaleTheEngineNeeds) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    initialiseAudioEngine();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_TRUE(MpvAudio(MpvAudioOptions{.nullOutput = true}).isAvailable());
}

}  // namespace
}  // namespace norvex
