/*
 * Drives WindowsUpdater against the fixture's local server, with a clock that moves only when a
 * test advances it. check() fetches the feed, compares versions, then downloads to a ".part" file
 * and verifies the digest before the state becomes UpdateReady; install() verifies the file again
 * and hands it to the launcher. The fixture's states list collects the state changes and has to be
 * cleared before a second run whose sequence matters. Server misbehaviour is set up before the
 * check it should affect. A fresh updater is made where an earlier one is already ready and would
 * not ask again.
 */
#include "core/update/update_requests.h"
#include "core/update/windows_updater_test_support.h"
#include "support/await_future.h"
#include "support/logged_lines.h"
#include "support/test_files.h"

#include <QFile>
#include <QFileInfo>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;
using namespace norvex::testing;

using WindowsUpdaterTest = UpdaterFixture;

// Gives a placeholder text for other states, so it can be used in comparisons and failure messages
// without a null check.
QString failureOf(const UpdateState& state) {
    const auto* failed = updateStateAs<UpdateFailed>(state);
    return failed ? failed->message : u"(not failed)"_s;
}

TEST_F(WindowsUpdaterTest, ChecksThroughTheVerifiedDownloadToReady) {
    // 3 MiB and 17 bytes: in pieces of 16 KiB that is 192 full ones and a short one. There are
    // more pieces than whole percents, so progress has to be thinned out, and the end does not
    // fall on a piece boundary.
    const QByteArray installer = patternBytes(3 * 1024 * 1024 + 17);
    serveRelease(installer);
    server.setChunking(16 * 1024, 1);
    auto updater = makeUpdater();
    EXPECT_TRUE(updateStateAs<UpdateIdle>(updater->state()));
    awaitFuture(updater->check(), 30000);

    // Checking, at least one downloading state and ready; the first() and last() calls below need
    // a list that is not empty.
    ASSERT_GE(states.size(), 3);
    EXPECT_EQ(states.first(), updateChecking());
    const auto* ready = updateStateAs<UpdateReady>(states.last());
    ASSERT_TRUE(ready) << failureOf(states.last()).toStdString();
    EXPECT_EQ(ready->feed.version, u"1.0.4"_s);
    // The local name comes from the last segment of the installer's address.
    EXPECT_EQ(ready->installer, folder() + u"/norvex-1.0.4.exe"_s);
    EXPECT_EQ(readFileBytes(ready->installer), installer);
    // The partial file must be gone under its temporary name once the installer is complete.
    EXPECT_FALSE(QFileInfo::exists(ready->installer + u".part"_s));
    // Asks caches on the way to revalidate, so that a stale feed does not hide a release.
    EXPECT_EQ(server.lastRequest(kFeedPath).header("Cache-Control"), "no-cache");

    // Progress starts at 0, only grows by whole percents and always ends at 1.
    QList<double> progress;
    // Skips the first state and the last one; what lies between must be downloading states.
    for (qsizetype i = 1; i + 1 < states.size(); ++i) {
        const auto* downloading = updateStateAs<UpdateDownloading>(states[i]);
        ASSERT_TRUE(downloading);
        // The progress is an optional and is dereferenced on the next line.
        ASSERT_TRUE(downloading->progress);
        progress.append(*downloading->progress);
    }
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), 0.0);
    EXPECT_EQ(progress.last(), 1.0);
    // The final step is left out because 1.0 is reported even when less than a whole percent was
    // gained. Before that, a report at 12.4 % may be followed by one at 13 % or more, but not by
    // 12.9 %.
    for (qsizetype i = 1; i < progress.size() - 1; ++i)
        EXPECT_GE(std::floor(progress[i] * 100), std::floor(progress[i - 1] * 100) + 1);
}

