#pragma once

// System notifications of downloads. The downloader decides what to show for a group (from the
// group's texts and its tasks' states); a DownloadNotifier puts it on screen. The desktop shell
// supplies the real notifier; tests use a recording one.

#include <QFuture>
#include <QString>

#include <optional>

namespace norvex {

struct NotificationText {
    QString title;
    QString body;  // may hold "{displayName}", "{numFinished}", "{numFailed}", "{numTotal}"
    bool operator==(const NotificationText&) const = default;
};

// The texts of one group, one per state; a state without text shows nothing.
struct GroupNotifications {
    std::optional<NotificationText> running;
    std::optional<NotificationText> complete;
    std::optional<NotificationText> error;
    std::optional<NotificationText> paused;
    bool progressBar = true;
    bool tapOpensFile = false;
    // Empty: one notification per task. Otherwise every task of the group shares this one.
    QString groupNotificationId;
    bool operator==(const GroupNotifications&) const = default;
};

enum class NotificationState { running, complete, error, paused };

struct ShownNotification {
    QString key;  // the task id, or the group notification id
    QString group;
    NotificationState state = NotificationState::running;
    QString title;
    QString body;          // placeholders filled in
    double progress = -1;  // 0.0 to 1.0 for a progress bar; -1 = none
    bool operator==(const ShownNotification&) const = default;
};

class DownloadNotifier {
public:
    virtual ~DownloadNotifier() = default;
    // Shows or replaces the notification of `notification.key`.
    virtual void show(const ShownNotification& notification) = 0;
    virtual void dismiss(const QString& key) = 0;
    // Whether the user lets the program show notifications.
    virtual QFuture<bool> requestPermission() = 0;
};

}  // namespace norvex
