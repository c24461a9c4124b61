#pragma once

// The Linux host: owns the main window, runs the application module through the engine's C
// interface and answers the channels this platform offers.

#include "engine/engine_api.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace norvex::host {
class CommandLineAppLinks;
}

namespace norvex {

class LinuxHost {
public:
    LinuxHost(QStringList arguments, QString executablePath);
    ~LinuxHost();
    LinuxHost(const LinuxHost&) = delete;
    LinuxHost& operator=(const LinuxHost&) = delete;

    // Starts the application module in the main window and runs the event loop; gives the
    // process exit code (1 when the engine cannot start).
    int run();

    // Hands the arguments of a second start to the running program (its program links).
    void handOver(const QStringList& arguments);

private:
    bool open();
    void release();
    // Shows the main window in front (also from the tray).
    void bringForward();
    // Registers this platform's services with the engine, each under its plugin's name.
    void registerNativePlugins(NorvexEngineRef engine);
    static void onDesktopShortcutMessage(NorvexMessengerRef messenger, const NorvexMessage* message, void* user_data);

    QStringList arguments_;
    QString executablePath_;
    std::unique_ptr<QWidget> window_;
    NorvexViewControllerRef controller_ = nullptr;
    std::shared_ptr<host::CommandLineAppLinks> appLinks_;
};

}  // namespace norvex
