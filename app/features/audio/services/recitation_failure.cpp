/*
 * Rethrows a stored failure to sort it by type, so the log line and the callers of
 * recitationFailureText() share one wording.
 */
#include "features/audio/services/recitation_failure.h"

#include "core/errors/errors.h"

#include <QDebug>

#include <stdexcept>

namespace norvex {

QString recitationFailureText(std::exception_ptr failure) {
    try {
        // The pointer must hold an exception: std::rethrow_exception does not accept null.
        std::rethrow_exception(failure);
    } catch (const NorvexError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

void logRecitationFailure(const char* what, std::exception_ptr failure) {
    qWarning().noquote()
        << QStringLiteral("Recitation: %1: %2").arg(QString::fromLatin1(what), recitationFailureText(failure));
}

}  // namespace norvex
