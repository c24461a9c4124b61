#pragma once

// The value of a finished future that holds one; none while it runs or when it failed. For
// views that draw what has arrived and follow the rest with `whenReady` (shared_future.h).

#include <QFuture>

#include <optional>

namespace norvex {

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
