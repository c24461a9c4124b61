#pragma once

// The plan service in a container of its own: a temporary user.sqlite on a manual clock (10 March
// 2024, 21:30 local), the verse index of the built content, an in-memory settings store, the
// edition switched by the test and a temporary packs folder. Futures are awaited with the event
// loop running, as the service's continuations need it.

#include "core/prefs/preference_store.h"
#include "core/settings/settings_test_support.h"
#include "features/audio/data/audio_providers.h"
#include "features/khatma/plan_store_support.h"
#include "features/khatma/services/khatma_service.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace norvex::testing {

class PlanServiceWorld {
public:
    // `prepare` writes preferences before the settings are read.
    explicit PlanServiceWorld(std::vector<ProviderOverride> more = {},
                              const std::function<void(PreferenceStore&)>& prepare = {});
    ~PlanServiceWorld();

    KhatmaService& service() { return *container->read(khatmaServiceProvider); }
    const KhatmahStore& store() { return container->read(khatmahStoreProvider); }
    void useEdition(MushafEdition edition) { container->read(testEditionProvider).set(edition); }

    // A plan over `from`..`to` (1 March to 1 April 2024) made through the service.
    Khatmah plan(CountingMode counting = CountingMode::automatic, int from = 1, int to = 6236,
                 std::optional<int> reminder = std::nullopt, bool primary = false);
    QList<Credit> creditsOf(const QString& uuid) { return awaitFuture(store().credits(uuid)); }
    void read(const QString& session, const IntervalSet& verses, const QDateTime& at = {});

    PlanDatabase dbs;
    QTemporaryDir dir;
    QString packs;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
};

// Counts the notifications a provider's listeners get.
struct ChangeCount {
    int count = 0;
    Subscription subscription;
    template <typename T>
    void follow(ProviderContainer& container, const ProviderHandle<T>& provider) {
        subscription = container.listen(provider, nullptr, [this] { ++count; });
    }
};

}  // namespace norvex::testing
