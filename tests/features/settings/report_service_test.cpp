/*
 * Drives ReportService against a local HTTP server with a hand-moved clock, and checks what it
 * sends, what it keeps for later and what it refuses. send() may post a report, queue it under
 * kReportQueueKey or turn it down for the limits recorded under kReportSentAtKey; flushQueue()
 * later posts the queued bodies in order. Service and tests share one PreferenceStore, so a test
 * can plant queue entries beforehand and read the stored texts afterwards. The limits, the age of
 * entries and the delivery deadline all follow the ManualClock.
 */
#include "features/settings/services/report_service.h"

#include "core/backup/backup.h"
#include "core/json/json.h"
#include "support/answer_gate.h"
#include "support/await_future.h"
#include "support/http_test_server.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex::testing {
namespace {

const QString kPath = QStringLiteral("/api/reports");
const QDateTime kStart(QDate(2026, 3, 1), QTime(9, 0));

CannedResponse canned(int status, QMap<QByteArray, QByteArray> headers = {}) {
    return {.status = status, .body = "{}", .contentType = "application/json", .headers = std::move(headers)};
}

ProblemReport aReport(const QString& description = QStringLiteral("The page froze")) {
    return {.type = ReportType::bug,
            .description = description,
            .phone = QStringLiteral("+20 100 200 300"),
            .email = QStringLiteral("reader@example.org"),
            .device = ReportDevice::of(QStringLiteral("1.0.3 (67)"), QStringLiteral("Debian GNU/Linux 12"))};
}

// One queue entry as the service stores it: the time of queueing under "at" and the body as a
// string under "body". Tests compare it with the whole stored text, so spacing and key order must
// match the service's.
QString itemText(const QDateTime& at, const QString& body) {
    return QString::fromUtf8(
        dumpJson(Json{{"at", toJson(reportTimeText(reportTimeOf(at)))}, {"body", toJson(body)}}, false));
}

// Members are built in this order and destroyed in reverse: the server must run before its URL
// goes to the service, and the service must go before the store and clock it works on.
struct ReportRig {
    HttpTestServer server;
    PreferenceStore prefs;
    ManualClock clock{kStart};
    std::shared_ptr<HttpClient> client = std::make_shared<QtHttpClient>();
    ReportService service;

    ReportRig() : service(prefs, client, clock, server.url(kPath)) {}
    explicit ReportRig(const QUrl& endpoint) : service(prefs, client, clock, endpoint) {}