TEST_F(WindowsUpdaterTest, FeedAnswersEndUpToDateOrFailed) {
    const QByteArray installer = patternBytes(1000);
    // Replaces one key of a feed that describes the installer correctly, then serialises it as a
    // response body.
    const auto feedWith = [&](const char* key, Json value) {
        Json feed = feedFor(installer);
        feed[key] = std::move(value);
        return dumpJson(feed, false);
    };
    const struct {
        const char* what;
        int status;
        QByteArray body;
        QString installed;
        // "*" accepts whatever message the JSON parser gives. The last two kinds of bad version
        // fail at different points: "1.0" is refused by the feed parser, while the oversized
        // number has a valid form and fails only when it is compared.
        QString outcome;  // "up to date" or the failure's message
    } cases[] = {
        {"same version and build", 200, feedWith("version", "1.0.3"), u"1.0.3+70"_s, u"up to date"_s},
        {"an older build", 200, feedWith("build", 66), u"1.0.4+67"_s, u"up to date"_s},
        {"installed version not three numbers", 200, feedWith("build", 70), u"dev"_s, u"up to date"_s},
        {"not found", 404, "gone", u"1.0.3+67"_s, u"feed 404"_s},
        {"server error", 503, "busy", u"1.0.3+67"_s, u"feed 503"_s},
        {"not JSON", 200, "<html>", u"1.0.3+67"_s, u"*"_s},
        {"invalid feed", 200, feedWith("version", "1.0"), u"1.0.3+67"_s, u"bad feed"_s},
        {"another host", 200, feedWith("url", "https://localhost/win/a.exe"), u"1.0.3+67"_s, u"bad feed"_s},
        {"too large a number", 200, feedWith("version", "1.99999999999999999999.0"), u"1.0.3+67"_s,
         u"version number too large: 99999999999999999999"_s},
    };
    for (const auto& c : cases) {
        // The responder refers to the current row, which holds because the check is awaited before
        // the loop moves on and the next round replaces the responder.
        server.setResponder(kFeedPath, [&](const ReceivedRequest&) {
            return CannedResponse{c.status, c.body, "application/json; charset=utf-8", {}};
        });
        states.clear();
        // Created before the check so that it sees the lines the check logs.
        LoggedLines log;
        auto updater = makeUpdater(c.installed);
        awaitFuture(updater->check());
        if (c.outcome == u"up to date"_s) {
            EXPECT_EQ(updater->state(), updateUpToDate())
                << c.what << ": " << failureOf(updater->state()).toStdString();
            // Being up to date is a normal result and must stay silent, also when the installed
            // version cannot be compared.
            EXPECT_TRUE(log.taken().isEmpty()) << c.what;
        } else {
            ASSERT_TRUE(updateStateAs<UpdateFailed>(updater->state())) << c.what;
            if (c.outcome != u"*"_s) {
                EXPECT_EQ(failureOf(updater->state()), c.outcome) << c.what;
            }
            // A failure logs exactly one line, with the same message as the state carries.
            EXPECT_EQ(log.taken(), QStringList{u"windows update: "_s + failureOf(updater->state())}) << c.what;
        }
        // In none of these cases may the updater go on to the installer.
        EXPECT_EQ(server.requestCount(kInstallerPath), 0) << c.what;
    }
}

TEST_F(WindowsUpdaterTest, OneRequestForTwoQuickChecksAndNoneWhileReady) {
    const QByteArray installer = patternBytes(2000);
    serveRelease(installer);
    auto updater = makeUpdater();
    const QFuture<void> first = updater->check();
    const QFuture<void> second = updater->check();
    // Only the second future is awaited. The first must be finished by then as well, since both
    // belong to the same run.
    awaitFuture(second);
    EXPECT_TRUE(first.isFinished());
    EXPECT_TRUE(updateStateAs<UpdateReady>(updater->state())) << failureOf(updater->state()).toStdString();
    EXPECT_EQ(server.requestCount(kFeedPath), 1);
    EXPECT_EQ(server.requestCount(kInstallerPath), 1);

    const UpdateState ready = updater->state();
    // A ready updater answers at once: the state stays equal and the feed is not requested again.
    awaitFuture(updater->check());
    EXPECT_EQ(updater->state(), ready);
    EXPECT_EQ(server.requestCount(kFeedPath), 1);
}

