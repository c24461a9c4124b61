#pragma once

// The Linux host: owns the process's main window and the channels this platform answers.

#include "core/platform/method_channel.h"

#include <QWidget>

#include <memory>

namespace norvex {

class LinuxHost {
public:
    LinuxHost(QStringList arguments, QString assetsRoot);
    // Starts the application module in the main window; gives the process exit code on failure.
    int run();

private:
    QStringList arguments_;
    QString assetsRoot_;
    MethodChannelMessenger messenger_;
    std::unique_ptr<QWidget> window_;
};

}  // namespace norvex
