#include "linux/dbus_desktop_notifier.h"

#include "core/async/clock.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "support/await_future.h"
#include "support/logged_lines.h"
#include "support/private_session_bus.h"
#include "support/test_files.h"

#include <QDBusMessage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex::host {
namespace {

using norvex::testing::PrivateSessionBus;
using norvex::testing::spinFor;
using norvex::testing::spinUntil;

// The arguments of one Notify call that the tests compare; the icon and the timeout are not kept.
struct NotifyCall {
    QString app;
    uint replaces = 0;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
};

// The desktop's notification server as a test stands it up: it numbers notices and records calls.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList capabilities{"body", "actions"};
    QList<NotifyCall> notified;
    QList<uint> closed;
    // Raised before use, so the first new notice is number 101. Tests rely on that number when
    // they click or expect a replacement.
    uint next = 100;

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    // The parameter types and their order make up the D-Bus signature that callers must match,
    // which is why the unnamed icon and timeout stay in the list.
    uint Notify(const QString& app, uint replaces, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        notified.append({app, replaces, summary, body, actions, hints});
        // A replacement keeps its number, as the notification specification asks; only a new
        // notice uses up the next one.
        return replaces != 0 ? replaces : ++next;
    }
    void CloseNotification(uint id) { closed.append(id); }
};

class DesktopNotificationsBus : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, so the bodies may use both connections without
        // checking them.
        if (!PrivateSessionBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.start());
        service = std::make_unique<QDBusConnection>(bus.connect("notify-service"));
        client = std::make_unique<QDBusConnection>(bus.connect("notify-client"));
        ASSERT_TRUE(service->isConnected() && client->isConnected());
    }
    // Not part of SetUp, because one test needs a bus with no server at first. The object is
    // registered before the name, so whoever sees the name can already call it.
    void standUpServer() {
        ASSERT_TRUE(service->registerObject(kNotificationsPath, &server, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service->registerService(kNotificationsService));
    }
    // The user clicks the server's notice `serverId`.
    void click(uint serverId, const QString& action = QStringLiteral("default")) {
        QDBusMessage signal =
            QDBusMessage::createSignal(kNotificationsPath, kNotificationsService, QStringLiteral("ActionInvoked"));
        // The number must go out as a uint and the action as a string, the argument types of
        // ActionInvoked. The signal comes from the server's connection.
        signal.setArguments({serverId, action});
        ASSERT_TRUE(service->send(signal));
    }

    // Declared first so that it is destroyed last, after the connections that use it.
    PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
    FakeNotificationServer server;
};

// The same body is sent twice and only the body-markup capability differs. With it, < becomes &lt;
// and & becomes &amp;; without it, the text must arrive unchanged, or users would read the
// entities.
TEST_F(DesktopNotificationsBus, BodiesAreEscapedOnlyWhereTheServerReadsMarkup) {
    struct Case {
        QStringList capabilities;
        QString body;
        QString sent;
    };
    const QList<Case> cases{
        {{"body", "body-markup", "actions"}, "Pages <b>1</b> & 2", "Pages &lt;b&gt;1&lt;/b&gt; &amp; 2"},
        {{"body", "actions"}, "Pages <b>1</b> & 2", "Pages <b>1</b> & 2"},
    };
    standUpServer();
    for (const Case& c : cases) {
        server.capabilities = c.capabilities;
        server.notified.clear();
        // A new notifier for each case, so nothing learned about the previous capabilities carries
        // over.
        DbusDesktopNotifier notifier(*client, "norvex");
        notifier.show({.id = 7, .title = "Khatma: <mine>", .body = c.body});
        ASSERT_TRUE(spinUntil([&] { return server.notified.size() == 1; }));
        EXPECT_EQ(server.notified[0].body, c.sent);
        EXPECT_EQ(server.notified[0].summary, "Khatma: <mine>");  // summaries are plain text
    }
}

