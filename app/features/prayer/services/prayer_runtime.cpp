/*
 * Turns settings, installed recordings and the clock into scheduled alerts and timely playback.
 * Two timers drive it: schedule arms a one-shot timer that leads to replan, and a repeating beat
 * calls tick. replan chains four steps, of which the first stores plan_; tick compares the
 * previous and the current reading of the clock and plays what fell between them, reading plan_
 * for the adhans. The handled_ set keeps an adhan from being started twice for one prayer time,
 * even across re-plans.
 */
#include "features/prayer/services/prayer_runtime.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "features/adhkar/data/adhkar_settings_controller.h"
#include "features/adhkar/services/adhkar_reminders.h"
#include "features/home_widgets/services/widget_look_sync.h"
#include "features/prayer/domain/hijri_occasions.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/services/occasion_reminders.h"
#include "features/prayer/services/prayer_providers.h"
#include "features/prayer/services/prayer_widget_data.h"
#include "features/prayer/services/salawat.h"

#include <QDebug>
#include <QGuiApplication>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

// Not an owner: start sets it and the destructor clears it, but only if it still points to that
// same runtime.
PrayerRuntime* gRunningPrayerRuntime = nullptr;

void logStepFailure(const char* prefix, const QString& error) {
    qDebug().noquote() << QString::fromLatin1(prefix) + error;
}

// Runs one re-plan step; its failure, thrown at once or carried by its future, is logged with the
// step's prefix and never reaches the next step.
QFuture<void> guardedStep(const char* prefix, const std::function<QFuture<void>()>& step) {
    QFuture<void> running;
    try {
        running = step();
    } catch (const std::exception& e) {
        logStepFailure(prefix, QString::fromUtf8(e.what()));
        return readyFuture();
    } catch (...) {
        logStepFailure(prefix, u"unknown error"_s);
        return readyFuture();
    }
    // The first handler takes standard exceptions and the second whatever else was thrown, so the
    // next step in the chain sees a future that did not fail.
    return running.onFailed([prefix](const std::exception& e) { logStepFailure(prefix, QString::fromUtf8(e.what())); })
        .onFailed([prefix] { logStepFailure(prefix, u"unknown error"_s); });
}

// The zone whose calendar days the local reminders follow: the scheduler's when it is the local one.
QTimeZone reminderZone(ReminderScheduler& scheduler) {
    if (auto* local = dynamic_cast<LocalReminderScheduler*>(&scheduler)) return local->localZone();
    return QTimeZone::systemTimeZone();
}

// The packs whose recordings are installed: what the plan's sounds depend on.
QStringList installedPacks(const AdhanDownloads& downloads) {
    // Packs are listed in the catalog's order, so the same installed set gives an equal list.
    QStringList installed;
    for (const QString& pack : AdhanCatalog::current().packIds())
        if (downloads.isInstalled(pack)) installed.append(pack);
    return installed;
}

}  // namespace

// The clock is read from the container once and kept. clock_ is declared before lastTick_ and
// lastPlan_, which are initialized from it, so that order must stay.
PrayerRuntime::PrayerRuntime(ProviderContainer& container, AdhanOpener opener)
    : container_(container),
      opener_(std::move(opener)),
      clock_(*container.read(prayerClockProvider)),
      lastTick_(clock_.now()),
      lastPlan_(lastTick_) {}

PrayerRuntime::~PrayerRuntime() {
    if (gRunningPrayerRuntime == this) gRunningPrayerRuntime = nullptr;
}

PrayerRuntime* PrayerRuntime::instance() {
    return gRunningPrayerRuntime;
}

void PrayerRuntime::start() {
    if (started_) return;
    started_ = true;
    gRunningPrayerRuntime = this;
    // Read for its side effect: creating the provider's object also registers its handler on the
    // method channel.
    container_.read(prayerNativeProvider);
    const auto replanSoon = [this] { schedule(); };
    listeners_.push_back(container_.listen(prayerSettingsProvider, this, replanSoon));
    listeners_.push_back(container_.listen(adhkar::adhkarSettingsProvider, this, replanSoon));
    // A download's progress changes the service many times a second; only a recording that
    // arrives or goes changes the plan.
    const std::function<void(const QStringList&)> recordingsChanged = [this](const QStringList&) { schedule(); };
    listeners_.push_back(
        container_.listenSelected<AdhanDownloads>(adhanDownloadsProvider, &installedPacks, this, recordingsChanged));
    // Without a GUI application the cast gives null, and the runtime works without the re-plan on
    // activation.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) schedule();
        });
    beat_ = clock_.createTimer();
    beat_->start(kBeatMs, true, [this] { tick(); });
    schedule();
}

