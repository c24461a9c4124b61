/*
 * Checks the path from a location text to the pages shown for it: redirects first, then the
 * matched chain of routes, then the typed arguments, wrapper and identity key of each match. Most
 * tests call resolve on a fresh router and look at the last match, which is the page on top. The
 * navigation tests use go, push and pop instead, and watch entry ids and the futures that push
 * returns. The closing tests cover the text side, where query values are encoded and integers are
 * read.
 */
#include "core/router/route_table.h"
#include "core/router/app_router.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Builds a new router for each call, so no navigation state carries over between table rows. The
// flag is captured by value and answers the router's question whether the first run is done.
QString screenOf(const QString& location, bool onboardingDone = true) {
    AppRouter router([onboardingDone] { return onboardingDone; });
    return router.resolve(location).last().screen;
}

// Gives the path after redirects and without the query, which is why /downloads?section=adhan is
// expected to end at /downloads.
QString finalPath(const QString& location, bool onboardingDone) {
    AppRouter router([onboardingDone] { return onboardingDone; });
    return router.resolve(location).last().matchedPath;
}

struct RedirectCase {
    const char* location;
    bool onboardingDone;
    const char* endsAt;
};

class FirstRunRedirect : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(FirstRunRedirect, EndsAtTheExpectedPath) {
    EXPECT_EQ(finalPath(QString::fromUtf8(GetParam().location), GetParam().onboardingDone),
              QString::fromUtf8(GetParam().endsAt))
        << GetParam().location;
}

// The rows pair up around the flag. Before the first run is done, a closed location goes to the
// language step, yet the onboarding steps, the downloads and /mushaf/about stay open;
// /mushaf/download does not, so opening one mushaf page does not open its neighbours. Afterwards
// the onboarding steps lead home, and /settings/appearance moves on to its section page. The
// splash stays put in both states.
INSTANTIATE_TEST_SUITE_P(Table, FirstRunRedirect,
                         ::testing::Values(RedirectCase{"/", false, "/onboarding/language"},
                                           RedirectCase{"/onboarding/edition", false, "/onboarding/edition"},
                                           RedirectCase{"/downloads", false, "/downloads"},
                                           RedirectCase{"/downloads?section=adhan", false, "/downloads"},
                                           RedirectCase{"/mushaf/about", false, "/mushaf/about"},
                                           RedirectCase{"/mushaf/download", false, "/onboarding/language"},
                                           RedirectCase{"/splash", false, "/splash"},
                                           RedirectCase{"/settings/appearance", false, "/onboarding/language"},
                                           RedirectCase{"/onboarding/language", true, "/"},
                                           RedirectCase{"/onboarding/tasmee", true, "/"},
                                           RedirectCase{"/settings/appearance", true, "/settings/section/mushaf"},
                                           RedirectCase{"/splash", true, "/splash"},
                                           RedirectCase{"/mushaf/index", true, "/mushaf/index"}));

// No slash is needed after the word, so /onboardingX counts as a step: it is sent home once the
// first run is done and left alone before. A nullopt means that the location stays as it is.
TEST(FirstRunRedirectPrefix, OnboardingIsATextPrefix) {
    EXPECT_EQ(firstRunRedirect(QStringLiteral("/onboardingX"), true), QStringLiteral("/"));
    EXPECT_EQ(firstRunRedirect(QStringLiteral("/onboardingX"), false), std::nullopt);
}

// One argument of one location; a location with several arguments worth checking takes several
// rows.
struct ArgumentCase {
    const char* location;
    const char* screen;
    const char* argument;
    QVariant expected;
};

class RouteArguments : public ::testing::TestWithParam<ArgumentCase> {};

// The screen is compared as well as the argument, so a row cannot pass because another screen
// happens to carry the same value.
TEST_P(RouteArguments, AreReadFromTheLocation) {
    const auto& c = GetParam();
    AppRouter router([] { return true; });
    const RouteMatch match = router.resolve(QString::fromUtf8(c.location)).last();
    EXPECT_EQ(match.screen, QString::fromUtf8(c.screen)) << c.location;
    EXPECT_EQ(match.argument(QString::fromUtf8(c.argument)), c.expected) << c.location << " " << c.argument;
}

