/*
 * Turns a link from outside into a router location and opens it. resolveAppLink first rewrites
 * feature links, then tries the link families in a fixed order. Verse and plan links wait for a
 * future from AppLinkServices, while the other families answer with a ready one. openAppLink runs
 * the resolving, marks the launch target, waits for the router to be ready and hands the location
 * to openOverHome. An empty optional means that there is nothing to open.
 */
#include "core/router/app_link.h"

#include "core/async/then_on.h"
#include "core/router/location.h"
#include "core/router/percent_encoding.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_enums.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include <array>

namespace norvex {

// resolveAppLink compares each id with the link's first path segment and uses the route as it
// stands, so a route must already be encoded and both texts must stay within Latin-1. The khatma
// and portionDone entries share one route, and the resolved target no longer tells them apart.
const QList<WidgetActionInfo>& widgetActions() {
    static const QList<WidgetActionInfo> actions{{WidgetAction::continueReading, "continue", "/mushaf?entry=widget"},
                                                 {WidgetAction::listen, "listen", "/mushaf?listen=1&entry=widget"},
                                                 {WidgetAction::search, "search", "/search"},
                                                 {WidgetAction::khatma, "khatma", "/khatma"},
                                                 {WidgetAction::hifz, "hifz", "/hifz"},
                                                 {WidgetAction::tasbih, "tasbih", "/tasbih"},
                                                 {WidgetAction::portionDone, "portion_done", "/khatma"}};
    return actions;
}

// Surah n is read at index n - 1, so surah 2 gives 286. Outside 1 to 114 the count is 0, which
// makes a check such as "verse <= count" fail for every verse from 1 up.
int surahVerseCount(int surah) {
    static constexpr std::array<int, 114> counts{
        7,  286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52,  99, 128, 111, 110, 98, 135, 112, 78, 118,
        64, 77,  227, 93,  88,  69,  60,  34, 30,  73,  54,  45,  83, 182, 88, 75,  85,  54,  53, 89,  59,  37, 35,
        38, 29,  18,  45,  60,  49,  62,  55, 78,  96,  29,  22,  24, 13,  14, 11,  11,  18,  12, 12,  30,  52, 52,
        44, 28,  28,  20,  56,  40,  31,  50, 40,  46,  42,  29,  19, 36,  25, 22,  17,  19,  26, 30,  20,  15, 21,
        11, 8,   8,   19,  5,   8,   8,   11, 11,  8,   3,   9,   5,  4,   7,  3,   6,   3,   5,  4,   5,   6};
    if (surah < 1 || surah > 114) return 0;
    return counts[static_cast<size_t>(surah - 1)];
}

namespace {

// A missing key and an empty value both read as an empty string; hasQueryKey tells them apart.
QString queryValue(const QUrl& link, const QString& key) {
    return QUrlQuery(link).queryItemValue(key, QUrl::FullyDecoded);
}

bool hasQueryKey(const QUrl& link, const QString& key) {
    return QUrlQuery(link).hasQueryItem(key);
}

// Empty parts are skipped, so "//continue/x" gives "continue"; a path without segments gives an
// empty string.
QString firstSegment(const QUrl& link) {
    const QStringList segments = link.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    return segments.isEmpty() ? QString() : segments.first();
}

// Finds the words anywhere in the text and minds case, so the caller lowers the text first.
bool containsAny(const QString& text, std::initializer_list<const char16_t*> words) {
    for (const char16_t* w : words)
        if (text.contains(QString::fromUtf16(w))) return true;
    return false;
}

std::optional<qint64> strictInteger(const QUrl& link, const QString& key) {
    if (!hasQueryKey(link, key)) return std::nullopt;
    return parseRouteInteger(queryValue(link, key));
}

// "/prayer/adhan" with the prayer, the alert time and the test flag rebuilt from what the
// link's query validly holds.
QString adhanLocation(const QUrl& link) {
    // Each value is left out on its own when it does not hold: with a "p" that names no prayer,
    // "at=+5" and "test=true", the result is "/prayer/adhan?at=5".
    Location l{QStringLiteral("/prayer/adhan")};
    if (const auto p = tryFromName<PrayerKind>(queryValue(link, QStringLiteral("p")))) l.add("p", toName(*p));
    if (const auto at = strictInteger(link, QStringLiteral("at"))) l.add("at", QString::number(*at));
    if (queryValue(link, QStringLiteral("test")) == u"1") l.add("test", QStringLiteral("1"));
    return l.toString();
}

}  // namespace

// A link that is no feature link, or whose name is not recognised, comes back unchanged. An
// unrecognised feature link then matches no widget action, since "feature" is not among their ids.
QUrl rewriteFeatureLink(const QUrl& link) {
    if (link.scheme() != u"norvex" || link.host() != u"action" || firstSegment(link) != u"feature") return link;
    const QString name = queryValue(link, QStringLiteral("name")).trimmed().toLower();
    if (name.isEmpty()) return link;
    const QUrl reader(QStringLiteral("norvex://reader"));
    const QUrl resume(QStringLiteral("norvex://action/continue"));
    if (name == u"wird") return reader;
    if (name == u"continue") return resume;
    // The reader words are tried first, so "continue khatma", which holds words of both lists,
    // becomes the reader link.
    if (containsAny(name, {u"wird", u"ورد", u"portion", u"khatma", u"ختم"})) return reader;
    if (containsAny(name, {u"continue", u"resume", u"تابع", u"متابعة", u"أكمل", u"اكمل"})) return resume;
    return link;
}

// The functions in `services` may be empty, so each is tested before its call. They are called
// before this method returns and the continuations capture plain values only, so `services` need
// not outlive the call.
QFuture<std::optional<AppLinkTarget>> resolveAppLink(const QUrl& original, const AppLinkServices& services) {
    using Result = std::optional<AppLinkTarget>;
    const QUrl link = rewriteFeatureLink(original);
    const QString scheme = link.scheme();
    const QString host = link.host();
    const QString path = link.path(QUrl::FullyDecoded);
    const auto direct = [](QString location) {
        return QtFuture::makeReadyFuture(Result(AppLinkTarget{AppLinkKind::direct, std::move(location)}));
    };

    if (scheme == u"norvex" && host == u"prayer") {
        if (path == u"/adhan") return direct(adhanLocation(link));
        if (path == u"/log") {
            // The mark is a prayer's name or nothing at all.
            Location l{QStringLiteral("/prayer/tracker")};
            if (const auto p = tryFromName<PrayerKind>(queryValue(link, QStringLiteral("p"))))
                l.add("mark", toName(*p));
            return direct(l.toString());
        }
        if (path == u"/hijri") return direct(QStringLiteral("/prayer/hijri"));
        // An unknown path under the prayer host still opens the prayer page, so these links never
        // reach the services below. Adhkar links with an unknown tab do the same with their own
        // page.
        return direct(QStringLiteral("/prayer"));
    }
    if (scheme == u"norvex" && host == u"adhkar") {
        const QString tab = queryValue(link, QStringLiteral("tab"));
        if (tab == u"evening") return direct(QStringLiteral("/adhkar?tab=evening"));
        if (tab == u"morning") return direct(QStringLiteral("/adhkar?tab=morning"));
        return direct(QStringLiteral("/adhkar"));
    }
    // The whole text is compared, so a path, a query or even a trailing slash makes it another
    // link.
    if (link.toString() == u"norvex://weekly") return direct(QStringLiteral("/khatma/reports/weekly"));
    if (services.groupKhatmaId) {
        if (const auto id = services.groupKhatmaId(link)) {
            // Once the service has claimed the link, it is not offered to the later families: with
            // the feature off or the id empty, nothing opens.
            if (!services.groupKhatmaOn || !services.groupKhatmaOn() || id->isEmpty())
                return QtFuture::makeReadyFuture(Result());
            return QtFuture::makeReadyFuture(
                Result(AppLinkTarget{AppLinkKind::group, QStringLiteral("/khatma/group/") + percentEncoded(*id)}));
        }
    }
    // An unknown segment falls through, and as no later branch takes this host, it ends as none.
    if (host == u"action") {
        const QString segment = firstSegment(link);
        for (const WidgetActionInfo& a : widgetActions())
            if (segment == QLatin1String(a.id))
                return QtFuture::makeReadyFuture(
                    Result(AppLinkTarget{AppLinkKind::widgetAction, QString::fromLatin1(a.route)}));
    }
    if (scheme == u"norvex" && host == u"verse") {
        // Both numbers stay 64-bit until the range checks have passed, so narrowing them to int
        // loses nothing. "s=2&a=286" passes, while "s=1&a=8" fails because surah 1 has 7 verses.
        const auto s = strictInteger(link, QStringLiteral("s"));
        const auto a = strictInteger(link, QStringLiteral("a"));
        // Beyond the ranges a link is not a verse link; within them the verse must exist.
        if (s && a && *s >= 1 && *s <= 114 && *a >= 1 && *a <= 286 && *a <= surahVerseCount(int(*s)) &&
            services.versePage) {
            const bool listen = queryValue(link, QStringLiteral("listen")) == u"1";
            const int surah = int(*s);
            const int verse = int(*a);
            // If the page lookup fails, this continuation does not run and the failure passes on
            // to the returned future.
            return services.versePage(surah, verse).then([surah, verse, listen](int page) {
                Location l{QStringLiteral("/mushaf")};
                l.add("page", QString::number(page)).add("s", QString::number(surah)).add("a", QString::number(verse));
                if (listen) l.add("listen", QStringLiteral("1"));
                return Result(AppLinkTarget{AppLinkKind::verse, l.toString()});
            });
        }
    }
    if (host == u"khatma" || host == u"khatmah" || host == u"khatmat" || host == u"reader" || host == u"hifz") {
        if (!services.planRoute) return QtFuture::makeReadyFuture(Result());
        return services.planRoute(link).then([](const std::optional<QString>& location) {
            if (!location) return Result();
            // The plan service's answer is one of our own locations; it is re-encoded all the same.
            return Result(AppLinkTarget{AppLinkKind::plan, Location::parse(*location).toString()});
        });
    }
    return QtFuture::makeReadyFuture(Result());
}

// The container is kept as a plain pointer and read in later continuations, so it must outlive the
// returned future.
QFuture<void> openAppLink(ProviderContainer& container, const AppLinkServices& services,
                          const std::optional<QUrl>& link) {
    if (!link || !link->isValid()) return QtFuture::makeReadyFuture();
    ProviderContainer* c = &container;
    // Each step returns a future itself; unwrap() flattens the nesting, so the result finishes
    // only when the opening has.
    return (resolveAppLink(*link, services) |
            thenOn(qApp,
                   [c](const std::optional<AppLinkTarget>& target) -> QFuture<void> {
                       if (!target) return QtFuture::makeReadyFuture();
                       // Set before the wait for the router, so whoever reads it meanwhile already
                       // sees that a link is about to open.
                       c->read(launchTargetProvider).set(true);
                       // Copied, because `target` is only a reference for the length of this
                       // continuation and the location is needed after the wait.
                       const QString location = target->location;
                       return (c->read(appRouterReadyProvider).future() |
                               thenOn(qApp,
                                      [c, location] { return openOverHome(*c->read(appRouterProvider), location); }))
                           .unwrap();
                   }))
        .unwrap();
}

}  // namespace norvex