TEST_F(WindowsUpdaterTest, AnIntactEarlierInstallerIsReadyWithoutADownloadAndAChangedOneIsFetched) {
    const QByteArray installer = patternBytes(5000);
    serveRelease(installer);
    // Puts the right bytes under the right name beforehand, as a completed earlier download would
    // have.
    writeFileBytes(folder() + u"/norvex-1.0.4.exe"_s, installer);
    auto updater = makeUpdater();
    awaitFuture(updater->check());
    // Only checking and ready: no downloading state is reported when the file on disk already
    // matches the digest.
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0], updateChecking());
    EXPECT_TRUE(updateStateAs<UpdateReady>(states[1]));
    EXPECT_EQ(server.requestCount(kInstallerPath), 0);

    writeFileBytes(folder() + u"/norvex-1.0.4.exe"_s, "an older installer");
    states.clear();
    // The first updater is ready and would skip the check, so a new one has to look at the changed
    // file.
    auto again = makeUpdater();
    awaitFuture(again->check());
    EXPECT_TRUE(updateStateAs<UpdateReady>(again->state())) << failureOf(again->state()).toStdString();
    EXPECT_EQ(server.requestCount(kInstallerPath), 1);
    EXPECT_EQ(readFileBytes(folder() + u"/norvex-1.0.4.exe"_s), installer);
}

TEST_F(WindowsUpdaterTest, WithoutSizeOrContentLengthTheDownloadHasNoProgress) {
    const QByteArray installer = patternBytes(300 * 1024);
    // The last argument leaves the size out of the feed. Together with the chunked transfer below,
    // which sends no content length, the updater has no total to measure against.
    serveFeed(feedFor(installer, kInstallerPath, false));
    server.setFile(kInstallerPath, installer);
    server.setChunkedTransfer(kInstallerPath, true);
    auto updater = makeUpdater();
    awaitFuture(updater->check());
    // An unknown total produces a single downloading state, not one per received piece.
    ASSERT_EQ(states.size(), 3) << failureOf(states.last()).toStdString();
    const auto* downloading = updateStateAs<UpdateDownloading>(states[1]);
    ASSERT_TRUE(downloading);
    EXPECT_FALSE(downloading->progress);
    EXPECT_TRUE(updateStateAs<UpdateReady>(states[2]));

    // The content length stands in for a missing size.
    server.setChunkedTransfer(kInstallerPath, false);
    // Otherwise the intact file would be found and nothing would be downloaded.
    QFile::remove(folder() + u"/norvex-1.0.4.exe"_s);
    states.clear();
    auto sized = makeUpdater();
    awaitFuture(sized->check());
    // Checking, a downloading state without progress, at least one with progress, and ready.
    ASSERT_GE(states.size(), 4);
    // The feed gives no size, so the first report has no progress yet; the total is known only
    // once the response headers have arrived.
    EXPECT_FALSE(updateStateAs<UpdateDownloading>(states[1])->progress);
    const auto* last = updateStateAs<UpdateDownloading>(states[states.size() - 2]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->progress, std::optional<double>(1.0));
    EXPECT_TRUE(updateStateAs<UpdateReady>(states.last()));
}

