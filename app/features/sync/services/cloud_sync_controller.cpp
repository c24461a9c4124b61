/*
 * Keeps the sync state and decides when a run is asked for. Changes to listed tables or to the
 * settings go through a debounce timer, while the application becoming active asks at once; both
 * do nothing while sync is off. State changes made through setState reach listeners by its changed
 * signal.
 */
#include "cloud_sync_controller.h"

#include "core/db/user/user_database.h"
#include "core/settings/settings_controller.h"

#include <QGuiApplication>

namespace norvex {

// Maps each table to the columns that identify a row; the change handler below consults only the
// table names. The map is built on first use and shared by reference, so a table left out of it
// triggers no run when it changes.
const QHash<QString, QStringList>& syncedTableIdentities() {
    static const QHash<QString, QStringList> identities{
        {"bookmark_sets", {"uuid"}},
        {"khatma", {"uuid"}},
        {"khatma_log", {"uuid"}},
        {"khatma_pause", {"uuid"}},
        {"reading_session", {"uuid"}},
        {"listening_session", {"uuid"}},
        {"session_attribution", {"uuid"}},
        {"srs_item", {"uuid"}},
        {"memorization", {"uuid"}},
        {"hifz_goal", {"uuid"}},
        {"recitation_session", {"uuid"}},
        {"recitation_verse", {"session", "verse"}},
        {"recitation_word", {"session", "verse", "word"}},
        {"tasbih_dhikr", {"uuid"}},
        {"tasbih_day", {"day", "dhikr", "device"}},
        {"reflection", {"uuid"}},
        {"reading_positions", {"id"}},
        {"prayer_log", {"day", "prayer"}},
        {"qada_count", {"prayer"}},
        {"qibla_place", {"uuid"}},
        {"qibla_spot", {"uuid"}},
    };
    return identities;
}

CloudSyncController::CloudSyncController(Ref& ref, Clock& clock) : ref_(ref), clock_(clock) {
    const PreferenceStore& prefs = readPrefs(ref_);
    (void)store();
    // The time is stored as epoch milliseconds and converted to local time for display; without a
    // stored value, last is left as it was.
    if (const std::optional<qint64> ms = prefs.getInt(sync_keys::lastSync))
        state_.last = QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();

    // The window coming back to the front is a moment to catch up.
    if (qApp)
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s == Qt::ApplicationActive) soon();
        });
    // A change of a synchronised table or of the settings starts the debounce.
    const UserDatabase& db = ref_.read(userDatabaseProvider);
    connect(db.tableUpdates().get(), &sql::TableUpdates::tablesChanged, this, [this](const QSet<QString>& tables) {
        for (const QString& t : tables)
            if (syncedTableIdentities().contains(t)) return schedule();
    });
    settings_ = ref_.container().listen(settingsProvider, this, [this] { schedule(); });
}

CloudSyncController::~CloudSyncController() = default;

std::shared_ptr<CloudStore> CloudSyncController::store() const {
    return ref_.read(cloudStoreProvider);
}

void CloudSyncController::setState(CloudSyncState next) {
    // An unchanged state emits nothing, which spares listeners a needless rebuild when, for
    // example, markUnavailable is repeated.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

QFuture<void> CloudSyncController::syncNow() {
    // Callers arriving during an unfinished run share its future, so two runs do not overlap.
    if (inFlight_ && !inFlight_->isFinished()) return *inFlight_;
    // Without a store a run reads nothing and ends at once.
    (void)store();
    inFlight_ = QtFuture::makeReadyFuture();
    return *inFlight_;
}

// Completes at once with false and leaves the state untouched.
QFuture<bool> CloudSyncController::enable() {
    (void)store();
    return QtFuture::makeReadyFuture(false);
}

QFuture<void> CloudSyncController::disable() {
    // The timer stops first, so a run already scheduled cannot start after sync is switched off.
    if (debounce_) debounce_->stop();
    QFuture<void> write = readPrefs(ref_).setBool(sync_keys::enabled, false);
    CloudSyncState next = state_;
    next.enabled = false;
    next.phase = SyncPhase::idle;
    setState(next);
    // The state changes at once, while the returned future ends with the preference write. Callers
    // who need the choice stored must wait for it.
    return write;
}

QFuture<void> CloudSyncController::markUnavailable() {
    (void)store();
    // Working on a copy preserves the enabled flag and the last sync time.
    CloudSyncState next = state_;
    next.unavailable = CloudUnavailable::unsupported;
    next.phase = SyncPhase::idle;
    setState(next);
    return QtFuture::makeReadyFuture();
}

void CloudSyncController::soon() {
    if (state_.enabled) (void)syncNow();
}

void CloudSyncController::schedule() {
    if (!state_.enabled) return;
    if (!debounce_) debounce_ = clock_.createTimer();
    // Restarting the timer on each change means a burst of edits leads to one run, debounceMs
    // after the last of them.
    debounce_->stop();
    debounce_->start(debounceMs, false, [this] { (void)syncNow(); });
}

}  // namespace norvex
