/*
 * Derives the reciter in use from the edition on screen and the saved settings. CurrentReading
 * reduces the edition to its reading, SavedReciterChoice follows the saved id for that reading,
 * and recitersOf() and currentReciterOf() combine these with the reciter rows once they have
 * loaded. The filtering and choosing are plain functions without provider access.
 */
#include "features/audio/data/reciter_providers.h"

#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"
#include "core/settings/settings_controller.h"
#include "core/util/enum_names.h"

#include <algorithm>

namespace norvex {

CurrentReading::CurrentReading(Ref& ref) {
    ProviderContainer& container = ref.container();
    // Read, not watched: an edition change must not rebuild this object. The selecting listener
    // below reports only a change of the derived reading.
    riwaya_ = riwayaOfEdition(container.read(editionProvider));
    subscription_ = container.listenSelected(
        editionProvider, [](const MushafEdition& edition) { return riwayaOfEdition(edition); }, this,
        std::function<void(const Riwaya&)>([this](const Riwaya& riwaya) {
            // Stored before the signal, so a watcher that calls state() in response gets the new
            // reading.
            riwaya_ = riwaya;
            Q_EMIT changed();
        }));
}

SavedReciterChoice::SavedReciterChoice(Ref& ref) {
    // Watched, unlike the settings: the listener below keeps this reading by value, so a new
    // reading needs a new object.
    const Riwaya riwaya = ref.watch(currentReadingProvider);
    ProviderContainer& container = ref.container();
    id_ = container.read(settingsProvider).state().reciterFor(riwaya);
    subscription_ = container.listenSelected(
        settingsProvider, [riwaya](SettingsController& settings) { return settings.state().reciterFor(riwaya); }, this,
        std::function<void(const std::optional<qint64>&)>([this](const std::optional<qint64>& id) {
            id_ = id;
            Q_EMIT changed();
        }));
}

QList<ReciterRow> recitersOfReading(const QList<ReciterRow>& all, Riwaya riwaya) {
    const QString name = toName(riwaya);
    QList<ReciterRow> rows;
    std::copy_if(all.begin(), all.end(), std::back_inserter(rows),
                 [&name](const ReciterRow& row) { return row.riwaya == name; });
    // Ordered by id, which makes the first row, the fallback of chooseReciter(), the lowest id of
    // the reading.
    std::stable_sort(rows.begin(), rows.end(), [](const ReciterRow& a, const ReciterRow& b) { return a.id < b.id; });
    return rows;
}

std::optional<ReciterRow> chooseReciter(const QList<ReciterRow>& reciters, std::optional<qint64> savedId) {
    if (reciters.isEmpty()) return std::nullopt;
    // With ids 3, 7 and 9, a saved 7 gives 7, while a saved 5 or no saved id gives 3.
    if (savedId) {
        for (const ReciterRow& row : reciters) {
            if (row.id == *savedId) return row;
        }
    }
    return reciters.first();
}

QFuture<QList<ReciterRow>> recitersOf(Ref& ref) {
    const Riwaya riwaya = ref.watch(currentReadingProvider);
    const QFuture<QList<ReciterRow>> all = ref.watch(allRecitersProvider);
    return whenReady(all, providerScope(ref),
                     [riwaya](const QList<ReciterRow>& rows) { return recitersOfReading(rows, riwaya); });
}

QFuture<std::optional<ReciterRow>> currentReciterOf(Ref& ref) {
    // Both watches run before the wait, so a new saved id or a new list recomputes the choice; the
    // callback works on the id copied here.
    const std::optional<qint64> saved = ref.watch(savedReciterChoiceProvider).state();
    const QFuture<QList<ReciterRow>> reciters = ref.watch(recitersProvider);
    return whenReady(reciters, providerScope(ref),
                     [saved](const QList<ReciterRow>& rows) { return chooseReciter(rows, saved); });
}

}  // namespace norvex
