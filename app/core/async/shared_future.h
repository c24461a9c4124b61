#pragma once

// Continuations over a future that many readers share. A QFuture holds a single continuation:
// a second `.then` on the same future replaces the first, so a provider's future that several
// screens read must be followed through watchers instead. `whenReady` attaches its own watcher
// (any number may watch one future), runs `fn` on the context's thread with the value and gives
// `fn`'s result (a value or a future of one) as a new future. A failure of the source goes to
// the result unchanged; when the context dies first, the result is cancelled.

#include "core/errors/errors.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace norvex {

namespace detail {

template <typename R>
struct FutureValue {
    using type = R;
    static constexpr bool isFuture = false;
};
template <typename R>
struct FutureValue<QFuture<R>> {
    using type = R;
    static constexpr bool isFuture = true;
};

// Waits for a finished future's outcome: rethrows its failure, or fails when it was cancelled.
template <typename T>
T outcomeOf(const QFuture<T>& future) {
    QFuture<T> copy = future;
    copy.waitForFinished();  // rethrows a stored exception
    if (copy.resultCount() == 0) throw StateError(QStringLiteral("The computation was cancelled"));
    return future.result();
}

template <typename R>
void forwardInto(const QFuture<R>& inner, QObject* context, std::shared_ptr<QPromise<R>> promise) {
    auto* watcher = new QFutureWatcher<R>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, promise] {
        watcher->deleteLater();
        try {
            promise->addResult(outcomeOf(watcher->future()));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    watcher->setFuture(inner);
}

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

template <typename T>
struct FutureOf;
template <typename T>
struct FutureOf<QFuture<T>> {
    using type = T;
};

}  // namespace detail

// A future of its own that follows `source` (a provider's value or a preparation several callers
// wait for), to chain with `thenOn` as if it were the caller's alone: its value, its failure, or
// a failure when it was cancelled. Cancelled when `context` goes first.
template <typename T>
QFuture<T> whenReady(const QFuture<T>& source, QObject* context) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, promise] {
        watcher->deleteLater();
        detail::settleFrom(watcher->future(), *promise);
    });
    watcher->setFuture(source);
    return promise->future();
}

template <typename T, typename F>
auto whenReady(const QFuture<T>& source, QObject* context, F fn) {
    using Raw = std::invoke_result_t<F&, const T&>;
    using R = typename detail::FutureValue<Raw>::type;
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> result = promise->future();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, promise, context, fn = std::move(fn)]() mutable {
                         watcher->deleteLater();
                         try {
                             const T value = detail::outcomeOf(watcher->future());
                             if constexpr (detail::FutureValue<Raw>::isFuture) {
                                 detail::forwardInto<R>(fn(value), context, promise);
                                 return;
                             } else {
                                 (void)context;  // only a future result is forwarded through it
                                 promise->addResult(fn(value));
                             }
                         } catch (...) {
                             promise->setException(std::current_exception());
                         }
                         promise->finish();
                     });
    watcher->setFuture(source);
    return result;
}

// Waits for several futures that already run side by side, stores each value as it arrives and
// then runs one final step on the context's thread. The first failure among them fails the
// result; the final step runs only when all succeeded.
//
//   FutureGather gather(context);
//   gather.add(repository.surahs(), [inputs](const QList<SurahRow>& rows) { inputs->surahs = rows; });
//   return gather.finish([inputs] { return compute(*inputs); });
class FutureGather {
public:
    explicit FutureGather(QObject* context) : context_(context), state_(std::make_shared<State>()) {}

    template <typename T, typename Store>
    void add(const QFuture<T>& future, Store store) {
        ++state_->pending;
        auto* watcher = new QFutureWatcher<T>(context_);
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                         [watcher, state = state_, store = std::move(store)]() mutable {
                             watcher->deleteLater();
                             try {
                                 if (!state->error) store(detail::outcomeOf(watcher->future()));
                             } catch (...) {
                                 if (!state->error) state->error = std::current_exception();
                             }
                             --state->pending;
                             if (state->pending == 0 && state->complete) {
                                 auto complete = std::move(state->complete);
                                 state->complete = nullptr;
                                 complete();
                             }
                         });
        watcher->setFuture(future);
    }

    // `fn` gives the value (or a future of it) once every added future has its value.
    template <typename F>
    auto finish(F fn) {
        using Raw = std::invoke_result_t<F&>;
        using R = typename detail::FutureValue<Raw>::type;
        auto promise = std::make_shared<QPromise<R>>();
        QFuture<R> result = promise->future();
        promise->start();
        QObject* context = context_;
        state_->complete = [promise, context, fn = std::move(fn), state = std::weak_ptr<State>(state_)]() mutable {
            const auto locked = state.lock();
            try {
                if (locked && locked->error) std::rethrow_exception(locked->error);
                if constexpr (detail::FutureValue<Raw>::isFuture) {
                    detail::forwardInto<R>(fn(), context, promise);
                    return;
                } else {
                    (void)context;  // only a future result is forwarded through it
                    promise->addResult(fn());
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        };
        if (state_->pending == 0) {
            auto complete = std::move(state_->complete);
            state_->complete = nullptr;
            complete();
        }
        return result;
    }

private:
    struct State {
        int pending = 0;
        std::exception_ptr error;
        std::function<void()> complete;
    };
    QObject* context_;
    std::shared_ptr<State> state_;
};

}  // namespace norvex
