/*
 * Builds the updater's states as shared immutable objects. The kinds without fields live in
 * function-local statics made on first use, so repeated calls return the same pointer; the others
 * allocate a new object per call, which makes even equal values distinct states when pointers are
 * compared.
 */
#include "core/update/update_state.h"

namespace norvex {

const UpdateState& updateIdle() {
    static const UpdateState state = std::make_shared<const UpdateKind>(UpdateIdle{});
    return state;
}

const UpdateState& updateChecking() {
    static const UpdateState state = std::make_shared<const UpdateKind>(UpdateChecking{});
    return state;
}

const UpdateState& updateUpToDate() {
    static const UpdateState state = std::make_shared<const UpdateKind>(UpdateUpToDate{});
    return state;
}

UpdateState updateDownloading(UpdateFeed feed, std::optional<double> progress) {
    return std::make_shared<const UpdateKind>(UpdateDownloading{std::move(feed), progress});
}

UpdateState updateReady(UpdateFeed feed, QString installer) {
    return std::make_shared<const UpdateKind>(UpdateReady{std::move(feed), std::move(installer)});
}

UpdateState updateFailed(QString message) {
    return std::make_shared<const UpdateKind>(UpdateFailed{std::move(message)});
}

}  // namespace norvex
