/*
 * Races two loopback servers, one standing for the mirror and one for the reciter's own source,
 * and checks who wins, what is stored and which requests are stopped. Some tests call
 * raceAudioHosts directly; the others go through AudioHosts, which keeps the winner by host name.
 * The network runs in real time on the event loop, but the race's time limit runs on a manual
 * clock and passes when a test advances it. So a test first waits until the requests are out and
 * then moves the clock. The counting client keeps the replies, which lets a test look at a loser
 * after the race is decided.
 */
#include "features/audio/data/audio_hosts.h"

#include "core/async/clock.h"
#include "core/net/qt_http_client.h"
#include "fixtures/mushaf/loopback_mirror.h"
#include "support/await_future.h"
#include "support/counting_client.h"
#include "support/http_test_server.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::CountingClient;
using testing::HttpTestServer;
using testing::spinUntil;

// The mirror serves the same file under a prefix: /r/001.mp3 of the source becomes
// /mirror/sources/recitations/r/001.mp3.
const QString kSourcePath = QStringLiteral("/r/001.mp3");
const QString kMirrorPath = QStringLiteral("/mirror/sources/recitations/r/001.mp3");

// Members are built in the order of their declaration: the servers come before scoped_, because
// the mirror's origin is known only once its server exists.
class AudioHostsTest : public ::testing::Test {
protected:
    AudioHostsTest() : scoped_(testing::mirrorAtOrigin(mirror.origin())) {
        reciter.id = 3;
        reciter.folderUrl = source.origin() + QStringLiteral("/r/");
    }
    // Lets go of answers still held back before the servers are destroyed, also when an ASSERT has
    // left the test early.
    ~AudioHostsTest() override {
        mirror.releaseStalls();
        source.releaseStalls();
    }

    // Races the two fixture paths without an AudioHosts object, so nothing is stored; the result
    // is empty when neither server delivers.
    QFuture<std::optional<AudioHost>> race() {
        return raceAudioHosts(*client, mirror.url(kMirrorPath), source.url(kSourcePath), clock);
    }

    HttpTestServer mirror;
    HttpTestServer source;
    ScopedPackMirror scoped_;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0))};
    // Wraps the real Qt client, so requests do travel over loopback while the test keeps hold of
    // their replies.
    std::shared_ptr<CountingClient> client = std::make_shared<CountingClient>(std::make_shared<QtHttpClient>());
    ReciterRow reciter;
};

