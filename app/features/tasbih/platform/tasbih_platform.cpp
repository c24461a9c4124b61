/*
 * Plays the counter's sounds inside the program, or passes them to the host, depending on the
 * route. click(), play() and preload() all go through sound(), which creates the in-process player
 * on first use. That player loads several copies of each file once, keeps them by path and takes
 * them in turn. Calls from the host travel the other way, through handleIncoming(), and come out
 * as signals.
 */
#include "features/tasbih/platform/tasbih_platform.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "features/tasbih/domain/bead_sounds.h"

#include <QPromise>

namespace norvex {

DesktopTasbihSoundPlayer::DesktopTasbihSoundPlayer(const QString& assetRoot, ShortSoundLoader loader)
    : assets_(assetRoot), loader_(std::move(loader)) {}

// Answers with the players of a path, or an empty list when the path is refused or its file cannot
// be resolved; neither of these is cached. The future itself is cached, so a second request during
// loading joins the first. A path whose players all failed stays cached as an empty list and is
// not loaded again.
QFuture<DesktopTasbihSoundPlayer::Players> DesktopTasbihSoundPlayer::load(const QString& path) {
    if (!isTasbihSoundPath(path)) return readyFuture(Players());
    const auto cached = cache_.constFind(path);
    if (cached != cache_.constEnd()) return *cached;

    QString file;
    try {
        file = assets_.filePath(path);
    } catch (const std::exception&) {
        return readyFuture(Players());
    }
    // Several copies let a quick second tap sound while the first is still playing; the click gets
    // one more than the others.
    const int wanted = path == kTasbihClickSound ? 3 : 2;
    auto promise = std::make_shared<QPromise<Players>>();
    promise->start();
    auto loaded = std::make_shared<QList<std::shared_ptr<ShortSound>>>();
    auto remaining = std::make_shared<int>(wanted);
    for (int i = 0; i < wanted; ++i) {
        whenFinished(loader_(file, this), this,
                     [promise, loaded, remaining](QFuture<std::shared_ptr<ShortSound>> done) {
                         try {
                             if (done.resultCount() > 0 && done.result()) loaded->append(done.result());
                         } catch (const std::exception&) {
                             // A player that failed to load is left out.
                         }
                         // Failed loads are counted down too, otherwise one bad copy would keep
                         // the future from ever finishing.
                         if (--*remaining == 0) {
                             promise->addResult(*loaded);
                             promise->finish();
                         }
                     });
    }
    QFuture<Players> future = promise->future();
    cache_.insert(path, future);
    return future;
}

void DesktopTasbihSoundPlayer::play(const QString& path) {
    whenFinished(load(path), this, [this](QFuture<Players> done) {
        if (done.resultCount() == 0) return;
        const Players players = done.result();
        if (players.isEmpty()) return;
        // One running number serves all paths, so copies rotate across the whole sequence of
        // plays: with plays_ at 7 and three players, index 1 is next. The modulo needs the empty
        // check above.
        const std::shared_ptr<ShortSound>& player = players.at(int(plays_ % players.size()));
        ++plays_;
        // The rewind must come first, since a SoundEffect that is still playing ignores start().
        player->seekToStart();
        player->start();
    });
}

QFuture<void> DesktopTasbihSoundPlayer::preload(const QStringList& paths) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    auto remaining = std::make_shared<qsizetype>(paths.size());
    // With no paths, no callback would ever run to finish the promise, so it is finished here.
    if (paths.isEmpty()) promise->finish();
    for (const QString& path : paths) {
        whenFinished(load(path), this, [promise, remaining](QFuture<Players>) {
            if (--*remaining == 0) promise->finish();
        });
    }
    return future;
}

ChannelTasbihPlatform::ChannelTasbihPlatform(MethodChannelMessenger* outgoing, MethodChannelMessenger* incoming,
                                             TasbihSoundRoute route, PlayerFactory makePlayer)
    : outgoing_(outgoing), incoming_(incoming), route_(route), makePlayer_(std::move(makePlayer)) {
    if (incoming_) {
        // The handler holds a guarded pointer, so a call that arrives after the platform is gone
        // gets an empty answer. The destructor also removes the handler, which means the incoming
        // messenger must outlive the platform.
        QPointer<ChannelTasbihPlatform> self(this);
        incoming_->setHandler(kTasbihChannel, [self](const QString& method, const QVariant&) {
            if (!self) return readyFuture(QVariant());
            return self->handleIncoming(method);
        });
    }
}

ChannelTasbihPlatform::~ChannelTasbihPlatform() {
    if (incoming_) incoming_->setHandler(kTasbihChannel, {});
}

QFuture<QVariant> ChannelTasbihPlatform::handleIncoming(const QString& method) {
    // Queued delivery lets the host's call be answered before any slot runs, so a slow receiver
    // does not hold up the reply.
    if (method == QLatin1String("volumeKey"))
        QMetaObject::invokeMethod(this, &TasbihPlatform::volumeKeys, Qt::QueuedConnection);
    else if (method == QLatin1String("pendingAdded"))
        QMetaObject::invokeMethod(this, &TasbihPlatform::pendingAdded, Qt::QueuedConnection);
    return readyFuture(QVariant());
}

QFuture<int> ChannelTasbihPlatform::takePending() {
    return readyFuture(0);
}

QFuture<void> ChannelTasbihPlatform::publish(const QString&, const QString&, const QString&, qint64, const QStringList&,
                                             const QString&, qint64) {
    return readyFuture();
}

QFuture<void> ChannelTasbihPlatform::setVolumeKeys(bool) {
    return readyFuture();
}

// Built on first use, so the native route never creates a player.
TasbihSoundPlayer& ChannelTasbihPlatform::player() {
    if (!player_) player_ = makePlayer_();
    return *player_;
}

// In process, every method but "preload" is taken as a play of the path in the argument. The
// future from preload() is dropped, as nobody waits for it here.
void ChannelTasbihPlatform::sound(const QString& method, const QVariant& argument) {
    try {
        if (route_ == TasbihSoundRoute::native) {
            if (outgoing_)
                outgoing_->invoke(kTasbihChannel, method, argument).onFailed([](const std::exception&) {
                    return QVariant();
                });
            return;
        }
        if (method == QLatin1String("preload"))
            player().preload(argument.toStringList());
        else
            player().play(argument.toString());
    } catch (const std::exception&) {
        // A sound that cannot be asked for is left silent; counting goes on.
    }
}

// The host has a "click" method of its own that needs no path. In process the click must go
// through play(), because sound() would find no path in an empty argument.
void ChannelTasbihPlatform::click() {
    if (route_ == TasbihSoundRoute::native)
        sound(QStringLiteral("click"), QVariant());
    else
        play(kTasbihClickSound);
}

void ChannelTasbihPlatform::play(const QString& assetPath) {
    sound(QStringLiteral("play"), assetPath);
}

void ChannelTasbihPlatform::preload(const QStringList& assetPaths) {
    sound(QStringLiteral("preload"), assetPaths);
}

}  // namespace norvex
