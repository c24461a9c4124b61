/*
 * Follows the router's stack to manage keyboard focus and to report covered screens, and chooses
 * how pages come in. KeyboardDismissObserver acts at once on a push and again in a deferred check
 * after any change. CoverObserver keeps the set of pages above each watched route and reports only
 * when that set starts or stops being empty. The transition hook sits in one slot that the first
 * usable hook keeps.
 */
#include "core/router/navigation_observers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace norvex {

namespace {
// Read-only text edits do not count as fields, but line edits and spin boxes count in any state.
bool isTextField(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (const auto* edit = qobject_cast<const QTextEdit*>(w)) return !edit->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    return false;
}
}  // namespace

QWidget* focusedEditableContext() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (isTextField(w)) return w;
    return nullptr;
}

void dismissKeyboard() {
    // The focus is cleared on the widget that holds it, which may be a child of the field found.
    if (focusedEditableContext())
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}

void KeyboardDismissObserver::didPush(const RouteEntry& route, const RouteEntry*) {
    dismissKeyboard();
    // Noted for check(), which lets a field on a page pushed in this round keep the focus.
    pushed_.insert(route.id);
    scheduleCheck();
}

void KeyboardDismissObserver::didReplace(const RouteEntry& newRoute, const RouteEntry&) {
    didPush(newRoute, nullptr);
}

void KeyboardDismissObserver::didPop(const RouteEntry&, const RouteEntry*) {
    scheduleCheck();
}

void KeyboardDismissObserver::didRemove(const RouteEntry&, const RouteEntry*) {
    scheduleCheck();
}

void KeyboardDismissObserver::scheduleCheck() {
    // One check serves a whole burst: a go that removes three pages and adds two queues a single
    // timer.
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, &frameContext_, [this] { check(); });
}

void KeyboardDismissObserver::check() {
    scheduled_ = false;
    // Flag and set are reset before the early returns, so the next change can queue a check and
    // old ids do not carry over.
    const QSet<int> pushed = std::exchange(pushed_, {});
    QWidget* field = focusedEditableContext();
    if (!field) return;
    // A field of a screen just opened (a search field that takes focus) may keep it.
    if (routeOfWidget && pushed.contains(routeOfWidget(field))) return;
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}

void CoverObserver::watch(int routeId, std::function<void(bool)> onChange) {
    watched_.insert(routeId, Watched{{}, std::move(onChange)});
}

void CoverObserver::unwatch(int routeId) {
    watched_.remove(routeId);
}

// With route 3 watched, pushing 4 gives {4} and reports true, and pushing 5 gives {4, 5} and
// reports nothing. Popups cover nothing.
void CoverObserver::added(const RouteEntry& route) {
    if (route.popup) return;
    for (auto it = watched_.begin(); it != watched_.end(); ++it) {
        if (it.key() == route.id) continue;
        Watched& w = it.value();
        const bool wasThere = w.above.contains(route.id);
        w.above.insert(route.id);
        if (!wasThere && w.above.size() == 1 && w.onChange) w.onChange(true);
    }
}

void CoverObserver::gone(const RouteEntry& route) {
    // A route that leaves also ends its own watch, without a last callback.
    watched_.remove(route.id);
    // Copy: a callback may watch or unwatch.
    const QList<int> ids = watched_.keys();
    for (const int id : ids) {
        auto it = watched_.find(id);
        if (it == watched_.end()) continue;
        // remove() is false for a route that was never counted, such as a popup, so it cannot
        // trigger a report.
        if (it->above.remove(route.id) && it->above.isEmpty() && it->onChange) it->onChange(false);
    }
}

void CoverObserver::didPush(const RouteEntry& route, const RouteEntry*) {
    added(route);
}

void CoverObserver::didPop(const RouteEntry& route, const RouteEntry*) {
    gone(route);
}

void CoverObserver::didRemove(const RouteEntry& route, const RouteEntry*) {
    gone(route);
}

void CoverObserver::didReplace(const RouteEntry& newRoute, const RouteEntry& oldRoute) {
    // Added before the old one goes: the set runs {4}, {4, 5}, {5} and never empties, so the
    // watched screen hears no false uncovering.
    added(newRoute);
    gone(oldRoute);
}

const std::shared_ptr<CoverObserver>& coverObserver() {
    static const std::shared_ptr<CoverObserver> observer = std::make_shared<CoverObserver>();
    return observer;
}

// The first condition that holds wins, so elderly mode together with disabled animations still
// gives the eased fade.
PageTransition pageTransitionFor(bool elderly, bool disableAnimations, bool hookTakes) {
    if (hookTakes) return PageTransition::hook;
    if (elderly) return PageTransition::easeInOutFade;
    if (disableAnimations) return PageTransition::linearFade;
    return PageTransition::platformDefault;
}

namespace {
RouteTransitionHook& hookSlot() {
    static RouteTransitionHook hook;
    return hook;
}
}  // namespace

const RouteTransitionHook& routeTransitionHook() {
    return hookSlot();
}

bool installRouteTransitionHook(RouteTransitionHook hook) {
    // A hook counts as installed only if it has `play`; one without it is stored but can still be
    // replaced.
    if (hookSlot()) return false;
    hookSlot() = std::move(hook);
    return true;
}

}  // namespace norvex
