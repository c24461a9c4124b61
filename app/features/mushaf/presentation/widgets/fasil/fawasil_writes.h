#pragma once

// The writes of the bookmark screens. Each is one statement or one transaction, so a failure
// leaves the row as it was; it is logged without the bookmark's name ("Fawasil: <action> failed
// (<error>)") and said as "The bookmark was not changed" over the window of `host`.

#include "core/async/follow_future.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

namespace norvex {

// Logs and tells the failure of `action`.
void reportFawasilFailure(const QPointer<QWidget>& host, const QString& action, const std::exception_ptr& error);

// Follows `write`: `done` runs after a success (while `host` lives), the failure is reported.
// The future completes with whether the write succeeded.
template <typename T>
QFuture<bool> fawasilWrite(const QPointer<QWidget>& host, const QString& action, const QFuture<T>& write,
                           std::function<void()> done = {}) {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> result = promise->future();
    const auto finish = [promise](bool ok) {
        promise->addResult(ok);
        promise->finish();
    };
    if (!host) {
        finish(false);
        return result;
    }
    const auto onValue = [host, done, finish](auto&&...) {
        if (done && host) done();
        finish(true);
    };
    followFuture(write, host.data(), onValue, [host, action, finish](const std::exception_ptr& error) {
        reportFawasilFailure(host, action, error);
        finish(false);
    });
    return result;
}

}  // namespace norvex
