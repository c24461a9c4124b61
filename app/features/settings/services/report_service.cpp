/*
 * Takes a report through the rate limit, one timed POST and, when the answer is worth retrying,
 * the stored queue. send() records the send time, then deliver() posts; a success also starts a
 * flush, which works from the head of the queue until it is empty or a retry answer comes. The
 * queue and the send times are read from the preference store at each step rather than cached
 * here. The promises behind send(), post() and flushQueue() are kept alive by the callbacks that
 * share them.
 */
#include "features/settings/services/report_service.h"

#include "core/async/follow_future.h"
#include "core/async/future_utils.h"
#include "core/json/json.h"

#include <QDebug>
#include <QPromise>

namespace norvex {

namespace {

// Logs why a step failed, never what the report holds.
void logReportFailure(const char* what, const std::exception_ptr& error) {
    QString reason = QStringLiteral("unknown error");
    try {
        // Rethrowing is the way to reach the message inside an exception_ptr. A null pointer or an
        // exception not derived from std::exception keeps "unknown error".
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qWarning().noquote() << QStringLiteral("Problem reports: %1 failed: %2").arg(QLatin1String(what), reason);
}

QString queueItemText(const ReportQueueItem& item) {
    Json text = Json::object();
    text["at"] = toJson(reportTimeText(item.at));
    text["body"] = toJson(item.body);
    return QString::fromUtf8(dumpJson(text, false));
}

// One delivery's answer, given once: by the server, by a failure or by the deadline.
struct PostAttempt {
    QPromise<ReportService::Post> promise;
    std::unique_ptr<Timer> deadline;
    std::shared_ptr<HttpReply> reply;
    bool settled = false;

    void settle(ReportService::Post result) {
        // The first result wins. `settled` is set before the abort below, because aborting can
        // make the pending body fail and call settle() again; a second addResult and finish must
        // not follow.
        if (settled) return;
        settled = true;
        if (deadline) deadline->stop();
        promise.addResult(result);
        promise.finish();
        if (reply) reply->abort();  // nothing more of the answer is wanted
    }
};

}  // namespace

struct ReportService::FlushRun {
    QPromise<int> promise;
    int count = 0;
};

ReportService::ReportService(PreferenceStore& prefs, std::shared_ptr<HttpClient> client, Clock& clock, QUrl endpoint)
    : prefs_(prefs),
      client_(client ? std::move(client) : std::make_shared<QtHttpClient>()),
      clock_(clock),
      endpoint_(std::move(endpoint)) {}

ReportTime ReportService::now() const {
    return reportTimeOf(clock_.now());
}

ReportService::Post ReportService::postResultOf(int status) {
    if (status >= 200 && status <= 299) return Post::ok;
    if (status == 429 || status >= 500) return Post::retry;
    return Post::rejected;
}

QFuture<ReportService::Post> ReportService::post(const QByteArray& body) {
    // Retry rather than rejected: with no endpoint, deliver() then queues the report instead of
    // giving it up.
    if (endpoint_.isEmpty()) return readyFuture(Post::retry);
    HttpRequest request;
    request.method = "POST";
    request.url = endpoint_;
    request.body = body;
    request.followRedirects = false;  // a redirect is a refusal, never a way elsewhere
    request.timeoutMs = kDeliveryMs;
    request.setHeader("content-type", "application/json");
    auto attempt = std::make_shared<PostAttempt>();
    attempt->promise.start();
    QFuture<Post> result = attempt->promise.future();
    // The client's own limit measures only silence; this one ends the attempt 20 s after it began,
    // however slowly the answer trickles in.
    attempt->deadline = clock_.createTimer();
    // The attempt owns the timer, and the timer holds this callback. A strong pointer here would
    // form a cycle; the weak one lets the attempt go once the network callbacks are done.
    attempt->deadline->start(kDeliveryMs, false, [weak = std::weak_ptr<PostAttempt>(attempt)] {
        if (const auto a = weak.lock()) a->settle(Post::retry);
    });
    followFuture(
        client_->send(request), this,
        [this, attempt](const std::shared_ptr<HttpReply>& reply) {
            // The deadline may pass before the reply exists, when settle() has nothing to abort
            // yet. The late reply is dropped here and its body never collected.
            if (attempt->settled) {
                reply->abort();
                return;
            }
            attempt->reply = reply;
            followFuture(
                collectBody(reply), this,
                [attempt](const HttpResponse& response) { attempt->settle(postResultOf(response.status)); },
                [attempt](const std::exception_ptr&) { attempt->settle(Post::retry); });
        },
        [attempt](const std::exception_ptr&) { attempt->settle(Post::retry); });
    return result;
}

QList<ReportTime> ReportService::recentSends() const {
    const ReportTime cutoff = now() - std::chrono::hours(1);
    QList<ReportTime> kept;
    for (const QString& text : prefs_.getStringList(kReportSentAtKey).value_or(QStringList())) {
        const std::optional<ReportTime> at = parseReportTime(text);
        // Unreadable times are skipped, and a send exactly one hour old no longer counts.
        if (at && *at > cutoff) kept.append(*at);
    }
    return kept;
}

bool ReportService::canSend() const {
    const QList<ReportTime> recent = recentSends();
    // Five sends within the hour block the next one. The gap test below looks at each time, so it
    // does not depend on their order: a send 29 s ago blocks, one exactly 30 s ago does not.
    if (recent.size() >= kMaxSendsPerHour) return false;
    const ReportTime latest = now() - std::chrono::seconds(kMinSecondsBetweenSends);
    for (const ReportTime& at : recent)
        if (at > latest) return false;
    return true;
}

QList<ReportQueueItem> ReportService::readQueue() const {
    const ReportTime at = now();
    const ReportTime cutoff = at - std::chrono::seconds(kMaxQueuedSeconds);
    QList<ReportQueueItem> items;
    for (const QString& text : prefs_.getStringList(kReportQueueKey).value_or(QStringList())) {
        // Starts as the older form, with the whole text as body and the current time; the fields
        // are replaced only when both "body" and "at" are strings. An "at" that does not parse
        // also counts as now, so the report is kept.
        ReportQueueItem item{.at = at, .body = text};
        const Json json = Json::parse(text.toStdString(), nullptr, false);
        if (json.is_discarded()) continue;  // unreadable: gone at the next save
        const Json* body = memberOf(json, "body");
        const Json* queuedAt = memberOf(json, "at");
        if (body && queuedAt && body->is_string() && queuedAt->is_string()) {
            item.body = jsonString(*body);
            item.at = parseReportTime(jsonString(*queuedAt)).value_or(at);
        }
        // Any other JSON is the older form, a bare report body, taken as queued now.
        if (item.at > cutoff) items.append(item);
    }
    return items;
}

QFuture<void> ReportService::saveQueue(QList<ReportQueueItem> items) {
    // New items are appended, so the oldest stand in front: of 12 items, mid(2) drops the first
    // two.
    if (items.size() > kMaxQueued) items = items.mid(items.size() - kMaxQueued);
    if (items.isEmpty()) return prefs_.remove(kReportQueueKey);
    QStringList texts;
    for (const ReportQueueItem& item : items) texts.append(queueItemText(item));
    return prefs_.setStringList(kReportQueueKey, texts);
}

QStringList ReportService::pendingBodies() const {
    QStringList bodies;
    for (const ReportQueueItem& item : readQueue()) bodies.append(item.body);
    return bodies;
}

void ReportService::afterWrite(const QFuture<void>& write, const char* what, std::function<void()> next) {
    auto step = std::make_shared<std::function<void()>>(std::move(next));
    // Called once: a `next` that throws reaches the error handler, which must not run it again.
    const auto runOnce = [step] {
        // The shared slot is emptied before the call, so it is already null if `run` throws and
        // the error handler comes here next.
        if (const std::function<void()> run = std::exchange(*step, nullptr)) run();
    };
    followFuture(write, this, runOnce, [runOnce, what](const std::exception_ptr& error) {
        logReportFailure(what, error);
        runOnce();
    });
}

QFuture<ReportOutcome> ReportService::send(const ProblemReport& report) {
    if (!canSend()) return readyFuture(ReportOutcome::rateLimited);
    const QByteArray body = report.toJson();
    QStringList sentAt;
    // recentSends() leaves out times older than an hour, and canSend() has just allowed at most
    // four, so the stored list stays at five or fewer.
    for (const ReportTime& at : recentSends()) sentAt.append(reportTimeText(at));
    sentAt.append(reportTimeText(now()));
    auto out = std::make_shared<QPromise<ReportOutcome>>();
    out->start();
    // The attempt counts against the limits whatever comes of it.
    afterWrite(prefs_.setStringList(kReportSentAtKey, sentAt), "recording the send time",
               [this, body, out] { deliver(body, out); });
    return out->future();
}

void ReportService::deliver(const QByteArray& body, const std::shared_ptr<QPromise<ReportOutcome>>& out) {
    const auto finish = [out](ReportOutcome outcome) {
        out->addResult(outcome);
        out->finish();
    };
    followFuture(
        post(body), this,
        [this, body, finish](Post result) {
            switch (result) {
                case Post::ok:
                    (void)flushQueue();
                    finish(ReportOutcome::sent);
                    return;
                case Post::rejected:
                    finish(ReportOutcome::failed);
                    return;
                case Post::retry: {
                    // Read only now, after the post: a flush may have changed the queue while the
                    // answer was pending.
                    QList<ReportQueueItem> items = readQueue();
                    items.append({.at = now(), .body = QString::fromUtf8(body)});
                    afterWrite(saveQueue(items), "queueing a report", [finish] { finish(ReportOutcome::queued); });
                    return;
                }
            }
        },
        [out](const std::exception_ptr& error) {
            out->setException(error);
            out->finish();
        });
}

QFuture<int> ReportService::flushQueue() {
    // One flush at a time: two would both read the same first item and post it twice. The caller
    // gets 0 at once, not the running flush's count.
    if (flushing_) return readyFuture(0);
    flushing_ = true;
    auto run = std::make_shared<FlushRun>();
    run->promise.start();
    QFuture<int> result = run->promise.future();
    // An exception that escaped here would leave flushing_ set, and every later flush would return
    // 0 without doing anything.
    try {
        // Drops items too old, keeps the newest ten and rewrites the older form in the current
        // one, even when nothing can be delivered now.
        afterWrite(saveQueue(readQueue()), "tidying the queue", [this, run] { flushNext(run); });
    } catch (...) {
        endFlush(run, std::current_exception());
    }
    return result;
}

// Handles one item, then comes back through afterWrite() for the next. With A, B and C queued and
// the answers ok, rejected and retry, the run ends with a count of 1 and C still queued.
void ReportService::flushNext(const std::shared_ptr<FlushRun>& run) {
    const QList<ReportQueueItem> items = readQueue();
    if (items.isEmpty()) return endFlush(run);
    const ReportQueueItem first = items.first();
    followFuture(
        post(first.body.toUtf8()), this,
        [this, run, first](Post result) {
            if (result == Post::retry) return endFlush(run);
            // Accepted or refused for good: it leaves the queue.
            QList<ReportQueueItem> rest = readQueue();
            rest.removeAll(first);
            if (result == Post::ok) ++run->count;
            afterWrite(saveQueue(rest), "removing a delivered report", [this, run] { flushNext(run); });
        },
        [this, run](const std::exception_ptr& error) { endFlush(run, error); });
}

void ReportService::endFlush(const std::shared_ptr<FlushRun>& run, std::exception_ptr error) {
    // Cleared before the promise finishes, so that whoever waits on the result can start a new
    // flush straight away. An error replaces the count, even when some reports were delivered.
    flushing_ = false;
    if (error)
        run->promise.setException(error);
    else
        run->promise.addResult(run->count);
    run->promise.finish();
}

}  // namespace norvex
