#pragma once

// The project's one async convention: an operation that gives one result returns QFuture<T>;
// callers continue with `future | thenOn(context, ...)` (then_on.h) so the continuation runs on
// the context object's thread (the UI thread for widgets and notifiers) and is dropped when the
// context dies. Failures travel as exceptions inside the future and are caught with
// `future | onFailedOn(context, ...)`.
// A stream of values is a Qt signal. Blocking waits are for tests only.
//
// Work for a background thread goes through `runAsync` rather than QtConcurrent::run: QtConcurrent
// wraps any exception that is not a QException into QUnhandledException, so callers could no
// longer catch our own error types; runAsync hands the original exception to the future.

#include "core/async/background_pool.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace norvex {

template <typename T>
QFuture<T> readyFuture(T value) {
    return QtFuture::makeReadyFuture(std::move(value));
}

inline QFuture<void> readyFuture() {
    return QtFuture::makeReadyFuture();
}

template <typename T = void, typename E>
QFuture<T> failedFuture(E error) {
    QPromise<T> promise;
    promise.start();
    promise.setException(std::make_exception_ptr(std::move(error)));
    promise.finish();
    return promise.future();
}

template <typename T = void>
QFuture<T> failedFuture(std::exception_ptr error) {
    QPromise<T> promise;
    promise.start();
    promise.setException(error);
    promise.finish();
    return promise.future();
}

// Runs `work` on `pool` (the program's background pool when null) and gives its result or its exception.
template <typename F, typename R = std::invoke_result_t<F>>
QFuture<R> runAsync(QThreadPool* pool, F work) {
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> future = promise->future();
    promise->start();
    (pool ? pool : backgroundPool())->start([promise, work = std::move(work)]() mutable {
        takeBackgroundPriority();
        try {
            if constexpr (std::is_void_v<R>) {
                work();
            } else {
                promise->addResult(work());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

}  // namespace norvex
