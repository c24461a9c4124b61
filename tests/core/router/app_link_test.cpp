/*
 * Checks how an outside link becomes a location inside the app, and how opening one waits for the
 * router. The table cases go through locationOf, which resolves a link against fakeServices and
 * keeps just the location, so part of each expected text comes from what the fakes compute. The
 * last two tests run openAppLink on a provider container with overridden preferences and themes,
 * and follow the launch target, the ready signal and the router's stack in that order.
 */
#include "core/router/app_link.h"
#include "core/router/app_router.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "../settings/settings_test_support.h"
#include "support/await_future.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

AppLinkServices fakeServices(bool groupOn = true) {
    AppLinkServices s;
    // The page is built from both numbers, so 2:255 gives 2 * 1000 + 255 = 2255, and swapped or
    // dropped arguments would show in the location.
    s.versePage = [](int surah, int verse) { return QtFuture::makeReadyFuture(surah * 1000 + verse); };
    s.planRoute = [](const QUrl& link) {
        return QtFuture::makeReadyFuture(std::optional<QString>(QStringLiteral("/khatma?plan=") + link.host()));
    };
    s.groupKhatmaId = [](const QUrl& link) -> std::optional<QString> {
        // Seven is the length of "/group/", so "/group/g-12" leaves "g-12".
        if (link.host() == u"khatma" && link.path().startsWith(u"/group/")) return link.path().mid(7);
        return std::nullopt;
    };
    s.groupKhatmaOn = [groupOn] { return groupOn; };
    return s;
}

// Waits for the resolution to finish; a link that opens nothing comes back as nullopt, which stays
// distinct from an empty location.
std::optional<QString> locationOf(const QString& link, bool groupOn = true) {
    const auto target = testing::awaitFuture(resolveAppLink(QUrl(link), fakeServices(groupOn)));
    if (!target) return std::nullopt;
    return target->location;
}

struct LinkCase {
    const char* link;
    std::optional<const char*> location;
};

class AppLinkMapping : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AppLinkMapping, GivesTheLocation) {
    const auto got = locationOf(QString::fromUtf8(GetParam().link));
    if (GetParam().location)
        EXPECT_EQ(got, QString::fromUtf8(*GetParam().location)) << GetParam().link;
    else
        EXPECT_EQ(got, std::nullopt) << GetParam().link;
}

// Rows are named by their index, so a row put in the middle renames those after it. Feature names
// match after trimming and ignoring case (" WIRD " works), but prayer names do not: p=Asr is
// dropped while the rest of the link still opens. The value isha%26x%3D1 decodes to "isha&x=1",
// which is no prayer name, so the mark is left out entirely. Surah 2 has 286 verses, which makes
// 287 the first number refused.
INSTANTIATE_TEST_SUITE_P(
    Table, AppLinkMapping,
    ::testing::Values(
        LinkCase{"norvex://prayer/adhan?p=asr&at=1700000000000", "/prayer/adhan?p=asr&at=1700000000000"},
        // Only validated values are carried over: no raw query reaches the route.
        LinkCase{"norvex://prayer/adhan?p=asr&evil=1&at=12x", "/prayer/adhan?p=asr"},
        LinkCase{"norvex://prayer/adhan?p=Asr&test=1", "/prayer/adhan?test=1"},
        LinkCase{"norvex://prayer/log?p=isha", "/prayer/tracker?mark=isha"},
        LinkCase{"norvex://prayer/log", "/prayer/tracker"},
        LinkCase{"norvex://prayer/log?p=isha%26x%3D1", "/prayer/tracker"},
        LinkCase{"norvex://prayer/hijri", "/prayer/hijri"}, LinkCase{"norvex://prayer/anything", "/prayer"},
        LinkCase{"norvex://adhkar?tab=evening", "/adhkar?tab=evening"},
        LinkCase{"norvex://adhkar?tab=morning", "/adhkar?tab=morning"}, LinkCase{"norvex://adhkar?tab=x", "/adhkar"},
        LinkCase{"norvex://weekly", "/khatma/reports/weekly"},
        LinkCase{"norvex://khatma/group/g-12", "/khatma/group/g-12"},
        LinkCase{"norvex://action/continue", "/mushaf?entry=widget"},
        LinkCase{"other://action/listen", "/mushaf?listen=1&entry=widget"},
        LinkCase{"norvex://action/portion_done", "/khatma"}, LinkCase{"norvex://action/nosuch", std::nullopt},
        LinkCase{"norvex://verse?s=2&a=255", "/mushaf?page=2255&s=2&a=255"},
        LinkCase{"norvex://verse?s=2&a=255&listen=1", "/mushaf?page=2255&s=2&a=255&listen=1"},
        LinkCase{"norvex://verse?s=115&a=1", std::nullopt}, LinkCase{"norvex://verse?s=2&a=287", std::nullopt},
        LinkCase{"norvex://verse?s=1&a=8", std::nullopt},  // Al-Fatiha has seven verses
        LinkCase{"norvex://verse?s=x&a=1", std::nullopt}, LinkCase{"norvex://reader", "/khatma?plan=reader"},
        LinkCase{"norvex://hifz", "/khatma?plan=hifz"},
        LinkCase{"norvex://action/feature?name=%D8%A3%D9%83%D9%85%D9%84", "/mushaf?entry=widget"},
        LinkCase{"norvex://action/feature?name=%20WIRD%20", "/khatma?plan=reader"},
        LinkCase{"norvex://action/feature?name=my-khatma", "/khatma?plan=reader"},
        LinkCase{"norvex://action/feature?name=resume-now", "/mushaf?entry=widget"},
        LinkCase{"https://example.com/prayer/adhan", std::nullopt}, LinkCase{"norvex://unknown", std::nullopt}),
    [](const auto& tpi) { return "case" + std::to_string(tpi.index); });