void PrayerRuntime::schedule() {
    // Records when a re-plan was asked for, not when it finished, so the beats that follow do not
    // ask again for the idle limit.
    lastPlan_ = clock_.now();
    if (!replanTimer_) replanTimer_ = clock_.createTimer();
    // Restarting the timer is what folds calls together: requests at 0 ms and 300 ms give one
    // re-plan at 700 ms.
    replanTimer_->stop();
    replanTimer_->start(kDebounceMs, false, [this] { replan(); });
}

void PrayerRuntime::replan() {
    // Three requests during a run set the same flag, so one more run follows, not three.
    if (replanning_) {
        replanAgain_ = true;
        return;
    }
    replanning_ = true;
    // The step returns a future of its own, so the chain holds a future within a future; unwrap
    // makes the next step wait for the inner one to finish.
    const auto after = [this](const QFuture<void>& before, const char* prefix, std::function<QFuture<void>()> step) {
        return (before | thenOn(this, [prefix, step = std::move(step)] { return guardedStep(prefix, step); })).unwrap();
    };
    QFuture<void> done = guardedStep("prayer alerts: ", [this] { return planAlerts(); });
    done = after(done, "prayer widget: ", [this] {
        updateWidgets();
        return readyFuture();
    });
    done = after(done, "adhkar reminders: ", [this] { return scheduleAdhkar(); });
    done = after(done, "occasion reminders: ", [this] { return scheduleOccasions(); });
    (void)(done | thenOn(this, [this] {
               // Cleared before the possible next run, which would otherwise see itself as already
               // running and only set the flag again.
               replanning_ = false;
               Q_EMIT replanned();
               if (std::exchange(replanAgain_, false)) replan();
           }));
}

QFuture<void> PrayerRuntime::planAlerts() {
    // The continuation holds this pointer too, so the service lives until its sync has finished.
    // plan_ is assigned only on success, which keeps the old plan after a failure.
    const std::shared_ptr<PrayerAlarms> alarms = container_.read(prayerAlarmsProvider);
    return alarms->sync(container_.read(prayerSettingsProvider).state(), localizationsFor(container_)) |
           thenOn(this, [this, alarms](const QList<PlannedAlert>& plan) { plan_ = plan; });
}

void PrayerRuntime::updateWidgets() {
    const PrayerSettings& settings = container_.read(prayerSettingsProvider).state();
    const AppLocalizations& texts = localizationsFor(container_);
    // One reading serves both the widget data and the Hijri day, so the two cannot fall on
    // different sides of a day change.
    const QDateTime now = clock_.now();
    (void)container_.read(homeWidgetSyncProvider)->updatePrayers(prayerWidgetData(settings, texts, now));
    const int hijriDay = hijriFor(prayerToday(settings, now), settings.hijriOffset).day;
    (void)container_.read(widgetLookSyncProvider)->drawPrayerArt(hijriDay, texts);
}

QFuture<void> PrayerRuntime::scheduleAdhkar() {
    // The reminders keep no state a caller could see; the provider hands them out as const.
    auto& reminders = const_cast<adhkar::AdhkarReminders&>(container_.read(adhkar::adhkarRemindersProvider));
    return reminders.schedule(container_.read(adhkar::adhkarSettingsProvider).state(), localizationsFor(container_));
}

QFuture<void> PrayerRuntime::scheduleOccasions() {
    const std::shared_ptr<ReminderScheduler> scheduler = container_.read(reminderSchedulerProvider);
    // The zone decides which calendar day it is: 22:30 UTC is already 01:30 on the next day at
    // UTC+3. The scheduler is passed on by reference, so the last continuation holds its pointer
    // until the sync ends.
    const QDateTime now = clock_.now().toTimeZone(reminderZone(*scheduler));
    return syncOccasionReminders(*scheduler, container_.read(prayerSettingsProvider).state(),
                                 localizationsFor(container_), now)
        .then([scheduler] {});
}

