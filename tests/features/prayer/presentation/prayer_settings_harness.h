#pragma once

// The world of the prayer settings screen and the alert sheet in tests: the runtime's world (a
// ManualClock, an in-memory preference store, the fixture catalogue, a recording adhan player),
// recordings whose states a test sets, a one-city list, and a window in either language.

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"
#include "features/prayer/city_picker_support.h"
#include "features/prayer/data/cities.h"
#include "features/prayer/services/prayer_runtime_harness.h"

#include <QAbstractButton>
#include <QApplication>

#include <memory>

namespace norvex::testing {

inline const PrayerPlace kSettingsCairo{.name = QStringLiteral("Cairo"),
                                        .nameAr = QStringLiteral("القاهرة"),
                                        .countryCode = QStringLiteral("EG"),
                                        .latitude = 30.06263,
                                        .longitude = 31.24967,
                                        .timeZone = QStringLiteral("Africa/Cairo")};

// The recordings of the run over a folder, with the states and downloads a test sets.
class SettableAdhanDownloads final : public AdhanDownloads {
public:
    using AdhanDownloads::AdhanDownloads;
    AdhanState stateOf(const QString& id) const override {
        return states.contains(id) ? states.value(id) : AdhanDownloads::stateOf(id);
    }
    QFuture<bool> download(const QString& id, const QString& label, bool) override {
        started.append({id, label});
        return readyFuture(true);
    }
    void setState(const QString& id, AdhanState state) {
        states.insert(id, state);
        Q_EMIT changed();
    }
    QHash<QString, AdhanState> states;
    QList<std::pair<QString, QString>> started;
};

struct PrayerSettingsWorld {
    struct Options {
        bool arabic = false;
        bool failingSaves = false;
        bool emptyCatalogue = false;  // the shipped catalogue: no muezzin, no dua
    };
    explicit PrayerSettingsWorld(Options o) : options(o), world(QDateTime(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC)) {
        if (o.emptyCatalogue) emptyCatalogue.emplace(AdhanCatalog{});
        downloads = std::make_shared<SettableAdhanDownloads>(world.dir.filePath(QStringLiteral("adhan")));
        world.downloads = downloads;
        if (o.failingSaves) {
            std::shared_ptr<PreferenceStore> store =
                PreferenceStore::open(world.dir.filePath(QStringLiteral("shared_preferences.json")));
            store->replaceWriter(
                [](const QString&, const QByteArray&) { throw NorvexError(QStringLiteral("the disk is full")); });
            world.prefs = store;
        }
        world.extraOverrides.push_back(norvex::testing::cityListOf({kSettingsCairo}, {{"EG", "Egypt"}}));
        // A returning user: the router opens what it is asked, with no first-run redirect.
        try {
            awaitFuture(container().read(settingsProvider).completeOnboarding());
        } catch (const NorvexError&) {
            // A failing store keeps it in force all the same.
        }
        window = test::kitWindow({.arabic = o.arabic, .size = {760, 1000}});
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~PrayerSettingsWorld() {
        window.reset();  // the sheets and screens go before the container they read
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ProviderContainer& container() { return world.container(); }
    PrayerSettingsController& settings() { return world.settings(); }
    const PrayerSettings& state() { return settings().state(); }
    void set(const std::function<PrayerSettings(const PrayerSettings&)>& change) {
        try {
            awaitFuture(settings().update(change));
        } catch (const NorvexError&) {
            // A failing store still puts the settings in force.
        }
        settle();
    }
    // Lets queued builds and deletions run.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The one shown widget of that type named `key` under the window, or null.
    template <typename T = QAbstractButton>
    T* find(const QString& key) const {
        for (T* w : window->findChildren<T*>(key))
            if (w->isVisibleTo(window.get())) return w;
        return nullptr;
    }
    QStringList snackMessages(const QString& key) const {
        QStringList messages;
        for (SnackBar* bar : window->findChildren<SnackBar*>(key))
            if (bar->isVisible()) messages << bar->message();
        return messages;
    }
    QString pick(const char16_t* english, const char16_t* arabic) const {
        return QString::fromUtf16(options.arabic ? arabic : english);
    }

    Options options;
    PrayerRuntimeWorld world;
    std::optional<ScopedAdhanCatalog> emptyCatalogue;
    std::shared_ptr<SettableAdhanDownloads> downloads;
    std::unique_ptr<QWidget> window;
};

}  // namespace norvex::testing
