#pragma once

// The recitation check's own settings, each under a preference key of its own, and their one
// writer. A stored value is outside input: an unknown name reads as the default, the result
// seconds are kept within 1..10, and a damaged last session reads as none.

#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/domain/tasmee_engine.h"
#include "features/tasmee/domain/tasmee_session_request.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <optional>

namespace norvex {

namespace tasmee_keys {
inline const QString mode = QStringLiteral("tasmee.mode");
inline const QString onError = QStringLiteral("tasmee.onError");
inline const QString toastSeconds = QStringLiteral("tasmee.toastSeconds");
inline const QString vibration = QStringLiteral("tasmee.vibration");
inline const QString strictness = QStringLiteral("tasmee.strictness");
inline const QString firstUseSeen = QStringLiteral("tasmee.firstUseSeen");
inline const QString autoUpdateModel = QStringLiteral("tasmee.autoUpdateModel");
inline const QString last = QStringLiteral("tasmee.last");
}  // namespace tasmee_keys

struct TasmeeSettings {
    static constexpr int kMinToastSeconds = 1;
    static constexpr int kMaxToastSeconds = 10;

    TasmeeMode mode = TasmeeMode::continuous;
    ErrorBehavior onError = ErrorBehavior::continueReading;
    int toastSeconds = 3;
    bool vibration = true;
    MatchStrictness strictness = MatchStrictness::medium;
    bool firstUseSeen = false;
    bool autoUpdateModel = true;
    std::optional<LastTasmee> last;

    // Every absent argument keeps its field; `last` comes through a producer so that it can be
    // set to none.
    struct Changes {
        std::optional<bool> autoUpdateModel = {};
        std::optional<bool> firstUseSeen = {};
        std::function<std::optional<LastTasmee>()> last = {};
        std::optional<TasmeeMode> mode = {};
        std::optional<ErrorBehavior> onError = {};
        std::optional<MatchStrictness> strictness = {};
        std::optional<int> toastSeconds = {};
        std::optional<bool> vibration = {};
    };
    TasmeeSettings copyWith(const Changes& changes) const;

    static int clampToastSeconds(qint64 seconds);
    static TasmeeSettings read(const PreferenceStore& prefs);
    bool operator==(const TasmeeSettings&) const = default;
};

class TasmeeSettingsController : public QObject {
    Q_OBJECT
public:
    explicit TasmeeSettingsController(Ref& ref);

    const TasmeeSettings& state() const { return state_; }

    // Each replaces the state first (watchers see it at once), then completes with the write.
    QFuture<void> setMode(TasmeeMode mode);
    QFuture<void> setOnError(ErrorBehavior behaviour);
    QFuture<void> setStrictness(MatchStrictness strictness);
    QFuture<void> setToastSeconds(int seconds);
    QFuture<void> setVibration(bool on);
    QFuture<void> setAutoUpdateModel(bool on);
    QFuture<void> setFirstUseSeen();
    QFuture<void> setLast(const LastTasmee& last);
    QFuture<void> clearLast();

Q_SIGNALS:
    void changed();

private:
    void replace(const TasmeeSettings::Changes& changes);
    PreferenceStore& prefs() const;

    Ref& ref_;
    TasmeeSettings state_;
};

// Read once when first used; a restored backup invalidates it so the restored keys are read.
inline const NotifierProvider<TasmeeSettingsController> tasmeeSettingsProvider{
    "tasmeeSettingsProvider", [](Ref& ref) { return std::make_shared<TasmeeSettingsController>(ref); }};

}  // namespace norvex
