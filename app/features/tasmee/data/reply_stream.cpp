#include "features/tasmee/data/reply_stream.h"

#include <QPromise>

namespace norvex {

namespace {

struct Streaming {
    std::shared_ptr<HttpReply> reply;
    std::function<void(const QByteArray&)> onChunk;
    QPromise<void> promise;
    QMetaObject::Connection readConnection;
    QMetaObject::Connection finishConnection;
    bool done = false;

    void end(std::exception_ptr error) {
        if (done) return;
        done = true;
        QObject::disconnect(readConnection);
        QObject::disconnect(finishConnection);
        if (error) promise.setException(error);
        promise.finish();
    }
    void take() {
        if (done) return;
        const QByteArray bytes = reply->read();
        if (bytes.isEmpty()) return;
        try {
            onChunk(bytes);
        } catch (...) {
            end(std::current_exception());
            reply->abort();
        }
    }
    void finish() {
        take();
        if (done) return;
        if (const auto failure = reply->failure()) {
            end(std::make_exception_ptr(*failure));
        } else {
            end(nullptr);
        }
    }
};

}  // namespace

QFuture<void> streamReply(std::shared_ptr<HttpReply> reply, QObject* context,
                          std::function<void(const QByteArray&)> onChunk) {
    auto state = std::make_shared<Streaming>();
    state->reply = std::move(reply);
    state->onChunk = std::move(onChunk);
    state->promise.start();
    QFuture<void> future = state->promise.future();
    HttpReply* raw = state->reply.get();
    // The connections hold the state; `end` cuts them, which lets it go.
    state->readConnection = QObject::connect(raw, &HttpReply::readyRead, context, [state] { state->take(); });
    state->finishConnection = QObject::connect(raw, &HttpReply::finished, context, [state] { state->finish(); });
    if (raw->isFinished()) {
        state->finish();
    } else {
        state->take();
    }
    return future;
}

QFuture<void> drainReply(std::shared_ptr<HttpReply> reply, QObject* context) {
    return streamReply(std::move(reply), context, [](const QByteArray&) {});
}

}  // namespace norvex
