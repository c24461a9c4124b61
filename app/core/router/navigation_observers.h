#pragma once

// Observers of the router: one takes the focus away from a text field left on a covered screen;
// the other tells watched screens when a full screen comes over them and when they are
// uncovered again (the reading screens stop counting time while hidden).

#include "core/router/app_router.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>

class QWidget;

namespace norvex {

// The focused text-editing field (or the field the focused widget lies inside), or none.
QWidget* focusedEditableContext();
// Takes the focus away from a focused text-editing field; does nothing otherwise.
void dismissKeyboard();

class KeyboardDismissObserver : public NavigatorObserver {
public:
    void didPush(const RouteEntry& route, const RouteEntry* previous) override;
    void didPop(const RouteEntry& route, const RouteEntry* previous) override;
    void didRemove(const RouteEntry& route, const RouteEntry* previous) override;
    void didReplace(const RouteEntry& newRoute, const RouteEntry& oldRoute) override;

    // Finds the route a widget belongs to; set by the view that shows the stack.
    std::function<int(QWidget*)> routeOfWidget{};

private:
    void scheduleCheck();
    void check();

    QSet<int> pushed_;
    bool scheduled_ = false;
    QObject frameContext_;  // a pending check dies with the observer
};

class CoverObserver : public NavigatorObserver {
public:
    // Starts (again) watching `routeId` with nothing above it.
    void watch(int routeId, std::function<void(bool covered)> onChange);
    void unwatch(int routeId);
    bool isWatching(int routeId) const { return watched_.contains(routeId); }

    void didPush(const RouteEntry& route, const RouteEntry* previous) override;
    void didPop(const RouteEntry& route, const RouteEntry* previous) override;
    void didRemove(const RouteEntry& route, const RouteEntry* previous) override;
    void didReplace(const RouteEntry& newRoute, const RouteEntry& oldRoute) override;

private:
    struct Watched {
        QSet<int> above;
        std::function<void(bool)> onChange;
    };
    void added(const RouteEntry& route);
    void gone(const RouteEntry& route);

    QHash<int, Watched> watched_;
};

// The one shared cover observer.
const std::shared_ptr<CoverObserver>& coverObserver();

// How a new page comes in.
enum class PageTransition {
    hook,            // the continue-reading transition took it
    linearFade,      // reduced motion: opacity follows the route's animation linearly
    easeInOutFade,   // elderly mode: cubic (0.42, 0, 0.58, 1) both ways
    platformDefault  // the toolkit's own
};

// `hookTakes`: the installed route-transition hook gives a transition for this route.
PageTransition pageTransitionFor(bool elderly, bool disableAnimations, bool hookTakes);

// Which way a route's page moves: coming in on top, or going off what it covered.
enum class RouteDirection { push, pop };

// The application-wide route-transition hook: empty at start, installed once.
struct RouteTransitionHook {
    // Plays the transition of `route`'s page coming in over `below` (push) or going off and
    // uncovering `below` (pop); false when the router's own transition is to be used.
    std::function<bool(const RouteEntry& route, RouteDirection direction, QWidget* below)> play;
    // The route left the stack (popped or removed): whatever the hook kept for it goes.
    std::function<void(int routeId)> forget;
    explicit operator bool() const { return bool(play); }
};
const RouteTransitionHook& routeTransitionHook();
// Installs `hook` unless one is installed already; false then.
bool installRouteTransitionHook(RouteTransitionHook hook);

}  // namespace norvex
