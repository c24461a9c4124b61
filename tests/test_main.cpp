// One QApplication for the whole suite: widgets, fonts and queued continuations need it. No
// request leaves this machine: the network is loopback-only unless the caller chose otherwise.
// The cache folder is one of this run's own, so no test reads or writes the user's cache.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("NORVEX_NETWORK")) qputenv("NORVEX_NETWORK", "loopback");
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
