#pragma once

// The loopback-only guard: with NORVEX_NETWORK=loopback in the environment (tests, scripts and
// development tools run with it), no request leaves this machine. Every piece of network code
// asks `networkGuardRefuses` before it resolves or contacts a host, and fails a refused address
// the way an unreachable host fails, so callers take the offline path they already have. The
// program run by users has no such limit.

#include "core/net/http_client.h"

#include <QString>
#include <QUrl>

namespace norvex {

// The variable and the one value that turns the guard on.
inline constexpr const char* kNetworkGuardVariable = "NORVEX_NETWORK";
inline constexpr const char* kLoopbackOnly = "loopback";

// Whether NORVEX_NETWORK=loopback is in force; read at each call, so a test may switch it.
bool loopbackOnlyNetwork();

// Whether `host` names this machine: an address in 127.0.0.0/8, "::1" (brackets allowed) or
// "localhost" (any case). Nothing else counts, not even names that resolve to loopback.
bool isLoopbackHost(const QString& host);

// Whether a request to `url` must be refused now: the guard is on and the address names a host
// other than this machine. Addresses without a host (local files) are never refused.
bool networkGuardRefuses(const QUrl& url);

// What a refused request fails with: the error of a host that cannot be found.
HttpError refusedHostError(const QUrl& url);

}  // namespace norvex
