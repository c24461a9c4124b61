#pragma once

// The morning and evening remembrances at "/adhkar": two tabs (the route's "time" picks the first),
// each a list of cards counted by taps, with today's progress above; a reset of the visible tab's
// counts and the way to the reminder settings in the top bar.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_tab_bar.h"
#include "core/ui/kit/routed_page.h"

#include <QPointer>
#include <QStackedWidget>

namespace norvex::adhkar {

class AdhkarList;

struct AdhkarScreenArgs {
    AdhkarTime initialTab = AdhkarTime::morning;
    // From the router's "time": evening only when it names the evening.
    static AdhkarScreenArgs of(const RouteMatch& match);
};

class AdhkarScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    AdhkarScreen(AdhkarScreenArgs args, ProviderContainer& container, QWidget* parent = nullptr);

    void setMatch(const RouteMatch& match) override;
    AdhkarTime selectedTab() const { return tab_; }
    void selectTab(AdhkarTime tab);

    KitTabBar* tabs() const { return tabs_; }
    AdhkarList* list(AdhkarTime time) const;
    KitIconButton* resetButton() const { return reset_; }
    KitIconButton* settingsButton() const { return settings_; }

protected:
    QWidget* build() override;

private:
    AdhkarTime tab_;
    QPointer<KitTabBar> tabs_;
    QPointer<QStackedWidget> pages_;
    QPointer<KitIconButton> reset_;
    QPointer<KitIconButton> settings_;
};

// Registers "AdhkarScreen" and "AdhkarSettingsScreen"; once per process.
void registerAdhkarScreens();

}  // namespace norvex::adhkar
