#pragma once

// The home of memorisation at "/hifz": a top bar titled "Memorization", a start-aligned tab bar
// (Today, Progress, History, Hard words, Goals) and the five tab pages, at most 760 wide. The
// route's "tab" names the tab shown first (Today for a missing or unknown name); a new "tab"
// on the same route moves the bar.

#include "core/router/route_enums.h"
#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/routed_page.h"

#include <QWidget>

class QStackedWidget;

namespace norvex {

class KitTabBar;
class TodayTab;

struct HifzScreenArgs {
    HifzTab tab = HifzTab::today;
    static HifzScreenArgs of(const RouteMatch& match);
};

class HifzScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    HifzScreen(HifzScreenArgs args, ProviderContainer& container, QWidget* parent = nullptr);

    void setMatch(const RouteMatch& match) override;
    HifzTab currentTab() const { return tab_; }
    void selectTab(HifzTab tab);
    // What the Goals tab may ask of the screen: to move to Today.
    void showToday() { selectTab(HifzTab::today); }

    KitTabBar* tabBar() const { return tabs_; }
    TodayTab* todayTab() const { return today_; }
    QWidget* page(HifzTab tab) const;

protected:
    QWidget* build() override;

private:
    HifzTab tab_;
    KitTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TodayTab* today_ = nullptr;
};

// Registers HifzScreen and HifzMapScreen with the screen registry and the memorisation sheets
// with the screen openers (once).
void registerHifzScreens();

}  // namespace norvex
