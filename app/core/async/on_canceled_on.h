#pragma once

// `future | onCanceledOn(context, fn)`, like Qt's `future.onCanceled(context, fn)`, which asserts
// (or drops the handler) when the future ends after the context was destroyed. Here fn runs on the
// context's thread only while the context lives; otherwise the returned future is cancelled. A
// value or a failure passes through untouched, as through Qt's. Kept apart from then_on.h so the
// few places that handle a cancellation on a context do not weigh on every user of that header.

#include "core/async/then_on.h"

namespace norvex {

namespace continuation_detail {

template <typename F>
struct OnCanceledStep {
    QObject* context;
    F fn;
};

}  // namespace continuation_detail

template <typename F>
continuation_detail::OnCanceledStep<std::decay_t<F>> onCanceledOn(QObject* context, F&& fn) {
    return {context, std::forward<F>(fn)};
}

template <typename T, typename F>
QFuture<T> operator|(QFuture<T> future, continuation_detail::OnCanceledStep<F> onCanceled) {
    return continuation_detail::continueOn<T>(
        std::move(future), onCanceled.context,
        [fn = std::move(onCanceled.fn)](QPromise<T>& out, const QFuture<T>& source) mutable {
            continuation_detail::settle(out, QFuture<T>(source).onCanceled(std::move(fn)));
        });
}

}  // namespace norvex
