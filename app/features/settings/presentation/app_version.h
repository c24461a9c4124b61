#pragma once

// The program's version as the settings' About text and the problem report show it: the
// package's version, then its build number in parentheses ("1.0.3 (67)").

#include "core/providers/provider_container.h"

#include <QFuture>
#include <QString>

namespace norvex {

struct PackageVersion {
    QString version;
    QString buildNumber;
};

// The version of the installed package: on Windows the running executable's product version,
// elsewhere the project version and build number this build was made with.
PackageVersion packageVersion();

// "1.0.3 (67)", or "1.0.3" when the build number is empty.
QString appVersionText(const PackageVersion& package);

// Read once per container and kept.
QFuture<QString> appVersionOf(Ref& ref);
inline const FutureProvider<QString> appVersionProvider{"appVersionProvider", &appVersionOf};

}  // namespace norvex