// An invalid QVariant, expected where an argument has no value. It differs from a default such as
// surah 1, which is a real value.
const QVariant absent;

// Unusable input ends in one of three ways, depending on the argument. Some fall back to a
// default: section nosuch gives appearance, tab=noon gives morning. Others are absent: p=x gives
// no page. Others pass through: s=-3 stays -3, so the screen has to cope with the range. Rule
// names match in camel or snake form, so madd_6 gives madd6, but Qalqalah and ikhfa_ fall back.
// Only listen=1 means true; listen=true gives false. at=0 is a real time, the epoch, and not a
// missing one.
INSTANTIATE_TEST_SUITE_P(
    Table, RouteArguments,
    ::testing::Values(
        ArgumentCase{"/settings/section/nosuch", "SettingsSectionScreen", "section", QString("appearance")},
        ArgumentCase{"/settings/section/listening?focus=speed", "SettingsSectionScreen", "focus", QString("speed")},
        ArgumentCase{"/settings/section/listening", "SettingsSectionScreen", "section", QString("listening")},
        ArgumentCase{"/mushaf/index?tab=marks", "IndexScreen", "tab", QString("fawasil")},
        ArgumentCase{"/mushaf/index?tab=fawasil", "IndexScreen", "tab", QString("fawasil")},
        ArgumentCase{"/mushaf/index?tab=Surahs", "IndexScreen", "tab", QString("surahs")},
        ArgumentCase{"/mushaf/index?p=x", "IndexScreen", "page", absent},
        ArgumentCase{"/mushaf/index?j=%2030%20", "IndexScreen", "juz", QVariant(qint64(30))},
        ArgumentCase{"/verse", "OneVerseScreen", "surah", QVariant(qint64(1))},
        ArgumentCase{"/verse", "OneVerseScreen", "entry", QString("other")},
        ArgumentCase{"/verse?s=2&a=255&entry=search", "OneVerseScreen", "entry", QString("search")},
        ArgumentCase{"/read?s=-3", "ContinuousScreen", "surah", QVariant(qint64(-3))},
        ArgumentCase{"/mushaf", "MushafScreen", "surah", absent},
        ArgumentCase{"/mushaf", "MushafScreen", "page", absent},
        ArgumentCase{"/mushaf?listen=1", "MushafScreen", "listen", true},
        ArgumentCase{"/mushaf?listen=true", "MushafScreen", "listen", false},
        ArgumentCase{"/mushaf?v=2:255", "MushafScreen", "v", QString("2:255")},
        ArgumentCase{"/prayer/adhan?p=asr&at=abc", "AdhanScreen", "prayer", QString("asr")},
        ArgumentCase{"/prayer/adhan?p=asr&at=abc", "AdhanScreen", "time", absent},
        ArgumentCase{"/prayer/adhan", "AdhanScreen", "prayer", QString("maghrib")},
        ArgumentCase{"/prayer/adhan?at=0", "AdhanScreen", "time", QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)},
        ArgumentCase{"/prayer/tracker?mark=isha", "PrayerTrackerScreen", "mark", QString("isha")},
        ArgumentCase{"/prayer/tracker?mark=Isha", "PrayerTrackerScreen", "mark", absent},
        ArgumentCase{"/assistant/tajweed/rule", "TajweedRuleScreen", "rule", QString("madd6")},
        ArgumentCase{"/assistant/tajweed/rule?rule=qalqalah", "TajweedRuleScreen", "rule", QString("qalqalah")},
        ArgumentCase{"/assistant/tajweed/rule?rule=madd_6", "TajweedRuleScreen", "rule", QString("madd6")},
        ArgumentCase{"/assistant/tajweed/rule?rule=idghaam_no_ghunnah", "TajweedRuleScreen", "rule",
                     QString("idghaamNoGhunnah")},
        ArgumentCase{"/assistant/tajweed/rule?rule=hamzatWasl", "TajweedRuleScreen", "rule", QString("hamzatWasl")},
        ArgumentCase{"/assistant/tajweed/rule?rule=Qalqalah", "TajweedRuleScreen", "rule", QString("madd6")},
        ArgumentCase{"/assistant/tajweed/rule?rule=ikhfa_", "TajweedRuleScreen", "rule", QString("madd6")},
        ArgumentCase{"/assistant/topic?id=nosuch", "HelpTopicScreen", "topic", QString("reading")},
        ArgumentCase{"/adhkar?tab=evening", "AdhkarScreen", "time", QString("evening")},
        ArgumentCase{"/adhkar?tab=noon", "AdhkarScreen", "time", QString("morning")},
        ArgumentCase{"/hifz?tab=hardWords", "HifzScreen", "tab", QString("hardWords")},
        ArgumentCase{"/hifz/session/abc-1", "RecitationSessionScreen", "uuid", QString("abc-1")},
        ArgumentCase{"/khatma/group/g7", "GroupKhatmaScreen", "id", QString("g7")},
        ArgumentCase{"/khatma?plan=u1", "KhatmaScreen", "plan", QString("u1")},
        ArgumentCase{"/mushaf/tafsir?r=warsh&ra=4", "TafsirScreen", "riwaya", QString("warsh")},
        ArgumentCase{"/mushaf/tafsir?r=nope", "TafsirScreen", "riwaya", absent},
        ArgumentCase{"/mushaf/tafsir", "TafsirScreen", "verse", QVariant(qint64(1))},
        ArgumentCase{"/downloads?section=adhan", "DownloadsCenterScreen", "section", QString("adhan")},
        ArgumentCase{"/downloads?section=x", "DownloadsCenterScreen", "section", absent},
        ArgumentCase{"/prayer/qibla", "QiblaScreen", "option", true}));

