#include "features/search/data/search_failures.h"

#include <QDebug>

namespace norvex {

void logSearchFailure(const QString& step, const std::exception_ptr& error) {
    QString text = QStringLiteral("unknown error");
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qWarning().noquote() << QStringLiteral("search: ") + step + QStringLiteral(" failed (") + text +
                                QStringLiteral(")");
}

}  // namespace norvex
