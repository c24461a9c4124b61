#include "features/mushaf/presentation/widgets/fasil/fawasil_writes.h"

#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>

namespace norvex {

void reportFawasilFailure(const QPointer<QWidget>& host, const QString& action, const std::exception_ptr& error) {
    QString reason = QStringLiteral("unknown error");
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qWarning().noquote() << QStringLiteral("Fawasil: ") + action + QStringLiteral(" failed (") + reason +
                                QStringLiteral(")");
    if (host) showFasilMessage(host, AppLocalizations::of(*host).pick(fawasil_texts::notChanged));
}

}  // namespace norvex