TEST_F(WindowsUpdaterTest, DownloadFailuresEndFailed) {
    const QByteArray installer = patternBytes(200 * 1024);
    const QString part = folder() + u"/norvex-1.0.4.exe.part"_s;
    {
        serveRelease(installer);
        // Only the next installer request fails; the feed itself is served normally.
        server.failNext(kInstallerPath, 404, 1);
        auto updater = makeUpdater();
        awaitFuture(updater->check());
        EXPECT_EQ(failureOf(updater->state()), u"download 404"_s);
    }
    {
        Json feed = feedFor(installer);
        // A digest of other bytes, written in upper case. The parser lower-cases it, so the
        // mismatch comes from the content and not from the spelling.
        feed["sha256"] = sha256Hex("other bytes").toUpper().toStdString();
        serveFeed(feed);
        auto updater = makeUpdater();
        awaitFuture(updater->check());
        EXPECT_EQ(failureOf(updater->state()), u"sha256 mismatch"_s);
        // After a mismatch neither the partial file nor a finished one may remain, or a later
        // start could pick up the wrong bytes.
        EXPECT_FALSE(QFileInfo::exists(part));
        EXPECT_FALSE(QFileInfo::exists(folder() + u"/norvex-1.0.4.exe"_s));
    }
    {
        serveRelease(installer);
        // The connection breaks after 64 of 200 KiB, so the file is incomplete although the
        // response began well.
        server.setDropAfter(kInstallerPath, 64 * 1024);
        LoggedLines log;
        auto updater = makeUpdater();
        awaitFuture(updater->check());
        // Only the kind of state is checked, because the message comes from the network layer.
        ASSERT_TRUE(updateStateAs<UpdateFailed>(updater->state()));
        EXPECT_EQ(log.taken().size(), 1);
        EXPECT_FALSE(QFileInfo::exists(folder() + u"/norvex-1.0.4.exe"_s));
        // The next attempt overwrites the partial file and succeeds.
        server.clearMisbehaviour(kInstallerPath);
        // The same updater is used again: a failed state must not block the next check.
        awaitFuture(updater->check());
        EXPECT_TRUE(updateStateAs<UpdateReady>(updater->state())) << failureOf(updater->state()).toStdString();
        EXPECT_FALSE(QFileInfo::exists(part));
    }
}

TEST_F(WindowsUpdaterTest, AStalledFeedEndsAtTheDeadline) {
    serveRelease(patternBytes(1000));
    // The answer begins and then stops after 8 bytes, so the deadline has to cover the body and
    // not only the wait for a response.
    server.setStallAfter(kFeedPath, 8);
    auto updater = makeUpdater();
    const QFuture<void> done = updater->check();
    // The request must be under way before the clock moves, or the deadline might not be running
    // yet.
    ASSERT_TRUE(spinUntil([&] { return server.requestCount(kFeedPath) == 1; }));
    spinFor(200);
    // One millisecond short of the deadline the check must still be waiting; the next advance
    // reaches it exactly. Real time passes only in the short spins.
    clock.advance(WindowsUpdater::kFeedDeadlineMs - 1);
    spinFor(50);
    EXPECT_FALSE(done.isFinished());
    clock.advance(1);
    awaitFuture(done);
    EXPECT_EQ(failureOf(updater->state()), u"no answer within 20 seconds"_s);
    // Lets go of the answer the server is still holding back.
    server.releaseStalls();
}

