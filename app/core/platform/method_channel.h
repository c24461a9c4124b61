#pragma once

// Named method channels between the application and its host (the platform side). The host
// registers a handler per channel; the application invokes methods with arguments as a variant.
// A call on a channel nobody answers fails with MissingPluginError, the way a platform reports
// a plugin that is not there, so callers can take their documented fallback.

#include "core/errors/errors.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace norvex {

// A failure answered by the other side: a code ("bad-args", "failed"), a message and details.
class PlatformError : public NorvexError {
public:
    PlatformError(QString code, const QString& message, QVariant details = {})
        : NorvexError(message), code_(std::move(code)), details_(std::move(details)) {}
    const QString& code() const { return code_; }
    const QVariant& details() const { return details_; }

private:
    QString code_;
    QVariant details_;
};

// No handler for the channel, or the handler does not know the method ("not implemented").
class MissingPluginError : public NotImplementedError {
public:
    using NotImplementedError::NotImplementedError;
};

class MethodChannelMessenger : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QFuture<QVariant>(const QString& method, const QVariant& arguments)>;

    // Replaces the handler of `channel`; an empty handler removes it.
    void setHandler(const QString& channel, Handler handler);
    bool hasHandler(const QString& channel) const;

    QFuture<QVariant> invoke(const QString& channel, const QString& method, const QVariant& arguments = {});

    // What a handler returns for a method it does not know.
    static QFuture<QVariant> notImplemented(const QString& channel, const QString& method);

private:
    QHash<QString, Handler> handlers_;
};

}  // namespace norvex
