/*
 * Turns database reads into values that a provider container can share and recompute. Watched
 * queries on the user database go through live(), which keeps a watch and pushes each new result
 * into a LiveValue; reads of the content database go through once(), which fills its LiveValue a
 * single time. The juz ladder, the journey and the progress hold no data of their own: they
 * combine the loaded values and differ in how they treat one that has not arrived.
 */
#include "features/hifz/data/hifz_providers.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/providers/provider_scope.h"
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/data/recitation_store.h"
#include "features/khatma/data/khatma_providers.h"

#include <QDebug>

namespace norvex {
namespace {

// A live provider over one of the store's watched queries.
template <typename T, typename Watch>
std::shared_ptr<LiveValue<T>> live(Ref& ref, Watch watch) {
    // The watch is handed to the value it feeds, and its callback holds a plain pointer to that
    // value. A shared pointer in the callback would make the value and its watch keep each other
    // alive.
    auto value = std::make_shared<LiveValue<T>>();
    const UserDatabase& db = ref.watch(userDatabaseProvider);
    LiveValue<T>* target = value.get();
    value->hold(watch(db, target, [target](const T& next) { target->set(next); }));
    return value;
}

// A provider of a value read once.
template <typename T>
std::shared_ptr<LiveValue<T>> once(QFuture<T> future) {
    // The value starts empty and is set when the future succeeds. A failure is only logged and
    // leaves the value empty, so hifzProgressProvider stays at none if its index cannot be read.
    auto value = std::make_shared<LiveValue<T>>();
    LiveValue<T>* target = value.get();
    future | thenOn(target, [target](const T& loaded) { target->set(loaded); }) |
        onFailedOn(target, [](const std::exception& error) { qWarning() << "hifz: loading failed:" << error.what(); });
    return value;
}

}  // namespace

const Provider<HifzRepository> hifzRepositoryProvider{
    "hifzRepositoryProvider", [](Ref& ref) { return HifzRepository(ref.watch(contentDatabaseProvider)); }};

const NotifierProvider<LiveValue<QList<RecitationSessionRow>>> recitationsProvider{
    "recitationsProvider", [](Ref& ref) {
        return live<QList<RecitationSessionRow>>(ref, [](const UserDatabase& db, QObject* context, auto onValue) {
            return watchRecitationSessions(db, context, std::move(onValue));
        });
    }};

const NotifierProvider<LiveValue<VerseLatestMap>> verseLatestProvider{
    "verseLatestProvider", [](Ref& ref) {
        return live<VerseLatestMap>(ref, [](const UserDatabase& db, QObject* context, auto onValue) {
            return watchVerseLatest(db, context, std::move(onValue));
        });
    }};

const NotifierProvider<LiveValue<VerseStrengthMap>> verseStrengthsProvider{
    "verseStrengthsProvider", [](Ref& ref) {
        return live<VerseStrengthMap>(ref, [](const UserDatabase& db, QObject* context, auto onValue) {
            return watchVerseStrengths(db, context, std::move(onValue));
        });
    }};

const NotifierProvider<LiveValue<QList<SrsItemRow>>> srsItemsProvider{
    "srsItemsProvider", [](Ref& ref) {
        return live<QList<SrsItemRow>>(ref, [](const UserDatabase& db, QObject* context, auto onValue) {
            return watchSrsItems(db, context, std::move(onValue));
        });
    }};

const NotifierProvider<LiveValue<QList<VerseCell>>> verseCellsProvider{
    "verseCellsProvider", [](Ref& ref) { return once(ref.watch(hifzRepositoryProvider).verseCells()); }};

const NotifierProvider<LiveValue<QList<VerseJuzEntry>>> verseJuzProvider{
    "verseJuzProvider", [](Ref& ref) { return once(ref.watch(hifzRepositoryProvider).verseJuz()); }};

const NotifierProvider<LiveValue<QuranIndex>> hifzQuranIndexProvider{
    "hifzQuranIndexProvider", [](Ref& ref) {
        // The plans' one index of the container, followed through a future of its own.
        return once(whenReady(ref.watch(quranIndexProvider), providerScope(ref)));
    }};

const Provider<JuzLadder> juzLadderProvider{
    "juzLadderProvider", [](Ref& ref) {
        // The fallbacks are static so that a reference bound to one of them outlives the
        // expression that chose it.
        static const VerseStrengthMap noStrengths;
        static const VerseLatestMap noResults;
        static const QList<VerseJuzEntry> noVerses;
        const auto& strengths = ref.watch(verseStrengthsProvider).valueOr(noStrengths);
        const auto& latest = ref.watch(verseLatestProvider).valueOr(noResults);
        // With neither strengths nor results the ladder is empty whatever the juz list holds, so
        // this returns before asking for that list.
        if (strengths.isEmpty() && latest.isEmpty()) return JuzLadder{};
        return juzLadderOf(strengths, latest, ref.watch(verseJuzProvider).valueOr(noVerses));
    }};

// Computed from whatever has arrived, with an empty map for a part that has not, so it gives a
// Journey even while loading, unlike hifzProgressProvider.
const Provider<Journey> journeyProvider{"journeyProvider", [](Ref& ref) {
                                            static const VerseStrengthMap noStrengths;
                                            static const VerseLatestMap noResults;
                                            return journeyOf(ref.watch(verseStrengthsProvider).valueOr(noStrengths),
                                                             ref.watch(verseLatestProvider).valueOr(noResults));
                                        }};

const Provider<std::optional<HifzProgress>> hifzProgressProvider{
    "hifzProgressProvider", [](Ref& ref) -> std::optional<HifzProgress> {
        // All four values are watched before any is tested. Returning at the first missing one
        // would leave the later ones unwatched in that run.
        const auto& index = ref.watch(hifzQuranIndexProvider).value();
        const auto& strengths = ref.watch(verseStrengthsProvider).value();
        const auto& latest = ref.watch(verseLatestProvider).value();
        const auto& sessions = ref.watch(recitationsProvider).value();
        if (!index || !strengths || !latest || !sessions) return std::nullopt;
        // The clock is read and not watched: the 30-day window moves when one of the four values
        // changes, not as time passes.
        const QDateTime now = ref.read(userDatabaseProvider).now();
        return hifzProgressOf(*index, *strengths, *latest, recentAccuracies(*sessions, now));
    }};

// Keeps the order of the given sessions and skips those without an accuracy; the result is empty
// when none qualifies. The limit itself is excluded: a session that ended 2,592,000 seconds before
// `now` is left out, one that ended 2,591,999 seconds before is kept.
QList<double> recentAccuracies(const QList<RecitationSessionRow>& sessions, const QDateTime& now) {
    const QDateTime since = now.addSecs(-kRecentSessionSeconds);
    QList<double> accuracies;
    for (const RecitationSessionRow& session : sessions)
        if (session.accuracy && session.endedAt > since) accuracies.append(*session.accuracy);
    return accuracies;
}

}  // namespace norvex
