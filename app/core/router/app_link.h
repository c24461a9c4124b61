#pragma once

// Links from outside the window (program links, notification payloads, widget clicks) turned
// into router locations. A link is outside input: every location is rebuilt from validated
// values (prayer names from their enum, integers parsed, a verse checked against its surah's
// length) and percent-encoded; nothing of a link's raw text is spliced into a route.

#include "core/providers/provider_container.h"

#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace norvex {

// The home-widget actions: the first path segment of an "action" link, and the route opened.
enum class WidgetAction { continueReading, listen, search, khatma, hifz, tasbih, portionDone };
struct WidgetActionInfo {
    WidgetAction action;
    const char* id;
    const char* route;
};
const QList<WidgetActionInfo>& widgetActions();

// Verse counts of the 114 surahs.
int surahVerseCount(int surah);

// The feature-link rewrite: norvex://action/feature?name=… naming the daily portion or
// continue reading becomes norvex://reader or norvex://action/continue.
QUrl rewriteFeatureLink(const QUrl& link);

// What resolving a link needs of the features that own its targets.
struct AppLinkServices {
    // The page of (surah, verse) in the current edition.
    std::function<QFuture<int>(int surah, int verse)> versePage{};
    // The plan service's location for a plan link (none: nothing to open).
    std::function<QFuture<std::optional<QString>>(const QUrl& link)> planRoute{};
    // The group-reading id a link names, if it is one.
    std::function<std::optional<QString>(const QUrl& link)> groupKhatmaId{};
    std::function<bool()> groupKhatmaOn{};
};

// How the location was found (it decides when the launch target is set and whether the
// opening is awaited).
enum class AppLinkKind { direct, group, widgetAction, verse, plan };

struct AppLinkTarget {
    AppLinkKind kind = AppLinkKind::direct;
    QString location;
    bool operator==(const AppLinkTarget&) const = default;
};

// The target of a link (after the feature rewrite), or none when nothing is to be opened.
QFuture<std::optional<AppLinkTarget>> resolveAppLink(const QUrl& link, const AppLinkServices& services);

// The open handler: resolves `link`, sets the launch target, waits until the router may be used
// and opens the location over the home screen. Does nothing for none or an unknown link.
QFuture<void> openAppLink(ProviderContainer& container, const AppLinkServices& services,
                          const std::optional<QUrl>& link);

}  // namespace norvex
