#pragma once

// A session bus of the test's own (Debian's dbus-daemon), so a test touches no user's desktop.
// Connections made through it are named and closed with the bus. It starts no service of the
// machine's: with the stock session configuration a call to a name nobody owns (a test's missing
// notification server) made the bus launch the installed daemon for that name, which then came
// up on the user's display or, with none, crashed and left a core dump in the test's folder.

#include "support/await_future.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace norvex::testing {

class PrivateSessionBus {
public:
    ~PrivateSessionBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.kill();
            daemon_.waitForFinished();
        }
    }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }

    // Starts the daemon; false when it did not come up.
    bool start() {
        // The stock session bus less its service folders (and the machine's own additions).
        QFile config(folder_.filePath(QStringLiteral("session.conf")));
        if (!folder_.isValid() || !config.open(QIODevice::WriteOnly)) return false;
        // Plain literals: moc reads this header with the tests that include it.
        config.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <keep_umask/>\n"
            "  <listen>unix:tmpdir=/tmp</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n");
        config.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {"--config-file=" + config.fileName(), "--nofork", "--print-address"});
        if (!daemon_.waitForStarted() || !spinUntil([&] { return daemon_.canReadLine(); })) return false;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        return !address_.isEmpty();
    }

    QDBusConnection connect(const QString& name) {
        names_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

}  // namespace norvex::testing
