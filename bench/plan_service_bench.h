#pragma once

// The plan service over a PlanHistory in a container of its own, as the plan benchmarks use it:
// the real verse index and content database (the refresh names surahs in its notices), an
// in-memory preference store, the Madina edition and the default reminder scheduler and home
// widgets (both only record).

#include "bench_content.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "features/khatma/services/khatma_service.h"
#include "plan_history.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>
#include <optional>

namespace norvex {

// Runs the event loop until the future is done (the service's steps continue on this thread).
template <typename T>
void settle(QFuture<T> future) {
    QDeadlineTimer deadline(60'000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    future.waitForFinished();
}

inline ThemeRegistry plainRegistry() {
    NorvexStyle plain;
    plain.id = QStringLiteral("plain");
    return ThemeRegistry(QStringLiteral("plain"), {plain});
}

struct ServiceBench {
    PlanHistory history;
    std::unique_ptr<ProviderContainer> container;
    KhatmaService* service = nullptr;

    ServiceBench(const QuranIndex& index, int sessions, int creditsPerSession,
                 std::optional<int> reminder = std::nullopt, std::shared_ptr<const Clock> clock = nullptr)
        : history(index, 20, sessions, creditsPerSession, CountingMode::automatic, reminder, std::move(clock)) {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(userDatabaseProvider, history.db),
            overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
            overrideValue(themeRegistryProvider, plainRegistry()),
            overrideValue(quranIndexProvider, QtFuture::makeReadyFuture(index)),
            overrideValue(contentDatabaseProvider, ContentDatabase::forFile(benchContentDatabasePath())),
            overrideValue(editionProvider, MushafEdition::madina1441),
            overrideValue(packsDirProvider, history.dir.filePath(QStringLiteral("packs"))),
        });
        service = container->read(khatmaServiceProvider).get();
        settle(service->statuses());  // the one-time preparation
    }
    ~ServiceBench() {
        QCoreApplication::processEvents();
        container.reset();
    }
};

}  // namespace norvex