// The fake still finds the id g-12 here, so the empty result can come only from the switch; the
// same link opens in the table above.
TEST(AppLink, GroupLinkWithTheFeatureOffOpensNothing) {
    EXPECT_EQ(locationOf("norvex://khatma/group/g-12", false), std::nullopt);
}

// A known name becomes an action link; an empty or unknown one returns the link unchanged.
TEST(AppLink, FeatureLinkRewrite) {
    EXPECT_EQ(rewriteFeatureLink(QUrl("norvex://action/feature?name=continue")), QUrl("norvex://action/continue"));
    EXPECT_EQ(rewriteFeatureLink(QUrl("norvex://action/feature?name=")), QUrl("norvex://action/feature?name="));
    EXPECT_EQ(rewriteFeatureLink(QUrl("norvex://action/feature?name=other")),
              QUrl("norvex://action/feature?name=other"));
}

// The sum catches a single wrong count, though not two errors that cancel out. Surah numbers just
// outside 1 to 114 count zero verses.
TEST(AppLink, VerseCountsCoverTheWholeMushaf) {
    int total = 0;
    for (int s = 1; s <= 114; ++s) total += surahVerseCount(s);
    EXPECT_EQ(total, 6236);
    EXPECT_EQ(surahVerseCount(0), 0);
    EXPECT_EQ(surahVerseCount(115), 0);
}

// The first run is completed beforehand, because an unfinished one would redirect the link's
// location to the onboarding steps.
TEST(AppLink, OpenWaitsForTheRouterAndOpensOverHome) {
    ProviderContainer container({overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
                                 overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())});
    (void)container.read(settingsProvider).completeOnboarding();
    QFuture<void> opened = openAppLink(container, fakeServices(), QUrl("norvex://prayer/hijri"));
    // Queued continuations get their chance to run here, so the unfinished future below means a
    // real wait for the router and not merely work that has not started.
    QCoreApplication::processEvents();
    EXPECT_TRUE(container.read(launchTargetProvider).state());
    EXPECT_FALSE(opened.isFinished());
    EXPECT_EQ(container.read(appRouterProvider)->location(), QStringLiteral("/splash"));
    container.read(appRouterReadyProvider).complete();
    // The void future is mapped to one that carries a value before it is awaited.
    testing::awaitFuture(opened.then([] { return true; }));
    QCoreApplication::processEvents();
    const auto& stack = container.read(appRouterProvider)->stack();
    // Must stop the test on a wrong size, since the next lines index both entries.
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack[0].match.screen, QStringLiteral("HomeScreen"));
    EXPECT_EQ(stack[1].match.screen, QStringLiteral("HijriCalendarScreen"));
}

TEST(AppLink, UnknownLinkLeavesTheLaunchTargetAlone) {
    ProviderContainer container({overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
                                 overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())});
    QFuture<void> opened = openAppLink(container, fakeServices(), QUrl("norvex://nothing"));
    // The ready signal is never completed in this test, so an unknown link has to finish without
    // waiting for the router.
    testing::awaitFuture(opened.then([] { return true; }));
    EXPECT_FALSE(container.read(launchTargetProvider).state());
}

}  // namespace
}  // namespace norvex
