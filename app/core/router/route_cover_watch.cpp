/*
 * Finds the stack entry that holds a screen and moves one observer registration to that entry's
 * id, with 0 standing for no watch.
 */
#include "core/router/route_cover_watch.h"

#include "core/router/app_router.h"
#include "core/router/navigation_observers.h"

namespace norvex {

void RouteCoverWatch::attach(const AppRouter& router, const QWidget* screen) {
    for (const RouteEntry& entry : router.stack()) {
        if (!entry.widget || (entry.widget != screen && !entry.widget->isAncestorOf(screen))) continue;
        // Attaching again on the same route keeps the registration.
        if (entry.id == routeId_) return;
        detach();
        routeId_ = entry.id;
        coverObserver()->watch(routeId_, onChange_);
        return;
    }
}

void RouteCoverWatch::detach() {
    if (routeId_) coverObserver()->unwatch(routeId_);
    routeId_ = 0;
}

}  // namespace norvex
