/*
 * Tests the media session as the desktop sees it, through the MPRIS interfaces on a private bus.
 * The session is set directly by the test, while a second connection reads properties, calls
 * methods and listens for changes. Both ends share one thread, so each call is sent without
 * blocking and the event loop is spun until the reply is there. Commands go the other way: a
 * method call on the bus has to come out as a signal of the session or as the raise callback.
 */
#include "linux/mpris_media_session.h"

#include "support/await_future.h"
#include "support/private_session_bus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <gtest/gtest.h>

namespace norvex::host {
namespace {

using namespace std::chrono_literals;
using norvex::testing::spinUntil;

// What the desktop's media controls hear: each PropertiesChanged of the player's interface.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> changes;

public Q_SLOTS:
    void onChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        // PropertiesChanged carries the name of the interface it speaks for as its first argument;
        // changes of other interfaces at the same path are left out, so the indexes used by the
        // test count the player's changes only.
        if (interface == u"org.mpris.MediaPlayer2.Player") changes.append(changed);
    }
};

// A private session bus of our own (Debian's dbus-daemon), so the test touches no user's bus.
class MprisMediaSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!norvex::testing::PrivateSessionBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.start());
        service = std::make_unique<QDBusConnection>(bus.connect(QStringLiteral("mpris-service")));
        client = std::make_unique<QDBusConnection>(bus.connect(QStringLiteral("mpris-client")));
        ASSERT_TRUE(service->isConnected() && client->isConnected());
        // The callback stands for bringing the window forward; it only counts.
        session = std::make_unique<MprisMediaSession>(*service, [this] { ++raised; });
        ASSERT_TRUE(session->isRegistered());
    }
    void TearDown() override {
        // The session goes first, while the connection it was registered on still exists. After a
        // skipped SetUp the pointers are null, and reset() does nothing.
        session.reset();
        service.reset();
        client.reset();
    }

    // Calls a method as another program would and waits for the answer (the session answers on
    // this thread, so the call must not block it).
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& args = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(kMprisService, kMprisPath, interface, method);
        message.setArguments(args);
        QDBusPendingCall pending = client->asyncCall(message);
        EXPECT_TRUE(spinUntil([&] { return pending.isFinished(); }));
        return pending.reply();
    }
    // Properties.Get wraps its result in a variant, which is unpacked here. An error reply gives
    // an invalid QVariant, so the comparison in the test fails.
    QVariant property(const QString& name) {
        const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.mpris.MediaPlayer2.Player"), name});
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // Maps arrive as a QDBusArgument that still has to be read out, and a list inside the map
    // arrives the same way. Only string lists ("as") are converted, which is what the artist
    // needs; other values stay as they came.
    QVariantMap metadata() {
        const QVariant value = property(QStringLiteral("Metadata"));
        QVariantMap map = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        for (auto it = map.begin(); it != map.end(); ++it)
            if (it->canConvert<QDBusArgument>()) {
                // Works on a copy of the argument, since reading one moves its position.
                const auto argument = it->value<QDBusArgument>();
                *it = argument.currentSignature() == u"as" ? QVariant(qdbus_cast<QStringList>(argument)) : *it;
            }
        return map;
    }

    norvex::testing::PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<MprisMediaSession> session;
    // How often the raise callback has run.
    int raised = 0;
};

TEST_F(MprisMediaSessionTest, MetadataAndPlaybackStatusFollowTheItemAndState) {
    ChangeListener listener;
    // Connected before the first change, as signals sent earlier are not repeated. The empty
    // service name accepts any sender at this path.
    ASSERT_TRUE(client->connect(QString(), kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("PropertiesChanged"), &listener,
                                SLOT(onChanged(QString, QVariantMap, QStringList))));
    // Without an item the status is Stopped; with an item that is not playing it is Paused, as
    // checked further down.
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    session->setItem(MediaItem{.id = QStringLiteral("7/36"),
                               .title = QStringLiteral("عنوان"),
                               .album = QStringLiteral("نورفكس"),
                               .artist = QStringLiteral("قارئ"),
                               .duration = 90s});
    const QVariantMap map = metadata();
    EXPECT_EQ(map.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("عنوان"));
    EXPECT_EQ(map.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("نورفكس"));
    EXPECT_EQ(map.value(QStringLiteral("xesam:artist")).toStringList(), QStringList{QStringLiteral("قارئ")});
    // MPRIS counts in microseconds: 90 s is 90,000,000, and the position of 1500 ms below is
    // 1,500,000.
    EXPECT_EQ(map.value(QStringLiteral("mpris:length")).toLongLong(), 90'000'000);
    // The slash of "7/36" becomes an underscore; left as it is, it would split the path into
    // another element.
    EXPECT_EQ(map.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
              QStringLiteral("/app/norvex/track/7_36"));
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    session->setPlaying(true);
    session->setPosition(1500ms);
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    // The controls are told of each change without asking.
    ASSERT_TRUE(spinUntil([&] { return listener.changes.size() >= 2; }));
    // The first change comes from setItem and holds the metadata together with the status Paused;
    // the second comes from setPlaying.
    EXPECT_TRUE(listener.changes[0].contains(QStringLiteral("Metadata")));
    EXPECT_EQ(listener.changes[0].value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    EXPECT_EQ(listener.changes[1].value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    EXPECT_EQ(property(QStringLiteral("Position")).toLongLong(), 1'500'000);
    EXPECT_TRUE(property(QStringLiteral("CanGoNext")).toBool());
    // Taking the item away stops playback for the controls even though setPlaying(true) was the
    // last state given, and Play is no longer offered.
    session->setItem(std::nullopt);
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    EXPECT_FALSE(property(QStringLiteral("CanPlay")).toBool());
}

TEST_F(MprisMediaSessionTest, ControlsArriveAsCommandsAndRaiseBringsTheWindow) {
    QList<MediaCommand> commands;
    QObject::connect(session.get(), &MediaSession::commandReceived, [&](MediaCommand c) { commands.append(c); });
    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    for (const char* method : {"PlayPause", "Next", "Previous", "Play", "Pause", "Stop"})
        EXPECT_EQ(call(player, QString::fromLatin1(method)).type(), QDBusMessage::ReplyMessage) << method;
    // Each call above waited for its reply, so the six commands are complete here and in the order
    // of the calls. PlayPause arrives as toggle.
    EXPECT_EQ(commands, (QList<MediaCommand>{MediaCommand::toggle, MediaCommand::next, MediaCommand::previous,
                                             MediaCommand::play, MediaCommand::pause, MediaCommand::stop}));
    // Raise belongs to the root interface, not to the player's, and reaches the program through
    // the callback given in SetUp.
    call(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise"));
    EXPECT_EQ(raised, 1);
}

// An object path allows only ASCII letters, digits and underscores in its elements, so each other
// character turns into one underscore. The four Arabic letters and the hyphen of the second id
// give five, followed by the 1.
TEST(MprisMediaSessionTrack, IdsBecomeObjectPaths) {
    EXPECT_EQ(MprisMediaSession::trackPath(QStringLiteral("clip/translation_audio/2/255")).path(),
              QStringLiteral("/app/norvex/track/clip_translation_audio_2_255"));
    EXPECT_EQ(MprisMediaSession::trackPath(QStringLiteral("قارئ-1")).path(),
              QStringLiteral("/app/norvex/track/_____1"));
}

}  // namespace
}  // namespace norvex::host

#include "mpris_media_session_test.moc"
