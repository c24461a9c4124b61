/*
 * Records show and dismiss calls without displaying anything, keeping both the full history and
 * what would still be visible.
 */
#pragma once

// A DownloadNotifier that keeps what it was asked to show, for download tests.

#include "core/async/future_utils.h"
#include "core/downloads/download_notifier.h"

#include <QHash>
#include <QList>

namespace norvex::testing {

class RecordingNotifier final : public DownloadNotifier {
public:
    void show(const ShownNotification& notification) override {
        shown.append(notification);
        // A key shown twice leaves two entries in shown but one here, the later.
        current.insert(notification.key, notification);
    }
    void dismiss(const QString& key) override {
        dismissed.append(key);
        current.remove(key);
    }
    QFuture<bool> requestPermission() override {
        ++permissionRequests;
        // Permission is granted at once, so callers never wait for an answer.
        return readyFuture(true);
    }

    QList<ShownNotification> shown;
    QHash<QString, ShownNotification> current;
    QStringList dismissed;
    int permissionRequests = 0;
};

}  // namespace norvex::testing