TEST_F(DesktopNotificationsBus, NotifiesRepeatsInPlaceAndReportsClicks) {
    standUpServer();
    DbusDesktopNotifier notifier(*client, "norvex");
    QSignalSpy activated(&notifier, &DesktopNotifier::activated);
    notifier.show({.id = 7200, .title = "T", .body = "B", .silent = true});
    ASSERT_TRUE(spinUntil([&] { return server.notified.size() == 1; }));
    const NotifyCall& first = server.notified[0];
    EXPECT_EQ(first.app, "Norvex");
    EXPECT_EQ(first.replaces, 0u);
    // Actions travel as pairs of key and label; the default key with an empty label stands for a
    // click on the notice itself.
    EXPECT_EQ(first.actions, (QStringList{"default", ""}));
    EXPECT_EQ(first.hints.value("desktop-entry").toString(), "norvex");
    EXPECT_EQ(first.hints.value("suppress-sound").toBool(), true);

    spinFor(50);  // the server's number arrives
    notifier.show({.id = 7200, .title = "T2", .body = "B2"});
    ASSERT_TRUE(spinUntil([&] { return server.notified.size() == 2; }));
    // The first notice was given 101, so showing id 7200 again must name 101 as the one to
    // replace.
    EXPECT_EQ(server.notified[1].replaces, 101u);
    // The second notice did not ask for silence, and the hint must be gone, not carried over from
    // the first.
    EXPECT_FALSE(server.notified[1].hints.contains("suppress-sound"));

    // Signals from one connection arrive in order, so by the time the third click is seen the two
    // that must be ignored have been handled as well.
    click(999);                       // another program's notice
    click(101, QStringLiteral("x"));  // an action never offered
    click(101);
    ASSERT_TRUE(spinUntil([&] { return activated.size() == 1; }));
    // Leaves time for a surplus activation to arrive before the count is checked.
    spinFor(50);
    EXPECT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 7200);

    notifier.close(7200);
    ASSERT_TRUE(spinUntil([&] { return server.closed.size() == 1; }));
    // The program closes by its own id 7200; the server must be given its number, 101.
    EXPECT_EQ(server.closed[0], 101u);
}

TEST_F(DesktopNotificationsBus, AMissingServerIsLoggedAndTheNoticeDropped) {
    // Set up before the notifier so that it catches the warning of the first show.
    norvex::testing::LoggedLines log;
    DbusDesktopNotifier notifier(*client, "norvex");
    notifier.show({.id = 1, .title = "T", .body = "B"});
    ASSERT_TRUE(spinUntil([&] { return log.taken().join('\n').contains("no notification server"); }));
    // A server that starts later gets the next notice.
    standUpServer();
    // The same notifier is used on purpose: one failed notice must not stop it from reaching a
    // server that appears afterwards.
    notifier.show({.id = 2, .title = "T", .body = "B"});
    ASSERT_TRUE(spinUntil([&] { return server.notified.size() == 1; }));
}

// The whole path: a plan reminder falls due on the clock, reaches the desktop, and its click
// hands the payload to the program.
TEST_F(DesktopNotificationsBus, AScheduledReminderIsShownWhenDueAndItsClickOpensThePayload) {
    // The server must be up before the clock reaches the reminder, as a notice without a server is
    // dropped.
    standUpServer();
    QTemporaryDir folder;
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc()));
    auto notifier = std::make_shared<DbusDesktopNotifier>(*client, "norvex");
    struct Utc : LocalTimeZone {
        QString identifier() const override { return "UTC"; }
    };
    LocalReminderScheduler scheduler(
        std::make_shared<LocalNotifications>(notifier, clock, folder.filePath("scheduled_notifications.json")),
        std::make_shared<Utc>());
    QStringList opened;
    scheduler.setOnOpen([&](const QString& payload) { opened << payload; });
    // Due 90 seconds after 08:00:00, that is at 08:01:30.
    PlannedReminder plan{.id = 7203, .at = clock.now().addSecs(90), .day = Day{2026, 3, 2}};
    norvex::testing::awaitFuture(scheduler.replaceKhatmaReminders({{.body = "Today: pages 1 to 3",
                                                                    .payload = "norvex://khatmah/p1/continue",
                                                                    .plan = plan,
                                                                    .title = "Khatma: A"}}));

    // Moves to 08:01:00, half a minute early. The short spin gives a reminder fired too soon the
    // chance to show itself.
    clock.advance(60'000);
    spinFor(30);
    EXPECT_TRUE(server.notified.isEmpty());
    // Reaches 08:01:30 exactly, so a reminder counts as due at its time and not only after it.
    clock.advance(30'000);
    ASSERT_TRUE(spinUntil([&] { return server.notified.size() == 1; }));
    EXPECT_EQ(server.notified[0].summary, "Khatma: A");
    EXPECT_EQ(server.notified[0].body, "Today: pages 1 to 3");
    // The click can be matched only once the notifier has received the server's number for this
    // notice.
    spinFor(50);
    click(101);
    ASSERT_TRUE(spinUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{"norvex://khatmah/p1/continue"});
}

}  // namespace
}  // namespace norvex::host

#include "dbus_desktop_notifier_test.moc"
