#pragma once

// The desktop media session over MPRIS on the session bus: the system's media controls show
// the player's item, whether it plays and where it is, and send their commands back.

#include "core/platform/media_session.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace norvex::host {

inline const QString kMprisService = QStringLiteral("org.mpris.MediaPlayer2.norvex");
inline const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");

class MprisMediaSession final : public MediaSession {
    Q_OBJECT
public:
    // Exports the player on `bus` under kMprisService; `raise` brings the window forward.
    MprisMediaSession(QDBusConnection bus, std::function<void()> raise);
    ~MprisMediaSession() override;

    // False when the bus refused the object or the name.
    bool isRegistered() const { return registered_; }

    void setItem(const std::optional<MediaItem>& item) override;
    void setPlaying(bool playing) override;
    void setPosition(std::chrono::microseconds position) override;

    // What the bus reads.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qint64 positionMicroseconds() const { return position_.count(); }
    bool hasItem() const { return item_.has_value(); }
    void command(MediaCommand command) { Q_EMIT commandReceived(command); }
    void raise() const {
        if (raise_) raise_();
    }

    // The object path of an item's track id: the id with every character outside [A-Za-z0-9_]
    // written as "_".
    static QDBusObjectPath trackPath(const QString& id);

private:
    void announce(const QVariantMap& changed);

    QDBusConnection bus_;
    std::function<void()> raise_;
    QObject exported_;
    bool registered_ = false;
    std::optional<MediaItem> item_;
    bool playing_ = false;
    std::chrono::microseconds position_{0};
};

// org.mpris.MediaPlayer2: the application itself.
class MprisRootAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    MprisRootAdaptor(QObject* exported, MprisMediaSession* session)
        : QDBusAbstractAdaptor(exported), session_(session) {}
    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("نورفكس"); }
    QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise() { session_->raise(); }
    void Quit() {}

private:
    MprisMediaSession* session_;
};

// org.mpris.MediaPlayer2.Player: the item and the transport commands.
class MprisPlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ hasItem)
    Q_PROPERTY(bool CanGoPrevious READ hasItem)
    Q_PROPERTY(bool CanPlay READ hasItem)
    Q_PROPERTY(bool CanPause READ hasItem)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)
public:
    MprisPlayerAdaptor(QObject* exported, MprisMediaSession* session)
        : QDBusAbstractAdaptor(exported), session_(session) {}
    QString playbackStatus() const { return session_->playbackStatus(); }
    QVariantMap metadata() const { return session_->metadata(); }
    qlonglong position() const { return session_->positionMicroseconds(); }
    bool hasItem() const { return session_->hasItem(); }
    double one() const { return 1.0; }
    bool no() const { return false; }
    bool yes() const { return true; }

public Q_SLOTS:
    void Next() { session_->command(MediaCommand::next); }
    void Previous() { session_->command(MediaCommand::previous); }
    void Pause() { session_->command(MediaCommand::pause); }
    void PlayPause() { session_->command(MediaCommand::toggle); }
    void Stop() { session_->command(MediaCommand::stop); }
    void Play() { session_->command(MediaCommand::play); }
    // Seeking is not offered (CanSeek is false); opening addresses from outside neither.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    MprisMediaSession* session_;
};

}  // namespace norvex::host
