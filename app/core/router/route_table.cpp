/*
 * Turns a parsed location into the stack of pages it stands for. A static tree of route
 * definitions is built once; matchRoute tries its top entries in order, and matchDef follows the
 * path segments down a branch, gathering path parameters and building one page per level, parents
 * first. Argument functions turn the query and those parameters into named values, after which the
 * last page may get a special identity key or another screen. Redirects are separate functions of
 * a path, so a caller has to ask for them itself.
 */
#include "core/router/route_table.h"

#include "core/router/route_enums.h"
#include "core/router/tajweed_rule_route.h"
#include "core/settings/settings_enums.h"

#include <QDateTime>

#include <functional>

namespace norvex {

// Returns the first argument of that name. An invalid result can mean either that the route has no
// such argument or that the location left it out.
QVariant RouteMatch::argument(const QString& name) const {
    for (const RouteArgument& a : arguments)
        if (a.name == name) return a.value;
    return {};
}

BilingualText settingsSectionTitle(SettingsSection section) {
    // Without a default label, compilers that check switches over enums can report a section that
    // lacks a title. The empty return after it serves values outside the enum.
    switch (section) {
        case SettingsSection::appearance:
            return {.ar = u"المظهر", .en = u"Appearance"};
        case SettingsSection::mushaf:
            return {.ar = u"المصحف", .en = u"Mushaf"};
        case SettingsSection::listening:
            return {.ar = u"الاستماع", .en = u"Listening"};
        case SettingsSection::hifz:
            return {.ar = u"الحفظ والتسميع", .en = u"Memorization"};
        case SettingsSection::khatma:
            return {.ar = u"الختمة والتذكيرات", .en = u"Khatma & reminders"};
        case SettingsSection::tasbih:
            return {.ar = u"المسبحة", .en = u"Tasbih"};
        case SettingsSection::accessibility:
            return {.ar = u"إمكانية الوصول", .en = u"Accessibility"};
        case SettingsSection::storage:
            return {.ar = u"التخزين والنسخ الاحتياطي", .en = u"Storage & backup"};
        case SettingsSection::assistant:
            return {.ar = u"المساعد", .en = u"Assistant"};
        case SettingsSection::about:
            return {.ar = u"عن نورفكس", .en = u"About Norvex"};
    }
    return {};
}

namespace {

using Params = QList<QPair<QString, QString>>;  // path parameters
using ArgsOf = std::function<QList<RouteArgument>(const Location&, const Params&)>;

// A node of the route tree. An empty `arguments` function means the page takes none, and a path
// segment starting with ":" declares a parameter.
struct RouteDef {
    QString path;  // declared: absolute at the top, relative below
    QString screen;
    PageWrapper wrapper = PageWrapper::look;
    ArgsOf arguments{};
    QList<RouteDef> children{};
};

// When queryInteger yields nothing the variant is invalid, which keeps "not given" distinct from a
// given 0. The overload with a fallback gives up that distinction.
QVariant intArg(const Location& l, const QString& key) {
    const auto v = queryInteger(l, key);
    return v ? QVariant(*v) : QVariant();
}

QVariant intArg(const Location& l, const QString& key, qint64 fallback) {
    return QVariant(queryInteger(l, key).value_or(fallback));
}

QVariant textArg(const Location& l, const QString& key) {
    const auto v = l.value(key);
    return v ? QVariant(*v) : QVariant();
}

// Goes from text to enumerator and back to text, so a page receives a known name or an invalid
// variant, not whatever the location held.
template <NamedEnum E>
QVariant enumArg(const Location& l, const QString& key) {
    const auto text = l.value(key);
    if (!text) return {};
    const auto value = tryFromName<E>(*text);
    return value ? QVariant(toName(*value)) : QVariant();
}

// Missing and unknown texts both end at the fallback, so the result is valid in either case.
template <NamedEnum E>
QVariant enumArg(const Location& l, const QString& key, E fallback) {
    const auto text = l.value(key);
    return QVariant(toName(text ? fromName<E>(*text, fallback) : fallback));
}

// An undeclared name gives an empty string, so the name asked for must match the ":name" segment
// of the route or of a parent.
QString param(const Params& params, const QString& name) {
    for (const auto& [k, v] : params)
        if (k == name) return v;
    return {};
}

// The help topics the catalogue holds, first (fallback) entry first; the value names of the
// tajweed rules in declaration order.
const QStringList& helpTopicIds() {
    // The list must not become empty, because an unknown topic takes its first entry.
    static const QStringList ids{QStringLiteral("reading")};
    return ids;
}

// Position links a key to its rule in both directions: "silent" is at index 2 and so stands for
// TajweedRule(2). A rule inserted into the enum needs its key at the same index here, or the rules
// after it would be read and written under wrong names.
const QStringList& tajweedRuleKeys() {
    static const QStringList keys{QStringLiteral("hamzatWasl"),
                                  QStringLiteral("lamShamsiyyah"),
                                  QStringLiteral("silent"),
                                  QStringLiteral("madd2"),
                                  QStringLiteral("madd246"),
                                  QStringLiteral("maddMuttasil"),
                                  QStringLiteral("maddMunfasil"),
                                  QStringLiteral("madd6"),
                                  QStringLiteral("ghunnah"),
                                  QStringLiteral("ikhfa"),
                                  QStringLiteral("ikhfaShafawi"),
                                  QStringLiteral("iqlab"),
                                  QStringLiteral("idghaamGhunnah"),
                                  QStringLiteral("idghaamNoGhunnah"),
                                  QStringLiteral("idghaamShafawi"),
                                  QStringLiteral("idghaamMutajanisayn"),
                                  QStringLiteral("idghaamMutaqaribayn"),
                                  QStringLiteral("qalqalah")};
    return keys;
}

}  // namespace

// The route keys are tried first, then the enum's own value names, and madd6 is the last resort.
TajweedRule tajweedRuleOfRoute(const QString& name) {
    const qsizetype index = tajweedRuleKeys().indexOf(name);
    if (index >= 0) return TajweedRule(index);
    return fromName(name, TajweedRule::madd6);
}

QString tajweedRuleRouteName(TajweedRule rule) {
    // value() gives an empty string for a rule beyond the list instead of reading past its end.
    return tajweedRuleKeys().value(qsizetype(rule));
}

namespace {

// Shared by /verse and /read. A location with only s=2 gives surah 2, verse 1 and entry "other",
// so these pages receive numbers even from a bare path.
QList<RouteArgument> verseArgs(const Location& l, const Params&) {
    return {{QStringLiteral("surah"), intArg(l, QStringLiteral("s"), 1)},
            {QStringLiteral("verse"), intArg(l, QStringLiteral("a"), 1)},
            {QStringLiteral("entry"), enumArg(l, QStringLiteral("entry"), EntryPoint::other)}};
}

RouteDef leaf(QString path, QString screen, PageWrapper wrapper = PageWrapper::look, ArgsOf args = {},
              QList<RouteDef> children = {}) {
    return RouteDef{std::move(path), std::move(screen), wrapper, std::move(args), std::move(children)};
}

// Built on the first call and then shared as constant data. The first matching entry wins, among
// top entries and among children alike, so a literal segment has to stand before a ":name" sibling
// that would also accept it.
const QList<RouteDef>& routeTree() {
    using W = PageWrapper;
    static const QList<RouteDef> tree = [] {
        QList<RouteDef> t;
        t << leaf("/downloads", "DownloadsCenterScreen", W::look, [](const Location& l, const Params&) {
            return QList<RouteArgument>{{"section", enumArg<DownloadsSection>(l, "section")}};
        });
        t << leaf("/splash", "SplashScreen", W::look, [](const Location&, const Params&) {
            return QList<RouteArgument>{{"duration", QVariant(qint64(900))},
                                        {"clock", QVariant(QStringLiteral("system"))}};
        });
        t << leaf("/tasmee", "TasmeeSetupScreen", W::look, {}, {leaf("session", "TasmeeSessionScreen", W::plain)});
        for (const OnboardingStep step : allValues<OnboardingStep>()) {
            // One screen for each OnboardingStep, in the enum's order, since the step's number is
            // the index. A step added without a screen here would index past the end.
            static const QStringList screens{"OnboardingLanguageScreen", "OnboardingStyleScreen",
                                             "OnboardingPageScreen",     "OnboardingPageTurnScreen",
                                             "OnboardingEditionScreen",  "OnboardingReciterScreen",
                                             "OnboardingPrayerScreen",   "OnboardingTasmeeScreen"};
            t << leaf("/onboarding/" + toName(step), screens[static_cast<int>(step)]);
        }
        // The root has no segments of its own, so it fits the start of whatever location reaches
        // it and its children decide. For /settings/sync the pages are HomeScreen, SettingsScreen
        // and SyncScreen.
        t << leaf(
            "/", "HomeScreen", W::plain, {},
            {leaf("search", "SearchScreen"),
             leaf("settings", "SettingsScreen", W::plain, {},
                  {leaf("section/:id", "SettingsSectionScreen", W::look,
                        [](const Location& l, const Params& p) {
                            // An unknown id does not fail the match: /settings/section/xyz opens
                            // the appearance section.
                            return QList<RouteArgument>{{"section", QVariant(toName(fromName<SettingsSection>(
                                                                        param(p, "id"), SettingsSection::appearance)))},
                                                        {"focus", textArg(l, "focus")}};
                        }),
                   leaf("appearance", QString()), leaf("report", "ReportScreen"), leaf("storage", "StorageScreen"),
                   leaf("sync", "SyncScreen"), leaf("player", "PlayerSettingsScreen"),
                   leaf("tasmee", "TasmeeSettingsScreen")})});
        t << leaf("/hifz", "HifzScreen", W::look,
                  [](const Location& l, const Params&) {
                      return QList<RouteArgument>{{"tab", enumArg(l, "tab", HifzTab::today)}};
                  },
                  {leaf("map", "HifzMapScreen"),
                   leaf("session/:uuid", "RecitationSessionScreen", W::look, [](const Location&, const Params& p) {
                       return QList<RouteArgument>{{"uuid", param(p, "uuid")}};
                   })});
        t << leaf("/khatma", "KhatmaScreen", W::look,
                  [](const Location& l, const Params&) {
                      return QList<RouteArgument>{{"plan", textArg(l, "plan")}};
                  },
                  {leaf("new", "NewKhatmaScreen"),
                   leaf("reports", "ReportsScreen", W::look, {}, {leaf("weekly", "WeeklyReportScreen")}),
                   leaf("journal", "JournalScreen"),
                   leaf("group", "GroupKhatmaListScreen", W::look, {},
                        {leaf(":id", "GroupKhatmaScreen", W::look, [](const Location&, const Params& p) {
                            return QList<RouteArgument>{{"id", param(p, "id")}};
                        })})});
        t << leaf(
            "/adhkar", "AdhkarScreen", W::look,
            [](const Location& l, const Params&) {
                // Only the exact text "evening" counts; a missing or different tab means morning.
                const bool evening = l.value("tab") == QStringLiteral("evening");
                return QList<RouteArgument>{{"time", toName(evening ? AdhkarTime::evening : AdhkarTime::morning)}};
            },
            {leaf("settings", "AdhkarSettingsScreen")});
        t << leaf("/prayer", "PrayerTimesScreen", W::look, {},
                  {leaf("settings", "PrayerSettingsScreen"),
                   leaf("qibla", "QiblaScreen", W::look,
                        [](const Location&, const Params&) {
                            return QList<RouteArgument>{{"option", true}};
                        },
                        {leaf("places", "QiblaPlacesScreen")}),
                   leaf("tracker", "PrayerTrackerScreen", W::look,
                        [](const Location& l, const Params&) {
                            return QList<RouteArgument>{{"mark", enumArg<PrayerKind>(l, "mark")}};
                        }),
                   leaf("hijri", "HijriCalendarScreen"), leaf("library", "AdhanLibraryScreen"),
                   leaf("adhan", "AdhanScreen", W::plain, [](const Location& l, const Params&) {
                       // Read as milliseconds since the epoch, in UTC. Without it the time stays
                       // invalid, so at=0 (the start of 1970) is not confused with no time at all.
                       const auto at = queryInteger(l, "at");
                       return QList<RouteArgument>{
                           {"prayer", enumArg(l, "p", PrayerKind::maghrib)},
                           {"time", at ? QVariant(QDateTime::fromMSecsSinceEpoch(*at, Qt::UTC)) : QVariant()},
                           {"test", queryFlag(l, "test")}};
                   })});
        t << leaf("/tasbih", "TasbihScreen", W::look, {}, {leaf("log", "TasbihLogScreen")});
        t << leaf(
            "/assistant", "AssistantScreen", W::look, {},
            {leaf("topic", "HelpTopicScreen", W::look,
                  [](const Location& l, const Params&) {
                      // A missing id becomes an empty string, which is not in the list and so ends
                      // at the first topic like an unknown one.
                      const QString id = l.value("id").value_or(QString());
                      return QList<RouteArgument>{{"topic", helpTopicIds().contains(id) ? id : helpTopicIds().first()}};
                  }),
             leaf("tajweed", "TajweedMarksScreen", W::look, {},
                  {leaf("rule", "TajweedRuleScreen", W::look, [](const Location& l, const Params&) {
                      const QString name = l.value("rule").value_or(QString());
                      // Reading the name to a rule and writing it back leaves one spelling per
                      // rule: "ghunnah" gives index 8 and returns as "ghunnah", while an unknown
                      // name returns as the key of madd6.
                      return QList<RouteArgument>{{"rule", tajweedRuleRouteName(tajweedRuleOfRoute(name))}};
                  })})});
        t << leaf("/verse", "OneVerseScreen", W::look, verseArgs);
        t << leaf("/read", "ContinuousScreen", W::look, verseArgs);
        t << leaf("/mushaf", "MushafScreen", W::plain,
                  [](const Location& l, const Params&) {
                      // Page, surah and verse have no fallback here, unlike in verseArgs, so the
                      // screen can tell a location that names a verse from one that does not.
                      return QList<RouteArgument>{{"page", intArg(l, "page")},
                                                  {"v", textArg(l, "v")},
                                                  {"surah", intArg(l, "s")},
                                                  {"verse", intArg(l, "a")},
                                                  {"hifz", textArg(l, "hifz")},
                                                  {"from", textArg(l, "from")},
                                                  {"to", textArg(l, "to")},
                                                  {"listen", queryFlag(l, "listen")},
                                                  {"memorize", queryFlag(l, "memorize")},
                                                  {"entry", enumArg(l, "entry", EntryPoint::other)}};
                  },
                  {leaf("download", "DownloadScreen"),
                   leaf("index", "IndexScreen", W::indexPage,
                        [](const Location& l, const Params&) {
                            const QString tab = l.value("tab").value_or(QString());
                            // "marks" is an alias tested before the enum names; the page still
                            // receives "fawasil".
                            const IndexTab t2 =
                                tab == QStringLiteral("marks") ? IndexTab::fawasil : fromName(tab, IndexTab::surahs);
                            return QList<RouteArgument>{{"tab", toName(t2)},
                                                        {"surah", intArg(l, "s")},
                                                        {"juz", intArg(l, "j")},
                                                        {"hizb", intArg(l, "h")},
                                                        {"page", intArg(l, "p")}};
                        }),
                   leaf("fawasil", "FawasilScreen"),
                   leaf("tafsir", "TafsirScreen", W::look,
                        [](const Location& l, const Params&) {
                            return QList<RouteArgument>{{"surah", intArg(l, "s", 1)},
                                                        {"verse", intArg(l, "a", 1)},
                                                        {"riwaya", enumArg<Riwaya>(l, "r")},
                                                        {"riwayaVerse", intArg(l, "ra")}};
                        }),
                   leaf("audio", "AudioDownloadsScreen"), leaf("about", "AboutMushafScreen")});
        return t;
    }();
    return tree;
}

QStringList segmentsOf(const QString& path) {
    // Dropping empty parts makes /hifz/ and //hifz equal to /hifz, and turns "/" into an empty
    // list, which the root entry matches.
    return path.split(u'/', Qt::SkipEmptyParts);
}

// Matches `segments` from `at` against `def` and its children; fills `pages` parents first.
bool matchDef(const RouteDef& def, const QStringList& segments, qsizetype at, const QString& parentPath, Params params,
              const Location& location, const QVariant& extra, QList<RouteMatch>& pages) {
    const QStringList own = segmentsOf(def.path);
    // Guards the indexing below; a definition longer than what is left of the path cannot match.
    if (at + own.size() > segments.size()) return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QString& declared = own[i];
        const QString& actual = segments[at + i];
        if (declared.startsWith(u':')) {
            if (actual.isEmpty()) return false;
            // `params` is this call's own copy, so a parameter gathered on a branch that fails
            // does not reach its siblings, while children inherit those of their parents.
            params.append({declared.mid(1), actual});
        } else if (declared != actual) {
            return false;
        }
    }
    const qsizetype next = at + own.size();
    QString path = parentPath;
    // Uses the segments of the location, not the declared ones, so the path of session/:uuid holds
    // the actual uuid.
    for (qsizetype i = at; i < next; ++i) path += u'/' + segments[i];
    if (path.isEmpty()) path = QStringLiteral("/");

