#pragma once

// Reading a shared future without waiting: screens look at what has arrived and follow the rest
// through watchers (shared_future.h).

#include <QFuture>

#include <optional>

namespace norvex {

// The value of a finished future that holds one; none while it runs or when it failed.
template <typename T>
std::optional<T> readyValue(const QFuture<T>& future) {
    if (!future.isValid() || !future.isFinished() || future.resultCount() == 0) return std::nullopt;
    try {
        return future.result();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace norvex
