#pragma once

// Test helpers that run the event loop until a future or a condition is done. Tests only: the
// program never blocks on a future.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

#include <functional>
#include <stdexcept>

namespace norvex::testing {

// Spins the event loop until `condition` holds; false after `timeoutMs`.
inline bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for `ms` milliseconds.
inline void spinFor(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Waits for the future and gives its result, or rethrows its failure.
template <typename T>
T awaitFuture(QFuture<T> future, int timeoutMs = 10000) {
    if (!spinUntil([&] { return future.isFinished(); }, timeoutMs))
        throw std::runtime_error("the future did not finish in time");
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();  // rethrows a stored failure
    } else {
        future.waitForFinished();  // rethrows a stored failure
        if (future.resultCount() == 0) throw std::runtime_error("the future was cancelled");
        return future.result();
    }
}

}  // namespace norvex::testing
