#pragma once

// The one object through which the rest of the program acts on reading plans: the reader, the
// player, the plan screens, start-up, home and backup restore. It keeps no copy of plan data:
// each operation reads the plans afresh through the plan book, acts, and refreshes what depends
// on the whole set of plans.
//
// Every operation that reads plans and then writes them waits in one queue for the one before
// it, so overlapping calls (credits fired without waiting) never write over each other.

#include "core/async/serial_queue.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/errors/errors.h"
#include "core/router/route_enums.h"
#include "core/settings/app_settings.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/services/listening_counter.h"
#include "features/khatma/services/reading_tracker.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class AppLocalizations;

// Refused: a 21st open plan with a reminder time.
class KhatmaLimitException : public UserFacingError {
public:
    KhatmaLimitException();
};

// The catch-up choices of the plan screen.
enum class RecoveryAction { today, gradually, spread, extend };

// The entry point a link implies: "homeWidget" in the query or host "action" is the widget,
// hosts "khatmah" and "reader" continue a plan, host "khatma" is a notification.
EntryPoint entryPointOfLink(const QUrl& link);

class KhatmaService : public QObject {
    Q_OBJECT
public:
    explicit KhatmaService(ProviderContainer& container);
    ~KhatmaService() override;

    // The current reading day (computed afresh from the clock and the day-start hour).
    Day today() const;
    const AppLocalizations& localizations() const;
    QFuture<KhatmahBook> book();
    KhatmahStore store() const;

    // The one-time preparation every reading operation waits for first; concurrent callers share
    // one running preparation, and a failed one is tried again by the next caller.
    QFuture<void> ensureCaches(const KhatmahBook& book);
    QFuture<void> rebuildCaches(const KhatmahBook& book, bool rebuildNow = false);
    // After a backup replaced the user data: prepares again at once and reloads the screens.
    QFuture<void> afterRestore();
    bool cachesReady() const { return cachesReady_; }

    QFuture<QList<KhatmaStatus>> statuses();
    QFuture<std::optional<KhatmaStatus>> statusOf(const QString& uuid);
    QFuture<std::optional<KhatmaStatus>> primaryStatus();
    // The recomputation after every change (plan_refresh.cpp): the reading day, the statuses, the
    // reminders of plans and memorisation goals, completion notices while the program is in the
    // background, and the home-widget data, pushed last. `completed`: the plans whose completion
    // caused it.
    QFuture<void> refresh(const QList<Khatmah>& completed = {});
    // Whether the program is in the background (not the active application); tests set it.
    bool isAppInBackground() const;
    void setAppInBackground(std::function<bool()> test) { appInBackground_ = std::move(test); }

    // Stores or extends the session, credits the plans that count reading, publishes completions
    // and refreshes; empty ranges do nothing.
    virtual QFuture<void> recordReading(const QString& sessionId, const IntervalSet& ranges, const QDateTime& time,
                                        SessionSource source, const std::optional<QString>& edition = std::nullopt,
                                        EntryPoint entry = EntryPoint::other,
                                        const QString& mode = QStringLiteral("page"));
    // Records the verses the credited page holds in its edition (none when its page map is missing).
    virtual QFuture<void> recordPageRead(const PageCredit& credit, EntryPoint entry);
    QFuture<IntervalSet> versesOfPage(int page, MushafEdition edition);
    // Stores the reader's ended session (source reader); credits nothing.
    virtual QFuture<void> saveReaderSession(const SessionRecord& session, EntryPoint entry);

    virtual QFuture<void> confirmWird(const std::optional<QString>& uuid = std::nullopt);
    QFuture<void> markRead(const QString& uuid, const IntervalSet& ranges);
    virtual QFuture<void> acceptPending(const PendingCredit& pending);
    virtual QFuture<void> declinePending(const PendingCredit& pending);
    // Fails with KhatmaLimitException, before anything is written, for a 21st reminder.
    QFuture<Khatmah> createKhatmah(const Khatmah& plan);
    QFuture<void> saveKhatmah(const Khatmah& plan);
    QFuture<void> setReminderTime(std::optional<int> minutes, const QString& uuid);
    QFuture<void> deleteKhatmah(const QString& uuid);
    QFuture<void> pauseKhatmah(const QString& uuid);
    QFuture<void> resumeKhatmah(const QString& uuid);
    QFuture<void> makePrimary(const QString& uuid);
    QFuture<void> applyRecovery(RecoveryAction action, const QString& uuid);

    // The player: whether recitation is being heard, and each new verse it plays. Failures are
    // swallowed; playback never waits for them.
    virtual QFuture<void> onPlayerState(bool playing);
    virtual QFuture<void> onListenedAyah(int surah, int ayah);

    // The location a link opens (always one; "/khatma" when nothing else fits). `entry`: the
    // entry point the reader is opened with; none: the one the link implies.
    virtual QFuture<std::optional<QString>> routeForLink(const QUrl& link,
                                                         std::optional<EntryPoint> entry = std::nullopt);
    // The reader at a plan's position (or the primary plan's, or at `ayahId`).
    QFuture<QString> continueRoute(EntryPoint entry, const std::optional<QString>& uuid,
                                   std::optional<int> ayahId = std::nullopt);
    // The pages of `to` holding the verses of page `page` of `from`.
    QFuture<QList<int>> pagesInEdition(int page, MushafEdition from, MushafEdition to);

protected:
    // For test doubles that override every operation they are called with.
    KhatmaService();

private:
    // Runs `step` with the book once the caches are prepared.
    template <typename F>
    auto prepared(F step);
    MushafEdition currentEdition() const;
    const AppSettings& settings() const;
    QFuture<EditionPageMap> currentPageMap(const KhatmahBook& book);
    QFuture<std::optional<EditionPageMap>> pageMapOf(MushafEdition edition);
    QFuture<void> published(const BookChange& change, bool restartsToo);
    QFuture<void> markReadNow(const KhatmahBook& book, const QString& uuid, const IntervalSet& ranges);
    QFuture<void> bookOperation(const QString& uuid, QFuture<void> (KhatmahBook::*operation)(const QString&) const);
    QFuture<void> queuedOnBook(std::function<QFuture<void>(const KhatmahBook&)> step);
    QFuture<void> listened(int surah, int ayah);
    void startRefresh(const QList<Khatmah>& completed, const std::shared_ptr<QPromise<void>>& promise);
    QFuture<void> runRefresh(const QList<Khatmah>& completed);
    QFuture<void> refreshWith(const KhatmahBook& book, const QList<KhatmaStatus>& statuses,
                              const QList<Khatmah>& completed);
    QFuture<void> pushWidgetData(const KhatmahBook& book, const QList<KhatmaStatus>& statuses, const Day& day);
    ListeningCounter& listening();

    ProviderContainer* container_ = nullptr;
    bool cachesReady_ = false;
    std::optional<QFuture<void>> cachesFuture_;
    SerialQueue queue_{this};
    SerialQueue listeningQueue_{this};
    std::unique_ptr<ListeningCounter> listening_;
    std::function<bool()> appInBackground_;
    bool refreshRunning_ = false;
    QList<Khatmah> refreshCompleted_;              // of the requests made during a run
    std::shared_ptr<QPromise<void>> nextRefresh_;  // the one more run they wait for
};

template <typename F>
auto KhatmaService::prepared(F step) {
    return (book() | thenOn(this,
                            [this, step](const KhatmahBook& b) {
                                return (ensureCaches(b) | thenOn(this, [b, step] { return step(b); })).unwrap();
                            }))
        .unwrap();
}

}  // namespace norvex