TEST_F(AudioHostsTest, FirstServerToDeliverTheProbeWins) {
    struct Case {
        const char* name;
        std::function<void(HttpTestServer& mirror, HttpTestServer& source)> setUp;
        // Empty when the race must end without a winner; the loop below then takes the branch that
        // runs out the clock.
        std::optional<AudioHost> winner;
    };
    const Case cases[] = {
        // A short file answered with 200 wins as soon as its body ends; the other still stalls.
        {"short 200 from the source",
         [](HttpTestServer& m, HttpTestServer& s) {
             // The mirror holds back its body from byte 0. The source's 10000 bytes are fewer than
             // the 32768 of a probe, so it can win only through the end of its body.
             m.setFile(kMirrorPath, testing::patternBytes(100000));
             m.setStallAfter(kMirrorPath, 0);
             s.setFile(kSourcePath, testing::patternBytes(10000));
             s.setIgnoreRange(kSourcePath, true);
         },
         AudioHost::source},
        {"32 KiB of a long file from the mirror",
         [](HttpTestServer& m, HttpTestServer& s) {
             // Both files are longer than the probe, but the source stops at 1000 bytes, so the
             // mirror alone can reach 32768.
             m.setFile(kMirrorPath, testing::patternBytes(200000));
             s.setFile(kSourcePath, testing::patternBytes(200000));
             s.setStallAfter(kSourcePath, 1000);
         },
         AudioHost::mirror},
        {"the mirror's error leaves the source",
         [](HttpTestServer& m, HttpTestServer& s) {
             m.failNext(kMirrorPath, 503, -1);
             s.setFile(kSourcePath, testing::patternBytes(50000));
         },
         AudioHost::source},
        {"a body broken off fails its probe",
         [](HttpTestServer& m, HttpTestServer& s) {
             // The mirror breaks off after 100 of 50000 bytes, well short of a probe. The source
             // halts at the same point but stays open, so it has neither failed nor won.
             m.setFile(kMirrorPath, testing::patternBytes(50000));
             m.setDropAfter(kMirrorPath, 100);
             s.setFile(kSourcePath, testing::patternBytes(50000));
             s.setStallAfter(kSourcePath, 100);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case uses its own pair of servers, and their ports tell the two replies apart in the
        // client.
        HttpTestServer m;
        HttpTestServer s;
        c.setUp(m, s);
        // The client is shared by the cases, so replies of the previous one must go before
        // replyFrom is asked about this one.
        client->replies.clear();
        auto future = raceAudioHosts(*client, m.url(kMirrorPath), s.url(kSourcePath), clock);
        if (c.winner) {
            EXPECT_EQ(awaitFuture(future), c.winner);
        } else {
            // The broken body fails one probe; the stalled one decides nothing until the time runs out.
            ASSERT_TRUE(spinUntil([&] {
                const auto broken = client->replyFrom(m.port());
                return broken && broken->isFinished() && client->replyFrom(s.port());
            }));
            // Gives the race a turn to handle the broken reply before the test claims that it is
            // still undecided.
            QCoreApplication::processEvents();
            EXPECT_TRUE(client->replyFrom(m.port())->failure().has_value());
            EXPECT_FALSE(future.isFinished());
            clock.advance(kRaceTimeoutMs);
            EXPECT_EQ(awaitFuture(future), std::nullopt);
        }
        // The fixture's destructor releases only its own two servers, not this local pair.
        m.releaseStalls();
        s.releaseStalls();
    }
}

// One side answers 404 and the other refuses the connection. The clock is not advanced here, so
// the race has to end through the failures themselves.
TEST_F(AudioHostsTest, TwoFailuresEndTheRaceAtOnceWithNothing) {
    mirror.failNext(kMirrorPath, 404, -1);
    const QUrl refused = HttpTestServer::refusedUrl(kSourcePath);
    auto future = raceAudioHosts(*client, mirror.url(kMirrorPath), refused, clock);
    EXPECT_EQ(awaitFuture(future), std::nullopt);
    // The timeout's timer must go with the race; one left behind would be counted here.
    EXPECT_EQ(clock.activeTimerCount(), 0);
    // Both ends of a byte range are inclusive, so 0-32767 asks for 32768 bytes, which is 32 KiB.
    EXPECT_EQ(mirror.lastRequest(kMirrorPath).header("Range"), "bytes=0-32767");
}

TEST_F(AudioHostsTest, AnAnswerAfterFourSecondsStoresNothing) {
    mirror.setFile(kMirrorPath, testing::patternBytes(100000));
    mirror.setStallAfter(kMirrorPath, 0);
    source.setFile(kSourcePath, testing::patternBytes(100000));
    source.setStallAfter(kSourcePath, 0);
    AudioHosts hosts(client, clock);
    auto warmed = hosts.warm(reciter);
    // Both servers must have been asked before the clock moves, so that the timeout meets a race
    // that is really under way.
    ASSERT_TRUE(
        spinUntil([&] { return mirror.requestCount(kMirrorPath) == 1 && source.requestCount(kSourcePath) == 1; }));
    // The key is the bare host name, without the port that the source's address carries.
    EXPECT_TRUE(hosts.inFlight().contains(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(spinUntil([&] { return client->replies.size() == 2; }));
    // One millisecond short of the limit the warm must still be pending; the single millisecond
    // added below reaches it.
    clock.advance(kRaceTimeoutMs - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(warmed.isFinished());
    clock.advance(1);
    awaitFuture(warmed);
    // The answers go on once the race is over; they are stopped and store nothing.
    mirror.releaseStalls();
    source.releaseStalls();
    // Both replies must have ended before the state is read, or an empty state would say nothing
    // about late answers.
    ASSERT_TRUE(spinUntil([&] { return client->allFinished(2); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(hosts.state().isEmpty());
    EXPECT_TRUE(hosts.inFlight().isEmpty());
}

TEST_F(AudioHostsTest, HostsDestroyedWhileRacingEndTheirWarmCancelled) {
    mirror.setFile(kMirrorPath, testing::patternBytes(100000));
    mirror.setStallAfter(kMirrorPath, 0);
    source.setFile(kSourcePath, testing::patternBytes(100000));
    source.setStallAfter(kSourcePath, 0);
    auto hosts = std::make_unique<AudioHosts>(client, clock);
    auto warmed = hosts->warm(reciter);
    // With both replies open, the destruction below falls in the middle of the race.
    ASSERT_TRUE(spinUntil([&] { return client->replies.size() == 2; }));
    // Whoever holds the future must not wait for ever on a destroyed object, so it has to end, and
    // as cancelled rather than with a result.
    hosts.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(warmed.isFinished());
    EXPECT_TRUE(warmed.isCanceled());
}

TEST_F(AudioHostsTest, AKnownOrRacingHostIsNotRacedAgain) {
    // The mirror fails and the source halts after 100 bytes, which keeps the first race open while
    // the second reciter is tried.
    mirror.failNext(kMirrorPath, 503, -1);
    source.setFile(kSourcePath, testing::patternBytes(100000));
    source.setStallAfter(kSourcePath, 100);
    AudioHosts hosts(client, clock);
    int changes = 0;
    QObject::connect(&hosts, &AudioHosts::changed, [&] { ++changes; });
    auto first = hosts.warm(reciter);
    // While the race runs, a second reciter on the same host sends nothing.
    ReciterRow sameHost = reciter;
    sameHost.id = 4;
    sameHost.folderUrl = source.origin() + QStringLiteral("/other/{surah}.mp3");
    // This has to return while the first race is still held back. Had it joined that race, the
    // wait could not end, since the source is stalled and the manual clock stands still.
    awaitFuture(hosts.warm(sameHost));
    ASSERT_TRUE(spinUntil([&] { return mirror.totalRequestCount() == 1 && source.totalRequestCount() == 1; }));
    source.clearMisbehaviour(kSourcePath);
    source.releaseStalls();
    awaitFuture(first);
    EXPECT_EQ(hosts.state().value(QStringLiteral("127.0.0.1")), AudioHost::source);
    EXPECT_EQ(changes, 1);
    // Surah 2 becomes 002.mp3, and the address on the winning host comes first.
    EXPECT_EQ(hosts.urlsFor(reciter, 2).first(), source.url(QStringLiteral("/r/002.mp3")));

    // Counting starts again, so the sum below covers just the two warms made after the winner was
    // stored.
    mirror.resetRequests();
    source.resetRequests();
    awaitFuture(hosts.warm(reciter));
    awaitFuture(hosts.warm(sameHost));
    EXPECT_TRUE(hosts.inFlight().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(mirror.totalRequestCount() + source.totalRequestCount(), 0);
    // Finding a host already known is no change, so the signal is not sent again.
    EXPECT_EQ(changes, 1);
}

TEST_F(AudioHostsTest, AReciterWithoutWebSourceSendsNothing) {
    AudioHosts hosts(client, clock);
    // Neither an empty folder nor a plain local path names a web host, so there is nothing to race
    // and no address to offer.
    ReciterRow local = reciter;
    local.folderUrl = QString();
    awaitFuture(hosts.warm(local));
    local.folderUrl = QStringLiteral("/srv/audio/");
    awaitFuture(hosts.warm(local));
    EXPECT_TRUE(hosts.urlsFor(local, 1).isEmpty());
    EXPECT_TRUE(client->replies.isEmpty());
    EXPECT_EQ(mirror.totalRequestCount(), 0);
}

TEST_F(AudioHostsTest, ALosingProbeIsAborted) {
    mirror.setFile(kMirrorPath, testing::patternBytes(100000));
    // The mirror starts a whole-file answer but halts at 1000 bytes, so it is busy and unable to
    // win when the source's short file ends.
    mirror.setIgnoreRange(kMirrorPath, true);
    mirror.setStallAfter(kMirrorPath, 1000);
    source.setFile(kSourcePath, testing::patternBytes(10000));
    auto future = race();
    EXPECT_EQ(awaitFuture(future), AudioHost::source);
    ASSERT_TRUE(spinUntil([&] { return client->replyFrom(mirror.port()) != nullptr; }));
    const auto loser = client->replyFrom(mirror.port());
    ASSERT_TRUE(spinUntil([&] { return loser->isFinished(); }));
    ASSERT_TRUE(loser->failure().has_value());
    // The kind tells a probe stopped by the race from one that broke off by itself.
    EXPECT_EQ(loser->failure()->kind(), HttpFailureKind::canceled);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

// Two servers that ignore the probe's range and send a whole 2 MB file at once: the race reads
// no more than its probe plus one read buffer from either.
TEST_F(AudioHostsTest, ARaceReadsLittleOfServersThatSendWholeFiles) {
    mirror.setFile(kMirrorPath, testing::patternBytes(2'000'000));
    mirror.setIgnoreRange(kMirrorPath, true);
    source.setFile(kSourcePath, testing::patternBytes(2'000'000));
    source.setIgnoreRange(kSourcePath, true);
    EXPECT_TRUE(awaitFuture(race()).has_value());
    // The byte counts are final only once both replies have ended, the loser's included.
    ASSERT_TRUE(spinUntil([&] { return client->allFinished(2); }));
    for (const int port : {mirror.port(), source.port()})
        EXPECT_LE(client->bytesTakenFrom(port), kProbeBytes + kStreamedReadBufferBytes) << port;
}

}  // namespace
}  // namespace norvex
