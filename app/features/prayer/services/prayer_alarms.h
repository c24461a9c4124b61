#pragma once

// The prayer alerts' scheduling service: owns the notification ids 9100..9239, turns the alert
// plan into notifications, decides which recording plays for a prayer, and runs the ten-second
// test of the settings screens.

#include "core/async/clock.h"
#include "core/platform/local_notifications.h"
#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/domain/prayer_plan.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class AdhanDownloads;
class PreferenceStore;
class PrayerNative;
class ReminderScheduler;

inline constexpr quint32 kPrayerAlertAccent = 0xFF0F6660;
inline const QString kPrayerAlertChannel = QStringLiteral("app.norvex.prayer");
// How long the settings screens' test waits before it plays.
inline constexpr qint64 kAdhanTestDelayMs = 10'000;

// The details of a planned alert's notification: silent marks it silent; a tone sounds the
// system's default notification sound.
NotificationDetails alertNotificationDetails(AlertSound sound);

// The initialised notification service, or none when the program runs without local
// notifications.
using NotificationPluginOf = std::function<QFuture<LocalNotifications*>()>;
// The service of the local reminder scheduler; none with any other scheduler.
NotificationPluginOf notificationPluginOf(std::shared_ptr<ReminderScheduler> scheduler);

class PrayerAlarms : public QObject {
public:
    // Where the keys of alerts given late are kept between plans (and runs).
    struct LateFired {
        std::function<QSet<QString>()> load;
        std::function<void(const QSet<QString>&)> save;
    };
    // "prayer.lateFired.v1" in the store, which must outlive the result. What is read there is
    // outside input: another type reads as no keys, and only the first kLateFiredCap count.
    static LateFired lateFiredIn(PreferenceStore& store);

    PrayerAlarms(LateFired lateFired, NotificationPluginOf plugin, PrayerNative& native, AdhanDownloads& downloads,
                 Clock& clock);

    // Builds the plan and replaces the pending notifications of the id block with its alerts,
    // in one write of the service's registry. Gives the plan also when nothing could be
    // scheduled: the runtime plays the adhans of the plan itself.
    QFuture<QList<PlannedAlert>> sync(const PrayerSettings& settings, const AppLocalizations& texts);

    // The settings as they apply to one prayer: its own muezzin, length and volume where it sets them.
    static PrayerSettings forPrayer(const PrayerSettings& settings, PrayerKind kind);
    // The first muezzin with an installed recording of: the prayer's own, the general one, the
    // catalogue's first; none when none is installed.
    std::optional<Muezzin> muezzinFor(const PrayerSettings& settings, PrayerKind kind) const;
    // The files to play for the prayer's adhan (the adhan, then the dua when it is wanted and
    // installed); empty when there is nothing to play. `full` none: the prayer's own length.
    QStringList adhanSources(const PrayerSettings& settings, PrayerKind kind, std::optional<bool> full = {}) const;

    // After ten seconds on the clock: `open` ("/prayer/adhan?p=<kind>&test=1") when given, then
    // `play`. The kind is `prayer`, else the next prayer at the place, else maghrib. A new test
    // replaces one still waiting.
    void test(const PrayerSettings& settings, const AppLocalizations& texts, std::function<void()> play,
              std::function<void(const QString&)> open, std::optional<PrayerKind> prayer = {});

    PrayerNative& native() const { return native_; }
    AdhanDownloads& downloads() const { return downloads_; }
    Clock& clock() const { return clock_; }

private:
    QSet<QString> loadLateFired() const;
    void replaceNotifications(LocalNotifications& service, const QList<PlannedAlert>& plan,
                              const PrayerSettings& settings, const AppLocalizations& texts) const;

    LateFired lateFired_;
    NotificationPluginOf plugin_;
    PrayerNative& native_;
    AdhanDownloads& downloads_;
    Clock& clock_;
    std::unique_ptr<Timer> testTimer_;
};

}  // namespace norvex
