#pragma once

// A continuation that may outlive its context. Qt's `future.then(context, …)` asserts, in a
// build with assertions, when the context is destroyed before the future finishes (a
// downloader deleted with a request in flight, a screen closed while its query runs), and in a
// release build silently drops the continuation: the two builds behave differently.
// `whenFinished` follows the future through a watcher owned by the context instead, so the
// handler runs on the context's thread when the future has finished, and never once the
// context is gone, in every build. The handler receives the finished future; reading its
// result rethrows the failure it holds.

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace norvex {

template <typename T, typename F>
void whenFinished(const QFuture<T>& future, QObject* context, F handler) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, handler = std::move(handler)]() mutable {
                         watcher->deleteLater();
                         handler(watcher->future());
                     });
    watcher->setFuture(future);
}

}  // namespace norvex
