/*
 * Wraps the Windows start function, turning its false result and error text into a NorvexError;
 * elsewhere a launch throws at once.
 */
#include "core/update/installer_launcher.h"

#include "core/errors/errors.h"

#ifdef _WIN32
#include "core/update/win/silent_launcher_win.h"

#include <QCoreApplication>
#include <QDir>
#endif

namespace norvex {

namespace {

class PlatformLauncher final : public InstallerLauncher {
public:
    void launchSilent(const QString& installer) override {
#ifdef _WIN32
        std::wstring error;
        if (!startSilentInstaller(QDir::toNativeSeparators(installer).toStdWString(), error))
            throw NorvexError(QString::fromStdWString(error));
        // Reached only after a successful start. It asks the event loop to end, so control still
        // returns to the caller first.
        QCoreApplication::exit(0);
#else
        throw NorvexError(QStringLiteral("no silent installer on this platform: ") + installer);
#endif
    }
};

}  // namespace

std::shared_ptr<InstallerLauncher> platformInstallerLauncher() {
    return std::make_shared<PlatformLauncher>();
}

}  // namespace norvex
