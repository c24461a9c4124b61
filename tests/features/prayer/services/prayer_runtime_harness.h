/*
 * Builds a whole prayer runtime around one hand-moved clock, so a test steps time itself and then
 * reads what was played, scheduled, opened or re-planned. A test makes a world at a chosen moment,
 * installs recordings, changes settings and then starts the runtime the world hands out. The
 * provider container and the runtime are made on first use and kept, and the settings calls and
 * the runtime share that one container. Whatever shapes the container must therefore be in place
 * before the first call that reaches it, while the switches on the notification service are read
 * afresh at each request.
 */
#pragma once

// The prayer runtime's world for tests: a ManualClock, the real notification service over a
// recording notifier, an in-memory preference store, installed fixture recordings and an adhan
// bridge that records what it is asked to play. Nothing waits for real time.

#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "features/adhkar/data/adhkar_settings_controller.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/services/adhan_fixture.h"
#include "features/prayer/services/prayer_providers.h"
#include "features/prayer/services/prayer_runtime.h"
#include "support/await_future.h"
#include "support/recording_desktop_notifier.h"
#include "support/test_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace norvex::testing {

// Plays nothing; keeps each request.
class RecordingPrayerNative final : public PrayerNative {
public:
    struct Played {
        QStringList sources;
        QString title;
        QString body;
        double volume = 0;
    };
    explicit RecordingPrayerNative(Clock& clock) : PrayerNative(clock, PrayerNativeOptions{.nullOutput = true}) {}
    QFuture<void> play(const QStringList& sources, const QString& title, const QString& body, bool,
                       double volume) override {
        // The bool argument is left out of the record. The bridge then counts as playing until
        // finish(), since no sound runs that could end by itself.
        played.append({sources, title, body, volume});
        setPlaying(true);
        return QtFuture::makeReadyFuture();
    }
    void finish() { setPlaying(false); }
    QList<Played> played;
};

// Fixes the zone the scheduler is told, so that the zone of the machine running the tests does not
// enter into it.
class LocalZoneOf final : public LocalTimeZone {
public:
    QString identifier() const override { return QStringLiteral("Asia/Riyadh"); }
};

inline const PrayerPlace kRuntimeMakkah{.name = QStringLiteral("Makkah"),
                                        .nameAr = QStringLiteral("مكة المكرمة"),
                                        .countryCode = QStringLiteral("SA"),
                                        .latitude = 21.4225,
                                        .longitude = 39.8262,
                                        .timeZone = QStringLiteral("Asia/Riyadh")};

// 2026-03-02 in Makkah: a day outside Ramadan.
inline QDateTime runtimeDhuhr() {
    // With the place set, as the runtime plans: the place picks the method.
    const PrayerSettings placed = PrayerSettings{}.copyWith({.place = kRuntimeMakkah});
    // Computed rather than written down as a clock time, so tests can place their beats in seconds
    // around it whatever the method yields.
    return computePrayerDay(kRuntimeMakkah, QDate(2026, 3, 2), placed)[PrayerKind::dhuhr].toUTC();
}

struct PrayerRuntimeWorld {
    // The member initialisers have run before this body, so dir, notifier and catalog are ready
    // here. The scheduler is built on the notifications and has to come after them.
    explicit PrayerRuntimeWorld(const QDateTime& start) : clock(start) {
        notifications = std::make_shared<LocalNotifications>(notifier, clock, dir.filePath("scheduled.json"));
        scheduler = std::make_shared<LocalReminderScheduler>(notifications, std::make_shared<LocalZoneOf>());
        downloads = std::make_shared<AdhanDownloads>(dir.filePath("adhan"));
        native = std::make_shared<RecordingPrayerNative>(clock);
    }

    // Writes every file of the pack where the service looks for it.
    void install(const QString& pack) {
        for (const QString& file : AdhanDownloads::filesOf(pack))
            writeFileBytes(downloads->fileFor(pack, file), wavTone(0.1));
        // The files were written straight to disk, so the service has to look again before it can
        // count the pack as installed.
        awaitFuture(downloads->refresh());
    }

    void uninstall(const QString& pack) {
        for (const QString& file : AdhanDownloads::filesOf(pack)) QFile::remove(downloads->fileFor(pack, file));
        awaitFuture(downloads->refresh());
    }