    RouteMatch page;
    page.screen = def.screen;
    page.matchedPath = path;
    page.location = location;
    page.wrapper = def.wrapper;
    // Runs before the rest of the path is known to match, so argument functions must have no side
    // effects. Parent pages read the same query as the page on top, but only the path parameters
    // gathered down to their own level.
    page.arguments = def.arguments ? def.arguments(location, params) : QList<RouteArgument>{};
    // Pages with different path parameters get different keys, while a query change alone leaves
    // the key as it is. matchRoute replaces it for two screens.
    page.identityKey = path;
    page.extra = extra;

    if (next == segments.size()) {
        pages.append(page);
        return true;
    }
    for (const RouteDef& child : def.children) {
        // A fresh list per child, joined only on success, so a failed try leaves no pages behind.
        // This page goes in first: /khatma/group/7 gives KhatmaScreen, GroupKhatmaListScreen, then
        // GroupKhatmaScreen.
        QList<RouteMatch> below;
        // The root's "/" is passed down as an empty path; otherwise its children would start with
        // two slashes.
        if (matchDef(child, segments, next, path == u"/" ? QString() : path, params, location, extra, below)) {
            pages.append(page);
            pages.append(below);
            return true;
        }
    }
    // Segments are left over and no child took them, so a known prefix alone is no match.
    return false;
}

// Joins declared paths, so parameters stay as written, as in /settings/section/:id. A parent is
// listed before its children.
void collect(const RouteDef& def, const QString& parent, QStringList& out) {
    const QString path = def.path.startsWith(u'/') ? def.path : (parent == u"/" ? QString() : parent) + u'/' + def.path;
    out << path;
    for (const RouteDef& child : def.children) collect(child, path, out);
}

}  // namespace

