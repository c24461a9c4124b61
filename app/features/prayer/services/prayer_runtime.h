#pragma once

// The prayer runtime: the one object that keeps the prayer alerts alive for the whole run. It
// re-plans whenever something that affects alerts changes (the prayer and remembrance settings,
// the installed recordings, the window coming back, the scheduler's resync, three idle hours):
// it replaces the scheduled prayer notifications with the plan's, hands the home widgets their
// data, schedules the remembrance and the occasion reminders. Every 15 seconds it plays an adhan
// that fell due, and opens the adhan screen, and the salawat.
//
// Re-plans run one at a time: one asked for while another still waits on the notification
// service runs after it, and any number of such requests fold into that one run. Two re-plans
// over the same id block would otherwise cancel each other's fresh notifications.
//
// All of it runs on the UI thread, on the clock of `prayerClockProvider`.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "features/prayer/domain/prayer_plan.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class PrayerAlarms;
class PrayerNative;

// Opens the adhan screen for a prayer and its alert time.
using AdhanOpener = std::function<void(PrayerKind prayer, const QDateTime& alertTime)>;

class PrayerRuntime : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDebounceMs = 400;
    static constexpr qint64 kBeatMs = 15'000;
    // The seven-day plan rolls forward after this long without a re-plan.
    static constexpr qint64 kIdleReplanMs = 3LL * 3600 * 1000;
    // A beat this late after an adhan's time (the computer slept) does not play it.
    static constexpr qint64 kLateAdhanMs = 120'000;

    PrayerRuntime(ProviderContainer& container, AdhanOpener opener);
    ~PrayerRuntime() override;

    // The started runtime; none before `start` (and after it is gone).
    static PrayerRuntime* instance();

    // Becomes the instance, creates the adhan bridge, listens to what changes the alerts, starts
    // the beat and asks for the first re-plan. Once.
    void start();
    bool started() const { return started_; }
    const AdhanOpener& opener() const { return opener_; }

    // Asks for a re-plan 400 ms from now; every call within that time moves it on.
    void schedule();
    // The 15-second beat (its timer calls it; tests may too).
    void tick();
    // Plays the prayer's adhan now (`general`: the general choice, not the prayer's own). True
    // when a recording was found and its playback was set going.
    QFuture<bool> playAdhan(PrayerKind kind, std::optional<bool> full = {}, bool general = false);
    // The salawat when one of its times fell due between the two beats.
    void salawatCheck(const QDateTime& prev, const QDateTime& now);

    void markHandled(const QDateTime& prayerTime) { handled_.insert(prayerTime.toMSecsSinceEpoch()); }
    bool wasHandled(const QDateTime& prayerTime) const { return handled_.contains(prayerTime.toMSecsSinceEpoch()); }

    // The last plan built (kept when a re-plan's first step failed).
    const QList<PlannedAlert>& plan() const { return plan_; }

Q_SIGNALS:
    // A re-plan ran its four steps.
    void replanned();

private:
    void replan();
    QFuture<void> planAlerts();
    void updateWidgets();
    QFuture<void> scheduleAdhkar();
    QFuture<void> scheduleOccasions();
    void playDueAdhans(const QDateTime& prev, const QDateTime& now);

    ProviderContainer& container_;
    AdhanOpener opener_;
    Clock& clock_;
    bool started_ = false;
    std::unique_ptr<Timer> replanTimer_;
    std::unique_ptr<Timer> beat_;
    QList<PlannedAlert> plan_;
    QDateTime lastTick_;
    QDateTime lastPlan_;
    QSet<qint64> handled_;
    bool replanning_ = false;
    bool replanAgain_ = false;
    std::vector<Subscription> listeners_;
};

// "/prayer/adhan?p=<prayer>&at=<milliseconds since the epoch>".
QString adhanLocationFor(PrayerKind prayer, const QDateTime& alertTime);

}  // namespace norvex
