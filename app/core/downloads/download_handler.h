#pragma once

// One kind of download (page packs, recitations, adhan recordings, the speech model): it owns a
// task group, builds that group's tasks, follows their updates and installs what arrived.

#include "core/downloads/download_notifier.h"
#include "core/downloads/download_task.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace norvex {

class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    virtual QString group() const = 0;
    // The group's system notification texts, or none for a group that shows no notification.
    virtual std::optional<GroupNotifications> notifications() const = 0;
    // Every update of a task of the group; the update routine waits for it.
    virtual QFuture<void> onUpdate(const TaskUpdate& update) = 0;
    // At start, for each task of the group that the store holds as complete.
    virtual QFuture<void> onTaskComplete(const DownloadTask& task) = 0;
};

}  // namespace norvex
