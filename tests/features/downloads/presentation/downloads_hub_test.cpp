/*
 * Exercises the downloads centre from its figures up to its navigation. The first tests call the
 * pure functions that turn catalogue sections into size texts, storage shares, banner summaries
 * and tile subtitles. The later ones drive real pages, with TestDownloads supplying the container
 * and its records, and mostly RoutedCentre placing the screen on the app router. Two stacks are in
 * play: the centre's own page stack and the router's stack beneath it, and much of the testing is
 * about which of them a step back pops. Catalogue and navigation changes are generally settled
 * before the results are read.
 */
#include "features/downloads/presentation/downloads_center_screen.h"

#include "core/router/router_providers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "features/downloads/presentation/active_downloads_screen.h"
#include "features/downloads/presentation/centre_page.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_hub.h"
#include "features/downloads/presentation/downloads_section_screen.h"
#include "features/downloads/presentation/downloads_test_support.h"
#include "features/downloads/presentation/hub_cards.h"
#include "features/downloads/presentation/hub_tiles.h"
#include "features/downloads/presentation/leave_notice.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using downloads_centre::ActiveScreen;
using downloads_centre::Hub;
using downloads_centre::LeaveNotice;
using testing::fixtureReciter;
using testing::TestDownloads;

// The ids reappear in widget keys, such as downloads-result-recitations-1 for the first reciter
// and downloads-reciter-2 for the second.
const ReciterRow kHubReciterOne = fixtureReciter(1, u"القارئ الأول"_s, u"Reciter One"_s);
const ReciterRow kHubReciterTwo = fixtureReciter(2, u"القارئ الثاني"_s, u"Reciter Two"_s);

// Builds a catalogue entry with just the fields the figures depend on. An empty progress means
// that none is known, which the banner treats differently from 0.0.
CatalogItem item(DownloadsSection section, QString id, bool installed, qint64 bytes = 0, bool downloading = false,
                 std::optional<double> progress = {}) {
    return CatalogItem{.section = section,
                       .id = std::move(id),
                       .title = u"Item"_s,
                       .installed = installed,
                       .sizeBytes = bytes,
                       .downloading = downloading,
                       .progress = progress};
}

// Enters all sections first, empty ones included, so the code under test gets a complete map.
// Items keep their given order within a section.
CatalogSections sectionsWith(const QList<CatalogItem>& items) {
    CatalogSections sections;
    for (DownloadsSection s : downloadsSections()) sections.insert(s, {});
    for (const CatalogItem& i : items) sections[i.section].append(i);
    return sections;
}

// Gives the texts of a language without a window, for the functions that take the localizations
// directly.
const AppLocalizations& l10nOf(bool arabic) {
    return lookupAppLocalizations(arabic ? AppLocale::ar : AppLocale::en);
}

