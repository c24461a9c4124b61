#pragma once

// Continuations on a context object that may die first. Qt's `future.then(context, fn)` and
// `future.onFailed(context, fn)` assert, in a build with assertions, when the future finishes
// after the context was destroyed (a screen closed while its query runs, a downloader deleted
// with a request in flight); with assertions off the continuation is dropped and its future
// never finishes. Both builds must behave alike, so every continuation on a context goes
// through these instead:
//
//     future | thenOn(context, fn)       // like future.then(context, fn)
//     future | onFailedOn(context, fn)   // like future.onFailed(context, fn)
//
// `fn` runs on the context's thread, at once when the future has already finished there, and
// only while the context lives. Its arguments, the result type (a QFuture of fn's result, so
// `.unwrap()` still applies) and the way failures and cancellation travel are Qt's own, because
// fn is handed to Qt's synchronous continuation on the context's thread. When the context is gone
// before the result reaches it, fn never runs and the returned future is cancelled.
//
// One departure from Qt 6.4: its `onFailed` on a cancelled future of a value that holds no value
// reads a result that is not there and crashes; here the returned future is cancelled instead.
// A cancelled QFuture<void> still comes out of `onFailedOn` finished, as out of Qt's `onFailed`.

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace norvex {

namespace continuation_detail {

// The failure a finished future holds, or null.
template <typename T>
std::exception_ptr failureOf(QFuture<T> future) {
    try {
        future.waitForFinished();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Gives `out` what the finished `done` holds: its failure, its cancellation or its values.
template <typename R>
void settle(QPromise<R>& out, QFuture<R> done) {
    if (std::exception_ptr failure = failureOf(done)) {
        out.setException(failure);
    } else if (done.isCanceled()) {
        out.future().cancel();
    } else if constexpr (!std::is_void_v<R>) {
        if constexpr (std::is_copy_constructible_v<R>) {
            for (const R& value : done.results()) out.addResult(value);
        } else if (done.resultCount() > 0) {
            out.addResult(done.takeResult());
        }
    }
    out.finish();
}

// Carries one finished future to its context's thread, or cancels the result when the context is
// gone. The carrying depends on the source's type only, so every continuation on a QFuture<T>
// shares one copy of it (and of Qt's continuations that watch the source) instead of one per
// callback: those copies were most of the compile time of sources with many continuations.
template <typename T>
class Arrival : public std::enable_shared_from_this<Arrival<T>> {
public:
    explicit Arrival(QObject* context) : context_(context) {}
    Arrival(const Arrival&) = delete;
    Arrival& operator=(const Arrival&) = delete;
    virtual ~Arrival() = default;

    // Runs where the source finished (or at once, when it already had).
    void arrive(const QFuture<T>& source);

    // Runs on the context's thread.
    void deliver(const QFuture<T>& source) {
        if (!context_) return cancel();
        settleFrom(source);
    }

    virtual void cancel() = 0;

private:
    virtual void settleFrom(const QFuture<T>& source) = 0;

    QPointer<QObject> context_;
};

// The call queued to the context's thread. Qt discards a queued call whose context is destroyed
// before it runs; discarding this one cancels the result, so every path ends the returned future.
template <typename T>
class Delivery {
public:
    Delivery(std::shared_ptr<Arrival<T>> relay, QFuture<T> source)
        : relay_(std::move(relay)), source_(std::move(source)) {}
    Delivery(Delivery&&) noexcept = default;
    Delivery& operator=(Delivery&&) = delete;
    ~Delivery() {
        if (relay_) relay_->cancel();
    }

    void operator()() { relay_->deliver(source_); }

private:
    std::shared_ptr<Arrival<T>> relay_;
    QFuture<T> source_;
};

template <typename T>
void Arrival<T>::arrive(const QFuture<T>& source) {
    QObject* context = context_.data();
    if (!context) return cancel();
    // Direct when called on the context's thread, queued otherwise, as Qt's own context continuation.
    QMetaObject::invokeMethod(context, Delivery<T>(this->shared_from_this(), source));
}

// Hands `source` to `relay` once it finishes. The first hook sees finished and failed sources, the
// second the cancelled ones, which Qt passes by a continuation without running it (the way
// QtFuture::whenAll follows its inputs).
template <typename T>
void follow(QFuture<T> source, const std::shared_ptr<Arrival<T>>& relay) {
    source.then(QtFuture::Launch::Sync, [relay](const QFuture<T>& finished) { relay->arrive(finished); })
        .onCanceled([relay, source] { relay->arrive(source); });
}

// The result side of a relay: the promise of R that the continuation settles.
template <typename T, typename R>
class Outcome : public Arrival<T> {
public:
    explicit Outcome(QObject* context) : Arrival<T>(context) { out_.start(); }

    QFuture<R> result() const { return out_.future(); }

    void cancel() final {
        if (out_.future().isFinished()) return;
        out_.future().cancel();
        out_.finish();
    }

protected:
    QPromise<R> out_;
};

template <typename T, typename R, typename Step>
class Relay final : public Outcome<T, R> {
public:
    Relay(QObject* context, Step step) : Outcome<T, R>(context), step_(std::move(step)) {}

private:
    void settleFrom(const QFuture<T>& source) override { step_(this->out_, source); }

    Step step_;
};

template <typename R, typename T, typename Step>
QFuture<R> continueOn(QFuture<T> source, QObject* context, Step step) {
    auto relay = std::make_shared<Relay<T, R, Step>>(context, std::move(step));
    QFuture<R> result = relay->result();
    follow<T>(std::move(source), relay);
    return result;
}

// Calls `fn` with what the finished `source` holds, by Qt's rules for a continuation: the value
// when `fn` takes one, else the future itself (or nothing, after a QFuture<void>).
template <typename T, typename F>
decltype(auto) invokeWith(F& fn, QFuture<T> source) {
    if constexpr (std::is_void_v<T>) {
        if constexpr (std::is_invocable_v<F, QFuture<void>>) {
            return fn(source);
        } else {
            return fn();
        }
    } else if constexpr (std::is_invocable_v<F, T>) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return fn(source.result());
        } else {
            return fn(source.takeResult());
        }
    } else {
        return fn(source);
    }
}

// Settles `out` from `fn` applied to the finished `source`, the way Qt's synchronous `then` does:
// a cancelled source cancels the result without running `fn`; a failed one hands its failure on,
// unless `fn` takes the future (to look at the failure itself); a failure thrown by `fn` is the
// result's. Done here rather than through Qt's `then`, whose continuation classes (a synchronous
// and an asynchronous one for every callback) made sources with many continuations slow to build.
template <typename R, typename T, typename F>
void applyThen(QPromise<R>& out, F& fn, const QFuture<T>& source) {
    if (source.isCanceled()) {
        const std::exception_ptr failure = failureOf(source);
        if (!failure) {
            out.future().cancel();
            out.finish();
            return;
        }
        if constexpr (!std::is_invocable_v<F, QFuture<T>>) {
            out.setException(failure);
            out.finish();
            return;
        }
    }
    try {
        if constexpr (std::is_void_v<R>) {
            invokeWith<T>(fn, source);
        } else {
            out.addResult(invokeWith<T>(fn, source));
        }
    } catch (...) {
        out.setException(std::current_exception());
    }
    out.finish();
}

// Settles `out` from the finished `source` the way Qt's `onFailed` does, without its handler
// classes: a failure that `fn` takes (any failure when `fn` takes no argument) is replaced by what
// `fn` gives, any other failure goes on, and a source that did not fail passes through. One
// departure from Qt 6.4, whose `onFailed` reads a result that is not there: a cancelled source of
// a value without one gives a cancelled result.
template <typename T, typename F>
void applyOnFailed(QPromise<T>& out, F& fn, const QFuture<T>& source) {
    const std::exception_ptr failure = failureOf(source);
    if (!failure) {
        if constexpr (!std::is_void_v<T>) {
            if (source.isCanceled() && source.resultCount() == 0) {
                out.future().cancel();
            } else if constexpr (std::is_copy_constructible_v<T>) {
                out.addResult(source.result());
            } else {
                out.addResult(QFuture<T>(source).takeResult());
            }
        }
        out.finish();
        return;
    }
    using Arg = typename QtPrivate::ArgResolver<F>::First;
    const auto handle = [&](auto&&... error) {
        try {
            if constexpr (std::is_void_v<T>) {
                fn(error...);
            } else {
                out.addResult(fn(error...));
            }
        } catch (...) {
            out.setException(std::current_exception());
        }
    };
    // The handler runs inside the catch, as Qt's does, so it may look at std::current_exception().
    if constexpr (std::is_void_v<Arg>) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            handle();
        }
    } else {
        try {
            std::rethrow_exception(failure);
        } catch (const Arg& error) {
            handle(error);
        } catch (...) {
            out.setException(std::current_exception());
        }
    }
    out.finish();
}

