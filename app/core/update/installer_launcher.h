#pragma once

// What starts a verified installer. The Windows launcher starts it silently and detached with
// "/S" "/RELAUNCH" and then ends the program with exit code 0, so the installer can replace it
// and start it again. Elsewhere there is no installer to run: launching fails.

#include <QString>

#include <memory>

namespace norvex {

class InstallerLauncher {
public:
    virtual ~InstallerLauncher() = default;
    // Starts `installer` and ends the program; fails with a NorvexError when it cannot start it
    // (the program then goes on).
    virtual void launchSilent(const QString& installer) = 0;
};

// The launcher of this platform.
std::shared_ptr<InstallerLauncher> platformInstallerLauncher();

}  // namespace norvex
