/*
 * Logs a failed bookmark write with the error's text, then tells the user in the interface's
 * language that nothing changed.
 */
#include "features/mushaf/presentation/widgets/fasil/fawasil_writes.h"

#include "core/errors/exception_text.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>

namespace norvex {

void reportFawasilFailure(const QPointer<QWidget>& host, const QString& action, const std::exception_ptr& error) {
    qWarning().noquote() << QStringLiteral("Fawasil: ") + action + QStringLiteral(" failed (") + exceptionText(error) +
                                QStringLiteral(")");
    // The window may have closed while the write ran; then only the log line is left.
    if (host) showFasilMessage(host, AppLocalizations::of(*host).pick(fawasil_texts::notChanged));
}

}  // namespace norvex
