#pragma once

// Which reciters are offered and which one is in use. The reciters of the content database
// belong each to one reading (riwaya); the edition on screen decides the reading, and the saved
// choice of that reading (`AppSettings::reciterFor`) picks the reciter, falling back to the
// reading's first reciter. An edition change within one reading recomputes nothing.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/domain/listening_tracker.h"
#include "features/khatma/data/listening_record.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/riwaya_data.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace norvex {

// The reading of an edition.
inline Riwaya riwayaOfEdition(MushafEdition edition) {
    return riwayaOf(edition);
}

// Every reciter row, by id.
inline const FutureProvider<QList<ReciterRow>> allRecitersProvider{
    "allRecitersProvider", [](Ref& ref) { return ref.watch(mushafRepositoryProvider).reciters(); }};

// Follows the reading of the edition in use: it tells its watchers of a change of reading and of
// nothing else.
class CurrentReading : public QObject {
    Q_OBJECT
public:
    explicit CurrentReading(Ref& ref);
    Riwaya state() const { return riwaya_; }

Q_SIGNALS:
    void changed();

private:
    Riwaya riwaya_ = Riwaya::hafs;
    Subscription subscription_;
};
inline const NotifierProvider<CurrentReading> currentReadingNotifierProvider{
    "currentReadingNotifierProvider", [](Ref& ref) { return std::make_shared<CurrentReading>(ref); }};
inline const Provider<Riwaya> currentReadingProvider{
    "currentReadingProvider", [](Ref& ref) { return ref.watch(currentReadingNotifierProvider).state(); }};

// Follows the saved reciter id of the current reading (none when the reading has no choice).
class SavedReciterChoice : public QObject {
    Q_OBJECT
public:
    explicit SavedReciterChoice(Ref& ref);
    std::optional<qint64> state() const { return id_; }

Q_SIGNALS:
    void changed();

private:
    std::optional<qint64> id_;
    Subscription subscription_;
};
inline const NotifierProvider<SavedReciterChoice> savedReciterChoiceProvider{
    "savedReciterChoiceProvider", [](Ref& ref) { return std::make_shared<SavedReciterChoice>(ref); }};

// The reciters of a reading, in the order of `all`.
QList<ReciterRow> recitersOfReading(const QList<ReciterRow>& all, Riwaya riwaya);
// The saved reciter among `reciters`, else the first; none for an empty list.
std::optional<ReciterRow> chooseReciter(const QList<ReciterRow>& reciters, std::optional<qint64> savedId);

// The reciters of the current reading, by id.
QFuture<QList<ReciterRow>> recitersOf(Ref& ref);
inline const FutureProvider<QList<ReciterRow>> recitersProvider{"recitersProvider", &recitersOf};

// The reciter in use for the current reading, or none when the reading has no reciter.
QFuture<std::optional<ReciterRow>> currentReciterOf(Ref& ref);
inline const FutureProvider<std::optional<ReciterRow>> currentReciterProvider{"currentReciterProvider",
                                                                              &currentReciterOf};

// Stores a finished listening session as a listening_session row of the user database.
inline const Provider<ListeningRecord> listeningRecordProvider{"listeningRecordProvider", &listeningSpanRecorder};

// The one tracker of the player. A session still open when the container ends (an orderly
// shutdown) is recorded.
inline const Provider<std::shared_ptr<ListeningTracker>> listeningTrackerProvider{
    "listeningTrackerProvider", [](Ref& ref) {
        auto tracker =
            std::make_shared<ListeningTracker>(*ref.watch(audioClockProvider), ref.watch(listeningRecordProvider));
        ref.onDispose([tracker] { tracker->end(); });
        return tracker;
    }};

}  // namespace norvex
