/*
 * Plays a list of sources on a libmpv handle and works out from its events when the whole list has
 * ended. Each usable source becomes a loadfile request in pendingLoads_; the reply swaps the
 * request for a playlist entry in pendingEntries_, and the end-file event removes that entry. When
 * both sets are empty, playing is cleared. play and stop reset the sets themselves, so late events
 * of an abandoned list find nothing to match.
 */
#include "features/prayer/services/prayer_native.h"

#include "core/async/future_utils.h"
#include "core/net/network_guard.h"
#include "core/platform/method_channel.h"
#include "features/audio/services/audio_address.h"
#include "features/audio/services/mpv_options.h"
#include "features/audio/services/mpv_wake.h"

#include <mpv/client.h>

#include <QDebug>
#include <QDir>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace norvex {

// The text the engine is given for a source: an http(s) address, or an absolute local path;
// none for anything else (a relative path, another scheme, a device).
std::optional<QString> adhanEngineAddress(const QString& source) {
    QUrl url;
    if (source.startsWith(QStringLiteral("http"))) {
        url = QUrl(source, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) return std::nullopt;
        if (networkGuardRefuses(url)) return std::nullopt;
    } else {
        if (!QDir::isAbsolutePath(source)) return std::nullopt;
        url = QUrl::fromLocalFile(source);
    }
    return engineAddressFor(url);
}

PrayerNative::PrayerNative(Clock& clock, PrayerNativeOptions options) : clock_(&clock), options_(options) {}

// The wake-up is detached while the handle still exists, and the wake object is deleted only after
// the player is gone.
PrayerNative::~PrayerNative() {
    if (!handle_) return;
    wake_->detach();
    mpv_terminate_destroy(handle_);
    handle_ = nullptr;
    delete wake_;
}

// A stop at 12:00:00 still counts at 12:01:59 and no longer at 12:02:00; before the first stop the
// time is invalid and the answer is false.
bool PrayerNative::stoppedRecently() const {
    return lastStop_.isValid() && lastStop_.msecsTo(clock_->now()) < kRecentStopMs;
}

void PrayerNative::setPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    Q_EMIT changed();
}

bool PrayerNative::ensurePlayer() {
    if (handle_) return true;
    mpv_handle* handle = mpv_create();
    if (!handle) {
        qWarning().noquote() << "Adhan: libmpv could not be created";
        return false;
    }
    applyMpvOptions(handle, options_.nullOutput);
    // The list must end: the last file is not kept open, so its end is reported.
    mpv_set_option_string(handle, "keep-open", "no");
    if (const int error = mpv_initialize(handle); error < 0) {
        qWarning().noquote() << "Adhan: libmpv did not start:" << mpv_error_string(error);
        mpv_terminate_destroy(handle);
        return false;
    }
    // Stored only after a successful start, so a failed one leaves no player and the next play
    // tries again. It is set before the wake is attached because drain reads handle_.
    handle_ = handle;
    wake_ = new MpvWake(this, [this] { drain(); });
    wake_->attach(handle_);
    return true;
}

void PrayerNative::command(std::initializer_list<const char*> words, std::uint64_t request) {
    std::vector<const char*> args(words);
    args.push_back(nullptr);
    // A command refused here gets no reply, so its request is taken back; left in, it would keep
    // the list from counting as ended. Request 0 marks commands whose reply is ignored, as load
    // numbers start at 1.
    if (const int error = mpv_command_async(handle_, request, args.data()); error < 0) {
        qWarning().noquote() << "Adhan:" << args.front() << mpv_error_string(error);
        pendingLoads_.remove(request);
    }
}

