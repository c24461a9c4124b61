/*
 * Builds the top bar and the rail navigator as callbacks that read the router from the provider
 * container at the moment they are called, not when they are built.
 */
#include "core/ui/kit/routed_chrome.h"

#include "core/router/router_providers.h"
#include "core/ui/kit/look_scaffold.h"

namespace norvex {

LookTopBar* routedTopBar(const QString& title, ProviderContainer& container, QWidget* parent,
                         const QList<QWidget*>& actions) {
    // The lambdas copy this pointer, not the container, so the container must outlive the bar; the
    // navigator below has the same need.
    ProviderContainer* c = &container;
    auto* bar = new LookTopBar(
        {.title = title, .actions = actions, .canPop = [c] { return c->read(appRouterProvider)->canPop(); }}, parent);
    QObject::connect(bar, &LookTopBar::backRequested, bar, [c] { c->read(appRouterProvider)->pop(); });
    return bar;
}

RailNavigator routerRailNavigator(ProviderContainer& container) {
    ProviderContainer* c = &container;
    return RailNavigator{.go = [c](const QString& l) { c->read(appRouterProvider)->go(l); },
                         .push = [c](const QString& l) { (void)c->read(appRouterProvider)->push(l); },
                         .readingPosition = {},
                         .openTasmeeSetup = [c] { (void)c->read(appRouterProvider)->push(QStringLiteral("/tasmee")); }};
}

}  // namespace norvex
