/*
 * Fetches a small answer whole into memory under a size cap and a deadline. fetchWithin() starts
 * the timer, sends the request and, once headers have come, collects the body through the reply's
 * signals. All callbacks share one Fetch, whose done flag lets only the first outcome count. Each
 * outcome calls end() before it completes the promise, so timer, connections and transfer are over
 * when the caller hears of it.
 */
#include "features/audio/data/timing_fetch.h"

#include "core/async/when_finished.h"

#include <QPromise>

namespace norvex {

namespace {

// Kept alive by the callbacks that hold it. The signal handlers hold the fetch and the fetch holds
// the reply, a cycle that end() breaks by disconnecting them and giving up the reply.
struct Fetch {
    QPromise<HttpResponse> promise;
    HttpResponse response;
    std::shared_ptr<HttpReply> reply;
    std::unique_ptr<Timer> deadline;
    QMetaObject::Connection readConnection;
    QMetaObject::Connection finishConnection;
    qint64 maxBodyBytes = 0;
    bool done = false;

    // Ends the fetch once: stops the timer and the transfer and lets go of the reply.
    void end() {
        done = true;
        if (deadline) deadline->stop();
        QObject::disconnect(readConnection);
        QObject::disconnect(finishConnection);
        if (reply) {
            // Moved to a local, so the fetch no longer has a reply during the abort, while the
            // reply itself lives until the abort returns.
            const std::shared_ptr<HttpReply> stopping = std::move(reply);
            if (!stopping->isFinished()) stopping->abort();
        }
    }
    void succeed() {
        if (done) return;
        end();
        promise.addResult(response);
        promise.finish();
    }
    void fail(std::exception_ptr error) {
        if (done) return;
        end();
        promise.setException(error);
        promise.finish();
    }
    // Wraps a plain error object; a std::exception_ptr goes to the overload above.
    template <typename E>
    void fail(E error) {
        fail(std::make_exception_ptr(std::move(error)));
    }
    void failTooLong() {
        // The query is left out of the message, so its parameters do not end up in error texts.
        fail(NorvexError(QStringLiteral("%1: the answer is longer than %2 bytes")
                             .arg(response.url.toString(QUrl::RemoveQuery))
                             .arg(maxBodyBytes)));
    }
    // Takes what arrived; false (and failed) when the body has gone past the cap.
    bool take() {
        response.body += reply->read();
        // Checked after each read, so a body of exactly the cap passes and one byte more fails.
        // The body can exceed the cap by no more than the last read.
        if (response.body.size() <= maxBodyBytes) return true;
        failTooLong();
        return false;
    }
};

}  // namespace

QFuture<HttpResponse> fetchWithin(const std::shared_ptr<HttpClient>& client, const QUrl& url, qint64 maxBodyBytes,
                                  qint64 deadlineMs, Clock& clock, QObject* context) {
    auto state = std::make_shared<Fetch>();
    state->promise.start();
    state->maxBodyBytes = maxBodyBytes;
    state->response.url = url;
    QFuture<HttpResponse> future = state->promise.future();

    // Started before the request is sent, so connecting, headers and body share one time limit.
    state->deadline = clock.createTimer();
    // The timer belongs to the fetch, so it holds the fetch only weakly.
    state->deadline->start(deadlineMs, false, [weak = std::weak_ptr<Fetch>(state), url, deadlineMs] {
        if (const auto fetch = weak.lock())
            fetch->fail(HttpError(HttpFailureKind::timeout, QStringLiteral("%1: no whole answer within %2 ms")
                                                                .arg(url.toString(QUrl::RemoveQuery))
                                                                .arg(deadlineMs)));
    });

    HttpRequest request;
    request.url = url;
    // The transport gives up no later than the deadline, so an answer abandoned before its
    // headers came does not linger.
    request.timeoutMs = deadlineMs;
    QFuture<std::shared_ptr<HttpReply>> sent = client->send(request);
    whenFinished(sent, context, [state](QFuture<std::shared_ptr<HttpReply>> finished) {
        std::shared_ptr<HttpReply> reply;
        try {
            finished.waitForFinished();  // rethrows the request's failure
            // A cancelled future finishes without a result and without an exception; result() must
            // not be called on it.
            if (finished.resultCount() == 0) throw HttpError(HttpFailureKind::canceled, QStringLiteral("canceled"));
            reply = finished.result();
        } catch (...) {
            state->fail(std::current_exception());
            return;
        }
        // No handler is connected to this reply yet, so it has to be aborted here.
        if (state->done) {  // the deadline passed first
            if (!reply->isFinished()) reply->abort();
            return;
        }
        state->reply = reply;
        state->response.status = reply->status();
        state->response.headers = reply->headers();
        state->response.url = reply->url();
        // Another status is not an error here: the caller gets status and headers with an empty
        // body and has to check the status.
        if (reply->status() != 200) {
            state->succeed();
            return;
        }
        // Refuses an announced oversize before reading any of it. A length that is missing or
        // wrong is caught by take().
        if (reply->contentLength() > state->maxBodyBytes) {
            state->failTooLong();
            return;
        }
        HttpReply* raw = reply.get();
        const auto finish = [state] {
            if (state->done || !state->reply) return;
            // Takes the last bytes first; they can still push the body past the cap, and then the
            // fetch has already failed.
            if (!state->take()) return;
            // A body that broke off is reported as a failure, so a partial body is never delivered
            // as a success.
            if (const auto failure = state->reply->failure()) {
                state->fail(*failure);
                return;
            }
            state->succeed();
        };
        // A reply that is already finished may send no further signal, so its end is handled
        // directly.
        if (reply->isFinished()) {
            finish();
            return;
        }
        // The reply is also the receiver, so these connections go with it even if end() never
        // runs.
        state->readConnection = QObject::connect(raw, &HttpReply::readyRead, raw, [state] {
            if (!state->done && state->reply) state->take();
        });
        state->finishConnection = QObject::connect(raw, &HttpReply::finished, raw, finish);
    });
    return future;
}

}  // namespace norvex
