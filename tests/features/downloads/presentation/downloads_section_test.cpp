/*
 * Checks a section page of the downloads centre from two sides: the plain functions that sort
 * items into groups, and the live page as a user types, clicks and scrolls. The
 * DownloadsSectionView tests need no window. The DownloadsSection tests build a TestDownloads
 * container, put packs or downloads into it, and then open a SectionPage on it. What the page
 * shows is read back through object names, so a renamed widget breaks these tests. Widgets are
 * looked up again after a change, since the page makes its list anew.
 */
#include "features/downloads/presentation/downloads_section_screen.h"

#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/text_field.h"
#include "features/downloads/presentation/background_downloads_list.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_test_support.h"
#include "features/downloads/presentation/sticky_header.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/search/services/semantic_download_controller.h"
#include "features/tafsir/presentation/tafsir_downloads_section.h"
#include "support/logged_lines.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "features/tasmee/services/tasmee_model_download.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::fixtureReciter;
using testing::markInstalled;
using testing::TestDownloads;

// Flags and subtitle have quiet defaults, so a call spells out just what matters to its test. The
// section is fixed because the running head exists for recitations alone.
CatalogItem recitationItem(QString id, QString title, bool installed, bool downloading = false, QString subtitle = {}) {
    return CatalogItem{.section = DownloadsSection::recitations,
                       .id = std::move(id),
                       .title = std::move(title),
                       .subtitle = std::move(subtitle),
                       .installed = installed,
                       .downloading = downloading};
}

// Keeps the order of the list, so comparing with an expected list checks the order of the items as
// well as which ones are there.
QStringList itemIds(const QList<CatalogItem>& items) {
    QStringList ids;
    for (const CatalogItem& i : items) ids << i.id;
    return ids;
}

