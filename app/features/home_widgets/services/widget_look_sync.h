#pragma once

// Redraws the home-widget pictures when the look or the language changes. Pictures are drawn
// only where the platform has home widgets; on this desktop the sync talks to no widget host, so
// every request returns the (completed) chain at once and nothing is drawn or stored.

#include "core/providers/provider_container.h"
#include "core/settings/ui_enums.h"
#include "core/theme/mode_tokens.h"
#include "features/home_widgets/services/home_widget_sync.h"

#include <QFuture>

namespace norvex {

class AppLocalizations;

class WidgetLookSync {
public:
    explicit WidgetLookSync(std::shared_ptr<HomeWidgetSync> sync) : sync_(std::move(sync)) {}

    // False where the platform has no home widgets (always here).
    bool enabled() const { return false; }
    int requests() const { return requests_; }

    // Called after every frame of the root view with the language, the mode in use and the look.
    QFuture<void> redrawIfChanged(const AppLocalizations&, ThemeModeId, InterfaceStyle) {
        ++requests_;
        return chain_;
    }

    // Called on every re-plan of the prayer alerts with the Hijri day of month of the place's today:
    // the prayer widgets' pictures are drawn again when the day or the language changed.
    QFuture<void> drawPrayerArt(int hijriDay, const AppLocalizations&) {
        lastHijriDay_ = hijriDay;
        return chain_;
    }
    int lastHijriDay() const { return lastHijriDay_; }

private:
    std::shared_ptr<HomeWidgetSync> sync_;
    QFuture<void> chain_ = QtFuture::makeReadyFuture();
    int requests_ = 0;
    int lastHijriDay_ = 0;
};

inline const Provider<std::shared_ptr<WidgetLookSync>> widgetLookSyncProvider{
    "widgetLookSyncProvider",
    [](Ref& ref) { return std::make_shared<WidgetLookSync>(ref.read(homeWidgetSyncProvider)); }};

}  // namespace norvex