TEST_F(WindowsUpdaterTest, RedirectsStayOnTheSameOrigin) {
    const QByteArray installer = patternBytes(4000);
    // Reaches the same server on the same port and differs only in the host name; the address
    // below differs only in its scheme. Both must count as another origin.
    const QString other = u"https://localhost:%1/win/norvex-1.0.4.exe"_s.arg(server.port());
    const QString plain = u"http://127.0.0.1:%1/win/norvex-1.0.4.exe"_s.arg(server.port());
    const struct {
        const char* what;
        QString location;  // of the installer's address
        // Failures are compared by message, which keeps a refused origin apart from too many
        // redirects.
        QString outcome;   // "ready" or the failure
    } cases[] = {
        {"same origin, relative", u"/win/moved/norvex-1.0.4.exe"_s, u"ready"_s},
        {"same origin, absolute", installerUrl(u"/win/moved/norvex-1.0.4.exe"_s), u"ready"_s},
        {"another host", other, u"redirect to another host"_s},
        {"plain http", plain, u"redirect to another host"_s},
        {"a loop", installerUrl(), u"too many redirects"_s},
    };
    for (const auto& c : cases) {
        serveRelease(installer);
        server.setFile(u"/win/moved/norvex-1.0.4.exe"_s, installer);
        server.setResponder(kInstallerPath, [&](const ReceivedRequest&) {
            return CannedResponse{302, {}, "text/plain", {{"Location", c.location.toUtf8()}}};
        });
        // Counts start anew for each row, so after the loop they describe the last row alone.
        server.resetRequests();
        // An installer left by an earlier row would be accepted as it is and the redirect never
        // tried.
        QFile::remove(folder() + u"/norvex-1.0.4.exe"_s);
        auto updater = makeUpdater();
        awaitFuture(updater->check());
        if (c.outcome == u"ready"_s)
            EXPECT_TRUE(updateStateAs<UpdateReady>(updater->state()))
                << c.what << ": " << failureOf(updater->state()).toStdString();
        else
            EXPECT_EQ(failureOf(updater->state()), c.outcome) << c.what;
    }
    // Belongs to the loop row, which therefore has to stay last: the first request plus each
    // redirect that was followed.
    EXPECT_EQ(server.requestCount(kInstallerPath), 1 + kUpdateMaxRedirects);
    // The feed itself follows a same-origin redirect.
    server.setResponder(u"/win/old.json"_s, [&](const ReceivedRequest&) {
        return CannedResponse{301, {}, "text/plain", {{"Location", "/win/latest.json"}}};
    });
    // Replaces the responder that still redirects the installer to itself.
    server.setResponder(kInstallerPath, [&](const ReceivedRequest&) {
        return CannedResponse{200, installer, "application/octet-stream", {}};
    });
    QFile::remove(folder() + u"/norvex-1.0.4.exe"_s);
    // Starts from an old feed address, which the server redirects to the current one.
    auto moved = makeUpdater(u"1.0.3+67"_s, u"/win/old.json"_s);
    awaitFuture(moved->check());
    EXPECT_TRUE(updateStateAs<UpdateReady>(moved->state())) << failureOf(moved->state()).toStdString();
    EXPECT_FALSE(isSameOrigin(server.url(kFeedPath), QUrl(other)));
    // Host names compare without regard to case, and 443 is the default port of https, so writing
    // it out changes nothing.
    EXPECT_TRUE(isSameOrigin(QUrl(u"https://a.org/x"_s), QUrl(u"https://A.org:443/y"_s)));
    EXPECT_FALSE(isSameOrigin(QUrl(u"https://a.org/x"_s), QUrl(u"https://a.org:8443/x"_s)));
}

TEST_F(WindowsUpdaterTest, AHostileFileNameBecomesTheDefaultName) {
    const QByteArray installer = patternBytes(3000);
    // "%2F" keeps the address inside "/win/" while its decoded last segment would hold a "/".
    serveFeed(feedFor(installer, u"/win/..%5C..%5Cx%2Fnorvex.exe"_s));
    // Served under the decoded path, so a refusal comes from the updater and not from a file the
    // server lacks.
    server.setFile(u"/win/..\\..\\x/norvex.exe"_s, installer);
    auto updater = makeUpdater();
    awaitFuture(updater->check());
    EXPECT_EQ(failureOf(updater->state()), u"bad feed"_s);

    // The second address passes the feed check, but its decoded last segment "x/norvex.exe" is no
    // plain file name, so the default name is used.
    serveFeed(feedFor(installer, u"/win/x%2Fnorvex.exe"_s));
    server.setFile(u"/win/x/norvex.exe"_s, installer);
    awaitFuture(updater->check());
    const auto* ready = updateStateAs<UpdateReady>(updater->state());
    ASSERT_TRUE(ready) << failureOf(updater->state()).toStdString();
    EXPECT_EQ(ready->installer, folder() + u"/norvex-setup.exe"_s);
    // The complete listing shows that nothing was written under another name and no partial file
    // was left.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{u"norvex-setup.exe"_s});
}

