/*
 * Sets up the Qt application, hands the arguments to an already running instance if there is one,
 * and otherwise runs the Linux host until its event loop ends.
 */
#include "linux_host.h"
#include "single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvex"));
    QApplication::setOrganizationName(QStringLiteral("Norvex"));
    // Hidden into the tray the program keeps running; it ends when the application destroys
    // its window.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString icon =
        QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("assets/brand/norvex_logo.svg"));
    if (QFileInfo::exists(icon)) QApplication::setWindowIcon(QIcon(icon));
    QStringList arguments = QApplication::arguments();
    // The first entry is the program itself, not an argument.
    arguments.removeFirst();

    norvex::host::SingleInstance instance;
    // Decided before the host exists, so a second start ends with code 0 without creating a
    // window.
    if (instance.handOver(arguments)) return 0;
    norvex::LinuxHost host(arguments, QApplication::applicationFilePath());
    instance.listen();
    QObject::connect(&instance, &norvex::host::SingleInstance::argumentsReceived, &app,
                     [&host](const QStringList& handed) { host.handOver(handed); });
    return host.run();
}
