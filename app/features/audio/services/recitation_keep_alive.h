#pragma once

// Tells a native host when the player is between two sounds (the silence before a repetition,
// the change to the next surah, the return from a clip), so a host that answers the channel can
// keep the program running meanwhile. This desktop's host does not answer it: disabled here.

#include "core/platform/desktop_shortcut.h"
#include "core/platform/method_channel.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

inline const QString kKeepAliveChannel = QStringLiteral("app.norvex/keep_alive");

class RecitationKeepAlive {
public:
    RecitationKeepAlive(MethodChannelMessenger* messenger, bool enabled) : messenger_(messenger), enabled_(enabled) {}

    bool enabled() const { return enabled_; }

    // The token of a new hold; none when disabled or when the host does not give one.
    QFuture<std::optional<qint64>> begin() const;
    // Ends the hold of `token`; a failure is ignored.
    void end(qint64 token) const;

    // Runs `action` inside a hold: its result or failure is passed on once the hold is ended.
    template <typename T>
    QFuture<T> run(std::function<QFuture<T>()> action) const;

private:
    MethodChannelMessenger* messenger_;
    bool enabled_;
};

template <typename T>
QFuture<T> RecitationKeepAlive::run(std::function<QFuture<T>()> action) const {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    const RecitationKeepAlive self = *this;
    auto finishWith = [self, promise](std::optional<qint64> token, QFuture<T> done) {
        if (token) self.end(*token);  // not waited for
        try {
            if constexpr (std::is_void_v<T>) {
                done.waitForFinished();  // rethrows the action's failure
            } else {
                promise->addResult(done.result());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    begin().then([action = std::move(action), finishWith](std::optional<qint64> token) {
        QFuture<T> work;
        try {
            work = action();
        } catch (...) {
            QPromise<T> failed;
            failed.start();
            failed.setException(std::current_exception());
            failed.finish();
            work = failed.future();
        }
        work.then([finishWith, token](QFuture<T> done) { finishWith(token, done); });
    });
    return promise->future();
}

// Disabled on this desktop: its host does not answer the channel.
inline const Provider<RecitationKeepAlive> keepAliveProvider{
    "keepAliveProvider", [](Ref&) { return RecitationKeepAlive(hostMessenger(), false); }};

}  // namespace norvex
