#pragma once

// Which location builds which screen with which arguments: the route tree, matched segment by
// segment, where a child route's page stands on its parents' pages (going to
// "/settings/section/mushaf" builds home, settings and the section, so back leads up the tree).

#include "core/router/location.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace norvex {

// How the page is dressed: inside the interface look, returned as it is, or the index page with
// its own quick cross-fade.
enum class PageWrapper { look, plain, indexPage };

struct RouteArgument {
    QString name;
    QVariant value;  // invalid: absent. Enums are given by their value name.
    bool operator==(const RouteArgument&) const = default;
};

struct RouteMatch {
    QString screen;       // the screen type that shows the page, e.g. "MushafScreen"
    QString matchedPath;  // the path this route matched, path parameters filled in
    Location location;    // the whole location navigated to
    QList<RouteArgument> arguments{};
    PageWrapper wrapper = PageWrapper::look;
    QString identityKey;  // equal keys: the open screen is kept and given the new arguments
    QVariant extra{};     // the object passed with the navigation

    QVariant argument(const QString& name) const;
    bool operator==(const RouteMatch&) const = default;
};

// The error page's screen name.
inline const QString kRouteErrorScreen = QStringLiteral("RouteErrorScreen");

// The pages for `location` (parents first, the matched route last), or none when no route
// matches. Route-level redirects are not applied here.
std::optional<QList<RouteMatch>> matchRoute(const Location& location, const QVariant& extra = {});

// The route-level redirect of a matched path ("/settings/appearance"), or none.
std::optional<QString> routeRedirect(const QString& matchedPath);

// The redirect that keeps a first run inside the first-run steps, for a matched path.
std::optional<QString> firstRunRedirect(const QString& matchedPath, bool onboardingDone);

// The identity key of the reading screen: "/mushaf" and only its s, a, hifz, from, to, listen
// and memorize pairs, in location order.
QString mushafIdentityKey(const Location& location);

// Every top-level and child path of the table, for the placeholder catalogue and tests.
QStringList allRoutePatterns();

}  // namespace norvex
