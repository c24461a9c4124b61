#pragma once

// Runs asynchronous steps one after another: a step starts only when the step queued before it
// has finished, whether it succeeded or failed. The plan service queues every operation that
// reads plans and then writes them, so two credits fired without waiting (the reader and the
// player do) cannot both read the same stored row and have the later write drop the earlier's
// verses.

#include "core/errors/errors.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

namespace norvex {

namespace serial_detail {

template <typename T>
struct FutureOf;
template <typename T>
struct FutureOf<QFuture<T>> {
    using type = T;
};

// The outcome of a finished future into a promise: its value, its failure, or a failure when it
// was cancelled (its context went away).
template <typename T>
void settleFrom(const QFuture<T>& finished, QPromise<T>& promise) {
    try {
        QFuture<T> copy = finished;
        copy.waitForFinished();  // rethrows a stored failure
        if (copy.isCanceled()) throw StateError(QStringLiteral("The operation was cancelled"));
        if constexpr (!std::is_void_v<T>) promise.addResult(copy.result());
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

}  // namespace serial_detail

// A future of its own that follows `shared` (a provider's value or a preparation several callers
// wait for: a QFuture keeps one continuation, so each follower watches it on its own). Cancelled
// when `context` goes first.
template <typename T>
QFuture<T> followFuture(const QFuture<T>& shared, QObject* context) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, promise] {
        watcher->deleteLater();
        serial_detail::settleFrom(watcher->future(), *promise);
    });
    watcher->setFuture(shared);
    return promise->future();
}

class SerialQueue {
public:
    explicit SerialQueue(QObject* context) : context_(context) {}

    // `step` gives a QFuture<R>; the result follows it once every earlier step has finished.
    template <typename F, typename R = typename serial_detail::FutureOf<std::invoke_result_t<F&>>::type>
    QFuture<R> enqueue(F step) {
        auto result = std::make_shared<QPromise<R>>();
        auto done = std::make_shared<QPromise<void>>();
        result->start();
        done->start();
        const QFuture<void> previous = tail_;
        tail_ = done->future();
        QObject* context = context_;
        auto* wait = new QFutureWatcher<void>(context);
        QObject::connect(wait, &QFutureWatcherBase::finished, wait,
                         [wait, context, result, done, step = std::move(step)]() mutable {
                             wait->deleteLater();
                             QFuture<R> running;
                             try {
                                 running = step();
                             } catch (...) {
                                 result->setException(std::current_exception());
                                 result->finish();
                                 done->finish();
                                 return;
                             }
                             auto* follow = new QFutureWatcher<R>(context);
                             QObject::connect(follow, &QFutureWatcherBase::finished, follow, [follow, result, done] {
                                 follow->deleteLater();
                                 serial_detail::settleFrom(follow->future(), *result);
                                 done->finish();
                             });
                             follow->setFuture(running);
                         });
        wait->setFuture(previous);
        return result->future();
    }

    // Finished once every step queued so far has finished.
    QFuture<void> idle() const { return tail_; }

private:
    QObject* context_;
    QFuture<void> tail_ = QtFuture::makeReadyFuture();
};

}  // namespace norvex
