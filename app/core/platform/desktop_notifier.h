#pragma once

// Notices shown on the desktop now (the platform's notification service). Scheduling for later
// is the program's own (local_notifications.h): the desktop only shows what is due. A host
// without a notification service leaves the do-nothing stand-in in place.

#include <QObject>
#include <QString>

#include <memory>

namespace norvex {

struct DesktopNotice {
    int id = 0;  // the program's own id; showing an id again replaces its notice
    QString title{};
    QString body{};  // plain text; the service escapes it where the desktop reads markup
    bool silent = false;
    bool operator==(const DesktopNotice&) const = default;
};

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    virtual void show(const DesktopNotice& notice) = 0;
    virtual void close(int id) = 0;

Q_SIGNALS:
    // The user clicked the notice shown under `id`.
    void activated(int id);
};

std::shared_ptr<DesktopNotifier> makeNoDesktopNotifier();

}  // namespace norvex
