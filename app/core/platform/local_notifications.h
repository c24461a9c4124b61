#pragma once

// Notifications scheduled for a moment, on a desktop whose notification service only shows
// notices now. The pending entries live in a registry file (a JSON array written atomically), so
// they survive a restart; one timer on the clock is armed for the earliest entry, never more than
// a minute ahead, so a changed system clock or a wake-up is noticed within a minute. A due entry
// is shown through the DesktopNotifier and leaves the registry; one that fell due while the
// program was not running (or the machine slept) is shown when at most ten minutes late and
// dropped otherwise. A click reaches a running program only: there is no launch payload here.

#include "core/async/clock.h"
#include "core/platform/desktop_notifier.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

struct NotificationDetails {
    QString channel = QStringLiteral("app.norvex.khatma");
    bool silent = false;
    // Where the platform tints its notices; the desktop's notification servers do not.
    std::optional<QColor> accentColour{};
};

struct PendingNotification {
    int id = 0;
    QDateTime at{};  // UTC
    QString zone{};  // the zone the moment was given in
    QString title{};
    QString body{};
    QString payload{};
    QString channel{};
    bool silent = false;
    bool operator==(const PendingNotification&) const = default;
};

class LocalNotifications : public QObject {
    Q_OBJECT
public:
    // How late a missed entry may still be shown.
    static constexpr qint64 kLateLimitMs = 10 * 60 * 1000;
    // The longest the timer sleeps.
    static constexpr qint64 kLongestWaitMs = 60 * 1000;

    LocalNotifications(std::shared_ptr<DesktopNotifier> notifier, Clock& clock, QString registryPath);
    ~LocalNotifications() override;

    // Reads the registry and shows or drops what fell due meanwhile; later calls do nothing.
    // An unreadable registry is copied aside as "<file>.damaged-<time>" and read as empty; an entry
    // whose id is not an int is left out (and logged), the others are read.
    void initialize();
    bool isInitialized() const { return initialized_; }

    // Replaces any entry of the same id. Fails with ArgumentError when `moment` is not in the
    // future, and with the write's failure when the registry cannot be written.
    void zonedSchedule(int id, const QString& title, const QString& body, const QDateTime& moment,
                       const NotificationDetails& details, const QString& payload);
    // Removes the entry and closes its notice if it is shown; an unknown id does nothing.
    void cancel(int id);
    // Removes every entry for which `test` holds, in one write.
    void cancelWhere(const std::function<bool(int)>& test);
    QList<PendingNotification> pendingNotifications() const { return entries_; }
    std::optional<QString> launchPayload() const { return std::nullopt; }

    const QString& registryPath() const { return path_; }

    // Changes made while a Batch lives are written once, when it ends (a write failure is then
    // logged rather than raised).
    class Batch {
    public:
        explicit Batch(LocalNotifications& owner);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LocalNotifications& owner_;
    };

Q_SIGNALS:
    // A shown notice was clicked; its payload.
    void clicked(const QString& payload);

private:
    void load();
    void changed();
    void save() const;
    void arm();
    void fire();

    std::shared_ptr<DesktopNotifier> notifier_{};
    Clock& clock_;
    QString path_{};
    bool initialized_ = false;
    QList<PendingNotification> entries_{};
    QHash<int, QString> shownPayloads_{};
    std::unique_ptr<Timer> timer_{};
    int batchDepth_ = 0;
    bool batchChanged_ = false;
};

}  // namespace norvex
