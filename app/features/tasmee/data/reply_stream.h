#pragma once

// Reads an HTTP answer's body chunk by chunk as it arrives, so large bodies never sit in memory.

#include "core/net/http_client.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>

#include <functional>
#include <memory>

namespace norvex {

// Hands each chunk to `onChunk` on `context`'s thread. The future finishes when the body ends,
// fails with the reply's failure when it breaks off, and fails with whatever `onChunk` throws,
// in which case the transfer is stopped at once.
QFuture<void> streamReply(std::shared_ptr<HttpReply> reply, QObject* context,
                          std::function<void(const QByteArray&)> onChunk);

// Reads the body to its end and throws it away; failures are ignored.
QFuture<void> drainReply(std::shared_ptr<HttpReply> reply, QObject* context);

}  // namespace norvex