// Covers routes whose arguments are not checked above, along with some that end elsewhere.
// /tasmee/session shows the setup screen, and /onboarding/pageTurn shows home because screenOf
// takes the first run as done unless told otherwise. /settings/section without a name matches no
// page and gives the error screen, so the section name is a required part of the path.
TEST(RouteTable, EveryRouteBuildsItsScreen) {
    const QList<QPair<QString, QString>> table{{"/tasmee", "TasmeeSetupScreen"},
                                               {"/tasmee/session", "TasmeeSetupScreen"},
                                               {"/search", "SearchScreen"},
                                               {"/settings", "SettingsScreen"},
                                               {"/settings/report", "ReportScreen"},
                                               {"/settings/storage", "StorageScreen"},
                                               {"/settings/sync", "SyncScreen"},
                                               {"/settings/player", "PlayerSettingsScreen"},
                                               {"/settings/tasmee", "TasmeeSettingsScreen"},
                                               {"/hifz/map", "HifzMapScreen"},
                                               {"/khatma/new", "NewKhatmaScreen"},
                                               {"/khatma/reports", "ReportsScreen"},
                                               {"/khatma/reports/weekly", "WeeklyReportScreen"},
                                               {"/khatma/journal", "JournalScreen"},
                                               {"/khatma/group", "GroupKhatmaListScreen"},
                                               {"/adhkar/settings", "AdhkarSettingsScreen"},
                                               {"/prayer", "PrayerTimesScreen"},
                                               {"/prayer/settings", "PrayerSettingsScreen"},
                                               {"/prayer/qibla/places", "QiblaPlacesScreen"},
                                               {"/prayer/hijri", "HijriCalendarScreen"},
                                               {"/prayer/library", "AdhanLibraryScreen"},
                                               {"/tasbih", "TasbihScreen"},
                                               {"/tasbih/log", "TasbihLogScreen"},
                                               {"/assistant", "AssistantScreen"},
                                               {"/assistant/tajweed", "TajweedMarksScreen"},
                                               {"/mushaf/download", "DownloadScreen"},
                                               {"/mushaf/fawasil", "FawasilScreen"},
                                               {"/mushaf/audio", "AudioDownloadsScreen"},
                                               {"/mushaf/about", "AboutMushafScreen"},
                                               {"/", "HomeScreen"},
                                               {"/onboarding/pageTurn", "HomeScreen"},
                                               {"/splash", "SplashScreen"},
                                               {"/nosuch", kRouteErrorScreen},
                                               {"/mushaf/nosuch", kRouteErrorScreen},
                                               {"/settings/section", kRouteErrorScreen}};
    for (const auto& [location, screen] : table) EXPECT_EQ(screenOf(location), screen) << location.toStdString();
    // Not done with the first run, only the steps, the downloads and the mushaf's sources open.
    EXPECT_EQ(screenOf("/onboarding/pageTurn", false), "OnboardingPageTurnScreen");
}