// Keeps only the query keys that make a different mushaf page. Locations that differ just in
// "page", "v" or "entry" share a key, so page=3 and page=9 have the same identity, while another
// "s" or "a" gives a new one.
QString mushafIdentityKey(const Location& location) {
    static const QStringList kept{"s", "a", "hifz", "from", "to", "listen", "memorize"};
    Location key{QStringLiteral("/mushaf")};
    for (const auto& [k, v] : location.query)
        if (kept.contains(k)) key.query.append({k, v});
    return key.toString();
}

// Gives the pages from the bottom of the stack to the top, or nullopt when no entry matches the
// whole path. `extra` is handed to every page of the result.
std::optional<QList<RouteMatch>> matchRoute(const Location& location, const QVariant& extra) {
    const QStringList segments = segmentsOf(location.path);
    for (const RouteDef& def : routeTree()) {
        QList<RouteMatch> pages;
        if (!matchDef(def, segments, 0, QString(), {}, location, extra, pages)) continue;
        // A successful matchDef has added at least one page, so last() is valid.
        RouteMatch& last = pages.last();
        // Applies only when the mushaf is the top page; beneath /mushaf/index it keeps its plain
        // path as key.
        if (last.screen == u"MushafScreen") last.identityKey = mushafIdentityKey(location);
        // Here the whole location is the identity, so a different verse in the query means a
        // different page.
        if (last.screen == u"ContinuousScreen") last.identityKey = location.toString();
        // Reached by its location alone, without a session request, it shows the setup.
        if (last.screen == u"TasmeeSessionScreen" &&
            !QByteArray(extra.metaType().name()).endsWith("TasmeeSessionRequest"))
            last.screen = QStringLiteral("TasmeeSetupScreen");
        return pages;
    }
    return std::nullopt;
}

