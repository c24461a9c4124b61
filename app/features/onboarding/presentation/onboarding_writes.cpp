/*
 * Runs a write and turns its failure into a warning in the log, along two paths: the outer try
 * catches what is thrown before a future is returned, the inner one what the future carries.
 */
#include "features/onboarding/presentation/onboarding_writes.h"

#include "core/async/when_finished.h"
#include "core/errors/exception_text.h"

#include <QCoreApplication>
#include <QDebug>

namespace norvex {

void logStepFailure(const QString& what, const std::exception_ptr& error) {
    qWarning().noquote() << QStringLiteral("onboarding: %1 failed (%2)").arg(what, exceptionText(error));
}

// The pointer `what` is kept until the write ends, so it has to outlive this call, as a string
// literal does.
void writeStepChoice(const char* what, const std::function<QFuture<void>()>& write) {
    try {
        // The application is the context: the step may be gone when the write ends.
        whenFinished(write(), QCoreApplication::instance(), [what](QFuture<void> done) {
            try {
                // The future has finished by now, so this does not block; it is called because it
                // rethrows an exception stored in the future.
                done.waitForFinished();
            } catch (...) {
                logStepFailure(QStringLiteral("saving ") + QLatin1String(what), std::current_exception());
            }
        });
    } catch (...) {
        logStepFailure(QStringLiteral("saving ") + QLatin1String(what), std::current_exception());
    }
}

}  // namespace norvex
