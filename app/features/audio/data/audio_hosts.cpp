/*
 * Decides whether a reciter's mirror or source address is tried first. warm races the two and
 * remembers the winner under the source's host name, so reciters on the same host share one
 * result, which urlsForState then applies.
 */
#include "features/audio/data/audio_hosts.h"

#include "core/async/on_canceled_on.h"
#include "features/audio/domain/audio_urls.h"

#include <QPromise>

namespace norvex {

AudioHosts::AudioHosts(std::shared_ptr<HttpClient> client, Clock& clock) : client_(std::move(client)), clock_(clock) {}

QString AudioHosts::sourceHostOf(const ReciterRow& reciter) {
    const std::optional<QUrl> source = sourceAudioUrl(reciter, 1);
    return source ? source->host() : QString();
}

QList<QUrl> urlsForState(const AudioHostsState& state, const ReciterRow& reciter, qint64 surah) {
    const QString host = AudioHosts::sourceHostOf(reciter);
    // A host without a result counts as mirror first.
    const bool sourceFirst = !host.isEmpty() && state.value(host, AudioHost::mirror) == AudioHost::source;
    return reciterAudioUrls(reciter, surah, sourceFirst);
}

QFuture<void> AudioHosts::warm(const ReciterRow& reciter) {
    const QString key = sourceHostOf(reciter);
    if (key.isEmpty() || state_.contains(key) || inFlight_.contains(key)) return QtFuture::makeReadyFuture();
    const QList<QUrl> urls = reciterAudioUrls(reciter, 1);
    // A race needs two addresses to compare.
    if (urls.size() != 2) return QtFuture::makeReadyFuture();
    // Marked before the race starts, so another call for this host returns a ready future at once,
    // without waiting for the result.
    inFlight_.insert(key);
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> result = done->future();
    raceAudioHosts(*client_, urls[0], urls[1], clock_, this) |
        thenOn(this,
               [this, key, done](const std::optional<AudioHost>& winner) {
                   inFlight_.remove(key);
                   // Without a winner nothing is stored, so a later call races again.
                   if (winner) {
                       state_.insert(key, *winner);
                       Q_EMIT changed();
                   }
                   done->finish();
               }) |
        onCanceledOn(this, [this, key, done] {
            // Cancelling also clears the mark and finishes the promise; otherwise this host could
            // not be raced again and the caller would keep waiting.
            inFlight_.remove(key);
            done->finish();
        });
    return result;
}

}  // namespace norvex
