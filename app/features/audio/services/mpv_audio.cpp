#include "features/audio/services/mpv_audio.h"

#include "core/async/future_utils.h"
#include "core/net/network_guard.h"
#include "core/platform/platform_plugins.h"
#include "features/audio/services/audio_address.h"
#include "features/audio/services/mpv_options.h"
#include "features/audio/services/mpv_wake.h"

#include <mpv/client.h>

#include <QByteArray>
#include <QDebug>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

using std::chrono::microseconds;

enum Property : std::uint64_t {
    pauseProperty = 1,
    eofProperty,
    cacheProperty,
    seekingProperty,
    timeProperty,
    durationProperty
};

const QString kUnsupported = QStringLiteral("unsupported address");
const QString kReleased = QStringLiteral("the audio player was released");
const QString kOvertaken = QStringLiteral("another source was opened");
const QString kStopped = QStringLiteral("playback was stopped");
const QString kNoEngine = QStringLiteral("the audio engine could not start");
// The engine's own text for a source it could not open.
const QString kLoadingFailed = QStringLiteral("loading failed");

microseconds fromSeconds(double seconds) {
    return microseconds(std::llround(seconds * 1e6));
}

QByteArray secondsText(microseconds value) {
    // The engine reads "C" decimals; QByteArray::number does not follow the locale.
    return QByteArray::number(static_cast<double>(value.count()) / 1e6, 'f', 6);
}

QString engineError(int error) {
    return QString::fromUtf8(mpv_error_string(error));
}

void failPromise(QPromise<void>& promise, const QString& message) {
    promise.setException(std::make_exception_ptr(AudioSourceError(message)));
    promise.finish();
}

}  // namespace

MpvAudio::MpvAudio(MpvAudioOptions options) : options_(std::move(options)) {
    positionTimer_.setTimerType(Qt::PreciseTimer);
    connect(&positionTimer_, &QTimer::timeout, this, &MpvAudio::emitPosition);

    handle_ = mpv_create();
    if (!handle_) {
        // libmpv refuses to start under a numeric locale other than "C" (start-up sets it).
        qWarning().noquote() << "Audio: libmpv could not be created";
        return;
    }
    applyMpvOptions(handle_, options_.nullOutput);
    if (const int error = mpv_initialize(handle_); error < 0) {
        qWarning().noquote() << "Audio: libmpv did not start:" << engineError(error);
        mpv_terminate_destroy(handle_);
        handle_ = nullptr;
        return;
    }
    mpv_observe_property(handle_, pauseProperty, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, eofProperty, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, cacheProperty, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, seekingProperty, "seeking", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, timeProperty, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle_, durationProperty, "duration", MPV_FORMAT_DOUBLE);
    wake_ = new MpvWake(this, [this] { drain(); });
    wake_->attach(handle_);
}

MpvAudio::~MpvAudio() {
    dispose();
}

std::chrono::milliseconds MpvAudio::positionIntervalFor(std::optional<Duration> duration) {
    const double ms = duration ? static_cast<double>(duration->count()) / 1000.0 / 800.0 : 0.0;
    return std::chrono::milliseconds(std::clamp<qint64>(std::llround(ms), 60, 120));
}

double MpvAudio::playableSpeed(double factor) {
    if (!std::isfinite(factor) || factor <= 0) return 1.0;
    return std::clamp(factor, 0.25, 4.0);
}

