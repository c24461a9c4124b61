/*
 * Connects the daily log page to its data. The constructor listens to the log and the adhkar, and
 * a change in either asks for a rebuild; build() then reads fresh values, works out the day keys
 * and hands everything to a new TasbihLogView. The view reports its start button through a
 * callback, so routing stays here.
 */
#include "features/tasbih/presentation/tasbih_log_screen.h"

#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/routed_chrome.h"
#include "features/tasbih/presentation/tasbih_log_screen_texts.h"
#include "features/tasbih/presentation/tasbih_log_screen_view.h"
#include "features/tasbih/tasbih_providers.h"
#include "l10n/app_localizations.h"

namespace norvex {

TasbihLogScreen::TasbihLogScreen(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {
    setObjectName(QStringLiteral("TasbihLogScreen"));
    log_ = container_.listen(tasbihLogProvider, this, [this] { requestRebuild(); });
    adhkar_ = container_.listen(adhkarProvider, this, [this] { requestRebuild(); });
}

QWidget* TasbihLogScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // A log without a value becomes a default-constructed one, so the view gets something to show
    // while there is no data.
    TasbihLogViewInputs inputs{.log = container_.read(tasbihLogProvider).valueOr(TasbihLog()),
                               .names = dhikrNames(container_.read(adhkarProvider)),
                               .days = TasbihLogDays::at(container_.read(tasbihClockProvider)->now()),
                               .onStart = [this] { startCounting(); }};
    // A child at once, so it speaks the page's language while it is made.
    view_ = new TasbihLogView(std::move(inputs), this);
    return titledPage(this, l10n.pick(tasbih_log_texts::title), view_,
                      {.scaffold = {.maxWidth = 760}, .navigator = routerRailNavigator(container_)});
}

void TasbihLogScreen::startCounting() {
    const std::shared_ptr<AppRouter>& router = container_.read(appRouterProvider);
    // Popping keeps the page underneath as it was; with nothing to pop, the route is set outright.
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/tasbih"));
}

void registerTasbihLogScreen() {
    // The check makes a repeated call do nothing.
    if (ScreenRegistry::has(QStringLiteral("TasbihLogScreen"))) return;
    ScreenRegistry::add(QStringLiteral("TasbihLogScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new TasbihLogScreen(c); });
}

}  // namespace norvex
