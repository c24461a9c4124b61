/*
 * Sends the same ranged request to two addresses and answers with the one that first delivers
 * enough of its body, or with nothing. run() starts the timer and both probes; what their replies
 * bring ends in fail() or decide(). The first decide() settles the race: it stops the timer, cuts
 * both probes off and finishes the future. The object lives on until both sends have been
 * answered, and endWhenSettled() then deletes it.
 */
#include "features/audio/data/host_race.h"

#include "core/async/then_on.h"

#include <QPointer>
#include <QPromise>

#include <array>

namespace norvex {

namespace {

// One race: its two probes, the timer and the open result. It deletes itself once decided.
class HostRace final : public QObject {
public:
    HostRace(HttpClient& client, Clock& clock, QObject* parent) : QObject(parent), client_(client), clock_(clock) {
        promise_.start();
    }

    QFuture<std::optional<AudioHost>> future() { return promise_.future(); }

    void run(const QUrl& mirrorUrl, const QUrl& sourceUrl) {
        timer_ = clock_.createTimer();
        // Started before the probes, so the time limit also covers connecting and waiting for
        // headers.
        timer_->start(kRaceTimeoutMs, false, [this] { decide(std::nullopt); });
        probe(0, AudioHost::mirror, mirrorUrl);
        probe(1, AudioHost::source, sourceUrl);
    }

private:
    struct Probe {
        std::shared_ptr<HttpReply> reply;
        qint64 received = 0;
        bool done = false;
    };

    void probe(int index, AudioHost host, const QUrl& url) {
        HttpRequest request;
        request.url = url;
        request.readsAsItArrives = true;
        request.setHeader("Range", "bytes=0-" + QByteArray::number(kProbeBytes - 1));
        client_.send(request) | thenOn(this, [this, index, host](std::shared_ptr<HttpReply> reply) {
            // Counted down before onReply(), because a decision made in there already reads the
            // count in endWhenSettled().
            --sendsOpen_;
            onReply(index, host, reply);
            endWhenSettled();
        }) | onFailedOn(this, [this, index](const std::exception&) {
            --sendsOpen_;
            fail(index);
            endWhenSettled();
        });
    }

    void onReply(int index, AudioHost host, const std::shared_ptr<HttpReply>& reply) {
        if (decided_) {
            reply->abort();
            return;
        }
        const int status = reply->status();
        // A 200 is accepted too: a server that ignores the range sends the whole file, and
        // onData() cuts it off once enough has come.
        if (status != 200 && status != 206) {
            reply->abort();
            fail(index);
            return;
        }
        probes_[index].reply = reply;
        connect(reply.get(), &HttpReply::readyRead, this, [this, index, host] { onData(index, host); });
        connect(reply.get(), &HttpReply::finished, this, [this, index, host] { onBodyEnd(index, host); });
        // Bytes, or the end of the body, may have come before the signals were connected, so both
        // are checked by hand.
        onData(index, host);
        if (!decided_ && !probes_[index].done && reply->isFinished()) onBodyEnd(index, host);
    }

    void onData(int index, AudioHost host) {
        Probe& p = probes_[index];
        if (p.done || !p.reply) return;
        // Only the number of bytes matters; the bytes themselves are dropped.
        p.received += p.reply->read().size();
        if (p.received >= kProbeBytes) {
            stop(p);
            decide(host);
        }
    }

    void onBodyEnd(int index, AudioHost host) {
        Probe& p = probes_[index];
        if (p.done || !p.reply) return;
        onData(index, host);
        if (p.done) return;
        // Read before stop(), which empties p.reply. A short file that ended without a failure
        // still wins: a 20000-byte body never reaches 32768 but is whole.
        const bool broken = p.reply->failure().has_value();
        stop(p);
        if (broken)
            fail(index);
        else
            decide(host);
    }

    void fail(int index) {
        probes_[index].done = true;
        // One failure leaves the other probe running; the second ends the race without waiting for
        // the timer.
        if (++failures_ >= 2) decide(std::nullopt);
    }

    void stop(Probe& p) {
        p.done = true;
        if (!p.reply) return;
        // Moved to a local, so the probe is already empty while the abort runs and the reply lives
        // until it is over.
        const auto reply = std::move(p.reply);
        reply->disconnect(this);
        if (!reply->isFinished()) reply->abort();
    }

    void decide(std::optional<AudioHost> winner) {
        if (decided_) return;
        // Set first, so that nothing reached from the steps below can decide a second time.
        decided_ = true;
        if (timer_) timer_->stop();
        for (Probe& p : probes_) stop(p);
        promise_.addResult(winner);
        promise_.finish();
        endWhenSettled();
    }

    // The race stays until both requests have answered or failed, so an answer that comes after
    // the decision is still there to be aborted.
    void endWhenSettled() {
        if (!decided_ || sendsOpen_ > 0 || ending_) return;
        ending_ = true;
        // Not now: this may run inside the timer's or a reply's own callback.
        deleteLater();
    }

    HttpClient& client_;
    Clock& clock_;
    QPromise<std::optional<AudioHost>> promise_;
    std::unique_ptr<Timer> timer_;
    std::array<Probe, 2> probes_;
    int failures_ = 0;
    // Starts at two instead of being raised per send, so a first probe that settles early cannot
    // look like the last one.
    int sendsOpen_ = 2;
    bool decided_ = false;
    bool ending_ = false;
};

}  // namespace

QFuture<std::optional<AudioHost>> raceAudioHosts(HttpClient& client, const QUrl& mirrorUrl, const QUrl& sourceUrl,
                                                 Clock& clock, QObject* context) {
    auto* race = new HostRace(client, clock, context);
    QFuture<std::optional<AudioHost>> future = race->future();
    race->run(mirrorUrl, sourceUrl);
    return future;
}

}  // namespace norvex