QFuture<void> MpvAudio::setUrl(const QUrl& url, const MediaItem& item, Duration initialPosition) {
    if (!handle_) return failedFuture(AudioSourceError(kNoEngine));
    const std::optional<QString> address = engineAddressFor(url);
    // Refused before the engine sees it: what plays now goes on as it was.
    if (!address) return failedFuture(AudioSourceError(kUnsupported));
    // A host the network rules refuse fails like an unreachable one, before any name lookup.
    if (networkGuardRefuses(url)) return failedFuture(AudioSourceError(kLoadingFailed));
    if (load_) failLoad(kOvertaken);

    const std::uint64_t request = nextRequest();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const Duration from = std::max(initialPosition, Duration(0));
    load_ = Load{.request = request, .start = from, .promise = promise};
    item_ = item;
    item_->duration.reset();
    if (options_.session) options_.session->setItem(item_);

    const QByteArray addressText = address->toUtf8();
    const QByteArray start = secondsText(from);
    mpv_node startValue{};
    startValue.format = MPV_FORMAT_STRING;
    startValue.u.string = const_cast<char*>(start.constData());
    char* optionKeys[] = {const_cast<char*>("start")};
    mpv_node_list optionList{1, &startValue, optionKeys};

    mpv_node values[4]{};
    const char* const texts[] = {"loadfile", addressText.constData(), "replace"};
    for (int i = 0; i < 3; ++i) {
        values[i].format = MPV_FORMAT_STRING;
        values[i].u.string = const_cast<char*>(texts[i]);
    }
    values[3].format = MPV_FORMAT_NODE_MAP;
    values[3].u.list = &optionList;
    char* keys[] = {const_cast<char*>("name"), const_cast<char*>("url"), const_cast<char*>("flags"),
                    const_cast<char*>("options")};
    mpv_node_list commandList{4, values, keys};
    mpv_node commandNode{};
    commandNode.format = MPV_FORMAT_NODE_MAP;
    commandNode.u.list = &commandList;

    if (const int error = mpv_command_node_async(handle_, request, &commandNode); error < 0) {
        failLoad(engineError(error));
        clearItem();
    }
    publish();
    return promise->future();
}

void MpvAudio::play() {
    (void)setPause(false);
}

QFuture<void> MpvAudio::pause() {
    return setPause(true);
}

QFuture<void> MpvAudio::setPause(bool paused) {
    if (!handle_) return failedFuture(AudioSourceError(kNoEngine));
    const std::uint64_t request = nextRequest();
    auto promise = expectReply(request);
    pauseRequests_.insert(request, paused);
    int flag = paused ? 1 : 0;
    if (const int error = mpv_set_property_async(handle_, request, "pause", MPV_FORMAT_FLAG, &flag); error < 0) {
        replies_.remove(request);
        pauseRequests_.remove(request);
        failPromise(*promise, engineError(error));
    }
    return promise->future();
}

QFuture<void> MpvAudio::seek(Duration position) {
    const QByteArray seconds = secondsText(std::max(position, Duration(0)));
    const char* args[] = {"seek", seconds.constData(), "absolute", nullptr};
    return command(args);
}

void MpvAudio::setSpeed(double factor) {
    speed_ = playableSpeed(factor);
    if (!handle_) return;
    double value = speed_;
    mpv_set_property_async(handle_, 0, "speed", MPV_FORMAT_DOUBLE, &value);
}

double MpvAudio::engineSpeed() const {
    double value = 0;
    if (!handle_ || mpv_get_property(handle_, "speed", MPV_FORMAT_DOUBLE, &value) < 0) return 0;
    return value;
}

QFuture<void> MpvAudio::stop() {
    if (load_) failLoad(kStopped);
    if (!handle_) return readyFuture();
    (void)setPause(true);
    const char* args[] = {"stop", nullptr};
    QFuture<void> stopped = command(args);
    clearItem();
    return stopped;
}

QFuture<void> MpvAudio::command(const char* const* args) {
    if (!handle_) return failedFuture(AudioSourceError(kNoEngine));
    const std::uint64_t request = nextRequest();
    auto promise = expectReply(request);
    if (const int error = mpv_command_async(handle_, request, const_cast<const char**>(args)); error < 0) {
        replies_.remove(request);
        failPromise(*promise, engineError(error));
    }
    return promise->future();
}

std::shared_ptr<QPromise<void>> MpvAudio::expectReply(std::uint64_t request) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    replies_.insert(request, promise);
    return promise;
}

