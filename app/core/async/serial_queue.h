#pragma once

// Runs asynchronous steps one after another: a step starts only when the step queued before it
// has finished, whether it succeeded or failed. The plan service queues every operation that
// reads plans and then writes them, so two credits fired without waiting (the reader and the
// player do) cannot both read the same stored row and have the later write drop the earlier's
// verses.

#include "core/async/shared_future.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

namespace norvex {

class SerialQueue {
public:
    explicit SerialQueue(QObject* context) : context_(context) {}

    // `step` gives a QFuture<R>; the result follows it once every earlier step has finished.
    template <typename F, typename R = typename detail::FutureOf<std::invoke_result_t<F&>>::type>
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
                                 detail::settleFrom(follow->future(), *result);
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