TEST(DownloadsHubFigures, SizeTextsAtTheUnitBoundaries) {
    struct Case {
        qint64 bytes;
        const char16_t* en;
        const char16_t* ar;
    };
    // Values on both sides of each change of format. Below 10'000'000 bytes there is one decimal,
    // from there whole megabytes, and from 1'000'000'000 gigabytes with one decimal. The raw byte
    // count picks the format before rounding, so 9'999'999 reads "10.0 MB" and 999'999'999 reads
    // "1000 MB" instead of moving up to the next form.
    const Case cases[] = {
        {0, u"0.0 MB", u"٠٫٠ ميجا"},
        {9'999'999, u"10.0 MB", u"١٠٫٠ ميجا"},
        {10'000'000, u"10 MB", u"١٠ ميجا"},
        {999'999'999, u"1000 MB", u"١٠٠٠ ميجا"},
        {1'000'000'000, u"1.0 GB", u"١٫٠ جيجا"},
        {12'345'678'901, u"12.3 GB", u"١٢٫٣ جيجا"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(storageSizeText(l10nOf(false), c.bytes), QString::fromUtf16(c.en));
        EXPECT_EQ(storageSizeText(l10nOf(true), c.bytes), QString::fromUtf16(c.ar));
    }
}

TEST(DownloadsHubFigures, StorageSharesOfAHugeAndATinyKind) {
    // Sizes of many gigabytes times 1000 would overflow 32 bits.
    const CatalogSections sections = sectionsWith({item(DownloadsSection::mushaf, u"m"_s, true, 10'000'000'000),
                                                   item(DownloadsSection::recitations, u"r"_s, true, 1),
                                                   item(DownloadsSection::adhan, u"a"_s, false, 0)});
    // Shares are in thousandths of the total, 10'000'000'001 bytes here. The mushafs come to
    // 999.99… and are cut to 999. The single byte of recitations would come to 0 but is raised to
    // 8 so that it can be seen, and a kind with no bytes stays at 0. The shares therefore need not
    // add up to 1000.
    EXPECT_EQ(storageSharesOf(sections), (QList<StorageShare>{{StorageKind::recitations, 1, 8},
                                                              {StorageKind::mushafs, 10'000'000'000, 999},
                                                              {StorageKind::other, 0, 0}}));
    EXPECT_EQ(downloads_centre::StorageCard::sum(sections, {DownloadsSection::mushaf, DownloadsSection::recitations}),
              10'000'000'001);
    // A part equal to the whole gives the full 1000, and an empty whole gives 0 without dividing
    // by it.
    EXPECT_EQ(storageFlex(5, 5), 1000);
    EXPECT_EQ(storageFlex(0, 0), 0);

    auto window = test::kitWindow({});
    auto* card = new downloads_centre::StorageCard(sections, window.get());
    // "Other" has no segment but keeps its legend entry.
    EXPECT_EQ(card->legend(), (QStringList{u"Recitations · 0.0 MB"_s, u"Mushafs · 10.0 GB"_s, u"Other · 0.0 MB"_s}));
    // The byte of recitations is in the total but vanishes when it is rounded to one decimal of a
    // gigabyte.
    EXPECT_EQ(card->totalText(), u"10.0 GB on your device"_s);
}

TEST(DownloadsHubFigures, NothingInstalledGivesZeroSizesAndAnEmptyTrack) {
    auto window = test::kitWindow({.arabic = true});
    auto* card =
        new downloads_centre::StorageCard(sectionsWith({item(DownloadsSection::mushaf, u"m"_s, false)}), window.get());
    EXPECT_EQ(card->totalText(), u"٠٫٠ ميجا على جهازك"_s);
    EXPECT_EQ(card->legend(),
              (QStringList{u"القراءات الصوتية · ٠٫٠ ميجا"_s, u"المصاحف · ٠٫٠ ميجا"_s, u"أخرى · ٠٫٠ ميجا"_s}));
    // With nothing installed the total is zero, so no share may be raised to the smallest visible
    // width.
    for (const StorageShare& share : card->bar()->shares()) EXPECT_EQ(share.flex, 0);
}

TEST(DownloadsHubFigures, TheBannerCountsEveryActiveItemAndAveragesThoseWithProgress) {
    struct Case {
        const char* name;
        QList<CatalogItem> items;
        std::optional<ActiveSummary> summary;
    };
    // The count takes in all downloading items, the average just those with usable progress. So
    // 0.25 beside an unknown gives 25, not 13. Values are clamped before averaging: 1.5 and -0.99
    // become 1 and 0, giving 50. NaN counts as unknown, so 0.005 stands alone as 0.5 percent and
    // rounds up to 1; averaged in as a zero it would have rounded to 0.
    const Case cases[] = {
        {"nothing downloads", {item(DownloadsSection::mushaf, u"a"_s, false)}, std::nullopt},
        {"one without progress",
         {item(DownloadsSection::mushaf, u"a"_s, false, 0, true, 0.25),
          item(DownloadsSection::resources, u"b"_s, false, 0, true)},
         ActiveSummary{2, 25}},
        {"none with progress", {item(DownloadsSection::adhan, u"a"_s, false, 0, true)}, ActiveSummary{1, 0}},
        {"clamped, halves away from zero",
         {item(DownloadsSection::mushaf, u"a"_s, false, 0, true, 1.5),
          item(DownloadsSection::tafsir, u"b"_s, false, 0, true, -0.99)},
         ActiveSummary{2, 50}},
        {"a half rounds up",
         {item(DownloadsSection::mushaf, u"a"_s, false, 0, true, 0.005),
          item(DownloadsSection::mushaf, u"b"_s, false, 0, true, std::nan(""))},
         ActiveSummary{2, 1}},
    };
    // An empty summary, as in the first case, differs from a summary of 0 percent: one item
    // without progress still gives {1, 0}.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(activeSummaryOf(sectionsWith(c.items)), c.summary);
    }
    EXPECT_EQ(activeSummaryText(l10nOf(false), {2, 25}), u"2 downloading · 25%"_s);
    EXPECT_EQ(activeSummaryText(l10nOf(true), {2, 25}), u"٢ قيد التحميل · ٢٥٪"_s);
}

TEST(DownloadsHubFigures, TileColumnsAndSubtitles) {
    // The change to one column comes above a text scale of 1.5, and 1.5 itself still has two.
    EXPECT_EQ(hubTileColumns(1.0), 2);
    EXPECT_EQ(hubTileColumns(1.5), 2);
    EXPECT_EQ(hubTileColumns(1.6), 1);
    // With nothing installed the subtitle counts what is available. As soon as one item is
    // installed it counts the installed ones and their size instead, and the item still available
    // is not mentioned.
    EXPECT_EQ(tileSubtitle(l10nOf(false), {item(DownloadsSection::mushaf, u"a"_s, false)}), u"1 available"_s);
    EXPECT_EQ(tileSubtitle(l10nOf(true), {item(DownloadsSection::mushaf, u"a"_s, true, 12'000'000),
                                          item(DownloadsSection::mushaf, u"b"_s, false)}),
              u"١ على جهازك · ١٢ ميجا"_s);
}

TEST(DownloadsHubRoute, TheSectionArgumentOpensASectionOrTheHub) {
    TestDownloads h;
    const std::shared_ptr<AppRouter> router = h.container->read(appRouterProvider);
    struct Case {
        QString location;
        std::optional<DownloadsSection> section;
    };
    // "audio" names no section, so it opens the hub just as a missing argument does, instead of
    // failing.
    for (const Case& c : {Case{u"/downloads?section=adhan"_s, DownloadsSection::adhan},
                          Case{u"/downloads?section=audio"_s, std::nullopt}, Case{u"/downloads"_s, std::nullopt}}) {
        SCOPED_TRACE(c.location.toStdString());
        const RouteMatch match = router->resolve(c.location).last();
        EXPECT_EQ(match.screen, u"DownloadsCenterScreen"_s);
        EXPECT_EQ(DownloadsCenterScreen::sectionOf(match), c.section);
        DownloadsCenterScreen screen(*h.container, DownloadsCenterScreen::sectionOf(match));
        // A section opened by the route is the bottom page of the stack, with no hub beneath it.
        // That decides where going back leads from there.
        ASSERT_EQ(screen.stack()->depth(), 1);
        auto* section = qobject_cast<DownloadsSectionScreen*>(screen.stack()->top());
        if (c.section) {
            ASSERT_TRUE(section);
            EXPECT_EQ(section->section(), *c.section);
            EXPECT_TRUE(section->search().isEmpty());
        } else {
            EXPECT_TRUE(qobject_cast<Hub*>(screen.stack()->top()));
        }
    }
    // The route kept with another section opens the centre anew there.
    DownloadsCenterScreen screen(*h.container, std::nullopt);
    // A changed match replaces the pages instead of pushing onto them, hence the depth of 1 after
    // moving from the hub to tafsir. Without that, old pages would stay reachable behind the new
    // section.
    screen.setMatch(router->resolve(u"/downloads?section=tafsir"_s).last());
    test::settleIndex();
    ASSERT_EQ(screen.stack()->depth(), 1);
    auto* tafsir = qobject_cast<DownloadsSectionScreen*>(screen.stack()->top());
    ASSERT_TRUE(tafsir);
    EXPECT_EQ(tafsir->section(), DownloadsSection::tafsir);
    screen.setMatch(router->resolve(u"/downloads"_s).last());
    EXPECT_TRUE(qobject_cast<Hub*>(screen.stack()->top()));
}

// The centre as the route's page: pushed over home, its entry given the screen as the root
// view does, in a shown window.
struct RoutedCentre {
    RoutedCentre(TestDownloads& h, const QString& location, bool arabic = false)
        : router(h.container->read(appRouterProvider)) {
        // Home goes in first so that the router has somewhere to return to. Its stack then holds
        // two entries, and a pop is possible.
        router->go(u"/"_s);
        (void)router->push(location);
        screen =
            new DownloadsCenterScreen(*h.container, DownloadsCenterScreen::sectionOf(router->resolve(location).last()));
        // stack() gives read-only access, so the cast is needed to attach the screen to its entry.
        // This has to happen before a test pops the route.
        const_cast<RouteEntry&>(router->stack().last()).widget = screen;
        window = test::screenWindow(screen, {.arabic = arabic, .size = {1280, 820}});
    }
    // Looks through the whole window rather than the top page, and gives null when no notice is
    // up.
    SnackBar* notice() const { return window->findChild<SnackBar*>(u"downloads-leave-notice"_s); }
    template <typename W>
    W* find(const QString& key) const {
        // Searches the top page alone, so a widget with the same key on a page further down is not
        // picked up by mistake.
        return screen->stack()->top()->findChild<W*>(key);
    }
    // Members are destroyed in reverse order: the window goes first, while the router is still
    // held. The TestDownloads passed in must outlive the whole object.
    std::shared_ptr<AppRouter> router;
    DownloadsCenterScreen* screen = nullptr;
    std::unique_ptr<QWidget> window;
};

TEST(DownloadsHub, ABlankSearchShowsTheTilesAndAResultOpensItsSectionByTheStoredTitle) {
    TestDownloads h({.reciters = QList<ReciterRow>{kHubReciterOne, kHubReciterTwo}});
    RoutedCentre centre(h, u"/downloads"_s);
    auto* hub = qobject_cast<Hub*>(centre.screen->stack()->top());
    ASSERT_TRUE(hub);
    // Typed as real key presses. Spaces alone count as no search, so the five tiles stay and no
    // "no results" text appears.
    QTest::keyClicks(hub->searchField()->lineEdit(), u"   "_s);
    EXPECT_EQ(hub->findChildren<downloads_centre::Tile*>().size(), 5);
    EXPECT_FALSE(hub->findChild<QWidget*>(u"downloads-no-results"_s));

    // The three spaces are still in the field, so this also shows that leading blanks don't become
    // part of what is searched for.
    QTest::keyClicks(hub->searchField()->lineEdit(), u"zzz"_s);
    EXPECT_TRUE(hub->findChild<KitLabel*>(u"downloads-no-results"_s));
    EXPECT_TRUE(hub->findChildren<downloads_centre::Tile*>().isEmpty());

    // Clears the field the way a user would, so that the next text doesn't follow on from "zzz".
    hub->searchField()->lineEdit()->selectAll();
    QTest::keyClick(hub->searchField()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(hub->searchField()->lineEdit(), u"Tasmee"_s);
    ASSERT_TRUE(hub->findChild<QWidget*>(u"downloads-results-resources"_s));
    auto* model = hub->findChild<downloads_centre::ResultCard*>(u"downloads-result-resources-tasmee-model"_s);
    ASSERT_TRUE(model);
    EXPECT_EQ(hub->findChildren<downloads_centre::ResultCard*>().size(), 1);
    test::keepPicture(*centre.window, u"downloads-hub-results"_s);
    QTest::mouseClick(model, Qt::LeftButton);
    test::settleIndex();
    // The result's section is pushed above the hub, with its search field already holding the
    // item's title. The hub stays alive below, so the `hub` pointer can be used again after going
    // back.
    ASSERT_EQ(centre.screen->stack()->depth(), 2);
    auto* section = qobject_cast<DownloadsSectionScreen*>(centre.screen->stack()->top());
    ASSERT_TRUE(section);
    EXPECT_EQ(section->section(), DownloadsSection::resources);
    EXPECT_EQ(section->searchField()->text(), u"Tasmee model"_s);
    // Back pops the centre's page first; the hub keeps its search.
    section->goBack();
    test::settleIndex();
    EXPECT_EQ(centre.screen->stack()->depth(), 1);
    EXPECT_EQ(hub->search(), u"Tasmee"_s);
    // Home and the centre are both still on the router: the step back was used up by the centre's
    // own stack.
    EXPECT_EQ(centre.router->stack().size(), 2);

    // A title with a separator shows dashes and opens its section by the title as stored.
    hub->searchField()->lineEdit()->selectAll();
    // Typing replaces the selected text. The query is in lower case and still has to find "Reciter
    // One".
    QTest::keyClicks(hub->searchField()->lineEdit(), u"reciter one"_s);
    auto* reciter = hub->findChild<downloads_centre::ResultCard*>(u"downloads-result-recitations-1"_s);
    ASSERT_TRUE(reciter);
    EXPECT_EQ(reciter->accessibleName(), u"Reciter One – Murattal. Available to download"_s);
    QTest::mouseClick(reciter, Qt::LeftButton);
    test::settleIndex();
    section = qobject_cast<DownloadsSectionScreen*>(centre.screen->stack()->top());
    ASSERT_TRUE(section);
    // The card shows a dash, but the section must receive the stored separator dot. Searching by
    // the displayed form would hand over a title that the stored text doesn't contain.
    EXPECT_EQ(section->search(), u"Reciter One · Murattal"_s);
}

TEST(DownloadsHub, ATileWithNothingToOfferSaysWhyInsteadOfZeroAvailable) {
    struct Case {
        bool arabic;
        QString subtitle;
    };
    const Case cases[] = {
        {false, u"Nothing to download in this version yet"_s},
        {true, u"لا شيء للتحميل في هذا الإصدار بعد"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arabic ? "Arabic" : "English");
        // Checks the text function by itself first, with an empty list, and then the same words on
        // a real tile below.
        EXPECT_EQ(tileSubtitle(l10nOf(c.arabic), {}), c.subtitle);
        // No reciter in this catalogue: the recitations tile has nothing to offer.
        TestDownloads h;
        RoutedCentre centre(h, u"/downloads"_s, c.arabic);
        auto* tile = centre.find<downloads_centre::Tile>(u"downloads-tile-recitations"_s);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->accessibleName().endsWith(c.subtitle)) << tile->accessibleName().toStdString();
        // Gathers the visible labels as well as the accessible name, since the two could drift
        // apart. The last check refuses a zero count in either script: the Arabic digit, or "0 "
        // as it would stand in "0 available".
        QStringList shown;
        for (const KitLabel* label : tile->findChildren<KitLabel*>()) shown << label->text();
        EXPECT_TRUE(shown.contains(c.subtitle)) << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.join(u'|').contains(c.arabic ? u"٠"_s : u"0 "_s));
    }
}

TEST(DownloadsHub, TilesStandInOneColumnAtTextScaleTwo) {
    TestDownloads h;
    RoutedCentre centre(h, u"/downloads"_s);
    auto* hub = qobject_cast<Hub*>(centre.screen->stack()->top());
    ASSERT_TRUE(hub);
    // Counts the distinct left edges of the tiles, which measures the real layout instead of
    // trusting the number the grid reports.
    auto columnsOf = [&] {
        QSet<int> xs;
        for (const downloads_centre::Tile* tile : hub->findChildren<downloads_centre::Tile*>()) xs.insert(tile->x());
        return xs.size();
    };
    EXPECT_EQ(columnsOf(), 2);
    // The columns follow the text scale of the theme the hub is shown under.
    Theme scaled = ThemeScope::of(centre.window.get());
    scaled.textScale = 2.0;
    // The new scale goes onto the window, then the catalogue is rebuilt and settled, and after
    // that the columns are read. At 2.0 the scale is past the 1.5 limit, so one column is
    // expected.
    ThemeScope::install(centre.window.get(), scaled);
    hub->catalogue()->rebuild();
    test::settleIndex();
    EXPECT_EQ(hub->findChild<downloads_centre::Tiles*>()->columns(), 1);
    EXPECT_EQ(columnsOf(), 1);
    // A tile reads as one button: its title and what it holds.
    auto* tools = hub->findChild<downloads_centre::Tile*>(u"downloads-tile-resources"_s);
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->accessibleName(), u"Tools. 2 available"_s);
    QTest::mouseClick(tools, Qt::LeftButton);
    auto* section = qobject_cast<DownloadsSectionScreen*>(centre.screen->stack()->top());
    ASSERT_TRUE(section);
    EXPECT_EQ(section->section(), DownloadsSection::resources);
    // Opening a section from its tile leaves the search empty, unlike opening it from a search
    // result.
    EXPECT_TRUE(section->search().isEmpty());
}

TEST(DownloadsHub, TheLeaveNoticeFollowsTheRouteNotTheCentresOwnPages) {
    // Leaves a failed record behind. The notice treats such a record as a running download, which
    // the first block confirms before relying on it.
    const auto failedRecord = [](TestDownloads& h) {
        h.status(h.recitationTask(kHubReciterOne, 1), TaskStatus::failed);
    };
    {
        SCOPED_TRACE("the hub popped while a failed record is kept");
        TestDownloads h({.reciters = QList<ReciterRow>{kHubReciterOne}});
        failedRecord(h);
        ASSERT_TRUE(LeaveNotice::downloadsRunning(*h.container));
        RoutedCentre centre(h, u"/downloads"_s);
        // Pops the route itself, not a page of the centre, so the notice is due.
        ASSERT_TRUE(centre.router->pop());
        test::settleIndex();
        ASSERT_TRUE(centre.notice());
        EXPECT_EQ(centre.notice()->message(), u"The download goes on in the background"_s);
    }
    {
        SCOPED_TRACE("a section opened by the route, in Arabic");
        TestDownloads h({.reciters = QList<ReciterRow>{kHubReciterOne}});
        failedRecord(h);
        RoutedCentre centre(h, u"/downloads?section=recitations"_s, true);
        // The section is the bottom page here, so going back has no page of the centre to return
        // to and leaves the route. The notice then appears as it does for the hub.
        qobject_cast<downloads_centre::Page*>(centre.screen->stack()->top())->goBack();
        test::settleIndex();
        ASSERT_TRUE(centre.notice());
        EXPECT_EQ(centre.notice()->message(), u"يكمل التحميل في الخلفية"_s);
    }
    {
        SCOPED_TRACE("pages the hub pushed");
        TestDownloads h({.reciters = QList<ReciterRow>{kHubReciterOne}});
        failedRecord(h);
        RoutedCentre centre(h, u"/downloads"_s);
        auto* hub = qobject_cast<Hub*>(centre.screen->stack()->top());
        // The same failed record is kept, but both pages opened here lie above the hub. Going back
        // from them stays inside the centre: its depth returns to 1, the router keeps its two
        // entries, and no notice may show.
        QTest::mouseClick(hub->findChild<downloads_centre::Tile*>(u"downloads-tile-mushaf"_s), Qt::LeftButton);
        qobject_cast<downloads_centre::Page*>(centre.screen->stack()->top())->goBack();
        hub->showActive();
        ASSERT_TRUE(qobject_cast<ActiveScreen*>(centre.screen->stack()->top()));
        qobject_cast<downloads_centre::Page*>(centre.screen->stack()->top())->goBack();
        test::settleIndex();
        EXPECT_EQ(centre.screen->stack()->depth(), 1);
        EXPECT_EQ(centre.router->stack().size(), 2);
        EXPECT_FALSE(centre.notice());
    }
    {
        SCOPED_TRACE("nothing running");
        TestDownloads h;
        RoutedCentre centre(h, u"/downloads"_s);
        // The route is left just as in the first block but without any record, which shows that
        // leaving alone doesn't raise the notice.
        ASSERT_TRUE(centre.router->pop());
        test::settleIndex();
        EXPECT_FALSE(centre.notice());
    }
}

TEST(DownloadsHub, DoneGoesBackOrElseToTheMushaf) {
    TestDownloads h;
    {
        RoutedCentre centre(h, u"/downloads"_s);
        // Home lies beneath the centre here, so Done simply goes back to it.
        QTest::mouseClick(centre.find<KitButton>(u"downloads-done"_s), Qt::LeftButton);
        test::settleIndex();
        EXPECT_EQ(centre.router->location(), u"/"_s);
    }
    const std::shared_ptr<AppRouter> router = h.container->read(appRouterProvider);
    // go() starts from this location with nothing beneath it, so there is no page to go back to
    // and Done falls back to the mushaf. The router is the container's own, the same one the block
    // above used.
    router->go(u"/downloads"_s);
    auto* screen = new DownloadsCenterScreen(*h.container, std::nullopt);
    auto window = test::screenWindow(screen);
    QTest::mouseClick(screen->stack()->top()->findChild<KitButton*>(u"downloads-done"_s), Qt::LeftButton);
    test::settleIndex();
    EXPECT_EQ(router->location(), u"/mushaf"_s);
}

TEST(DownloadsHub, APictureWithItemsOnTheDeviceAndADownloadRunning) {
    for (const bool arabic : {false, true}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
            TestDownloads h({.reciters = QList<ReciterRow>{kHubReciterOne, kHubReciterTwo},
                             .modelInfo = TasmeeModelInfo{InstalledModel{}, 310'000'000}});
            // 114 surahs of 4'000'000 bytes make 456'000'000, shown as "456 MB" without a decimal
            // because it is above the 10 MB limit.
            h.storeSurahs(kHubReciterOne.id, 114, 4'000'000);
            // The one running download, so the banner's average is its own progress: 0.4 reads as
            // 40 percent with a count of 1.
            h.progress(h.recitationTask(kHubReciterTwo, 1), 0.4);
            auto* screen = new DownloadsCenterScreen(*h.container, std::nullopt);
            auto window = test::screenWindow(screen, {.arabic = arabic, .mode = mode, .size = {1280, 820}});
            auto* hub = qobject_cast<Hub*>(screen->stack()->top());
            auto* banner = hub->findChild<downloads_centre::ActiveBanner*>(u"downloads-active-banner"_s);
            ASSERT_TRUE(banner);
            EXPECT_EQ(banner->text(), arabic ? u"١ قيد التحميل · ٤٠٪"_s : u"1 downloading · 40%"_s);
            auto* card = hub->findChild<downloads_centre::StorageCard*>(u"downloads-storage-card"_s);
            EXPECT_EQ(card->legend().first(), arabic ? u"القراءات الصوتية · ٤٥٦ ميجا"_s : u"Recitations · 456 MB"_s);
            test::keepPicture(*window, u"downloads-hub-%1-%2"_s.arg(arabic ? u"ar"_s : u"en"_s, toName(mode)));
            // "View" opens the running downloads page.
            QTest::mouseClick(hub->findChild<KitButton*>(u"downloads-active-show"_s), Qt::LeftButton);
            test::settleIndex();
            auto* active = qobject_cast<ActiveScreen*>(screen->stack()->top());
            ASSERT_TRUE(active);
            // The row belongs to the second reciter, whose download is running. The text for an
            // empty page must not appear beside it.
            EXPECT_TRUE(active->findChild<DownloadRow*>(u"downloads-reciter-2"_s));
            EXPECT_FALSE(active->findChild<KitLabel*>(u"downloads-nothing-running"_s));
            test::keepPicture(*window, u"downloads-running-%1-%2"_s.arg(arabic ? u"ar"_s : u"en"_s, toName(mode)));
        }
    }
}

TEST(DownloadsHubRunning, RowsGoBySectionAndTheToolsGiveOnlyTheMeaningPack) {
    // Takes the item by value and returns the changed copy. `row` is a function that makes the
    // widget when called, and here its mere presence matters.
    const auto withRow = [](CatalogItem i) {
        i.row = [] { return new QWidget; };
        return i;
    };
    // Given out of order on purpose: the result must follow the order of the sections, not that of
    // the input. Left out are tasmee-model, the recitation without a row and qalun, which isn't
    // downloading. That leaves warsh, m1 and semantic.
    const CatalogSections sections = sectionsWith({
        withRow(item(DownloadsSection::resources, u"semantic"_s, false, 0, true)),
        withRow(item(DownloadsSection::resources, u"tasmee-model"_s, false, 0, true)),
        withRow(item(DownloadsSection::adhan, u"m1"_s, false, 0, true)),
        item(DownloadsSection::recitations, u"1"_s, false, 0, true),  // no row: the background list shows it
        withRow(item(DownloadsSection::mushaf, u"warsh"_s, false, 0, true)),
        withRow(item(DownloadsSection::mushaf, u"qalun"_s, false)),
    });
    QStringList ids;
    for (const CatalogItem& i : downloads_centre::activeRowItems(sections)) ids << i.id;
    EXPECT_EQ(ids, (QStringList{u"warsh"_s, u"m1"_s, u"semantic"_s}));
    EXPECT_TRUE(downloads_centre::anyDownloading(sections));
    // An installed item is not a running one, so the answer is false even though the section isn't
    // empty.
    EXPECT_FALSE(downloads_centre::anyDownloading(sectionsWith({item(DownloadsSection::mushaf, u"a"_s, true)})));
}

TEST(DownloadsHubRunning, NothingDownloadingGivesTheOneText) {
    // The catalogue has a reciter to offer but no download, so the page has to look at activity
    // and not at whether the catalogue is empty.
    TestDownloads h({.reciters = QList<ReciterRow>{kHubReciterOne}});
    for (const bool arabic : {false, true}) {
        auto* stack = new downloads_centre::PageStack(*h.container);
        // The page stands alone on a bare stack, without the centre screen or a route, since just
        // its content is checked.
        stack->push(new ActiveScreen(*h.container, stack));
        auto window = test::screenWindow(stack, {.arabic = arabic, .size = {800, 1000}});
        auto* none = stack->findChild<KitLabel*>(u"downloads-nothing-running"_s);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->text(), arabic ? u"لا تحميلات جارية الآن"_s : u"Nothing is downloading now"_s);
        EXPECT_TRUE(stack->findChildren<DownloadRow*>().isEmpty());
        test::keepPicture(*window, u"downloads-running-none-%1"_s.arg(arabic ? u"ar"_s : u"en"_s));
    }
}

}  // namespace
}  // namespace norvex
