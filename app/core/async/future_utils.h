#pragma once

// The project's one async convention: an operation that gives one result returns QFuture<T>;
// callers continue with `.then(context, ...)` so the continuation runs on the context object's
// thread (the UI thread for widgets and notifiers) and is dropped when the context dies.
// Failures travel as exceptions inside the future and are caught with `.onFailed(context, ...)`.
// A stream of values is a Qt signal. Blocking waits are for tests only.

#include <QFuture>
#include <QPromise>

#include <exception>
#include <utility>

namespace norvex {

template <typename T>
QFuture<T> readyFuture(T value) {
    return QtFuture::makeReadyFuture(std::move(value));
}

inline QFuture<void> readyFuture() { return QtFuture::makeReadyFuture(); }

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

}  // namespace norvex