QFuture<void> PrayerNative::play(const QStringList& sources, const QString&, const QString&, bool, double volume) {
    if (sources.isEmpty()) return readyFuture();
    if (!ensurePlayer()) return readyFuture();
    // What plays now ends first; its entries no longer count.
    command({"stop"}, 0);
    pendingLoads_.clear();
    pendingEntries_.clear();
    endedEntries_.clear();
    QList<QByteArray> addresses;
    for (const QString& source : sources)
        if (const std::optional<QString> address = adhanEngineAddress(source)) addresses.append(address->toUtf8());
    setPlaying(true);
    if (addresses.isEmpty()) {
        endOfList();
        return readyFuture();
    }
    // The engine counts in percent: 0.7 becomes 70, 1.5 is clamped and becomes 100, and NaN falls
    // back to the default, 70.
    double level = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : kDefaultVolume;
    level *= 100;
    mpv_set_property_async(handle_, 0, "volume", MPV_FORMAT_DOUBLE, &level);
    // The first source replaces the engine's playlist and the others queue behind it. Replies are
    // read by drain on this same thread, so all requests are registered before the first reply is
    // handled.
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const std::uint64_t request = nextRequest_++;
        pendingLoads_.insert(request);
        command({"loadfile", addresses[i].constData(), i == 0 ? "replace" : "append"}, request);
    }
    int unpaused = 0;
    mpv_set_property_async(handle_, 0, "pause", MPV_FORMAT_FLAG, &unpaused);
    return readyFuture();
}

// The time is recorded even when nothing plays. endOfList clears the same state without it, so a
// list that ends by itself does not count as a recent stop.
void PrayerNative::stop() {
    lastStop_ = clock_->now();
    pendingLoads_.clear();
    pendingEntries_.clear();
    setPlaying(false);
    if (handle_) command({"stop"}, 0);
}

void PrayerNative::endOfList() {
    pendingLoads_.clear();
    pendingEntries_.clear();
    setPlaying(false);
}

// For two sources, requests 1 and 2 may be answered with entries 7 and 8; the end of 7 leaves 8
// pending, and the end of 8 empties both sets and ends the list.
void PrayerNative::drain() {
    if (wake_) wake_->rearm();
    while (handle_) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty. The event
        // is valid only until the next mpv_wait_event call.
        const mpv_event* event = mpv_wait_event(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        if (event->event_id == MPV_EVENT_COMMAND_REPLY) {
            const std::uint64_t request = event->reply_userdata;
            if (!pendingLoads_.remove(request)) continue;
            const auto* reply = static_cast<const mpv_event_command*>(event->data);
            if (event->error >= 0 && reply && reply->result.format == MPV_FORMAT_NODE_MAP) {
                const mpv_node_list* map = reply->result.u.list;
                for (int i = 0; i < map->num; ++i) {
                    if (qstrcmp(map->keys[i], "playlist_entry_id") != 0 || map->values[i].format != MPV_FORMAT_INT64)
                        continue;
                    // An entry may end before its load's answer is read.
                    const std::int64_t entry = map->values[i].u.int64;
                    // If entry 7 has already ended, its id waits in endedEntries_ and is dropped
                    // here; inserted as pending, it would never be removed, since its end event
                    // has passed.
                    if (!endedEntries_.remove(entry)) pendingEntries_.insert(entry);
                }
            }
        } else if (event->event_id == MPV_EVENT_END_FILE) {
            const auto* end = static_cast<const mpv_event_end_file*>(event->data);
            // An entry ended by the stop command is not a finished source; play and stop have
            // already reset the state for it.
            if (!end || end->reason == MPV_END_FILE_REASON_STOP) continue;
            if (!pendingEntries_.remove(end->playlist_entry_id)) {
                if (!pendingLoads_.isEmpty()) endedEntries_.insert(end->playlist_entry_id);
                continue;
            }
        } else {
            continue;
        }
        // A failed source ends like a finished one: the list goes on, and its end clears playing.
        if (playing_ && pendingLoads_.isEmpty() && pendingEntries_.isEmpty()) endOfList();
    }
}

std::optional<double> PrayerNative::playerVolume() const {
    if (!handle_) return std::nullopt;
    double volume = 0;
    if (mpv_get_property(handle_, "volume", MPV_FORMAT_DOUBLE, &volume) < 0) return std::nullopt;
    return volume / 100;
}

QFuture<std::optional<ApproximateLocation>> PrayerNative::approximateLocation() {
    return readyFuture(std::optional<ApproximateLocation>());
}

void PrayerNative::listenOn(MethodChannelMessenger* messenger) {
    if (!messenger) return;
    // The handler may be called after this object is gone; the guarded pointer is then null and
    // the call does nothing.
    const QPointer<PrayerNative> self(this);
    messenger->setHandler(kPrayerChannel, [self](const QString& method, const QVariant& arguments) {
        if (self && method == u"playing") self->setPlaying(arguments.typeId() == QMetaType::Bool && arguments.toBool());
        return readyFuture(QVariant());
    });
}

}  // namespace norvex
