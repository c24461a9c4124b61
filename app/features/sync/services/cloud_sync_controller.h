#pragma once

// Synchronisation between the user's devices through a cloud store in the user's own account.
// This desktop has no cloud store: sync can never be switched on, and the controller only keeps
// its triggers (changes of the synchronised tables and of the settings, the window coming back)
// ready for a platform that has one.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "core/util/enum_names.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace norvex {

enum class CloudUnavailable { unsupported };
constexpr auto enumNames(CloudUnavailable) {
    return std::to_array<EnumName<CloudUnavailable>>({{CloudUnavailable::unsupported, "unsupported"}});
}

enum class SyncPhase { idle };
constexpr auto enumNames(SyncPhase) {
    return std::to_array<EnumName<SyncPhase>>({{SyncPhase::idle, "idle"}});
}

struct CloudSyncState {
    bool enabled = false;
    std::optional<CloudUnavailable> unavailable;
    SyncPhase phase = SyncPhase::idle;
    std::optional<QDateTime> last;  // end of the last successful sync, local time

    bool operator==(const CloudSyncState&) const = default;
};

// A key-value store in the user's cloud account. No implementation exists on this platform.
class CloudStore {
public:
    virtual ~CloudStore() = default;
};

inline const Provider<std::shared_ptr<CloudStore>> cloudStoreProvider{
    "cloudStoreProvider", [](Ref&) { return std::shared_ptr<CloudStore>(); }};

namespace sync_keys {
inline const QString enabled = QStringLiteral("sync.cloud.enabled");
inline const QString lastSync = QStringLiteral("sync.cloud.lastSync");  // ms since the Unix epoch
}  // namespace sync_keys

// The synchronised tables of the user database, each with its identity columns.
const QHash<QString, QStringList>& syncedTableIdentities();

class CloudSyncController : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 debounceMs = 20'000;

    explicit CloudSyncController(Ref& ref, Clock& clock = SystemClock::instance());
    ~CloudSyncController() override;

    const CloudSyncState& state() const { return state_; }

    // The run in flight, or a new one. Without a cloud store a run ends at once.
    QFuture<void> syncNow();
    // Switches sync on where a cloud store exists; here it completes with false.
    QFuture<bool> enable();
    QFuture<void> disable();
    QFuture<void> markUnavailable();

    bool debouncePending() const { return debounce_ && debounce_->isActive(); }

Q_SIGNALS:
    void changed();

private:
    void setState(CloudSyncState next);
    void soon();
    void schedule();
    std::shared_ptr<CloudStore> store() const;

    Ref& ref_;
    Clock& clock_;
    CloudSyncState state_;
    std::unique_ptr<Timer> debounce_;
    std::optional<QFuture<void>> inFlight_;
    Subscription settings_;
};

inline const NotifierProvider<CloudSyncController> cloudSyncProvider{
    "cloudSyncProvider", [](Ref& ref) { return std::make_shared<CloudSyncController>(ref); }};

}  // namespace norvex
