#pragma once

// The one router of the application: a stack of pages built from locations, replaced by go and
// grown by push (whose future completes with the result the page is popped with), the
// first-run redirect and route-level redirects (at most 5 in a row), and observers that hear of
// every route that comes and goes.

#include "core/router/route_table.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <functional>
#include <memory>

namespace norvex {

inline constexpr int kRedirectLimit = 5;

// One page on the navigator's stack.
struct RouteEntry {
    int id = 0;  // unique for the router's life
    RouteMatch match;
    bool popup = false;          // dialogs and sheets: they do not hide what lies below
    QPointer<QWidget> widget{};  // the built page, set by the view that shows the stack
};

class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const RouteEntry& route, const RouteEntry* previous) = 0;
    virtual void didPop(const RouteEntry& route, const RouteEntry* previous) = 0;
    virtual void didRemove(const RouteEntry& route, const RouteEntry* previous) = 0;
    virtual void didReplace(const RouteEntry& newRoute, const RouteEntry& oldRoute) = 0;
};

class AppRouter : public QObject {
    Q_OBJECT
public:
    // `onboardingDone` is read once per navigation (the redirect does not subscribe to it).
    AppRouter(std::function<bool()> onboardingDone, QList<std::shared_ptr<NavigatorObserver>> observers = {},
              const QString& startLocation = QStringLiteral("/splash"));

    const QList<RouteEntry>& stack() const { return stack_; }
    RouteEntry* entry(int id);
    // The location of the top page.
    QString location() const;
    bool canPop() const;

    // Replaces the stack with the pages of `location`; pages whose identity keys stay in place
    // are kept (and given the new match).
    void go(const QString& location, const QVariant& extra = {});
    // Puts the page of `location` on top; the future gives the result it is popped with (an
    // invalid variant when it is removed otherwise).
    QFuture<QVariant> push(const QString& location, const QVariant& extra = {});
    // Pops the top page with `result`; false when it is the last one.
    bool pop(const QVariant& result = {});
    // A popup route (a dialog or sheet) on top, for the observers; pop() removes it.
    QFuture<QVariant> pushPopup(const QString& name);

    // The pages `location` resolves to after the redirects: the error page when nothing matches
    // or the redirects do not settle within the limit.
    QList<RouteMatch> resolve(const QString& location, const QVariant& extra = {}) const;

Q_SIGNALS:
    // The stack changed; `animate` is false for a change that replaced pages in place.
    void changed();

private:
    RouteEntry makeEntry(const RouteMatch& match, bool popup = false);
    void removeEntry(int index, bool popped, const QVariant& result);

    std::function<bool()> onboardingDone_;
    QList<std::shared_ptr<NavigatorObserver>> observers_;
    QList<RouteEntry> stack_;
    QHash<int, std::shared_ptr<QPromise<QVariant>>> results_;
    int nextId_ = 1;
};

// Opens `location` above the home screen: go to "/", then after the next frame push the
// location (unless it is "/" or empty). Completes after the push has been made.
QFuture<void> openOverHome(AppRouter& router, const QString& location);

}  // namespace norvex
