#include "linux_host.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvex"));
    QApplication::setOrganizationName(QStringLiteral("Norvex"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    norvex::LinuxHost host(arguments, QApplication::applicationFilePath());
    return host.run();
}