void MpvAudio::dispose() {
    if (!handle_) return;
    wake_->detach();
    // Once this returns the engine calls nothing of ours again.
    mpv_terminate_destroy(handle_);
    handle_ = nullptr;
    delete wake_;
    wake_ = nullptr;
    positionTimer_.stop();

    const auto replies = std::exchange(replies_, {});
    pauseRequests_.clear();
    std::optional<Load> load = std::exchange(load_, std::nullopt);
    for (const auto& promise : replies) failPromise(*promise, kReleased);
    if (load) failPromise(*load->promise, kReleased);
    clearItem();
}

void MpvAudio::drain() {
    if (wake_) wake_->rearm();
    while (handle_) {
        const mpv_event* event = mpv_wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        handle(*event);
    }
    if (handle_) publish();
}

void MpvAudio::handle(const mpv_event& event) {
    // Each case copies what it needs out of the event first: finishing a promise or emitting a
    // signal may run code that releases the engine, and with it the event.
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY: {
            std::optional<std::int64_t> entry;
            const auto* reply = static_cast<const mpv_event_command*>(event.data);
            if (reply && reply->result.format == MPV_FORMAT_NODE_MAP) {
                const mpv_node_list* map = reply->result.u.list;
                for (int i = 0; i < map->num; ++i)
                    if (qstrcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
                        entry = map->values[i].u.int64;
            }
            onCommandReply(event.reply_userdata, event.error, entry);
            break;
        }
        case MPV_EVENT_SET_PROPERTY_REPLY:
            onPropertyReply(event.reply_userdata, event.error);
            break;
        case MPV_EVENT_START_FILE: {
            const auto* start = static_cast<const mpv_event_start_file*>(event.data);
            currentEntry_ = start->playlist_entry_id;
            fileLoaded_ = false;
            eofReached_ = false;
            timePos_.reset();
            duration_.reset();
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            fileLoaded_ = true;
            if (load_ && load_->entry && load_->entry == currentEntry_) load_->fileLoaded = true;
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            // A seek has ended here; the "seeking" property may say so only after this event.
            seeking_ = false;
            // The source is open and positioned: the pending open is done.
            if (load_ && load_->fileLoaded) {
                // The engine may report the new position only after this event.
                if (!timePos_) {
                    timePos_ = load_->start;
                    sinceTimePos_.restart();
                }
                std::shared_ptr<QPromise<void>> promise = load_->promise;
                load_.reset();
                publish();
                promise->finish();
            }
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            onEndFile(end->playlist_entry_id, end->error, end->reason == MPV_END_FILE_REASON_ERROR);
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            onProperty(event.reply_userdata, property->data, property->format != MPV_FORMAT_NONE);
            break;
        }
        default:
            break;
    }
}

void MpvAudio::onCommandReply(std::uint64_t request, int error, std::optional<std::int64_t> entry) {
    if (load_ && load_->request == request) {
        if (error < 0) {
            failLoad(engineError(error));
            clearItem();
            return;
        }
        load_->entry = entry;
        if (entry && entry == currentEntry_ && fileLoaded_) load_->fileLoaded = true;
        return;
    }
    const std::shared_ptr<QPromise<void>> promise = replies_.take(request);
    if (!promise) return;  // an overtaken open, or a command nobody waits for
    if (error < 0)
        failPromise(*promise, engineError(error));
    else
        promise->finish();
}

void MpvAudio::onPropertyReply(std::uint64_t request, int error) {
    const std::optional<bool> paused =
        pauseRequests_.contains(request) ? std::optional<bool>(pauseRequests_.take(request)) : std::nullopt;
    const std::shared_ptr<QPromise<void>> promise = replies_.take(request);
    if (error >= 0 && paused && *paused != paused_) {
        paused_ = *paused;
        sinceTimePos_.restart();
        publish();
    }
    if (!promise) return;
    if (error < 0)
        failPromise(*promise, engineError(error));
    else
        promise->finish();
}

void MpvAudio::onEndFile(std::int64_t entry, int error, bool failed) {
    if (currentEntry_ == entry) {
        currentEntry_.reset();
        fileLoaded_ = false;
        eofReached_ = false;
        timePos_.reset();
    }
    if (load_ && load_->entry == entry) {
        failLoad(failed && error < 0 ? engineError(error) : kLoadingFailed);
        clearItem();  // the source it replaced has gone too: nothing plays now
    }
}

