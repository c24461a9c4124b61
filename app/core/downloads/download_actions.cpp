/*
 * Turns a captured exception into text and writes it as one unquoted warning.
 */
#include "core/downloads/download_actions.h"

namespace norvex {

void logDownloadFailure(const QString& action, const std::exception_ptr& error) {
    qWarning().noquote() << QStringLiteral("Downloads: %1 failed (%2)").arg(action, exceptionText(error));
}

}  // namespace norvex
