#pragma once

// The operations the download rows fire without waiting (start, pause, resume, delete,
// preview, manifest fetch). A failure, thrown at once or carried by the operation's future,
// never reaches the event loop: it is logged as "Downloads: <action> failed (<error>)" and the
// rows redraw from their sources.

#include "core/async/when_finished.h"
#include "core/errors/exception_text.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFuture>
#include <QString>

#include <exception>
#include <type_traits>
#include <utility>

namespace norvex {

void logDownloadFailure(const QString& action, const std::exception_ptr& error);

// Follows `future` and logs its failure. The application object is the context, so a row that
// is rebuilt meanwhile does not lose the report.
template <typename T>
void logDownloadFailureOf(const QString& action, const QFuture<T>& future) {
    whenFinished(future, QCoreApplication::instance(), [action](QFuture<T> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            logDownloadFailure(action, std::current_exception());
        }
    });
}

// Calls `operation` (which may return a QFuture or nothing) and logs any failure of it.
template <typename F>
void fireDownloadAction(const QString& action, F&& operation) {
    try {
        if constexpr (std::is_void_v<decltype(operation())>) {
            operation();
        } else {
            logDownloadFailureOf(action, operation());
        }
    } catch (...) {
        logDownloadFailure(action, std::current_exception());
    }
}

}  // namespace norvex
