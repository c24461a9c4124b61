#pragma once

// Delivers problem reports to the maker's report server and keeps those that did not arrive
// because of the network or the server in an offline queue in the preference store, sent again
// at start-up, when the report screen opens and after every report that arrives. It also limits
// how often the user can send.
//
// Every read-change-write of the queue happens within one step of the event loop: the store
// takes a new list into memory at once, so a send that queues while a flush runs is neither lost
// nor sent twice. Only flushes exclude each other. Contact details live only in the queue: no log
// line carries a body.

#include "core/async/clock.h"
#include "core/net/http_client.h"
#include "core/net/qt_http_client.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "features/settings/services/problem_report.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace norvex {

// What one send comes to, as the screen tells the user.
enum class ReportOutcome { sent, queued, rateLimited, failed };
constexpr auto enumNames(ReportOutcome) {
    return std::to_array<EnumName<ReportOutcome>>({{ReportOutcome::sent, "sent"},
                                                   {ReportOutcome::queued, "queued"},
                                                   {ReportOutcome::rateLimited, "rateLimited"},
                                                   {ReportOutcome::failed, "failed"}});
}

// A report waiting in the queue: when it was queued and its body.
struct ReportQueueItem {
    ReportTime at;
    QString body;
    bool operator==(const ReportQueueItem&) const = default;
};

inline const QString kReportQueueKey = QStringLiteral("reports.queue");
inline const QString kReportSentAtKey = QStringLiteral("reports.sentAt");

// "https://<report host>/api/reports", from the build's report host; empty when the build has
// none (then nothing is ever posted and reports wait in the queue).
const QUrl& reportEndpoint();
// Whether this build has a report host: the settings offer the report screen only then.
bool problemReportsConfigured();

class ReportService : public QObject {
public:
    // One delivery attempt: accepted, worth trying again later, or refused for good.
    enum class Post { ok, retry, rejected };

    static constexpr int kMaxSendsPerHour = 5;
    static constexpr qint64 kMinSecondsBetweenSends = 30;
    static constexpr int kMaxQueued = 10;
    static constexpr qint64 kMaxQueuedSeconds = 14 * 24 * 3600;
    static constexpr qint64 kDeliveryMs = 20'000;

    // Without a client the service makes a default one. `endpoint` empty: nothing is posted.
    ReportService(PreferenceStore& prefs, std::shared_ptr<HttpClient> client, Clock& clock,
                  QUrl endpoint = reportEndpoint());

    // Never fails for network or server trouble.
    QFuture<ReportOutcome> send(const ProblemReport& report);
    // Sends the queued reports oldest first; how many the server accepted in this run (0 when
    // another flush is running). A retry answer stops it; a refused report leaves the queue.
    QFuture<int> flushQueue();
    // The bodies of the queued reports that are not too old, oldest first.
    QStringList pendingBodies() const;
    bool flushing() const { return flushing_; }

    // The steps of the above.
    QFuture<Post> post(const QByteArray& body);
    QList<ReportQueueItem> readQueue() const;
    QFuture<void> saveQueue(QList<ReportQueueItem> items);
    QList<ReportTime> recentSends() const;
    bool canSend() const;

    // 2xx ok; 429 and 5xx retry; anything else (a redirect too) rejected.
    static Post postResultOf(int status);

private:
    struct FlushRun;
    ReportTime now() const;
    void deliver(const QByteArray& body, const std::shared_ptr<QPromise<ReportOutcome>>& out);
    void flushNext(const std::shared_ptr<FlushRun>& run);
    void endFlush(const std::shared_ptr<FlushRun>& run, std::exception_ptr error = {});
    // Runs `next` once the write is done; a failed write is logged and `next` runs all the same,
    // since the store already holds the new value in memory.
    void afterWrite(const QFuture<void>& write, const char* what, std::function<void()> next);

    PreferenceStore& prefs_;
    std::shared_ptr<HttpClient> client_;
    Clock& clock_;
    QUrl endpoint_;
    bool flushing_ = false;
};

// The client reports go out through: the plain client, without the mirror's second attempt.
inline const Provider<std::shared_ptr<HttpClient>> reportHttpClientProvider{
    "reportHttpClientProvider", [](Ref& ref) {
        std::shared_ptr<HttpClient> client = std::make_shared<QtHttpClient>();
        ref.onDispose([client] { client->close(); });
        return client;
    }};
inline const Provider<Clock*> reportClockProvider{"reportClockProvider",
                                                  [](Ref&) -> Clock* { return &SystemClock::instance(); }};
// Tests put a loopback address here.
inline const Provider<QUrl> reportEndpointProvider{"reportEndpointProvider", [](Ref&) { return reportEndpoint(); }};

inline const Provider<std::shared_ptr<ReportService>> reportServiceProvider{
    "reportServiceProvider", [](Ref& ref) {
        return std::make_shared<ReportService>(readPrefs(ref), ref.read(reportHttpClientProvider),
                                               *ref.read(reportClockProvider), ref.read(reportEndpointProvider));
    }};

}  // namespace norvex