// The matches run from the bottom page to the top one, which is the order a back step undoes.
// Settings pages stand on home, while prayer pages start at PrayerTimesScreen with no home below.
// The bare /settings/section step adds no page of its own, so the first location gives three
// screens.
TEST(RouteTable, NestedRoutesBuildTheirParentPages) {
    AppRouter router([] { return true; });
    QStringList screens;
    for (const RouteMatch& m : router.resolve("/settings/section/mushaf?focus=x")) screens << m.screen;
    EXPECT_EQ(screens, QStringList({"HomeScreen", "SettingsScreen", "SettingsSectionScreen"}));
    // The list is reused, so without this the second comparison would also see the first three
    // names.
    screens.clear();
    for (const RouteMatch& m : router.resolve("/prayer/qibla/places")) screens << m.screen;
    EXPECT_EQ(screens, QStringList({"PrayerTimesScreen", "QiblaScreen", "QiblaPlacesScreen"}));
}

// The wrapper belongs to the single route and is not inherited by path: /mushaf is plain while
// /mushaf/index has the index page wrapper.
TEST(RouteTable, WrappersFollowTheTable) {
    AppRouter router([] { return true; });
    EXPECT_EQ(router.resolve("/mushaf").last().wrapper, PageWrapper::plain);
    EXPECT_EQ(router.resolve("/settings").last().wrapper, PageWrapper::plain);
    EXPECT_EQ(router.resolve("/prayer/adhan").last().wrapper, PageWrapper::plain);
    EXPECT_EQ(router.resolve("/mushaf/index").last().wrapper, PageWrapper::indexPage);
    EXPECT_EQ(router.resolve("/search").last().wrapper, PageWrapper::look);
}

// The seven kept keys are s, a, memorize, hifz, from, to and listen. Others, such as page, entry
// and v, may change without making it another reading screen, so page=3&s=2&entry=home&a=5&v=x
// shrinks to s=2&a=5.
TEST(IdentityKey, ReadingScreenKeepsOnlyItsSevenKeysInOrder) {
    EXPECT_EQ(mushafIdentityKey(Location::parse("/mushaf?page=3&s=2&entry=home&a=5&v=x")),
              QStringLiteral("/mushaf?s=2&a=5"));
    // With no kept key left, the question mark goes too.
    EXPECT_EQ(mushafIdentityKey(Location::parse("/mushaf?page=9")), QStringLiteral("/mushaf"));
    EXPECT_EQ(mushafIdentityKey(Location::parse("/mushaf?memorize=1&hifz=p1&from=a&to=b&listen=1")),
              QStringLiteral("/mushaf?memorize=1&hifz=p1&from=a&to=b&listen=1"));
}

// An equal identity key keeps the stack entry and its id, so going from page=3 to page=9 updates
// the same screen. Changing a from 5 to 6 changes the key and builds a new entry.
TEST(IdentityKey, SameKeyKeepsTheReadingScreenAndAnotherBuildsANewOne) {
    AppRouter router([] { return true; });
    router.go("/mushaf?s=2&a=5&page=3");
    const int first = router.stack().last().id;
    router.go("/mushaf?s=2&a=5&page=9");
    EXPECT_EQ(router.stack().last().id, first);
    // Keeping the entry must not keep its old arguments: the new page still has to arrive.
    EXPECT_EQ(router.stack().last().match.argument("page"), QVariant(qint64(9)));
    router.go("/mushaf?s=2&a=6");
    EXPECT_NE(router.stack().last().id, first);
}

