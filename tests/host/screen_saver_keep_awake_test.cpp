#include "linux/screen_saver_keep_awake.h"

#include "support/await_future.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

namespace norvex::host {
namespace {

using norvex::testing::spinFor;
using norvex::testing::spinUntil;

// The desktop's screen saver as a test stands it up: it hands out cookies and records calls.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    uint next = 41;

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason) {
        calls << QStringLiteral("Inhibit %1: %2").arg(application, reason);
        return ++next;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

// A private session bus (Debian's dbus-daemon), so the test touches no user's desktop.
class DisplayKeepAwakeBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!norvex::testing::PrivateSessionBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.start());
        service = std::make_unique<QDBusConnection>(bus.connect("saver-service"));
        client = std::make_unique<QDBusConnection>(bus.connect("saver-client"));
        ASSERT_TRUE(service->isConnected() && client->isConnected());
    }
    void TearDown() override {
        service.reset();
        client.reset();
    }
    void standUpService() {
        ASSERT_TRUE(service->registerObject(kScreenSaverPath, &saver, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service->registerService(kScreenSaverService));
    }

    norvex::testing::PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
    FakeScreenSaver saver;
};

TEST_F(DisplayKeepAwakeBus, InhibitsOnceAndHandsTheCookieBack) {
    standUpService();
    ScreenSaverKeepAwake awake(*client, "Norvex");
    awake.keep("Reading the mushaf");
    awake.keep("Reading the mushaf");  // a second keep holds the same inhibition
    ASSERT_TRUE(spinUntil([&] { return awake.cookie().has_value(); }));
    EXPECT_EQ(*awake.cookie(), 42u);
    awake.release();
    spinFor(50);
    EXPECT_EQ(saver.calls, QStringList{"Inhibit Norvex: Reading the mushaf"});
    awake.release();
    ASSERT_TRUE(spinUntil([&] { return saver.calls.size() == 2; }));
    EXPECT_EQ(saver.calls.last(), "UnInhibit 42");
    EXPECT_FALSE(awake.cookie().has_value());

    // Released before the answer came: the cookie goes back as soon as it arrives.
    awake.keep("again");
    awake.release();
    ASSERT_TRUE(spinUntil([&] { return saver.calls.size() == 4; }));
    EXPECT_EQ(saver.calls.mid(2), (QStringList{"Inhibit Norvex: again", "UnInhibit 43"}));
}

TEST_F(DisplayKeepAwakeBus, AMissingServiceIsIgnored) {
    ScreenSaverKeepAwake awake(*client, "Norvex");
    awake.keep("Reading the mushaf");
    spinFor(200);
    EXPECT_FALSE(awake.cookie().has_value());
    awake.release();
    awake.release();  // more releases than keeps change nothing
    spinFor(20);
}

}  // namespace
}  // namespace norvex::host

#include "screen_saver_keep_awake_test.moc"