void PrayerRuntime::tick() {
    const QDateTime prev = lastTick_;
    const QDateTime now = clock_.now();
    // Moved on before the early return below, so after a clock change the next beat measures from
    // the new time.
    lastTick_ = now;
    // The system clock was set back: the plan's times are wrong for the new clock and an adhan
    // between the two readings may have played already.
    if (now < prev) {
        schedule();
        return;
    }
    // More than three hours, 10,800,000 ms, since the last request; schedule renews lastPlan_, so
    // this asks once per idle period.
    if (lastPlan_.msecsTo(now) > kIdleReplanMs) schedule();
    // The salawat goes first on purpose of order: an adhan due in the same beat then starts after
    // it, and play stops whatever is playing.
    salawatCheck(prev, now);
    playDueAdhans(prev, now);
}

void PrayerRuntime::salawatCheck(const QDateTime& prev, const QDateTime& now) {
    PrayerNative& native = container_.read(prayerNativeProvider);
    const QTimeZone local = QTimeZone::systemTimeZone();
    const std::optional<SalawatPlayback> due =
        salawatDue(container_.read(adhkar::adhkarSettingsProvider).state(), container_.read(adhanDownloadsProvider),
                   native.playing(), prev.toTimeZone(local), now.toTimeZone(local), localizationsFor(container_));
    if (!due) return;
    (void)native.play(due->sources, due->title, due->body, false,
                      container_.read(prayerSettingsProvider).state().adhanVolume);
}

void PrayerRuntime::playDueAdhans(const QDateTime& prev, const QDateTime& now) {
    const PrayerNative& native = container_.read(prayerNativeProvider);
    // A copy, so the loop keeps its list even if plan_ is replaced while an adhan is being
    // started.
    const QList<PlannedAlert> plan = plan_;
    for (const PlannedAlert& alert : plan) {
        if (alert.type != AlertKind::atTime || alert.sound != AlertSound::adhan) continue;
        if (wasHandled(alert.prayerTime)) continue;
        // A stop by the user, or by the adhan screen as it closed.
        if (native.lastStop().isValid() && native.lastStop().msecsTo(now) < PrayerNative::kRecentStopMs) continue;
        // The start is excluded and the end included, so an alert on the edge of two beats belongs
        // to one. After a sleep from 12:00 to 12:10, an alert at 12:08 is exactly 120,000 ms late
        // and still plays; one at 12:05 is skipped.
        if (!(alert.at > prev && alert.at <= now && alert.at.msecsTo(now) <= kLateAdhanMs)) continue;
        // Marked before playback starts, so a clock set back and a fresh plan do not play the same
        // prayer time again.
        markHandled(alert.prayerTime);
        const PrayerKind kind = alert.kind;
        const QDateTime prayerTime = alert.prayerTime;
        (void)(playAdhan(kind) | thenOn(this, [this, kind, prayerTime](bool) {
                   // The result is ignored: the screen opens even when no recording was found for
                   // the prayer.
                   if (opener_) opener_(kind, prayerTime);
               }));
    }
}

QFuture<bool> PrayerRuntime::playAdhan(PrayerKind kind, std::optional<bool> full, bool general) {
    PrayerSettings settings = container_.read(prayerSettingsProvider).state();
    // Changes a local copy only; without the per-prayer entries the lookups below use the general
    // choice, and the stored settings stay as they are.
    if (general) settings.custom.clear();
    const std::shared_ptr<PrayerAlarms> alarms = container_.read(prayerAlarmsProvider);
    const QStringList sources = alarms->adhanSources(settings, kind, full);
    if (sources.isEmpty()) return readyFuture(false);
    const AppLocalizations& texts = localizationsFor(container_);
    std::optional<Muezzin> muezzin = alarms->muezzinFor(settings, kind);
    // With no muezzin found for this prayer, the one chosen in the settings gives the name; if
    // that id is unknown too, the name stays empty.
    if (!muezzin) muezzin = AdhanCatalog::current().muezzinById(settings.muezzin);
    const QString name = muezzin ? muezzin->name(texts.isArabicLocale()) : QString();
    const QString body = texts.pick({.ar = u"بصوت الشيخ ", .en = u"By Sheikh "}) + name;
    return container_.read(prayerNativeProvider)
               .play(sources, adhanTimeTitle(texts, kind), body, false,
                     PrayerAlarms::forPrayer(settings, kind).adhanVolume) |
           thenOn(this, [] { return true; });
}

// The time is written as an instant, so the zone of alertTime does not matter: ten seconds after
// the epoch gives at=10000.
QString adhanLocationFor(PrayerKind prayer, const QDateTime& alertTime) {
    return QStringLiteral("/prayer/adhan?p=") + toName(prayer) + QStringLiteral("&at=") +
           QString::number(alertTime.toMSecsSinceEpoch());
}

}  // namespace norvex
