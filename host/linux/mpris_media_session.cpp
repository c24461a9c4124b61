/*
 * Keeps the player's item, playing flag and position, and offers them on the bus through one
 * object with two adaptors. setItem() and setPlaying() store the new state first and then announce
 * it with values from the same getters that answer property reads, so both agree. Commands travel
 * the other way, from the player adaptor to the session's commandReceived signal.
 */
#include "mpris_media_session.h"

#include <QCoreApplication>
#include <QDBusMessage>

namespace norvex::host {

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

}  // namespace

MprisMediaSession::MprisMediaSession(QDBusConnection bus, std::function<void()> raise)
    : bus_(std::move(bus)), raise_(std::move(raise)) {
    // Both adaptors are children of exported_, which deletes them.
    new MprisRootAdaptor(&exported_, this);
    new MprisPlayerAdaptor(&exported_, this);
    // The name is claimed last: a client that sees it appear finds the object already in place.
    registered_ = bus_.isConnected() && bus_.registerObject(kMprisPath, &exported_, QDBusConnection::ExportAdaptors) &&
                  bus_.registerService(kMprisService);
}

MprisMediaSession::~MprisMediaSession() {
    // The process-wide service set may outlive the application object (and the bus with it).
    if (!QCoreApplication::instance() || !registered_ || !bus_.isConnected()) return;
    bus_.unregisterService(kMprisService);
    bus_.unregisterObject(kMprisPath);
}

QDBusObjectPath MprisMediaSession::trackPath(const QString& id) {
    QString element;
    // The ASCII test is needed because isLetterOrNumber() also accepts letters such as "é", which
    // an object path forbids: "é-1" becomes "__1".
    for (const QChar c : id) element += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' ? c : QChar(u'_');
    if (element.isEmpty()) element = QStringLiteral("_");
    return QDBusObjectPath(QStringLiteral("/app/norvex/track/") + element);
}

QString MprisMediaSession::playbackStatus() const {
    if (!item_) return QStringLiteral("Stopped");
    return playing_ ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QVariantMap MprisMediaSession::metadata() const {
    if (!item_)
        return {{QStringLiteral("mpris:trackid"),
                 QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack")))}};
    QVariantMap map{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath(item_->id))},
        {QStringLiteral("xesam:title"), item_->title},
        {QStringLiteral("xesam:album"), item_->album},
        {QStringLiteral("xesam:artist"), QStringList{item_->artist}},
    };
    if (item_->duration) map.insert(QStringLiteral("mpris:length"), qlonglong(item_->duration->count()));
    return map;
}

void MprisMediaSession::setItem(const std::optional<MediaItem>& item) {
    if (item == item_) return;
    const bool had = item_.has_value();
    item_ = item;
    // Without this, the next item would be reported as Playing before setPlaying() was called for
    // it.
    if (!item_) playing_ = false;
    QVariantMap changed{{QStringLiteral("Metadata"), metadata()}, {QStringLiteral("PlaybackStatus"), playbackStatus()}};
    // These four follow hasItem(), so a change from one item to another leaves them out.
    if (had != item_.has_value())
        for (const char* name : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause"})
            changed.insert(QString::fromLatin1(name), item_.has_value());
    announce(changed);
}

void MprisMediaSession::setPlaying(bool playing) {
    if (playing == playing_) return;
    playing_ = playing;
    announce({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
}

void MprisMediaSession::setPosition(std::chrono::microseconds position) {
    // Readers ask for the position when they want it; the bus is not told of every step.
    position_ = position;
}

void MprisMediaSession::announce(const QVariantMap& changed) {
    // State is kept even when unregistered; just the signal is skipped.
    if (!registered_) return;
    QDBusMessage signal = QDBusMessage::createSignal(kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The last list names properties changed without a value; it is empty as the values are sent
    // along.
    signal << kPlayerInterface << changed << QStringList();
    bus_.send(signal);
}

}  // namespace norvex::host
