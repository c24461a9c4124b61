/*
 * Keeps the stack of pages and popups and tells observers and listeners about its changes. go and
 * push turn a location into pages through resolve, and every entry leaves through removeEntry,
 * which also completes its future and disposes of its widget. changed() comes last in each
 * operation, when the stack is already in its new state.
 */
#include "core/router/app_router.h"

#include <QTimer>

namespace norvex {

// The start pages are put on the stack without a word to the observers. resolve asks
// onboardingDone_, so that member has to be set before the body runs.
AppRouter::AppRouter(std::function<bool()> onboardingDone, QList<std::shared_ptr<NavigatorObserver>> observers,
                     const QString& startLocation)
    : onboardingDone_(std::move(onboardingDone)), observers_(std::move(observers)) {
    for (const RouteMatch& match : resolve(startLocation)) stack_.append(makeEntry(match));
}

// The pointer leads into stack_ and holds only until the stack next changes.
RouteEntry* AppRouter::entry(int id) {
    for (RouteEntry& e : stack_)
        if (e.id == id) return &e;
    return nullptr;
}

// Popups are passed over: a dialog above "/mushaf" still gives "/mushaf".
QString AppRouter::location() const {
    for (qsizetype i = stack_.size() - 1; i >= 0; --i)
        if (!stack_[i].popup) return stack_[i].match.location.toString();
    return QStringLiteral("/");
}

bool AppRouter::canPop() const {
    return stack_.size() > 1;
}

QList<RouteMatch> AppRouter::resolve(const QString& location, const QVariant& extra) const {
    QString current = location;
    // Six passes at most: the location asked for and five redirects. A sixth redirect ends on the
    // error page.
    for (int redirects = 0; redirects <= kRedirectLimit; ++redirects) {
        const Location parsed = Location::parse(current);
        const auto pages = matchRoute(parsed, extra);
        const QString matched = pages ? pages->last().matchedPath : parsed.path;
        // The first-run redirect goes first and also sees paths that match no route; the route's
        // own redirect needs a match.
        std::optional<QString> next = firstRunRedirect(matched, onboardingDone_ ? onboardingDone_() : true);
        if (!next && pages) next = routeRedirect(matched);
        if (!next) {
            if (pages) return *pages;
            break;
        }
        current = *next;
    }
    // The error page carries the location first asked for, not the one the redirects had reached.
    RouteMatch error;
    error.screen = kRouteErrorScreen;
    error.location = Location::parse(location);
    error.matchedPath = error.location.path;
    error.identityKey = QStringLiteral("error:") + location;
    error.arguments = {{QStringLiteral("location"), location}};
    return {error};
}

RouteEntry AppRouter::makeEntry(const RouteMatch& match, bool popup) {
    RouteEntry e;
    // Ids start at 1, so 0 can stand for "no entry below" in go and the push methods.
    e.id = nextId_++;
    e.match = match;
    e.popup = popup;
    return e;
}

// With pages A, B, C on the stack and A, B, D wanted, C is removed, D is added, and A and B keep
// their id, widget and pending result. A popup ends the kept part.
void AppRouter::go(const QString& location, const QVariant& extra) {
    const QList<RouteMatch> pages = resolve(location, extra);
    // Keep the leading pages whose identity stays where it is.
    qsizetype kept = 0;
    while (kept < pages.size() && kept < stack_.size() && !stack_[kept].popup &&
           stack_[kept].match.identityKey == pages[kept].identityKey)
        ++kept;
    // What goes, from the top down.
    while (stack_.size() > kept) removeEntry(stack_.size() - 1, false, {});
    // Equal identity keys do not mean equal matches, so kept entries still take the new one.
    for (qsizetype i = 0; i < kept; ++i) stack_[i].match = pages[i];
    for (qsizetype i = kept; i < pages.size(); ++i) {
        const RouteEntry* previous = stack_.isEmpty() ? nullptr : &stack_.last();
        // The id is carried over the append, not the pointer, since growing the list may move its
        // entries.
        const int prevId = previous ? previous->id : 0;
        stack_.append(makeEntry(pages[i]));
        const RouteEntry* prev = prevId ? entry(prevId) : nullptr;
        for (const auto& o : observers_) o->didPush(stack_.last(), prev);
    }
    Q_EMIT changed();
}

QFuture<QVariant> AppRouter::push(const QString& location, const QVariant& extra) {
    const QList<RouteMatch> pages = resolve(location, extra);
    const int previousId = stack_.isEmpty() ? 0 : stack_.last().id;
    // Only the last page is pushed; the pages that would lie below it in go are left out.
    stack_.append(makeEntry(pages.last()));
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    // Stored before observers and listeners hear of the page, so a listener that pops it at once
    // still completes the future.
    results_.insert(stack_.last().id, promise);
    for (const auto& o : observers_) o->didPush(stack_.last(), previousId ? entry(previousId) : nullptr);
    Q_EMIT changed();
    return promise->future();
}

QFuture<QVariant> AppRouter::pushPopup(const QString& name) {
    RouteMatch match;
    match.screen = name;
    // A popup has no location of its own and takes that of the page below it.
    match.location = Location::parse(location());
    const int previousId = stack_.isEmpty() ? 0 : stack_.last().id;
    stack_.append(makeEntry(match, true));
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    results_.insert(stack_.last().id, promise);
    for (const auto& o : observers_) o->didPush(stack_.last(), previousId ? entry(previousId) : nullptr);
    Q_EMIT changed();
    return promise->future();
}

bool AppRouter::pop(const QVariant& result) {
    if (!canPop()) return false;
    removeEntry(stack_.size() - 1, true, result);
    Q_EMIT changed();
    return true;
}

void AppRouter::removeEntry(int index, bool popped, const QVariant& result) {
    const RouteEntry gone = stack_.takeAt(index);
    const RouteEntry* previous = index > 0 ? &stack_[index - 1] : nullptr;
    for (const auto& o : observers_) {
        if (popped)
            o->didPop(gone, previous);
        else
            o->didRemove(gone, previous);
    }
    // take() forgets the promise, so it completes once; pages placed by go have none.
    if (const auto promise = results_.take(gone.id)) {
        // Always one result, so a waiting caller can read it: invalid unless popped with one.
        promise->addResult(popped ? result : QVariant());
        promise->finish();
    }
    // Deleted later, because the pop may come from a handler of this very widget.
    if (gone.widget) gone.widget->deleteLater();
}

QFuture<void> openOverHome(AppRouter& router, const QString& location) {
    const Location target = Location::parse(location);
    router.go(QStringLiteral("/"));
    if (location.isEmpty() || target.path == u"/") return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QPointer<AppRouter> guard(&router);
    // The push waits for the event loop, so the home page is in place first. If the router dies
    // before that, the timer never fires and the dropped promise cancels the future.
    QTimer::singleShot(0, &router, [guard, location, promise] {
        if (guard) (void)guard->push(location);
        promise->finish();
    });
    return promise->future();
}

}  // namespace norvex
