/*
 * Wraps two host channel calls so that a failed call never reaches the caller: begin() turns it
 * into no token, and end() drops it without waiting.
 */
#include "features/audio/services/recitation_keep_alive.h"

#include "core/async/future_utils.h"

namespace norvex {

QFuture<std::optional<qint64>> RecitationKeepAlive::begin() const {
    if (!enabled_ || !messenger_) return readyFuture(std::optional<qint64>());
    return messenger_->invoke(kKeepAliveChannel, QStringLiteral("begin"))
        .then([](const QVariant& answer) -> std::optional<qint64> {
            const int type = answer.typeId();
            // Checked by type because toLongLong() gives 0 for an invalid answer, which would pass
            // for a real token.
            if (type != QMetaType::Int && type != QMetaType::LongLong) return std::nullopt;
            return answer.toLongLong();
        })
        .onFailed([] { return std::optional<qint64>(); });
}

void RecitationKeepAlive::end(qint64 token) const {
    if (!messenger_) return;
    // Failures are ignored: the hold simply ends on the host's side as it may.
    (void)messenger_->invoke(kKeepAliveChannel, QStringLiteral("end"), QVariant(token)).onFailed([] {
        return QVariant();
    });
}

}  // namespace norvex