// Unlike the reading screen, no key is dropped here, so another verse in the location means
// another identity.
TEST(IdentityKey, ContinuousReadingIsKeyedByTheWholeLocation) {
    AppRouter router([] { return true; });
    EXPECT_EQ(router.resolve("/read?s=2&a=1").last().identityKey, QStringLiteral("/read?s=2&a=1"));
}

// The future from push stays open while the page is shown and finishes with whatever pop is given.
// The pop must happen before result() is read, because that call blocks on an unfinished future.
TEST(AppRouterNavigation, StartsAtTheSplashAndPushCompletesWithThePopResult) {
    AppRouter router([] { return true; });
    EXPECT_EQ(router.location(), QStringLiteral("/splash"));
    router.go("/");
    EXPECT_FALSE(router.canPop());
    QFuture<QVariant> result = router.push("/search");
    EXPECT_EQ(router.location(), QStringLiteral("/search"));
    EXPECT_EQ(router.stack().size(), 2);
    EXPECT_FALSE(result.isFinished());
    EXPECT_TRUE(router.pop(QStringLiteral("picked")));
    // Asserted, not just expected: going on with an open future would hang the test on the next
    // line.
    ASSERT_TRUE(result.isFinished());
    EXPECT_EQ(result.result(), QVariant(QStringLiteral("picked")));
    // Only the home page is left, and the last page cannot be popped, so the call reports false.
    EXPECT_FALSE(router.pop());
}

// Going elsewhere drops the pushed page without a pop. Its future still has to finish, or a caller
// waiting for the result would wait forever; the invalid value tells it that nothing was picked.
TEST(AppRouterNavigation, APushedPageRemovedByGoCompletesWithoutAResult) {
    AppRouter router([] { return true; });
    router.go("/");
    QFuture<QVariant> result = router.push("/tasbih");
    router.go("/prayer");
    ASSERT_TRUE(result.isFinished());
    EXPECT_FALSE(result.result().isValid());
}

// An unmatched location still puts an entry on the stack, so there is a page to show and last() is
// valid.
TEST(AppRouterNavigation, UnknownLocationShowsTheErrorPage) {
    AppRouter router([] { return true; });
    router.go("/definitely/not/here");
    EXPECT_EQ(router.stack().last().match.screen, kRouteErrorScreen);
}

// The ampersand becomes %26 and the equals sign %3D. Left as they are, the value would read back
// as mark=isha plus a second key, test=1.
TEST(LocationText, ValuesArePercentEncodedSoTheyCannotAddKeys) {
    Location l{"/prayer/tracker"};
    l.add("mark", "isha&test=1");
    EXPECT_EQ(l.toString(), QStringLiteral("/prayer/tracker?mark=isha%26test%3D1"));
    EXPECT_EQ(Location::parse(l.toString()).value("mark"), QStringLiteral("isha&test=1"));
}

// Surrounding spaces and a leading sign are accepted, but the rest must be digits only, so a
// number followed by a letter is refused whole and not cut to 12. Twenty nines exceed the largest
// 64-bit integer, about 9.2e18, and give no value instead of a wrapped or clamped one.
TEST(RouteInteger, StandardParse) {
    EXPECT_EQ(parseRouteInteger(" 12 "), 12);
    EXPECT_EQ(parseRouteInteger("+7"), 7);
    EXPECT_EQ(parseRouteInteger("-7"), -7);
    EXPECT_EQ(parseRouteInteger(""), std::nullopt);
    EXPECT_EQ(parseRouteInteger("1.5"), std::nullopt);
    EXPECT_EQ(parseRouteInteger("12a"), std::nullopt);
    EXPECT_EQ(parseRouteInteger("-"), std::nullopt);
    EXPECT_EQ(parseRouteInteger("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace norvex
