#pragma once

// The latest value a future provider has produced, kept while a recomputation runs, for views
// that draw what has arrived. None before the first value (still loading, or failed); a failed
// recomputation keeps the value before it. `onChange` runs after every new value and, with
// `tellFailures`, after every failure too (`failed()` then holds until the next value).

#include "core/async/follow_future.h"
#include "core/providers/provider_container.h"

#include <QDebug>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

template <typename T>
class LatestFutureValue {
public:
    LatestFutureValue(ProviderContainer& container, const ProviderHandle<const QFuture<T>>& provider, QObject* context,
                      std::function<void()> onChange, bool tellFailures = false)
        : state_(std::make_shared<State>()) {
        state_->onChange = std::move(onChange);
        state_->tellFailures = tellFailures;
        const auto follow = [&container, provider, context, state = std::weak_ptr<State>(state_)] {
            const auto s = state.lock();
            if (!s) return;
            const int generation = ++s->generation;
            followFuture(
                container.read(provider), context,
                [state, generation](const T& value) {
                    const auto held = state.lock();
                    if (!held || held->generation != generation) return;
                    held->value = value;
                    held->failed = false;
                    if (held->onChange) held->onChange();
                },
                [state, generation](const std::exception_ptr& error) {
                    const auto held = state.lock();
                    if (!held || held->generation != generation) return;
                    held->failed = true;
                    held->error = error;
                    if (held->tellFailures && held->onChange) held->onChange();
                });
        };
        try {
            subscription_ = container.listen(provider, context, follow);
            follow();
        } catch (const std::exception& e) {
            // A container without what the provider needs: nothing to show.
            qWarning().noquote() << QStringLiteral("A plan view has no value to follow:") << e.what();
            state_->failed = true;
            state_->error = std::current_exception();
        }
    }

    const std::optional<T>& value() const { return state_->value; }
    // Whether the latest computation failed, and with what (none for a container that lacks
    // the provider).
    bool failed() const { return state_->failed; }
    const std::exception_ptr& error() const { return state_->error; }

private:
    struct State {
        std::optional<T> value;
        int generation = 0;
        bool failed = false;
        std::exception_ptr error;
        bool tellFailures = false;
        std::function<void()> onChange;
    };
    std::shared_ptr<State> state_;
    Subscription subscription_;
};

}  // namespace norvex
