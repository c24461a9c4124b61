#pragma once

// What the updater knows: one of six kinds of state. A state is an immutable object handed out
// by pointer, and two states are the same only when they are the same object, so listeners are
// told of every replacement, even one by an equal value (a new download percentage that rounds
// alike). The kinds without fields are single shared objects.

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace norvex {

// The parsed update feed.
struct UpdateFeed {
    QString version;
    qint64 build = 0;
    QString url;
    QString sha256;   // 64 lower-case hexadecimal digits
    qint64 size = 0;  // bytes; 0 when the feed gives none
    bool operator==(const UpdateFeed&) const = default;
};

struct UpdateIdle {};
struct UpdateChecking {};
struct UpdateUpToDate {};
struct UpdateDownloading {
    UpdateFeed feed;
    std::optional<double> progress;  // 0..1; none when the size is not known
};
struct UpdateReady {
    UpdateFeed feed;
    QString installer;  // the verified installer file
};
struct UpdateFailed {
    QString message;
};

using UpdateKind =
    std::variant<UpdateIdle, UpdateChecking, UpdateUpToDate, UpdateDownloading, UpdateReady, UpdateFailed>;
using UpdateState = std::shared_ptr<const UpdateKind>;

// The shared states of the field-less kinds.
const UpdateState& updateIdle();
const UpdateState& updateChecking();
const UpdateState& updateUpToDate();
// A new object each time.
UpdateState updateDownloading(UpdateFeed feed, std::optional<double> progress);
UpdateState updateReady(UpdateFeed feed, QString installer);
UpdateState updateFailed(QString message);

// The kind's fields when `state` is of kind K, else null.
template <typename K>
const K* updateStateAs(const UpdateState& state) {
    return state ? std::get_if<K>(state.get()) : nullptr;
}

}  // namespace norvex
