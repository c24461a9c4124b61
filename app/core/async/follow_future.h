#pragma once

// Callbacks at the end of a future. `followFuture` runs `onValue` with the result, or `onError`
// with the failure, on the context's thread once the future finishes; neither runs once the
// context is gone. Whatever a handler throws is handed to `onError` (or dropped from it), so no
// exception ever leaves the event loop's slot.
//
// `ActionDone` completes an action's future (a bookmark action's, say) when the last step
// holding it lets go: a step that stops early, or one dropped with its context, needs no
// explicit finish.

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

namespace norvex {

class ActionDone {
public:
    ActionDone() { promise_.start(); }
    ~ActionDone() { promise_.finish(); }
    ActionDone(const ActionDone&) = delete;
    ActionDone& operator=(const ActionDone&) = delete;
    QFuture<void> future() { return promise_.future(); }

    static std::shared_ptr<ActionDone> make() { return std::make_shared<ActionDone>(); }

private:
    QPromise<void> promise_;
};

namespace detail {
struct Cancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};
}  // namespace detail

template <typename T, typename OnValue, typename OnError>
void followFuture(const QFuture<T>& future, QObject* context, OnValue onValue, OnError onError) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
                         watcher->deleteLater();
                         std::exception_ptr error;
                         try {
                             QFuture<T> finished = watcher->future();
                             finished.waitForFinished();  // rethrows a stored failure
                             if constexpr (std::is_void_v<T>) {
                                 if (finished.isCanceled()) throw detail::Cancelled();
                                 onValue();
                             } else {
                                 if (finished.resultCount() == 0) throw detail::Cancelled();
                                 onValue(finished.result());
                             }
                         } catch (...) {
                             error = std::current_exception();
                         }
                         if (!error) return;
                         try {
                             onError(error);
                         } catch (...) {
                         }
                     });
    watcher->setFuture(future);
}

}  // namespace norvex