template <typename F>
struct ThenStep {
    QObject* context;
    F fn;
};

template <typename F>
struct OnFailedStep {
    QObject* context;
    F fn;
};

}  // namespace continuation_detail

template <typename F>
continuation_detail::ThenStep<std::decay_t<F>> thenOn(QObject* context, F&& fn) {
    return {context, std::forward<F>(fn)};
}

template <typename F>
continuation_detail::OnFailedStep<std::decay_t<F>> onFailedOn(QObject* context, F&& fn) {
    return {context, std::forward<F>(fn)};
}

template <typename T, typename F>
auto operator|(QFuture<T> future, continuation_detail::ThenStep<F> then) {
    using Result = decltype(future.then(QtFuture::Launch::Sync, std::move(then.fn)));
    using R = typename QtPrivate::Future<Result>::type;
    return continuation_detail::continueOn<R>(
        std::move(future), then.context, [fn = std::move(then.fn)](QPromise<R>& out, const QFuture<T>& source) mutable {
            continuation_detail::applyThen(out, fn, source);
        });
}

template <typename T, typename F>
QFuture<T> operator|(QFuture<T> future, continuation_detail::OnFailedStep<F> onFailed) {
    return continuation_detail::continueOn<T>(
        std::move(future), onFailed.context,
        [fn = std::move(onFailed.fn)](QPromise<T>& out, const QFuture<T>& source) mutable {
            continuation_detail::applyOnFailed(out, fn, source);
        });
}

}  // namespace norvex
