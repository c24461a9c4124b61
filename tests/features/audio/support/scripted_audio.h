#pragma once

// A scripted player for the recitation controller: it records every call, and the test pushes
// positions and player states and decides whether opening a source, a seek or a pause completes
// at once, waits for the test, or fails.

#include "core/async/future_utils.h"
#include "features/audio/services/recitation_audio.h"

#include <QPromise>
#include <QSet>
#include <QStringList>

#include <memory>

namespace norvex::audio_test {

class ScriptedAudio : public RecitationAudio {
public:
    struct Open {
        QUrl url;
        MediaItem item;
        qint64 startMs = 0;
        std::shared_ptr<QPromise<void>> done;
    };

    QList<Open> opens;
    QStringList calls;               // "open <url> @<ms>", "play", "pause", "seek <ms>", "speed <x>", "stop"
    bool holdOpens = false;          // opens wait for completeOpen / failOpen
    QMap<QString, QString> failing;  // url -> the failure its open gives at once
    int failSeeks = 0;               // the next seeks fail
    int failPauses = 0;              // the next pauses fail
    bool failStop = false;
    bool disposed = false;
    double speed = 1;

    QFuture<void> setUrl(const QUrl& url, const MediaItem& item, Duration initialPosition) override {
        const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(initialPosition).count();
        calls << QStringLiteral("open %1 @%2").arg(url.toString()).arg(ms);
        auto done = std::make_shared<QPromise<void>>();
        done->start();
        opens.append({url, item, ms, done});
        setState({false, ProcessingState::loading});
        if (failing.contains(url.toString())) {
            fail(*done, failing.value(url.toString()));
        } else if (!holdOpens) {
            setState({false, ProcessingState::ready});
            done->finish();
        }
        return done->future();
    }
    void completeOpen() {
        setState({false, ProcessingState::ready});
        opens.last().done->finish();
    }
    void failOpen(const QString& message) { fail(*opens.last().done, message); }

    void play() override {
        calls << QStringLiteral("play");
        setState({true, state_.processingState});
    }
    QFuture<void> pause() override {
        calls << QStringLiteral("pause");
        if (failPauses > 0) {
            --failPauses;
            return failedFuture(AudioSourceError(QStringLiteral("pause failed")));
        }
        setState({false, state_.processingState});
        return readyFuture();
    }
    QFuture<void> seek(Duration position) override {
        calls << QStringLiteral("seek %1").arg(std::chrono::duration_cast<std::chrono::milliseconds>(position).count());
        if (failSeeks > 0) {
            --failSeeks;
            return failedFuture(AudioSourceError(QStringLiteral("seek failed")));
        }
        if (state_.processingState == ProcessingState::completed) setState({state_.playing, ProcessingState::ready});
        return readyFuture();
    }
    void setSpeed(double factor) override {
        speed = factor;
        calls << QStringLiteral("speed %1").arg(factor);
    }
    QFuture<void> stop() override {
        calls << QStringLiteral("stop");
        setState({false, ProcessingState::idle});
        if (failStop) return failedFuture(AudioSourceError(QStringLiteral("stop failed")));
        return readyFuture();
    }
    void dispose() override { disposed = true; }
    PlayerState playerState() const override { return state_; }

    // The test's side: a position of the current source, the end of the source.
    void position(qint64 ms) { Q_EMIT positionChanged(std::chrono::milliseconds(ms)); }
    void finishSource() { setState({state_.playing, ProcessingState::completed}); }

    qsizetype countOf(const QString& call) const { return calls.count(call); }
    // The calls after the first `from`.
    QStringList callsSince(qsizetype from) const { return calls.mid(from); }

private:
    void setState(PlayerState next) {
        if (next == state_) return;
        state_ = next;
        Q_EMIT playerStateChanged(state_);
    }
    void fail(QPromise<void>& done, const QString& message) {
        setState({false, ProcessingState::idle});
        done.setException(std::make_exception_ptr(AudioSourceError(message)));
        done.finish();
    }

    PlayerState state_;
};

}  // namespace norvex::audio_test
