#pragma once

// Search's providers keep their failures inside their futures, where the screens read them as
// "no value"; each failure is also written to the log once, as "search: <step> failed (<error>)".

#include <QFuture>
#include <QString>

#include <exception>

namespace norvex {

void logSearchFailure(const QString& step, const std::exception_ptr& error);

// The same future, whose failure is logged once when it happens and then kept.
template <typename T>
QFuture<T> loggingFailure(QFuture<T> future, QString step) {
    return future.onFailed([step]() -> T {
        logSearchFailure(step, std::current_exception());
        throw;
    });
}

}  // namespace norvex