TEST_F(WindowsUpdaterTest, InstallVerifiesAgainThenLaunches) {
    const QByteArray installer = patternBytes(6000);
    serveRelease(installer);
    auto updater = makeUpdater();
    awaitFuture(updater->install());  // not ready: nothing happens
    EXPECT_TRUE(launcher->launched.isEmpty());
    awaitFuture(updater->check());
    const auto* ready = updateStateAs<UpdateReady>(updater->state());
    ASSERT_TRUE(ready);
    // The path is kept on its own because the state it came from changes later in the test.
    const QString file = ready->installer;

    // A launcher that cannot start the installer leaves the state ready.
    launcher->failure = u"cannot start the installer (error 2)"_s;
    const UpdateState before = updater->state();
    // A launch that fails reaches the caller as an exception through the future, not as a failed
    // state, so the user can try again without another download.
    EXPECT_THROW(awaitFuture(updater->install()), NorvexError);
    EXPECT_EQ(updater->state(), before);
    // The launcher records the attempt even when it fails, which is why the list holds the file
    // twice after the next install.
    EXPECT_EQ(launcher->launched, QStringList{file});

    launcher->failure.reset();
    awaitFuture(updater->install());
    EXPECT_EQ(launcher->launched, (QStringList{file, file}));

    // An installer changed on disk is not started.
    writeFileBytes(file, "tampered");
    LoggedLines log;
    awaitFuture(updater->install());
    // A digest that no longer matches is a failed state and not an exception. The launcher is not
    // reached, so its count stays at 2.
    EXPECT_EQ(failureOf(updater->state()), u"sha256 mismatch"_s);
    EXPECT_EQ(launcher->launched.size(), 2);
    EXPECT_EQ(log.taken(), QStringList{u"windows update: sha256 mismatch"_s});
    // After the failure, checks run again (and fetch the intact installer).
    awaitFuture(updater->check());
    EXPECT_TRUE(updateStateAs<UpdateReady>(updater->state()));
}

TEST_F(WindowsUpdaterTest, TimersCheckAfterTenSecondsThenEveryFourHoursFromStart) {
    // The feed keeps answering with an error, so no check ends ready; from there later checks
    // would send no request and could not be counted.
    server.failNext(kFeedPath, 500, -1);
    auto updater = makeUpdater();
    updater->start();
    // A second start must not arm further timers: there is one for the first check and one for the
    // period.
    updater->start();
    EXPECT_EQ(clock.activeTimerCount(), 2);
    // Waits until the check is over before counting, because a check that is still running would
    // absorb the next one.
    const auto checksAfter = [&](qint64 ms) {
        clock.advance(ms);
        spinUntil([&] { return !updateStateAs<UpdateChecking>(updater->state()); });
        return server.requestCount(kFeedPath);
    };
    EXPECT_EQ(checksAfter(WindowsUpdater::kFirstCheckMs - 1), 0);
    EXPECT_EQ(checksAfter(1), 1);
    // The period runs from start() and not from the first check. The advances so far add up to
    // kPeriodMs - 1, so the second check is due one millisecond later.
    EXPECT_EQ(checksAfter(WindowsUpdater::kPeriodMs - WindowsUpdater::kFirstCheckMs - 1), 1);
    EXPECT_EQ(checksAfter(1), 2);
    EXPECT_EQ(checksAfter(WindowsUpdater::kPeriodMs), 3);

    int told = 0;
    // Connected just before dispose(), so the counter shows only what is signalled afterwards.
    QObject::connect(updater.get(), &WindowsUpdater::changed, [&] { ++told; });
    updater->dispose();
    // Both timers must be gone, or they would start checks on a disposed updater.
    EXPECT_EQ(clock.activeTimerCount(), 0);
    awaitFuture(updater->check());  // the client is closed: the check fails, and nobody is told
    EXPECT_EQ(told, 0);
    // The state still records the failure; only the signal is held back.
    EXPECT_TRUE(updateStateAs<UpdateFailed>(updater->state()));
}

TEST_F(WindowsUpdaterTest, StartUpArmsNothingOnLinux) {
    bool made = false;
    auto updater = makeUpdater();
    // The updater is passed as a function so that it is created only when self-updating is
    // available; the flag shows whether it was called.
    startSelfUpdater([&]() -> WindowsUpdater& {
        made = true;
        return *updater;
    });
    // The remaining checks hold for a platform where this is false, such as Linux.
    EXPECT_FALSE(selfUpdateAvailable());
    EXPECT_FALSE(made);
    // The updater exists already but must not have been started, so there are no timers and no
    // requests of any kind.
    EXPECT_FALSE(updater->isStarted());
    EXPECT_EQ(clock.activeTimerCount(), 0);
    EXPECT_EQ(server.totalRequestCount(), 0);
}

}  // namespace
}  // namespace norvex
