#pragma once

// One GET of a timing document (a manifest or a pack) under a deadline and a cap on the body.
// The deadline covers the whole request, headers and body, unlike the client's inactivity
// time-out, so a server that trickles bytes cannot hold the request open for ever. The cap
// keeps a listed size honest: a body is read only up to one byte past it, and a longer one
// (or one announced longer) is abandoned rather than held in memory.

#include "core/async/clock.h"
#include "core/net/http_client.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

#include <memory>

namespace norvex {

// Closes a client made for one piece of work when that work ends, however it ends.
class ClosedAtEnd {
public:
    explicit ClosedAtEnd(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}
    ~ClosedAtEnd() { client_->close(); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

private:
    std::shared_ptr<HttpClient> client_;
};

// The answer's status and, for a 200, its whole body. A status other than 200 completes at once
// with an empty body (the transfer is stopped). Fails with HttpError `timeout` once `deadlineMs`
// has passed on `clock`, with NorvexError when the body would pass `maxBodyBytes`, and with the
// request's or the body's own failure. Continuations run with `context`, and nothing runs once
// it is gone.
QFuture<HttpResponse> fetchWithin(const std::shared_ptr<HttpClient>& client, const QUrl& url, qint64 maxBodyBytes,
                                  qint64 deadlineMs, Clock& clock, QObject* context);

}  // namespace norvex
