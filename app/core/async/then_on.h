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

// Carries one finished future to its context's thread and applies `step` there (Qt's own
// synchronous continuation), or cancels the result when the context is gone.
template <typename T, typename R, typename Step>
class Relay : public std::enable_shared_from_this<Relay<T, R, Step>> {
public:
    Relay(QObject* context, Step step) : context_(context), step_(std::move(step)) { out_.start(); }

    QFuture<R> result() const { return out_.future(); }

    // Runs where the source finished (or at once, when it already had).
    void arrive(const QFuture<T>& source);

    void deliver(const QFuture<T>& source) {
        if (!context_) return cancel();
        settle(out_, step_(source));
    }

    void cancel() {
        if (out_.future().isFinished()) return;
        out_.future().cancel();
        out_.finish();
    }

private:
    QPointer<QObject> context_;
    Step step_;
    QPromise<R> out_;
};

// The call queued to the context's thread. Qt discards a queued call whose context is destroyed
// before it runs; discarding this one cancels the result, so every path ends the returned future.
template <typename T, typename R, typename Step>
class Delivery {
public:
    Delivery(std::shared_ptr<Relay<T, R, Step>> relay, QFuture<T> source)
        : relay_(std::move(relay)), source_(std::move(source)) {}
    Delivery(Delivery&&) noexcept = default;
    Delivery& operator=(Delivery&&) = delete;
    ~Delivery() {
        if (relay_) relay_->cancel();
    }

    void operator()() { relay_->deliver(source_); }

private:
    std::shared_ptr<Relay<T, R, Step>> relay_;
    QFuture<T> source_;
};

template <typename T, typename R, typename Step>
void Relay<T, R, Step>::arrive(const QFuture<T>& source) {
    QObject* context = context_.data();
    if (!context) return cancel();
    // Direct when called on the context's thread, queued otherwise, as Qt's own context continuation.
    QMetaObject::invokeMethod(context, Delivery<T, R, Step>(this->shared_from_this(), source));
}

template <typename R, typename T, typename Step>
QFuture<R> continueOn(QFuture<T> source, QObject* context, Step step) {
    auto relay = std::make_shared<Relay<T, R, Step>>(context, std::move(step));
    QFuture<R> result = relay->result();
    // The first hook sees finished and failed sources, the second the cancelled ones, which Qt
    // passes by a continuation without running it (the way QtFuture::whenAll follows its inputs).
    source.then(QtFuture::Launch::Sync, [relay](const QFuture<T>& finished) { relay->arrive(finished); })
        .onCanceled([relay, source] { relay->arrive(source); });
    return result;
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
    return continuation_detail::continueOn<R>(std::move(future), then.context,
                                              [fn = std::move(then.fn)](QFuture<T> source) mutable {
                                                  return source.then(QtFuture::Launch::Sync, std::move(fn));
                                              });
}

template <typename T, typename F>
QFuture<T> operator|(QFuture<T> future, continuation_detail::OnFailedStep<F> onFailed) {
    return continuation_detail::continueOn<T>(
        std::move(future), onFailed.context, [fn = std::move(onFailed.fn)](QFuture<T> source) mutable {
            if constexpr (!std::is_void_v<T>) {
                if (source.isCanceled() && source.resultCount() == 0 && !continuation_detail::failureOf(source)) {
                    QPromise<T> cancelled;
                    cancelled.start();
                    cancelled.future().cancel();
                    cancelled.finish();
                    return cancelled.future();
                }
            }
            return source.onFailed(std::move(fn));
        });
}

}  // namespace norvex
