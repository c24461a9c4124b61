#pragma once

// The only writer of the remembrances' reminder settings ("adhkar.settings.v1"): read once, when
// first needed; each update changes the state first (watchers see it at once), then stores it.

#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "features/adhkar/domain/adhkar_settings.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <memory>

namespace norvex::adhkar {

class AdhkarSettingsController : public QObject {
    Q_OBJECT
public:
    explicit AdhkarSettingsController(PreferenceStore& prefs);

    const AdhkarSettings& state() const { return state_; }
    // The state becomes `change` applied to it; the future finishes once it is stored.
    QFuture<void> update(const std::function<AdhkarSettings(const AdhkarSettings&)>& change);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore& prefs_;
    AdhkarSettings state_;
};

std::shared_ptr<AdhkarSettingsController> makeAdhkarSettingsController(Ref& ref);

inline const NotifierProvider<AdhkarSettingsController> adhkarSettingsProvider{
    "adhkarSettingsProvider", [](Ref& ref) { return makeAdhkarSettingsController(ref); }};

}  // namespace norvex::adhkar
