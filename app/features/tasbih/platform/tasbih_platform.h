#pragma once

// The dhikr counter's bridge to the host over "app.norvex/tasbih": sounds, volume-key presses
// and counts made outside the program. No host answers the channel on this desktop, so the
// sounds play inside the program and the intake and hand-out operations do nothing.

#include "core/assets/asset_bundle.h"
#include "core/platform/desktop_shortcut.h"
#include "core/platform/method_channel.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace norvex {

inline const QString kTasbihChannel = QStringLiteral("app.norvex/tasbih");

class TasbihPlatform : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The outside counts not yet taken in.
    virtual QFuture<int> takePending() = 0;
    // Hands the counter's state to the host.
    virtual QFuture<void> publish(const QString& todayCount, const QString& dhikrText, const QString& extra,
                                  qint64 count, const QStringList& stageTexts, const QString& stageCounts,
                                  qint64 target) = 0;
    virtual QFuture<void> setVolumeKeys(bool on) = 0;
    virtual void click() = 0;
    virtual void play(const QString& assetPath) = 0;
    virtual void preload(const QStringList& assetPaths) = 0;

Q_SIGNALS:
    // One per volume-key press the host reports.
    void volumeKeys();
    // The host holds counts made outside the program.
    void pendingAdded();
};

// One loaded short sound.
class ShortSound {
public:
    virtual ~ShortSound() = default;
    virtual bool isPlaying() const = 0;
    virtual void seekToStart() = 0;
    virtual void start() = 0;
};
// Loads the file into a new short sound; a file that cannot be loaded gives null.
using ShortSoundLoader = std::function<QFuture<std::shared_ptr<ShortSound>>(const QString& file, QObject* owner)>;
// The platform's short-sound player (Qt Multimedia's QSoundEffect), which plays inside the
// program without taking over the system's audio session.
QFuture<std::shared_ptr<ShortSound>> loadSoundEffect(const QString& file, QObject* owner);

class TasbihSoundPlayer {
public:
    virtual ~TasbihSoundPlayer() = default;
    virtual void play(const QString& path) = 0;
    // Completes when every path has finished loading.
    virtual QFuture<void> preload(const QStringList& paths) = 0;
};

class DesktopTasbihSoundPlayer : public QObject, public TasbihSoundPlayer {
    Q_OBJECT
public:
    // Sounds are the files below `assetRoot` that their asset keys name.
    explicit DesktopTasbihSoundPlayer(const QString& assetRoot, ShortSoundLoader loader = loadSoundEffect);

    void play(const QString& path) override;
    QFuture<void> preload(const QStringList& paths) override;
    qint64 plays() const { return plays_; }

private:
    using Players = QList<std::shared_ptr<ShortSound>>;
    QFuture<Players> load(const QString& path);

    AssetBundle assets_;
    ShortSoundLoader loader_;
    QHash<QString, QFuture<Players>> cache_;
    qint64 plays_ = 0;
};

enum class TasbihSoundRoute { native, inProcess };

class ChannelTasbihPlatform : public TasbihPlatform {
    Q_OBJECT
public:
    using PlayerFactory = std::function<std::unique_ptr<TasbihSoundPlayer>()>;
    // `outgoing` carries calls to the host (route native only); `incoming`, when given, is where
    // the host's calls arrive, and the platform answers them there until it is destroyed.
    ChannelTasbihPlatform(MethodChannelMessenger* outgoing, MethodChannelMessenger* incoming, TasbihSoundRoute route,
                          PlayerFactory makePlayer);
    ~ChannelTasbihPlatform() override;

    TasbihSoundRoute route() const { return route_; }

    QFuture<int> takePending() override;
    QFuture<void> publish(const QString& todayCount, const QString& dhikrText, const QString& extra, qint64 count,
                          const QStringList& stageTexts, const QString& stageCounts, qint64 target) override;
    QFuture<void> setVolumeKeys(bool on) override;
    void click() override;
    void play(const QString& assetPath) override;
    void preload(const QStringList& assetPaths) override;

    // What the host's calls get: "volumeKey" and "pendingAdded" become signals (delivered later,
    // from the event loop); any other method is ignored. Every call is answered empty.
    QFuture<QVariant> handleIncoming(const QString& method);

private:
    void sound(const QString& method, const QVariant& argument);
    TasbihSoundPlayer& player();

    MethodChannelMessenger* outgoing_;
    MethodChannelMessenger* incoming_;
    TasbihSoundRoute route_;
    PlayerFactory makePlayer_;
    std::unique_ptr<TasbihSoundPlayer> player_;
};

// This desktop: sounds in process over the program's assets; the engine carries no calls from
// the host, so nothing arrives on the two signals.
inline const Provider<std::shared_ptr<TasbihPlatform>> tasbihPlatformProvider{
    "tasbihPlatformProvider", [](Ref&) -> std::shared_ptr<TasbihPlatform> {
        return std::make_shared<ChannelTasbihPlatform>(hostMessenger(), nullptr, TasbihSoundRoute::inProcess, [] {
            return std::make_unique<DesktopTasbihSoundPlayer>(AssetBundle::forApplication().rootDir());
        });
    }};

}  // namespace norvex