TEST(DownloadsSectionView, GroupsCountAndRunningHeadFollowQueryAndFilter) {
    // One item in each state: 1 is installed, 2 is idle, 3 is running. The word "Qari" stands in
    // the subtitle of 3 and not in its title, so the query "qari three" can succeed only if
    // subtitles are searched too.
    const QList<CatalogItem> items{recitationItem(u"1"_s, u"Reciter One"_s, true, false, u"القارئ الأول Reciter One"_s),
                                   recitationItem(u"2"_s, u"Madina Mushaf: new edition"_s, false),
                                   recitationItem(u"3"_s, u"Reciter Three"_s, false, true, u"Qari THREE"_s)};
    struct Case {
        const char* name;
        QString search;
        bool onDevice;
        QStringList installed, available;
        bool showAvailable, runningHead, noResults;
    };
    // showAvailable follows the filter and not the matches: "zzz" without the filter expects it
    // true over an empty list, while the filter alone turns it off. runningHead needs both a blank
    // query and the filter off. noResults is true only where both groups come out empty.
    const Case cases[] = {
        {"nothing narrows", u""_s, false, {u"1"_s}, {u"2"_s, u"3"_s}, true, true, false},
        {"title in any capitals", u"  MaDiNa "_s, false, {}, {u"2"_s}, true, false, false},
        {"subtitle in lower case", u"qari three"_s, false, {}, {u"3"_s}, true, false, false},
        {"blanks only are no query", u"   "_s, false, {u"1"_s}, {u"2"_s, u"3"_s}, true, true, false},
        {"on device only", u""_s, true, {u"1"_s}, {}, false, false, false},
        {"nothing installed matches", u"madina"_s, true, {}, {}, false, false, true},
        {"no match at all", u"zzz"_s, false, {}, {}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionView view = sectionViewOf(DownloadsSection::recitations, items, c.search, c.onDevice);
        EXPECT_EQ(itemIds(view.installed), c.installed);
        EXPECT_EQ(itemIds(view.available), c.available);
        EXPECT_EQ(view.showAvailable, c.showAvailable);
        EXPECT_EQ(view.runningHead, c.runningHead);
        EXPECT_EQ(view.noResults, c.noResults);
        // The count is the whole section's.
        EXPECT_EQ(view.installedCount, 1);
        EXPECT_EQ(view.itemCount, 3);
    }
    // Only the recitations section has the running head.
    EXPECT_FALSE(sectionViewOf(DownloadsSection::mushaf, items, {}, false).runningHead);
    // A section all on the device, nothing running, has no available group and no head.
    const SectionView full = sectionViewOf(DownloadsSection::recitations, {items[0]}, {}, false);
    // Item 1 alone is installed and idle, so the head goes although no query or filter is set.
    EXPECT_TRUE(full.available.isEmpty());
    EXPECT_FALSE(full.runningHead);
    // The title's 15 grows with the text scale and the 24 around it does not: 15 + 24 = 39 at
    // scale 1, 30 + 24 = 54 at scale 2.
    EXPECT_EQ(stickyHeaderHeight(1.0), 39);
    EXPECT_EQ(stickyHeaderHeight(2.0), 54);
}

// A pack passes when two conditions hold together: its phase agrees with the group asked for (true
// means on the device), and its id is among the items the query kept.
TEST(DownloadsSectionView, TafsirPacksMatchTheirGroupAndTheKeptItems) {
    TafsirDownloadItem pack{.id = u"t1"_s, .title = u"Pack"_s};
    const QList<CatalogItem> kept{recitationItem(u"t1"_s, u"Pack"_s, false)};
    EXPECT_TRUE(tafsirMatch(pack, false, kept));
    EXPECT_FALSE(tafsirMatch(pack, true, kept));
    // An empty kept list admits nothing, even when the phase fits the group.
    EXPECT_FALSE(tafsirMatch(pack, false, {}));
    // The kept item still says it is not installed, yet the answers swap: the group is decided by
    // the pack's own phase, and the kept list serves for the id.
    pack.progress.phase = PackPhase::installed;
    EXPECT_TRUE(tafsirMatch(pack, true, kept));
    EXPECT_FALSE(tafsirMatch(pack, false, kept));
}

// Opens the section screen in a 900 by 1000 window and reads it the way the tests need. Declare
// the TestDownloads before the page, so that the page is destroyed first and never outlives the
// container it was built on.
struct SectionPage {
    SectionPage(TestDownloads& h, DownloadsSection section, const QString& search = {}, bool arabic = false)
        : screen(new DownloadsSectionScreen(*h.container, section, search)),
          window(test::screenWindow(screen, {.arabic = arabic, .size = {900, 1000}})) {
        test::settleIndex();
    }
    // Gathers the rows of both groups in the order of the object tree, which need not be the order
    // on screen. The tests therefore compare the exact list where one row is left and the size
    // where there are many.
    QStringList rowKeys() const {
        QStringList keys;
        for (const DownloadRow* row : screen->findChildren<DownloadRow*>()) keys << row->objectName();
        return keys;
    }
    // The label must exist, as its text is read without a check. An empty section keeps the label
    // too and just hides it.
    QString count() const { return screen->findChild<KitLabel*>(u"downloads-section-count"_s)->text(); }
    // Gives null when no descendant has both the type and the name, which is how the tests assert
    // absence. Hidden widgets are found as well, so visibility needs its own check. A null key, as
    // `{}` makes, matches by type alone.
    template <typename W>
    W* find(const QString& key) const {
        return screen->findChild<W*>(key);
    }
    // Declared before window because members are initialised in this order and the window is built
    // around the screen. This struct does not delete it through this pointer.
    DownloadsSectionScreen* screen;
    std::unique_ptr<QWidget> window;
};

// Replaces the field's text as the user would.
void retype(SectionPage& page, const QString& text) {
    QLineEdit* edit = page.screen->searchField()->lineEdit();
    edit->selectAll();
    // One Backspace removes the whole selection; on an empty field it changes nothing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Characters arrive as separate key presses, so the field passes through "w", "wa", "war" and
    // so on before it holds "warsh".
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

TEST(DownloadsSection, OpenedWithASearchTextIsAlreadyFiltered) {
    TestDownloads h;
    // The marker makes warsh count as installed beside the edition that ships with the program,
    // which gives the 2 in "2 of 7". The bump comes after it, so a fresh look at the packs finds
    // the file already there.
    markInstalled(h.container->read(packsDirProvider), pagePackSpecOf(MushafEdition::warsh));
    h.container->read(packInstallsProvider).bump();
    // The new Madina edition ships with the program; the classic one does not.
    SectionPage page(h, DownloadsSection::mushaf, u"MADINA mushaf: CLASSIC"_s);
    EXPECT_EQ(page.screen->searchField()->text(), u"MADINA mushaf: CLASSIC"_s);
    EXPECT_EQ(page.rowKeys(), QStringList{u"downloads-edition-madina1405"_s});
    EXPECT_EQ(page.count(), u"2 of 7"_s);
    EXPECT_TRUE(page.find<QWidget>(u"downloads-section-mushaf"_s));
    EXPECT_TRUE(page.find<downloads_centre::StickyHeader>(u"downloads-header-available"_s));
    // Two editions are on the device but neither matches the query, so their group goes together
    // with its header.
    EXPECT_FALSE(page.find<downloads_centre::StickyHeader>(u"downloads-header-on-device"_s));

    // Typing lists again at once; the count stays the section's.
    retype(page, u"warsh"_s);
    EXPECT_EQ(page.rowKeys(), QStringList{u"downloads-edition-warsh"_s});
    EXPECT_TRUE(page.find<downloads_centre::StickyHeader>(u"downloads-header-on-device"_s));
    EXPECT_FALSE(page.find<downloads_centre::StickyHeader>(u"downloads-header-available"_s));
    EXPECT_EQ(page.count(), u"2 of 7"_s);
    test::keepPicture(*page.window, u"downloads-section-search"_s);
}

TEST(DownloadsSection, TheOnDeviceFilterHidesTheAvailableGroupAndKeepsDownloadAll) {
    TestDownloads h;
    SectionPage page(h, DownloadsSection::mushaf, {}, true);
    // "1 of 7" in Arabic words and digits: with no marker written, just the shipped edition is
    // installed.
    EXPECT_EQ(page.count(), u"١ من ٧"_s);
    ASSERT_TRUE(page.find<KitButton>(u"downloads-all-mushaf"_s));
    auto* mine = page.find<ChoiceChip>(u"downloads-filter-on-device"_s);
    QTest::mouseClick(mine, Qt::LeftButton);
    test::settleIndex();
    EXPECT_TRUE(page.screen->onDeviceOnly());
    // Looked up again, so that the check concerns the chip now on the page, whether or not the
    // switch kept the old object.
    mine = page.find<ChoiceChip>(u"downloads-filter-on-device"_s);
    EXPECT_TRUE(mine->isChecked());
    EXPECT_FALSE(page.find<ChoiceChip>(u"downloads-filter-all"_s)->isChecked());
    EXPECT_FALSE(page.find<QWidget>(u"downloads-header-available"_s));
    EXPECT_EQ(page.rowKeys(), QStringList{u"downloads-edition-madina1441"_s});
    EXPECT_FALSE(page.find<KitLabel>(u"downloads-no-results"_s));
    // Nothing on the device matches: "No results"; the offer still depends on the whole section.
    retype(page, u"warsh"_s);
    // warsh is offered but not installed here, so the filter and the query together leave no row.
    EXPECT_TRUE(page.rowKeys().isEmpty());
    EXPECT_TRUE(page.find<KitLabel>(u"downloads-no-results"_s));
    EXPECT_TRUE(page.find<KitButton>(u"downloads-all-mushaf"_s));
    EXPECT_EQ(page.count(), u"١ من ٧"_s);
    retype(page, {});
    // Tapping the selected chip keeps it selected.
    QTest::mouseClick(page.find<ChoiceChip>(u"downloads-filter-on-device"_s), Qt::LeftButton);
    test::settleIndex();
    EXPECT_TRUE(page.screen->onDeviceOnly());
    EXPECT_TRUE(page.find<ChoiceChip>(u"downloads-filter-on-device"_s)->isChecked());
    QTest::mouseClick(page.find<ChoiceChip>(u"downloads-filter-all"_s), Qt::LeftButton);
    test::settleIndex();
    EXPECT_FALSE(page.screen->onDeviceOnly());
    // With the field emptied and the filter off, all seven editions are back.
    EXPECT_EQ(page.rowKeys().size(), 7);
}

TEST(DownloadsSection, AQueryRemovesTheRunningHeadOfRecitations) {
    const ReciterRow one = fixtureReciter(1, u"القارئ الأول"_s, u"Reciter One"_s);
    const ReciterRow two = fixtureReciter(2, u"القارئ الثاني"_s, u"Reciter Two"_s);
    TestDownloads h({.reciters = QList<ReciterRow>{one, two}});
    // Half a download for the second reciter gives the head something to show; the first reciter
    // stays idle.
    h.progress(h.recitationTask(two, 1), 0.5);
    SectionPage page(h, DownloadsSection::recitations);
    // True when the list is there and shows recitations without the speech model. A missing list
    // gives false, so the lambda also serves to check that the head is gone.
    const auto head = [&] {
        auto* list = page.find<BackgroundDownloadsList>({});
        return list && list->showRecitations() && !list->showModel();
    };
    EXPECT_TRUE(head());
    EXPECT_TRUE(page.find<QWidget>(u"downloads-reciter-2"_s));
    QTest::keyClicks(page.screen->searchField()->lineEdit(), u"one"_s);
    EXPECT_FALSE(head());
    // A reciter with nothing running has "-idle" at the end of its key, while the running one
    // above is found without it.
    EXPECT_EQ(page.rowKeys(), QStringList{u"downloads-reciter-1-idle"_s});
    retype(page, {});
    EXPECT_TRUE(head());
}

TEST(DownloadsSection, AllInstalledShowsNoAvailableGroupAndNoDownloadAll) {
    // The section's two items become installed by different routes: the speech model through the
    // harness options, the semantic pack through its marker file. Together they make "2 of 2".
    TestDownloads h({.modelInfo = TasmeeModelInfo{InstalledModel{ModelManifest{}, {}}, 5'000'000}});
    markInstalled(h.container->read(packsDirProvider), semanticPackSpec());
    h.container->read(packInstallsProvider).bump();
    SectionPage page(h, DownloadsSection::resources);
    EXPECT_EQ(page.count(), u"2 of 2"_s);
    EXPECT_TRUE(page.find<QWidget>(u"downloads-header-on-device"_s));
    EXPECT_FALSE(page.find<QWidget>(u"downloads-header-available"_s));
    EXPECT_FALSE(page.find<KitButton>(u"downloads-all-resources"_s));
    EXPECT_FALSE(page.find<KitLabel>(u"downloads-no-results"_s));
}

TEST(DownloadsSection, ASectionThisVersionOffersNothingInSaysSoInASentence) {
    struct Case {
        bool arabic;
        QString sentence;
    };
    const Case cases[] = {
        {false, u"This version has nothing to download in this section yet."_s},
        {true, u"لا يقدّم هذا الإصدار شيئًا للتحميل في هذا القسم بعد."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arabic ? "Arabic" : "English");
        // No reciter in the catalogue: the recitations section has no item at all.
        TestDownloads h;
        SectionPage page(h, DownloadsSection::recitations, {}, c.arabic);
        auto* sentence = page.find<KitLabel>(u"downloads-section-empty"_s);
        ASSERT_TRUE(sentence);
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // depend on the window being on screen.
        EXPECT_TRUE(sentence->isVisibleTo(page.window.get()));
        EXPECT_EQ(sentence->text(), c.sentence);
        // Never a bare "0 of 0", nor "No results" nor filters over nothing.
        EXPECT_FALSE(page.find<KitLabel>(u"downloads-section-count"_s)->isVisibleTo(page.window.get()));
        // The count and the chips stay in the tree and are hidden, so they are checked by
        // visibility. This label must not be there at all.
        EXPECT_FALSE(page.find<KitLabel>(u"downloads-no-results"_s));
        EXPECT_FALSE(page.find<ChoiceChip>(u"downloads-filter-all"_s)->isVisibleTo(page.window.get()));
        test::keepPicture(*page.window, c.arabic ? u"downloads-section-empty-ar"_s : u"downloads-section-empty-en"_s);
    }
    // A section with items keeps its count and filters.
    TestDownloads h;
    SectionPage page(h, DownloadsSection::mushaf);
    EXPECT_TRUE(page.find<KitLabel>(u"downloads-section-count"_s)->isVisibleTo(page.window.get()));
    EXPECT_FALSE(page.find<KitLabel>(u"downloads-section-empty"_s));
}

TEST(DownloadsSection, AGroupsHeaderStaysPinnedWhileItsGroupScrollsBy) {
    TestDownloads h;
    SectionPage page(h, DownloadsSection::mushaf);
    // A lower window leaves more of the list outside the view, so the scroll bar has room to carry
    // the group's top past the edge.
    page.window->resize(900, 520);
    test::settleIndex();
    auto* scroll = page.find<QScrollArea>(u"downloads-section-mushaf"_s);
    auto* header = page.find<downloads_centre::StickyHeader>(u"downloads-header-available"_s);
    ASSERT_TRUE(scroll && header);
    // The header's top measured from the top of the visible area: 0 means it touches the edge, a
    // negative value that it has scrolled out.
    const auto topInView = [&] { return header->mapTo(scroll->viewport(), QPoint(0, 0)).y(); };
    // The header must start below the edge, or the 0 expected after scrolling would prove nothing.
    EXPECT_GT(topInView(), 0);
    auto* group = header->parentWidget();
    // Scrolls 150 pixels past the start of the group. A header that merely moved with its group
    // would be out of view by then.
    scroll->verticalScrollBar()->setValue(group->y() + 150);
    test::settleIndex();
    EXPECT_EQ(topInView(), 0);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->height(), 39);
}

TEST(DownloadsSection, TheCommentaryListStandsOnlyInAGroupWithAMatchingItem) {
    PackProgress installed;
    // Given to the second pack alone; the first keeps the default progress and so lands in the
    // available group.
    installed.phase = PackPhase::installed;
    TestDownloads h(
        {.tafsirItems = {
             TafsirDownloadItem{.id = u"ibn-test"_s, .title = u"First commentary"_s},
             TafsirDownloadItem{
                 .id = u"book-test"_s, .title = u"Second book"_s, .size = 2'000'000, .progress = installed}}});
    SectionPage page(h, DownloadsSection::tafsir);
    // Returns -1 when the group itself is missing, which keeps that case apart from 0, a group
    // standing without a commentary list.
    const auto listsIn = [&](const QString& group) {
        auto* g = page.find<QWidget>(u"downloads-group-"_s + group);
        return g ? g->findChildren<TafsirDownloadsSection*>().size() : -1;
    };
    EXPECT_EQ(page.count(), u"1 of 2"_s);
    EXPECT_EQ(listsIn(u"on-device"_s), 1);
    EXPECT_EQ(listsIn(u"available"_s), 1);
    // The list admits the packs of its group that are kept.
    retype(page, u"commentary"_s);
    // "commentary" matches just the pack that is not installed, so the on-device group disappears
    // as a whole: -1, not 0.
    EXPECT_EQ(listsIn(u"on-device"_s), -1);
    EXPECT_EQ(listsIn(u"available"_s), 1);
    retype(page, u"book"_s);
    EXPECT_EQ(listsIn(u"on-device"_s), 1);
    EXPECT_EQ(listsIn(u"available"_s), -1);
}

TEST(DownloadsSection, DownloadAllStartsThePendingItemsAndAFailureShowsOnItsRow) {
    TestDownloads h;
    SectionPage page(h, DownloadsSection::resources);
    // Reads the page's present items at every call, so the same lambda serves before and after the
    // click. It looks among the available ones because a running download still belongs to that
    // group.
    const auto semantic = [&] {
        for (const CatalogItem& i : page.screen->shown().available)
            if (i.id == u"semantic") return i;
        return CatalogItem{};
    };
    ASSERT_FALSE(semantic().downloading);
    // The speech model's manifest is never found: its start ends as a failed download its row tells.
    QTest::mouseClick(page.find<KitButton>(u"downloads-all-resources"_s), Qt::LeftButton);
    test::settleIndex();
    EXPECT_TRUE(semantic().downloading);
    // Download all covers the speech model too, but one record is expected: without a manifest the
    // model has no file to fetch.
    EXPECT_EQ(h.downloads().records().size(), 1);
    // The failure arrives later through the event loop, so the test waits for it. The state may
    // still be empty while it waits, hence the check before failed is read.
    EXPECT_TRUE(testing::spinUntil([&] {
        const auto& state = h.container->read(tasmeeModelDownloadProvider).state();
        return state && state->failed;
    }));
    // What failed is still offered.
    EXPECT_TRUE(page.find<KitButton>(u"downloads-all-resources"_s));
}

TEST(DownloadsSection, AListMadeAgainOpensWhereItWasScrolled) {
    TestDownloads h;
    SectionPage page(h, DownloadsSection::mushaf);
    page.window->resize(900, 520);
    test::settleIndex();
    // Finds the scroll bar afresh at every use, because the steps below replace the list and a
    // kept pointer would belong to the old one.
    const auto list = [&] { return page.find<QScrollArea>(u"downloads-section-mushaf"_s)->verticalScrollBar(); };
    // A scroll bar clamps its value to its range, so 200 has to fit; the low window above provides
    // the room.
    list()->setValue(200);
    // A change of a source, then a keystroke that keeps every row: each makes the list anew.
    page.screen->catalogue()->rebuild();
    test::settleIndex();
    EXPECT_EQ(list()->value(), 200);
    QTest::keyClicks(page.screen->searchField()->lineEdit(), u"a"_s);
    test::settleIndex();
    EXPECT_EQ(list()->value(), 200);
}

}  // namespace
}  // namespace norvex
