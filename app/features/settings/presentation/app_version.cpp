/*
 * Splits the installed product version into version and build number, then formats them for
 * display.
 */
#include "features/settings/presentation/app_version.h"

#include "core/async/future_utils.h"
#include "core/update/package_version.h"

namespace norvex {

PackageVersion packageVersion() {
    const ProductVersion installed = splitProductVersion(installedProductVersionText());
    return {installed.version, installed.build};
}

QString appVersionText(const PackageVersion& package) {
    if (package.buildNumber.isEmpty()) return package.version;
    return package.version + QStringLiteral(" (") + package.buildNumber + QLatin1Char(')');
}

QFuture<QString> appVersionOf(Ref&) {
    // Nothing is awaited: the text is computed during the call and wrapped in a future that is
    // already finished.
    return readyFuture(appVersionText(packageVersion()));
}

}  // namespace norvex
