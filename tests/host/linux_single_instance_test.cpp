/*
 * Tests three parts of a start on Linux: handing the arguments to an instance that already runs,
 * picking the program's own links out of arguments, and refusing to launch other kinds of address.
 */
#include "linux/qt_platform_plugins.h"
#include "linux/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <future>

namespace norvex::host {
namespace {

TEST(LinuxSingleInstance, ASecondStartHandsOverItsArgumentsToTheRunningOne) {
    // A random key keeps the test apart from a running program and from other test runs.
    const QString key = QStringLiteral("norvex-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance running(key);
    EXPECT_FALSE(running.handOver({QStringLiteral("x")}, 200));  // nobody runs yet
    // Must come before the worker starts, or the second instance would find nobody to hand over
    // to.
    ASSERT_TRUE(running.listen());
    QStringList received;
    QObject::connect(&running, &SingleInstance::argumentsReceived, [&](const QStringList& a) { received = a; });

    const SingleInstance second(key);
    // The hand-over needs the running side's event loop: run the client on a worker.
    auto done = std::async(std::launch::async, [&] {
        return second.handOver({QStringLiteral("norvex://verse?s=2&a=255"), QStringLiteral("--tray")});
    });
    QElapsedTimer t;
    t.start();
    while (received.isEmpty() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked only after the loop: get() blocks this thread, and the running side could not take the
    // message meanwhile.
    EXPECT_TRUE(done.get());
    EXPECT_EQ(received, QStringList({"norvex://verse?s=2&a=255", "--tray"}));
}

TEST(LinuxAppLinks, ProgramLinksAmongTheArguments) {
    EXPECT_EQ(CommandLineAppLinks::linkIn({"--tray", "norvex://prayer/hijri"}), QUrl("norvex://prayer/hijri"));
    EXPECT_EQ(CommandLineAppLinks::linkIn({"--tray", "https://example.com"}), std::nullopt);
    // Starts without arguments, so the one link seen below can only come from the hand-over, which
    // drops the file address.
    CommandLineAppLinks links({});
    QList<QUrl> seen;
    QObject::connect(&links, &AppLinks::linkReceived, [&](const QUrl& u) { seen << u; });
    links.handOver({"file:///etc/passwd", "norvex://weekly"});
    EXPECT_EQ(seen, QList<QUrl>({QUrl("norvex://weekly")}));
}

// Only refusals are covered: a local file, a script and an empty address each give false.
TEST(LinuxUrlLauncher, RefusesAnythingButWebAndMailLinks) {
    QtUrlLauncher launcher;
    EXPECT_FALSE(launcher.launch(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(launcher.launch(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(launcher.launch(QUrl()));
}

}  // namespace
}  // namespace norvex::host
