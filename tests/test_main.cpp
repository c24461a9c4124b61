// One QApplication for the whole suite: widgets, fonts and queued continuations need it. No
// request leaves this machine: the network is loopback-only unless the caller chose otherwise.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("NORVEX_NETWORK")) qputenv("NORVEX_NETWORK", "loopback");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
