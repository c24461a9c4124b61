/*
 * Builds the report address from the host compiled in as NORVEX_REPORT_HOST, once, on first use.
 * The address and the configured check trim the host alike, so they agree on whether there is one.
 */
#include "features/settings/services/report_service.h"

#ifndef NORVEX_REPORT_HOST
#define NORVEX_REPORT_HOST ""
#endif

namespace norvex {

namespace {
QString reportHost() {
    return QStringLiteral(NORVEX_REPORT_HOST).trimmed();
}
}  // namespace

const QUrl& reportEndpoint() {
    static const QUrl endpoint = reportHost().isEmpty()
                                     ? QUrl()
                                     : QUrl(QStringLiteral("https://") + reportHost() + QStringLiteral("/api/reports"));
    return endpoint;
}

bool problemReportsConfigured() {
    return !reportHost().isEmpty();
}

}  // namespace norvex