std::optional<QString> routeRedirect(const QString& matchedPath) {
    // The tree holds this path with an empty screen name, so its match has nothing to show and a
    // caller must follow the redirect instead.
    if (matchedPath == u"/settings/appearance") return QStringLiteral("/settings/section/mushaf");
    return std::nullopt;
}

// Decides by path alone, and nullopt means stay. Before onboarding is done /hifz leads to
// /onboarding/language; afterwards /onboarding/style leads to "/". Neither target is redirected
// again under the same flag, so the rule cannot loop.
std::optional<QString> firstRunRedirect(const QString& path, bool onboardingDone) {
    if (path == u"/splash") return std::nullopt;
    if (!onboardingDone) {
        // Onboarding is tested as a prefix to cover all its steps, the other two as exact paths,
        // so /mushaf itself is still sent to the first step.
        if (path.startsWith(u"/onboarding") || path == u"/downloads" || path == u"/mushaf/about") return std::nullopt;
        return QStringLiteral("/onboarding/") + toName(OnboardingStep::language);
    }
    if (path.startsWith(u"/onboarding")) return QStringLiteral("/");
    return std::nullopt;
}

// Lists the tree in declaration order, including /settings/appearance, which only redirects.
QStringList allRoutePatterns() {
    QStringList out;
    for (const RouteDef& def : routeTree()) collect(def, QString(), out);
    return out;
}

}  // namespace norvex
