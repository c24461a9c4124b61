/*
 * Builds the values behind the reading-plan providers. The content database gives the verse index;
 * the index, the plan store and the day's start hour give the book; the book, today and the
 * edition's page map give the plan statuses. Each function reads its dependencies from the Ref
 * before it waits, and the later steps work on captured values alone. Where riwaya data cannot be
 * had, an empty value goes down the line and the status functions fall back to the standard page
 * map.
 */
#include "features/khatma/data/khatma_providers.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/providers/provider_scope.h"
#include "core/settings/settings_controller.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/khatma/data/plan_statuses.h"
#include "features/khatma/data/riwaya_data_facts.h"
#include "features/khatma/domain/quran_index_loader.h"
#include "features/khatma/services/khatma_service.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/tasmee/services/tasmee_settings.h"

#include <algorithm>

namespace norvex {

namespace {

int clampedHour(qint64 hour) {
    // Clamps while the value is still 64 bits wide, so the narrowing to int cannot change it. 25
    // becomes 23 and -2 becomes 0.
    return int(std::clamp<qint64>(hour, 0, 23));
}

// A fresh future of a provider's shared one, with a failure turned into `fallback`.
template <typename T>
QFuture<T> orFallback(const QFuture<T>& shared, QObject* scope, T fallback) {
    // The identity function passes the value on unchanged; whenReady is used here for the new
    // future it returns, to which the failure handler can be attached.
    return whenReady(shared, scope, [](const T& value) { return value; }) |
           onFailedOn(scope, [fallback](const std::exception&) { return fallback; });
}

// Filled by two callbacks that may finish in either order. An empty book means it has not arrived,
// whereas empty pages can also be the provider's real answer.
struct StatusInputs {
    std::optional<KhatmahBook> book;
    std::optional<EditionPageMap> pages;
};

// Waits for the book and the current edition's page map (madina1441's when it has none), then
// runs `then` with them.
template <typename F>
auto withBookAndPages(Ref& ref, F then) {
    // All the watching happens here, before the wait. The final step captures the edition but not
    // the Ref, which is valid only for this call.
    const MushafEdition edition = ref.watch(editionProvider);
    QObject* scope = providerScope(ref);
    // Shared by the callbacks and the final step, which run after this function's locals are gone.
    auto inputs = std::make_shared<StatusInputs>();
    FutureGather gather(scope);
    gather.add(ref.watch(khatmahBookProvider), [inputs](const KhatmahBook& book) { inputs->book = book; });
    gather.add(ref.watch(editionPagesProvider({edition})),
               [inputs](const std::optional<EditionPageMap>& pages) { inputs->pages = pages; });
    return gather.finish([inputs, edition, then = std::move(then)] {
        // The argument of value_or is evaluated even when a page map is there, so the book is
        // needed in both cases. The final step counts on running only after both inputs have
        // arrived.
        const EditionPageMap map = inputs->pages.value_or(inputs->book->index().madina1441());
        return then(*inputs->book, edition, map);
    });
}

}  // namespace

std::shared_ptr<KhatmaService> makeKhatmaService(Ref& ref) {
    return std::make_shared<KhatmaService>(ref.container());
}

QFuture<QuranIndex> quranIndexOf(Ref& ref) {
    return loadQuranIndex(ref.watch(contentDatabaseProvider));
}

int dayStartHourOf(const AppSettings& settings) {
    return clampedHour(settings.dayStartHour);
}

// Reads the selected value once for the start, then follows it through the subscription. The
// selector is applied both times, so the two values are comparable.
SettingSelection::SettingSelection(Ref& ref, std::function<int(const AppSettings&)> select) {
    ProviderContainer& container = ref.container();
    value_ = select(container.read(settingsProvider).state());
    subscription_ = container.listenSelected(
        settingsProvider, [select](SettingsController& settings) { return select(settings.state()); }, this,
        std::function<void(const int&)>([this](const int& value) {
            // Stored before the signal, so that a slot asking for the value gets the new one.
            value_ = value;
            Q_EMIT changed();
        }));
}

// The book is made for one start hour and one index; since both are watched, a change of either
// calls for a new book rather than an update of the old one.
QFuture<KhatmahBook> khatmahBookOf(Ref& ref) {
    const KhatmahStore store = ref.watch(khatmahStoreProvider);
    const int hour = ref.watch(dayStartHourProvider);
    // The continuation takes the database's address, not the local store, which is gone by then.
    // The database itself must outlive the book.
    const UserDatabase* database = &store.database();
    return whenReady(ref.watch(quranIndexProvider), providerScope(ref),
                     [database, hour](const QuranIndex& index) { return KhatmahBook(*database, index, hour); });
}

// A null pointer is the ordinary answer for "no data": for an edition that needs none, for a pack
// that is not installed and for a failed load. Callers test the pointer and need no error handling
// of their own.
QFuture<RiwayaDataPtr> editionRiwayaDataOf(Ref& ref, const EditionKey& key) {
    const MushafEdition edition = key.edition;
    if (!isNonHafsEdition(edition)) return readyFuture(RiwayaDataPtr());
    QObject* scope = providerScope(ref);
    // The edition in use already has its data in a provider of its own, so that shared result is
    // taken instead of loading the pack a second time.
    if (edition == ref.watch(editionProvider)) return orFallback(ref.watch(riwayaDataProvider), scope, RiwayaDataPtr());
    // Watched for the dependency alone, as the result is dropped: installing or removing a pack
    // changes the answer below.
    ref.watch(packInstallsProvider);
    const PagePackInstaller installer{ref.watch(packsDirProvider), pagePackSpecOf(edition)};
    // Two kinds of failure are caught. The handler on the future takes those of the load while it
    // runs; the catch block takes exceptions thrown directly by the check or by the call that
    // starts the load.
    try {
        if (!installer.isInstalled()) return readyFuture(RiwayaDataPtr());
        return RiwayaData::load(installer.directory()) |
               onFailedOn(scope, [](const std::exception&) { return RiwayaDataPtr(); });
    } catch (const std::exception&) {
        return readyFuture(RiwayaDataPtr());
    }
}

QFuture<std::optional<EditionPageMap>> editionPagesOf(Ref& ref, const EditionKey& key) {
    const MushafEdition edition = key.edition;
    QObject* scope = providerScope(ref);
    const QFuture<QuranIndex> index = ref.watch(quranIndexProvider);
    // These editions have their page map in the verse index, found by the edition's name, so no
    // pack is read.
    if (!isNonHafsEdition(edition))
        return whenReady(index, scope, [edition](const QuranIndex& i) { return indexPageMapOf(i, toName(edition)); });
    auto loaded = std::make_shared<std::pair<std::optional<QuranIndex>, RiwayaDataPtr>>();
    FutureGather gather(scope);
    gather.add(index, [loaded](const QuranIndex& i) { loaded->first = i; });
    gather.add(ref.watch(editionRiwayaDataProvider(key)),
               [loaded](const RiwayaDataPtr& data) { loaded->second = data; });
    return gather.finish([loaded]() -> std::optional<EditionPageMap> {
        // No data means no page map, not an error. For a non-Hafs edition whose pack is missing,
        // withBookAndPages then receives an empty optional and uses the madina1441 map.
        if (!loaded->second) return std::nullopt;
        return riwayaPageMap(RiwayaDataFacts(loaded->second), *loaded->first);
    });
}

// Computes the day at once, so the state is valid before the first refresh. The hour is kept as
// given, because compute clamps it at each use.
TodayNotifier::TodayNotifier(const UserDatabase& database, int dayStartHour)
    : database_(&database), hour_(dayStartHour), day_(compute(database.now(), dayStartHour)) {}

Day TodayNotifier::compute(const QDateTime& now, int dayStartHour) {
    return Day::readingDayOf(now, clampedHour(dayStartHour));
}

// Compares days, not times: a refresh within the same reading day changes nothing and sends no
// signal, so dependents are not rebuilt for it. The new day is stored before the signal goes out.
void TodayNotifier::refresh() {
    const Day next = compute(database_->now(), hour_);
    if (next == day_) return;
    day_ = next;
    Q_EMIT changed();
}

std::shared_ptr<TableChangeCounter> readingSessionChangesOf(Ref& ref) {
    auto counter = std::make_shared<TableChangeCounter>();
    // The connection's lambda gets a plain pointer; a shared one would make the counter keep
    // itself alive. The counter is also the connection's context object, so the connection ends
    // when the counter is destroyed.
    TableChangeCounter* target = counter.get();
    QObject::connect(ref.watch(userDatabaseProvider).tableUpdates().get(), &sql::TableUpdates::tablesChanged, target,
                     [target](const QSet<QString>& tables) {
                         if (tables.contains(QStringLiteral("reading_session"))) target->bump();
                     });
    return counter;
}

QFuture<QList<KhatmaStatus>> khatmaStatusesOf(Ref& ref) {
    // The value is not used. Watching the counter is what makes the statuses be computed again
    // after a change to the plans.
    ref.watch(khatmahChangesProvider);
    // The day is taken now and captured, so one computation uses a single day even if midnight
    // passes during the wait.
    const Day today = ref.watch(todayProvider).state();
    return withBookAndPages(ref, [today](const KhatmahBook& book, MushafEdition edition, const EditionPageMap& map) {
        return openPlanStatuses(book, today, edition, map);
    });
}

QFuture<std::optional<KhatmaStatus>> khatmaStatusOf(Ref& ref) {
    ref.watch(khatmahChangesProvider);
    const Day today = ref.watch(todayProvider).state();
    return withBookAndPages(ref, [today](const KhatmahBook& book, MushafEdition edition, const EditionPageMap& map) {
        return book.statusOf(today, edition, map);
    });
}

QFuture<std::optional<KhatmaStatus>> completedKhatmaStatusOf(Ref& ref, const QString& uuid) {
    ref.watch(khatmahChangesProvider);
    const Day today = ref.watch(todayProvider).state();
    QObject* scope = providerScope(ref);
    return withBookAndPages(
        ref, [today, uuid, scope](const KhatmahBook& book, MushafEdition edition, const EditionPageMap& map) {
            // The book and the map arrive as references that hold only for this callback, so the
            // inner continuation copies both. Unwrapping joins the lookup and the status into one
            // future.
            return (book.store().byUuid(uuid) | thenOn(scope,
                                                       [book, today, edition, map](const std::optional<Khatmah>& plan) {
                                                           // An unknown id and a plan that is not completed
                                                           // both give an empty result, not a failure.
                                                           if (!plan || plan->status != KhatmahStatus::completed)
                                                               return readyFuture(std::optional<KhatmaStatus>());
                                                           return book.statusOf(today, edition, map, plan);
                                                       }))
                .unwrap();
        });
}

QFuture<QList<PendingCredit>> bookPendingCreditsOf(Ref& ref) {
    ref.watch(khatmahChangesProvider);
    // Credits depend on the recorded sessions as well as on the plans, so both counters are
    // watched.
    ref.watch(readingSessionChangesProvider);
    return whenReady(ref.watch(khatmahBookProvider), providerScope(ref),
                     [](const KhatmahBook& book) { return book.pendingCredits(); });
}

const QList<RestoreTarget>& afterRestoreProviders() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The providers have different types, so each entry wraps its own invalidate call in a
    // function of one common type; the text beside it must name the same provider.
    static const QList<RestoreTarget> targets{
        {QStringLiteral("khatmahBookProvider"), [](ProviderContainer& c) { c.invalidate(khatmahBookProvider); }},
        {QStringLiteral("khatmaStatusProvider"), [](ProviderContainer& c) { c.invalidate(khatmaStatusProvider); }},
        {QStringLiteral("khatmaStatusesProvider"), [](ProviderContainer& c) { c.invalidate(khatmaStatusesProvider); }},
        {QStringLiteral("completedKhatmaStatusProvider"),
         [](ProviderContainer& c) { c.invalidate(completedKhatmaStatusProvider); }},
        {QStringLiteral("pendingCreditsProvider"), [](ProviderContainer& c) { c.invalidate(pendingCreditsProvider); }},
        {QStringLiteral("hifzProgressProvider"), [](ProviderContainer& c) { c.invalidate(hifzProgressProvider); }},
        {QStringLiteral("verseCellsProvider"), [](ProviderContainer& c) { c.invalidate(verseCellsProvider); }},
        {QStringLiteral("tasmeeSettingsProvider"), [](ProviderContainer& c) { c.invalidate(tasmeeSettingsProvider); }},
    };
    return targets;
}

}  // namespace norvex
