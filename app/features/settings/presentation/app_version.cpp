#include "features/settings/presentation/app_version.h"

#include "core/async/future_utils.h"

namespace norvex {

PackageVersion packageVersion() {
    return {QStringLiteral(NORVEX_VERSION), QStringLiteral(NORVEX_BUILD_NUMBER)};
}

QString appVersionText(const PackageVersion& package) {
    if (package.buildNumber.isEmpty()) return package.version;
    return package.version + QStringLiteral(" (") + package.buildNumber + QLatin1Char(')');
}

QFuture<QString> appVersionOf(Ref&) {
    return readyFuture(appVersionText(packageVersion()));
}

}  // namespace norvex