void MpvAudio::clearItem() {
    if (!item_) return;
    item_.reset();
    if (options_.session) options_.session->setItem(std::nullopt);
}

void MpvAudio::onProperty(std::uint64_t id, const void* data, bool present) {
    const bool isFlag = id == pauseProperty || id == eofProperty || id == cacheProperty || id == seekingProperty;
    const bool flag = isFlag && present && *static_cast<const int*>(data) != 0;
    switch (id) {
        case pauseProperty:
            paused_ = flag;
            break;
        case eofProperty:
            eofReached_ = flag;
            break;
        case cacheProperty:
            pausedForCache_ = flag;
            break;
        case seekingProperty:
            seeking_ = flag;
            break;
        case timeProperty:
            timePos_ = present ? std::optional(fromSeconds(*static_cast<const double*>(data))) : std::nullopt;
            sinceTimePos_.restart();
            break;
        case durationProperty:
            duration_ = present ? std::optional(fromSeconds(*static_cast<const double*>(data))) : std::nullopt;
            if (item_ && item_->duration != duration_) {
                item_->duration = duration_;
                if (options_.session) options_.session->setItem(item_);
            }
            break;
        default:
            break;
    }
}

void MpvAudio::failLoad(const QString& message) {
    if (!load_) return;
    std::shared_ptr<QPromise<void>> promise = load_->promise;
    load_.reset();
    failPromise(*promise, message);
}

RecitationAudio::Duration MpvAudio::currentPosition() const {
    if (!timePos_) return Duration(0);
    Duration position = *timePos_;
    // The engine reports the position in steps; between two reports it moves with the clock.
    if (published_.playing && published_.processingState == ProcessingState::ready && sinceTimePos_.isValid()) {
        const qint64 elapsedUs = std::min<qint64>(sinceTimePos_.nsecsElapsed() / 1000, 500'000);
        position += Duration(std::llround(static_cast<double>(elapsedUs) * speed_));
    }
    if (duration_) position = std::min(position, *duration_);
    return position;
}

void MpvAudio::emitPosition() {
    if (!timePos_) return;  // not known yet: better none than a wrong one
    const Duration position = currentPosition();
    if (options_.session) options_.session->setPosition(position);
    Q_EMIT positionChanged(position);
}

void MpvAudio::publish() {
    PlayerState next;
    next.playing = fileLoaded_ && !paused_;
    if (load_ && !load_->fileLoaded)
        next.processingState = ProcessingState::loading;
    else if (!fileLoaded_)
        next.processingState = ProcessingState::idle;
    else if (eofReached_)
        next.processingState = ProcessingState::completed;
    else if (load_ || pausedForCache_ || seeking_)
        next.processingState = ProcessingState::buffering;
    else
        next.processingState = ProcessingState::ready;

    // Positions run while a positioned source is loaded.
    const bool ticking = handle_ && fileLoaded_ && !load_;
    const bool startsTicking = ticking && !positionTimer_.isActive();
    const int interval = static_cast<int>(positionInterval().count());
    if (ticking && (startsTicking || positionTimer_.interval() != interval))
        positionTimer_.start(interval);
    else if (!ticking)
        positionTimer_.stop();

    if (next != published_) {
        const bool playingChanged = next.playing != published_.playing;
        published_ = next;
        if (playingChanged && options_.session) options_.session->setPlaying(next.playing);
        Q_EMIT playerStateChanged(published_);
    }
    // A source that has just been positioned tells where it is at once, not a tick later.
    if (startsTicking && handle_ && positionTimer_.isActive()) emitPosition();
}

std::shared_ptr<RecitationAudio> makeRecitationAudio() {
    return std::make_shared<MpvAudio>(MpvAudioOptions{.session = currentPlatformPlugins().mediaSession});
}

}  // namespace norvex