    void answer(int status) {
        server.setResponder(kPath, [status](const ReceivedRequest&) { return canned(status); });
    }
    // Answers each body with its status (200 for any other).
    void answerBodies(QHash<QString, int> statuses) {
        server.setResponder(kPath, [statuses](const ReceivedRequest& r) {
            return canned(statuses.value(QString::fromUtf8(r.body), 200));
        });
    }
    // The raw stored texts, where pendingBodies() gives the bodies read out of them; a missing key
    // counts as an empty queue.
    QStringList queue() const { return prefs.getStringList(kReportQueueKey).value_or(QStringList()); }
    QStringList posted() const {
        QStringList bodies;
        for (const ReceivedRequest& r : server.requests(kPath)) bodies << QString::fromUtf8(r.body);
        return bodies;
    }
};

TEST(ReportService, FiveSendsThirtySecondsApartGoOutAndTheLimitsHoldTheRest) {
    ReportRig rig;
    rig.answer(201);
    // Attempts fall at 0, 30, 60, 90 and 120 s and the clock ends at 150 s. The sixth send is then
    // 30 s after the fifth, so the hourly limit of five alone can refuse it.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(awaitFuture(rig.service.send(aReport())), ReportOutcome::sent);
        rig.clock.advance(30'000);
    }
    // A sixth in the same hour, and a late one that the hour still holds.
    EXPECT_EQ(awaitFuture(rig.service.send(aReport())), ReportOutcome::rateLimited);
    EXPECT_EQ(rig.server.requestCount(kPath), 5);
    // At 3600 s the first attempt is exactly an hour old and stops counting. Four remain (30 to
    // 120 s), so one more fits, and the record holds 4 + 1 = 5.
    rig.clock.setNow(kStart.addSecs(3600));
    EXPECT_EQ(awaitFuture(rig.service.send(aReport())), ReportOutcome::sent);  // the first attempt left the hour
    EXPECT_EQ(rig.prefs.getStringList(kReportSentAtKey)->size(), 5);           // and the record

    // A second report 10 s after the first, and one after a queued attempt.
    for (const int status : {201, 503}) {
        SCOPED_TRACE(status);
        ReportRig fresh;
        fresh.answer(status);
        const ReportOutcome first = awaitFuture(fresh.service.send(aReport()));
        EXPECT_EQ(first, status == 201 ? ReportOutcome::sent : ReportOutcome::queued);
        fresh.clock.advance(10'000);
        EXPECT_EQ(awaitFuture(fresh.service.send(aReport())), ReportOutcome::rateLimited);
        EXPECT_EQ(fresh.server.requestCount(kPath), 1);
        // 10 + 20 = 30 s since the first attempt: exactly 30 s is already enough.
        fresh.clock.advance(20'000);
        EXPECT_TRUE(fresh.service.canSend());
    }
}

// 200 and 201 count as sent; 429, 500, 503 and a refused connection put the report in the queue;
// redirects and the other 4xx answers here drop it.
TEST(ReportService, EachAnswerComesToItsOutcome) {
    struct Case {
        int status;  // 0: nothing listens
        ReportOutcome outcome;
    };
    const Case cases[] = {
        {200, ReportOutcome::sent},   {201, ReportOutcome::sent},   {301, ReportOutcome::failed},
        {302, ReportOutcome::failed}, {400, ReportOutcome::failed}, {404, ReportOutcome::failed},
        {413, ReportOutcome::failed}, {429, ReportOutcome::queued}, {500, ReportOutcome::queued},
        {503, ReportOutcome::queued}, {0, ReportOutcome::queued},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto rig = c.status == 0 ? std::make_unique<ReportRig>(HttpTestServer::refusedUrl(kPath))
                                 : std::make_unique<ReportRig>();
        // A redirect would lead elsewhere: it must not be followed.
        rig->server.setResponder(QStringLiteral("/elsewhere"), [](const ReceivedRequest&) { return CannedResponse{}; });
        rig->server.setResponder(kPath, [status = c.status](const ReceivedRequest&) {
            return canned(status, {{"Location", "/elsewhere"}});
        });
        const ProblemReport report = aReport();
        EXPECT_EQ(awaitFuture(rig->service.send(report)), c.outcome);
        EXPECT_EQ(rig->server.requestCount(QStringLiteral("/elsewhere")), 0);
        if (c.status != 0) {
            const ReceivedRequest request = rig->server.lastRequest(kPath);
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.header("content-type"), "application/json");
            EXPECT_EQ(request.body, report.toJson());
        }
        const QStringList expected =
            c.outcome == ReportOutcome::queued ? QStringList{QString::fromUtf8(report.toJson())} : QStringList();
        EXPECT_EQ(rig->service.pendingBodies(), expected);
        // An attempt is recorded for the limits whatever its outcome, even when no server could be
        // reached.
        EXPECT_EQ(rig->prefs.getStringList(kReportSentAtKey)->size(), 1);
    }
}

TEST(ReportService, AServerThatNeverAnswersEndsAtTheDeadlineAndAReportWithoutAHostWaits) {
    {
        ReportRig rig;
        AnswerGate gate;  // goes first, so the server can stop
        rig.server.setResponder(kPath, [opened = gate.opened](const ReceivedRequest&) {
            opened.wait();
            return CannedResponse{};
        });
        QFuture<ReportOutcome> sent = rig.service.send(aReport());
        // The request must be in before the clock moves, otherwise the advance could come ahead of
        // the wait it is meant to end.
        ASSERT_TRUE(spinUntil([&] { return rig.server.requestCount(kPath) == 1; }));
        // One millisecond short of the deadline the send must still be open; 50 ms of real time
        // give a premature finish the chance to show.
        rig.clock.advance(ReportService::kDeliveryMs - 1);
        spinFor(50);
        EXPECT_FALSE(sent.isFinished());
        rig.clock.advance(1);
        EXPECT_EQ(awaitFuture(sent), ReportOutcome::queued);
        EXPECT_EQ(rig.service.pendingBodies().size(), 1);
    }
    ReportRig rig{QUrl()};
    EXPECT_EQ(awaitFuture(rig.service.send(aReport())), ReportOutcome::queued);
    EXPECT_EQ(awaitFuture(rig.service.flushQueue()), 0);
    EXPECT_EQ(rig.server.totalRequestCount(), 0);
    EXPECT_EQ(rig.service.pendingBodies(), QStringList{QString::fromUtf8(aReport().toJson())});
}

TEST(ReportService, TheQueueKeepsTheNewestTenForFourteenDaysAndDropsWhatItCannotRead) {
    ReportRig rig;
    rig.answer(503);
    QStringList ten;
    // Ten entries one second apart, from 60 s to 51 s before the start, fill the queue. The report
    // sent next is the eleventh, so "body 0", the oldest, falls out.
    for (int i = 0; i < 10; ++i) ten << itemText(kStart.addSecs(-60 + i), QStringLiteral("body %1").arg(i));
    (void)rig.prefs.setStringList(kReportQueueKey, ten);
    EXPECT_EQ(awaitFuture(rig.service.send(aReport())), ReportOutcome::queued);
    const QStringList bodies = rig.service.pendingBodies();
    ASSERT_EQ(bodies.size(), 10);
    EXPECT_EQ(bodies.first(), QStringLiteral("body 1"));
    EXPECT_EQ(bodies.last(), QString::fromUtf8(aReport().toJson()));

    // 14 days and a second ago is too old, a second less is not; text that is not JSON goes at the
    // next save; a bare body (the older form) is taken as queued at the time of reading.
    const QDateTime now = kStart.addDays(20);
    ReportRig old;
    old.clock.setNow(now);
    old.answer(503);
    const QString bare = QString::fromUtf8(aReport().toJson());
    (void)old.prefs.setStringList(
        kReportQueueKey, {itemText(now.addSecs(-1'209'601), QStringLiteral("too old")), QStringLiteral("{not json"),
                          bare, itemText(now.addSecs(-1'209'599), QStringLiteral("old enough"))});
    // 14 days are 1,209,600 s, so the first entry is one second over and the last one second
    // under. Reading already leaves out stale and unreadable entries, before any save.
    EXPECT_EQ(old.service.pendingBodies(), (QStringList{bare, QStringLiteral("old enough")}));
    // The first post meets a 503, so the flush stops before the second body. It still saves the
    // tidied list: the bare body now carries a time, and stays ahead of the older entry because
    // the list is not sorted by time.
    EXPECT_EQ(awaitFuture(old.service.flushQueue()), 0);
    EXPECT_EQ(old.posted(), QStringList{bare});
    EXPECT_EQ(old.queue(), (QStringList{itemText(now, bare), itemText(now.addSecs(-1'209'599), "old enough")}));
}

TEST(ReportService, AFlushDropsRefusedReportsStopsAtARetryAndEmptiesTheKey) {
    ReportRig rig;
    (void)rig.prefs.setStringList(kReportQueueKey,
                                  {itemText(kStart.addSecs(-3), "refused"), QStringLiteral("\"older form\""),
                                   itemText(kStart.addSecs(-1), "busy"), itemText(kStart, "last")});
    // Bodies not named here get 200. So "refused" is dropped uncounted, the older form is
    // delivered (the 1 below), "busy" stops the run and "last" is not tried.
    rig.answerBodies({{QStringLiteral("refused"), 400}, {QStringLiteral("busy"), 503}});
    EXPECT_EQ(awaitFuture(rig.service.flushQueue()), 1);
    EXPECT_EQ(rig.posted(), (QStringList{"refused", "\"older form\"", "busy"}));
    EXPECT_EQ(rig.service.pendingBodies(), (QStringList{"busy", "last"}));
    EXPECT_FALSE(rig.service.flushing());

    // The clock has not moved since the first run: the limits on send() do not hold back a flush.
    // An emptied queue loses its key instead of storing an empty list.
    rig.answer(200);
    EXPECT_EQ(awaitFuture(rig.service.flushQueue()), 2);
    EXPECT_FALSE(rig.prefs.containsKey(kReportQueueKey));
}

TEST(ReportService, OnlyOneFlushRunsAndASendDuringItIsNeitherLostNorSentTwice) {
    ReportRig rig;
    AnswerGate gate;  // goes first, so the server can stop
    (void)rig.prefs.setStringList(kReportQueueKey, {itemText(kStart.addSecs(-5), "queued")});
    // Holds the flush's post open while other bodies get 503 at once, so a send can finish in the
    // middle of the flush.
    rig.server.setResponder(kPath, [opened = gate.opened](const ReceivedRequest& r) {
        if (r.body == "queued") opened.wait();
        return canned(r.body == "queued" ? 200 : 503);
    });
    QFuture<int> first = rig.service.flushQueue();
    ASSERT_TRUE(spinUntil([&] { return rig.server.requestCount(kPath) == 1; }));
    EXPECT_EQ(awaitFuture(rig.service.flushQueue()), 0);
    EXPECT_EQ(rig.service.pendingBodies(), QStringList{"queued"});
    // A send while the flush waits: the server is busy for it, so it joins the queue.
    EXPECT_EQ(awaitFuture(rig.service.send(aReport())), ReportOutcome::queued);
    gate.release();
    // On release the flush counts the delivered entry, takes up the report that joined meanwhile
    // and stops at its 503. Saving the list as it stood at the start would lose that report.
    EXPECT_EQ(awaitFuture(first), 1);
    const QString body = QString::fromUtf8(aReport().toJson());
    EXPECT_EQ(rig.service.pendingBodies(), QStringList{body});
    EXPECT_EQ(rig.posted(), (QStringList{"queued", body, body}));  // its own attempt, then the flush's
}

TEST(ReportService, TheStartUpFlushTidiesTheQueueInThisBuildWithoutAHost) {
    // The test holds for a build with no report endpoint; these asserts end it before the
    // container builds a service that could post elsewhere.
    ASSERT_FALSE(problemReportsConfigured());
    ASSERT_TRUE(reportEndpoint().isEmpty());
    auto prefs = std::make_shared<PreferenceStore>();
    const QString bare = QString::fromUtf8(aReport().toJson());
    (void)prefs->setStringList(kReportQueueKey, {bare, QStringLiteral("not json at all")});
    ManualClock clock{kStart};
    ProviderContainer container({overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(reportClockProvider, static_cast<Clock*>(&clock))});
    // Nothing can be delivered, yet the flush rewrites the queue: the bare body gains the clock's
    // time and the unreadable text goes.
    EXPECT_EQ(awaitFuture(container.read(reportServiceProvider)->flushQueue()), 0);
    EXPECT_EQ(prefs->getStringList(kReportQueueKey), QStringList{itemText(kStart, bare)});
    // Contact details stay on this machine: no backup carries the queue.
    EXPECT_FALSE(isBackupSettingKey(kReportQueueKey));
    EXPECT_FALSE(isBackupSettingKey(kReportSentAtKey));
}

TEST(ReportService, AFailingSaveIsLoggedAndTheSendGoesOn) {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.json")));
    prefs->replaceWriter(
        [](const QString&, const QByteArray&) { throw NorvexError(QStringLiteral("the disk is full")); });
    HttpTestServer server;
    server.setResponder(kPath, [](const ReceivedRequest&) { return canned(503); });
    ManualClock clock{kStart};
    ReportService service(*prefs, std::make_shared<QtHttpClient>(), clock, server.url(kPath));
    EXPECT_EQ(awaitFuture(service.send(aReport())), ReportOutcome::queued);
    EXPECT_EQ(service.pendingBodies().size(), 1);  // held in memory for this run
    // The attempt record is held in memory too, so the 30 s gap is kept although no save
    // succeeded.
    clock.advance(10'000);
    EXPECT_EQ(awaitFuture(service.send(aReport())), ReportOutcome::rateLimited);
    EXPECT_EQ(awaitFuture(service.flushQueue()), 0);
    // The flag must drop even when saves fail, or later flushes would be turned away as already
    // running.
    EXPECT_FALSE(service.flushing());
}

}  // namespace
}  // namespace norvex::testing
