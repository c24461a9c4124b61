#pragma once

// The player's steps are long chains of waits (database reads, opening a source, seeks, pauses,
// silences), each followed by checks of the load and pause counters. Written as coroutines they
// read in the order they run. `Async<T>` is the coroutine's result: it starts at once and its
// `future()` completes with the return value or the failure thrown inside. `co_await on(context,
// future)` resumes on the context's thread once the future has finished (at once when it already
// has) through a watcher of its own, so shared provider futures may be awaited too; the awaited
// failure is rethrown there. When the context is destroyed first, the waiting coroutine is
// destroyed without running on, and its own future ends cancelled.

#include "core/async/future_utils.h"
#include "core/errors/errors.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace norvex {

namespace async_detail {

template <typename T>
struct PromiseBase {
    std::shared_ptr<QPromise<T>> promise = std::make_shared<QPromise<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        promise->setException(std::current_exception());
        promise->finish();
    }
};

// The outcome of a finished future: its value, or its failure rethrown; a cancelled future
// fails with StateError.
template <typename T>
T outcome(const QFuture<T>& future) {
    QFuture<T> copy = future;
    copy.waitForFinished();  // rethrows a stored failure; never blocks, it has finished
    if constexpr (!std::is_void_v<T>) {
        if (copy.resultCount() == 0) throw StateError(QStringLiteral("The computation was cancelled"));
        return copy.result();
    } else {
        if (copy.isCanceled()) throw StateError(QStringLiteral("The computation was cancelled"));
    }
}

}  // namespace async_detail

template <typename T = void>
class Async {
public:
    struct promise_type : async_detail::PromiseBase<T> {
        Async get_return_object() {
            this->promise->start();
            return Async(this->promise->future());
        }
        void return_value(T value) {
            this->promise->addResult(std::move(value));
            this->promise->finish();
        }
    };
    QFuture<T> future() const { return future_; }
    operator QFuture<T>() const { return future_; }  // NOLINT: an Async is its future

private:
    explicit Async(QFuture<T> future) : future_(std::move(future)) {}
    QFuture<T> future_;
};

template <>
class Async<void> {
public:
    struct promise_type : async_detail::PromiseBase<void> {
        Async get_return_object() {
            this->promise->start();
            return Async(this->promise->future());
        }
        void return_void() { this->promise->finish(); }
    };
    QFuture<void> future() const { return future_; }
    operator QFuture<void>() const { return future_; }  // NOLINT: an Async is its future

private:
    explicit Async(QFuture<void> future) : future_(std::move(future)) {}
    QFuture<void> future_;
};

template <typename T>
class FutureAwaiter {
public:
    FutureAwaiter(QObject* context, QFuture<T> future) : context_(context), future_(std::move(future)) {}
    bool await_ready() const { return future_.isFinished(); }
    void await_suspend(std::coroutine_handle<> handle) {
        auto* watcher = new QFutureWatcher<T>(context_);
        auto resumed = std::make_shared<bool>(false);
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, handle, resumed] {
            *resumed = true;
            watcher->deleteLater();
            handle.resume();
        });
        QObject::connect(watcher, &QObject::destroyed, [handle, resumed] {
            if (!*resumed) handle.destroy();
        });
        watcher->setFuture(future_);
    }
    T await_resume() { return async_detail::outcome(future_); }

private:
    QObject* context_;
    QFuture<T> future_;
};

// The future is given by name: GCC 12 can destroy a temporary of a co_await expression twice
// when the coroutine is suspended inside it, so an awaited future (and everything it is made
// from) lives in a local first. Temporaries are refused at compile time.
template <typename T>
FutureAwaiter<T> on(QObject* context, const QFuture<T>& future) {
    return FutureAwaiter<T>(context, future);
}
template <typename T>
FutureAwaiter<T> on(QObject* context, const Async<T>& task) {
    return FutureAwaiter<T>(context, task.future());
}
template <typename T>
void on(QObject* context, QFuture<T>&& future) = delete;
template <typename T>
void on(QObject* context, Async<T>&& task) = delete;

}  // namespace norvex
