/*
 * Writes a search failure as one warning; noquote keeps Qt from putting quotation marks around the
 * text.
 */
#include "features/search/data/search_failures.h"

#include "core/errors/exception_text.h"

#include <QDebug>

namespace norvex {

void logSearchFailure(const QString& step, const std::exception_ptr& error) {
    qWarning().noquote() << QStringLiteral("search: ") + step + QStringLiteral(" failed (") + exceptionText(error) +
                                QStringLiteral(")");
}

}  // namespace norvex
