/*
 * Routes each call to the one handler registered for its channel, and reports a missing handler or
 * a throwing one through the returned future.
 */
#include "core/platform/method_channel.h"

#include "core/async/future_utils.h"

namespace norvex {

void MethodChannelMessenger::setHandler(const QString& channel, Handler handler) {
    // Removing the entry rather than storing an empty function keeps hasHandler() false and spares
    // invoke() from calling it.
    if (handler)
        handlers_.insert(channel, std::move(handler));
    else
        handlers_.remove(channel);
}

bool MethodChannelMessenger::hasHandler(const QString& channel) const {
    return handlers_.contains(channel);
}

QFuture<QVariant> MethodChannelMessenger::invoke(const QString& channel, const QString& method,
                                                 const QVariant& arguments) {
    const auto it = handlers_.constFind(channel);
    if (it == handlers_.constEnd()) return notImplemented(channel, method);
    try {
        return (*it)(method, arguments);
    } catch (...) {
        // A handler that throws before returning its future fails like any other, so callers watch
        // one path.
        return failedFuture<QVariant>(std::current_exception());
    }
}

QFuture<QVariant> MethodChannelMessenger::notImplemented(const QString& channel, const QString& method) {
    return failedFuture<QVariant>(
        MissingPluginError(QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel)));
}

}  // namespace norvex
