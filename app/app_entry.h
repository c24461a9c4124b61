#pragma once

// The application module's entry point, called by the host once the Qt application and the
// main window exist.

#include <QStringList>

class QWidget;

namespace norvex {

class MethodChannelMessenger;

struct HostContext {
    QWidget* mainWindow = nullptr;                // owned by the host; the application fills it
    QStringList arguments;                        // command-line arguments without the program name
    MethodChannelMessenger* messenger = nullptr;  // channels the host answers
    QString assetsRoot;                           // folder that holds "assets/"
};

// Runs the start-up steps and shows the root view in the main window. A failure before the root
// view propagates as an exception; the host reports it and exits.
void appMain(const HostContext& host);

}  // namespace norvex