    // Stands between PrayerAlarms and the scheduler. Each request is counted, even one that fails
    // or stays pending. slowPlugin wins when it is set; without it, withPlugin false gives a
    // future that is ready at once with a null service.
    QFuture<LocalNotifications*> plugin() {
        ++pluginCalls;
        if (slowPlugin) return slowPlugin();
        return withPlugin ? scheduler->plugin() : QtFuture::makeReadyFuture<LocalNotifications*>(nullptr);
    }

    // settings(), setSettings() and runtime() all come through here, so whichever runs first fixes
    // the overrides for the life of the world.
    ProviderContainer& container() {
        if (!container_) {
            std::vector<ProviderOverride> overrides{
                overrideValue(sharedPreferencesProvider, prefs),
                overrideValue(themeRegistryProvider, standardRegistry()),
                overrideValue(prayerClockProvider, static_cast<Clock*>(&clock)),
                overrideFactory(prayerNativeProvider, [this](Ref&) { return std::shared_ptr<PrayerNative>(native); }),
                overrideFactory(adhanDownloadsProvider, [this](Ref&) { return downloads; }),
                overrideValue(reminderSchedulerProvider, std::shared_ptr<ReminderScheduler>(scheduler)),
                overrideFactory(prayerAlarmsProvider, [this](Ref& ref) {
                    // The service is reached through a callback, so a test can change withPlugin
                    // or slowPlugin after the container exists and the next request sees it.
                    return std::make_shared<PrayerAlarms>(
                        PrayerAlarms::lateFiredIn(readPrefs(ref)), [this] { return plugin(); }, *native, *downloads,
                        clock);
                })};
            // The extras are moved out here, once. One pushed after the first container() call
            // would stay in the vector unused.
            for (ProviderOverride& extra : extraOverrides) overrides.push_back(std::move(extra));
            container_ = std::make_unique<ProviderContainer>(std::move(overrides));
            // The runtime speaks the language of the settings, not the machine's.
            (void)container_->read(settingsProvider).setLanguage(LanguageSetting::ar);
        }
        return *container_;
    }

    PrayerSettingsController& settings() { return container().read(prayerSettingsProvider); }
    void setSettings(const PrayerSettings::Change& change) {
        // The change is laid over the current settings, so fields it leaves out keep their values.
        // Waiting here also keeps the captured reference valid until the update is over.
        awaitFuture(settings().update([&change](const PrayerSettings& s) { return s.copyWith(change); }));
    }

    PrayerRuntime& runtime() {
        if (!runtime_) {
            runtime_ = std::make_unique<PrayerRuntime>(container(), [this](PrayerKind kind, const QDateTime& at) {
                opened.append(adhanLocationFor(kind, at));
            });
            // Connected before the caller gets the runtime and can call start(), so the first
            // re-plan is counted too.
            QObject::connect(runtime_.get(), &PrayerRuntime::replanned, [this] { ++replans; });
        }
        return *runtime_;
    }

    QList<int> pendingIds() const {
        QList<int> ids;
        for (const PendingNotification& n : notifications->pendingNotifications()) ids << n.id;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::optional<PendingNotification> pending(int id) const {
        for (const PendingNotification& n : notifications->pendingNotifications())
            if (n.id == id) return n;
        return std::nullopt;
    }

    QTemporaryDir dir;
    ManualClock clock;
    // Declared ahead of downloads, so the fixture catalog is set up before the downloads object is
    // made and outlives the world's hold on it.
    ScopedAdhanCatalog catalog{fixtureAdhanCatalog()};
    std::shared_ptr<RecordingDesktopNotifier> notifier = std::make_shared<RecordingDesktopNotifier>();
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<LocalReminderScheduler> scheduler;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<AdhanDownloads> downloads;
    std::shared_ptr<RecordingPrayerNative> native;
    std::vector<ProviderOverride> extraOverrides;
    bool withPlugin = true;
    // Empty means the normal path in plugin(); a test sets it to hand out a pending or failed
    // future.
    std::function<QFuture<LocalNotifications*>()> slowPlugin;
    int pluginCalls = 0;
    int replans = 0;
    QStringList opened;

private:
    std::unique_ptr<ProviderContainer> container_;
    // Declared last, so it is destroyed first: it was built on the container, and its callbacks
    // write to opened and replans, which must outlive it.
    std::unique_ptr<PrayerRuntime> runtime_;
};

}  // namespace norvex::testing
