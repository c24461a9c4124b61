/*
 * Drives the whole index screen over a real provider container and router, from reading the
 * route's query keys to opening a page in the reader. The fixture's open() builds harness, screen
 * and window in that order and waits until surah rows exist; tests then type, tap or switch tabs
 * and watch the router's location. Lookups and navigation finish through the event loop, so
 * results are awaited with spinFor or awaitFuture before they are compared. Expected pages are
 * mostly read from the same providers the screen uses.
 */
#include "features/mushaf/presentation/index/index_screen.h"

#include "core/json/json.h"
#include "core/ui/kit/text_field.h"
#include "features/mushaf/presentation/index/current_list.h"
#include "features/mushaf/presentation/index/index_jump_warmer.h"
#include "features/mushaf/presentation/index/index_rows.h"
#include "features/mushaf/presentation/index/index_test_support.h"
#include "fixtures/mushaf/riwaya_pack.h"
#include "support/await_future.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

IndexScreenArgs withArgs(IndexTab tab, std::optional<qint64> s = {}, std::optional<qint64> j = {}) {
    IndexScreenArgs a;
    a.tab = tab;
    a.s = s;
    a.j = j;
    return a;
}

// Goes through the real router, so the keys are parsed from a resolved route and not from a
// hand-made map. The location has to match a route, because last() needs a non-empty list.
IndexScreenArgs argsOf(const QString& location) {
    AppRouter router([] { return true; });
    const QList<RouteMatch> matches = router.resolve(location);
    return IndexScreenArgs::of(matches.last());
}

TEST(IndexScreen, RouteKeysAreReadDefensively) {
    struct Case {
        QString location;
        IndexTab tab;
        std::optional<qint64> s, j, h;
    };
    // Accepted ranges are 1..114 for s, 1..30 for j and 1..60 for h, with both ends covered. Tab
    // names are case-sensitive, so "Juz" falls back to surahs, while "marks" is another name for
    // fawasil. A bad number drops only that key and leaves the tab as read.
    const Case cases[] = {
        {u"/mushaf/index"_s, IndexTab::surahs, {}, {}, {}},
        {u"/mushaf/index?tab=surahs&s=10"_s, IndexTab::surahs, 10, {}, {}},
        {u"/mushaf/index?tab=juz&j=30"_s, IndexTab::juz, {}, 30, {}},
        {u"/mushaf/index?tab=hizb&h=5"_s, IndexTab::hizb, {}, {}, 5},
        {u"/mushaf/index?tab=pages"_s, IndexTab::pages, {}, {}, {}},
        {u"/mushaf/index?tab=fawasil"_s, IndexTab::fawasil, {}, {}, {}},
        {u"/mushaf/index?tab=marks"_s, IndexTab::fawasil, {}, {}, {}},
        {u"/mushaf/index?tab=Juz"_s, IndexTab::surahs, {}, {}, {}},
        {u"/mushaf/index?tab=nothing&s=ten"_s, IndexTab::surahs, {}, {}, {}},
        {u"/mushaf/index?s=1&j=1&h=1"_s, IndexTab::surahs, 1, 1, 1},
        {u"/mushaf/index?s=114&j=30&h=60"_s, IndexTab::surahs, 114, 30, 60},
        // Outside their lists the numbers count as none.
        {u"/mushaf/index?s=115&j=31&h=61"_s, IndexTab::surahs, {}, {}, {}},
        {u"/mushaf/index?s=0&j=0&h=0"_s, IndexTab::surahs, {}, {}, {}},
        {u"/mushaf/index?s=-3&j=99999999999&h=1e3"_s, IndexTab::surahs, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const IndexScreenArgs a = argsOf(c.location);
        EXPECT_EQ(a.tab, c.tab) << c.location.toStdString();
        EXPECT_EQ(a.s, c.s) << c.location.toStdString();
        EXPECT_EQ(a.j, c.j) << c.location.toStdString();
        EXPECT_EQ(a.h, c.h) << c.location.toStdString();
    }
}

// Members are destroyed in reverse order: the window goes first and takes the screen with it,
// while the harness whose container the screen reads is still alive. The screen pointer does not
// own anything.
struct IndexScreenTest : ::testing::Test {
    std::unique_ptr<test::IndexHarness> h;
    IndexScreen* screen = nullptr;
    std::unique_ptr<QWidget> window;

    // Meant to be called once per test, since assigning h destroys an earlier harness before the
    // window that depends on it. A failed ASSERT here only leaves this helper; the test body goes
    // on.
    void open(IndexScreenArgs args, test::IndexHarness::Options o = {}, test::KitWindowOptions w = {}) {
        h = std::make_unique<test::IndexHarness>(o);
        screen = new IndexScreen(args, h->container);
        window = test::screenWindow(screen, w);
        ASSERT_TRUE(test::spinFor([&] { return !screen->showsLoading() && !screen->surahList()->built().isEmpty(); }));
    }
    // Searches only the rows built so far, so nullptr can also mean that the surah is listed but
    // scrolled out of view. The cast skips the juz dividers, which share the list.
    SurahRowTile* surahRow(qint64 id) const {
        for (QWidget* w : screen->surahList()->built())
            if (auto* row = qobject_cast<SurahRowTile*>(w); row && row->surah().id == id) return row;
        return nullptr;
    }
    QString location() const { return h->router()->location(); }
    // Asks the container for the verse's page, which keeps page numbers of the content database
    // out of the expectations.
    qint64 pageOfVerse(qint64 s, qint64 a) const {
        return testing::awaitFuture(h->container.read(versePageProvider(VerseKey{s, a})));
    }
};

TEST_F(IndexScreenTest, OpensOnTheCurrentSurahThirdFromTheTopWithJuzDividers) {
    open(withArgs(IndexTab::surahs, 10));
    CurrentList* list = screen->surahList();
    ASSERT_TRUE(list->current());
    // An index into the list's entries, which include the juz dividers, so it is not simply the
    // surah number minus one.
    const int c = *list->current();
    SurahRowTile* current = surahRow(10);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isCurrent());
    // Scrolled by the heights of entries 0 to c - 3: two entries stand above it in view.
    EXPECT_EQ(list->offset(), int(list->entryTop(c - 2)));
    EXPECT_EQ(current->y(), int(list->entryTop(c) - list->entryTop(c - 2)));
    int dividers = 0;
    for (QWidget* w : list->built()) dividers += qobject_cast<JuzDivider*>(w) != nullptr;
    EXPECT_GT(dividers, 0);
    // Only the entries in view were built.
    EXPECT_LT(list->built().size(), list->count());
    test::keepPicture(*window, QStringLiteral("index-surahs-s10-en"));
}

TEST_F(IndexScreenTest, SearchRowsFilterAndOpenTheTypedPlace) {
    open({});
    KitTextField* field = screen->searchField();
    ASSERT_NE(field, nullptr);
    screen->setSearchText(u"2:255"_s);
    ASSERT_TRUE(screen->verseRow()->isVisible());
    EXPECT_EQ(screen->verseRow()->text(), u"Surah Al-Baqarah 255"_s);
    EXPECT_FALSE(screen->pageRow()->isVisible());
    test::keepPicture(*window, QStringLiteral("index-search-verse-en"));
    screen->verseRow()->click();
    ASSERT_TRUE(test::spinFor([&] { return location().startsWith(u"/mushaf?"_s); }));
    EXPECT_TRUE(location().startsWith(u"/mushaf?page=%1&v="_s.arg(pageOfVerse(2, 255)))) << location().toStdString();

    // The ayah is shown as typed and clamped when opened; Enter does the same as a tap.
    h->router()->go(u"/"_s);
    // The location was set back to "/" first: the earlier tap left it at "/mushaf?", and the wait
    // below would pass at once on that old value.
    screen->setSearchText(u"2:300"_s);
    EXPECT_EQ(screen->verseRow()->text(), u"Surah Al-Baqarah 300"_s);
    field->lineEdit()->setFocus();
    test::keyClick(field->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(test::spinFor([&] { return location().startsWith(u"/mushaf?"_s); }));
    // Surah 2 has 286 verses, so the typed 300 opens the page of 2:286.
    EXPECT_TRUE(location().startsWith(u"/mushaf?page=%1&v="_s.arg(pageOfVerse(2, 286))));

    struct Case {
        QString text;
        bool verse;
        std::optional<QString> page;
        int surahs;  // surah rows kept
    };
    // "2" is both a page and a surah number, so it offers page 2 and keeps one surah row; the
    // Arabic digit "٢" offers the page but matches no surah. 604 is the last page, so 605 offers
    // nothing. Blanks count as no search and bring back the full list.
    const Case cases[] = {
        {u"115:1"_s, false, {}, 0},          {u"604"_s, false, u"Page 604"_s, 0}, {u"605"_s, false, {}, 0},
        {u"٦٠٤"_s, false, u"Page 604"_s, 0}, {u"2"_s, false, u"Page 2"_s, 1},     {u"٢"_s, false, u"Page 2"_s, 0},
        {u"baqara"_s, false, {}, 1},         {u"   "_s, false, {}, 114},
    };
    for (const Case& c : cases) {
        screen->setSearchText(c.text);
        EXPECT_EQ(screen->verseRow()->isVisible(), c.verse) << c.text.toStdString();
        EXPECT_EQ(screen->pageRow()->isVisible(), c.page.has_value()) << c.text.toStdString();
        if (c.page) {
            EXPECT_EQ(screen->pageRow()->text(), *c.page);
        }
        CurrentList* list = screen->surahList();
        int dividers = 0;
        for (QWidget* w : list->built()) dividers += qobject_cast<JuzDivider*>(w) != nullptr;
        if (c.surahs != 114) {
            // The count can equal the number of surahs exactly because a filtered list has no
            // dividers.
            EXPECT_EQ(list->count(), c.surahs) << c.text.toStdString();
            EXPECT_EQ(dividers, 0);
        } else {
            EXPECT_GT(list->count(), 114);  // dividers are back
        }
    }

    // The page row opens its page and warms it when pressed.
    screen->setSearchText(u"604"_s);
    h->router()->go(u"/"_s);
    // Press and release are sent separately to show that the warmer is asked for page 604 on the
    // press, before the click that navigates.
    test::mousePress(screen->pageRow(), screen->pageRow()->rect().center());
    EXPECT_EQ(screen->warmer()->lastRequested(), 604);
    test::mouseRelease(screen->pageRow(), screen->pageRow()->rect().center());
    ASSERT_TRUE(test::spinFor([&] { return location().startsWith(u"/mushaf?page=604&v="_s); }));
}

// Typing moves the rows that stay instead of building them again, and shows nothing else.
TEST_F(IndexScreenTest, TypingKeepsTheRowsStillListed) {
    open({});
    SurahRowTile* baqarah = surahRow(2);
    ASSERT_NE(baqarah, nullptr);
    const int top = baqarah->y();
    // The texts narrow the list, switch language and finally clear the search; surah 2 matches
    // throughout, so its widget must be the same object each time.
    for (const QString& text : {u"b"_s, u"baqara"_s, u"البقرة"_s, u""_s}) {
        screen->setSearchText(text);
        EXPECT_EQ(surahRow(2), baqarah) << text.toStdString();
        QList<QWidget*> visible;
        // Looks at the viewport's direct children that are not hidden and compares them with the
        // built set, which catches a dropped row left showing behind the others.
        for (QWidget* w : screen->surahList()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden()) visible << w;
        const QList<QWidget*> built = screen->surahList()->built().values();
        EXPECT_EQ(QSet<QWidget*>(visible.cbegin(), visible.cend()), QSet<QWidget*>(built.cbegin(), built.cend()))
            << text.toStdString();
    }
    // The last text was empty, so the row is back at its first position, below whatever stands
    // above it in the full list.
    EXPECT_EQ(baqarah->y(), top);
    screen->setSearchText(u"baqara"_s);
    // As the only match it moves to the very top, with no divider over it.
    EXPECT_EQ(baqarah->y(), 0);
}

TEST_F(IndexScreenTest, ASurahRowOpensItsStartPageAndTabsSwitch) {
    open(withArgs(IndexTab::juz, {}, 30), {}, {.arabic = true});
    EXPECT_EQ(screen->currentTab(), int(IndexTab::juz));
    CurrentList* juz = screen->juzList();
    // open() waited for the surah list only; the juz list gets its 30 entries on its own time.
    ASSERT_TRUE(test::spinFor([&] { return juz->count() == 30; }));
    ASSERT_TRUE(juz->current());
    // Entries count from zero and this list has no dividers, so juz 30 is entry 29.
    EXPECT_EQ(*juz->current(), 29);
    bool currentBuilt = false;
    for (QWidget* w : juz->built())
        if (auto* row = qobject_cast<IndexStartRow*>(w); row && row->isCurrent()) {
            currentBuilt = true;
            EXPECT_EQ(row->texts().title, u"الجزء ٣٠"_s);
            EXPECT_EQ(row->texts().badge, u"٣٠"_s);
            const QList<SurahRow> surahs = testing::awaitFuture(h->container.read(surahsProvider));
            // The surah list counts from zero too: index 77 is surah 78, whose first verse begins
            // juz 30.
            EXPECT_EQ(row->texts().subtitle, u"يبدأ من "_s + surahs[77].nameAr + u" ١"_s);
            EXPECT_EQ(row->texts().trailing, u"ص ٥٨٢"_s);
        }
    EXPECT_TRUE(currentBuilt);
    test::keepPicture(*window, QStringLiteral("index-juz-j30-ar"));

    screen->selectTab(int(IndexTab::surahs));
    test::settleIndex();
    SurahRowTile* baqarah = surahRow(2);
    ASSERT_NE(baqarah, nullptr);
    EXPECT_EQ(baqarah->texts().page, u"٢"_s);
    EXPECT_EQ(baqarah->texts().verseCount, u"٢٨٦ آية"_s);
    test::mouseClick(baqarah);
    ASSERT_TRUE(test::spinFor([&] { return location().startsWith(u"/mushaf?page=2&v="_s); }));
    // The reader replaced the location instead of being pushed on top of "/", so the stack holds
    // one entry.
    EXPECT_EQ(h->router()->stack().size(), 1);
}

TEST_F(IndexScreenTest, WithoutTheSurahListItShowsLoading) {
    h = std::make_unique<test::IndexHarness>();
    // A second container with the same preferences, content and pack folder as the harness, but
    // with a surah list whose future has already failed.
    ProviderContainer failing(
        {overrideValue(sharedPreferencesProvider, h->prefs),
         overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
         overrideValue(contentDatabaseProvider, h->content), overrideValue(packRootProvider, h->root.path()),
         overrideValue(editionProvider, MushafEdition::madina1441),
         overrideValue(surahsProvider, QtFuture::makeExceptionalFuture<QList<SurahRow>>(
                                           std::make_exception_ptr(std::runtime_error("gone"))))});
    screen = new IndexScreen({}, failing);
    window = test::screenWindow(screen);
    // Nothing is expected to change, so there is no condition to wait for; the event loop runs for
    // 50 ms to give a wrong change time to appear.
    test::settleIndex(50);
    EXPECT_TRUE(screen->showsLoading());
    auto* loading = window->findChild<QLabel*>(u"index-loading"_s);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->text(), u"Loading…"_s);
    // The failing container is local to this test and dies before the fixture's members do, so the
    // window and the screen inside it have to go first.
    window.reset();
}

TEST_F(IndexScreenTest, RiwayaEditionsShowTheNotesAndOpenVersesOnTheirOwnPages) {
    const RiwayaData data =
        RiwayaData::fromDocuments(dumpJson(norvex::testing::RiwayaPackFixture().riwaya, false), std::nullopt);
    auto riwaya = std::make_shared<const RiwayaData>(data);
    open(withArgs(IndexTab::hizb), {.edition = MushafEdition::warsh, .riwaya = riwaya});
    // The note is filled in once the riwaya data has been read, so its text is awaited before the
    // paragraphs are checked.
    ASSERT_TRUE(test::spinFor([&] { return !screen->hizbNote()->text().isEmpty(); }));
    EXPECT_TRUE(screen->hizbNote()->isVisible());
    EXPECT_TRUE(screen->hizbNote()->text().startsWith(u"In the riwaya editions: no word highlighting"_s));
    EXPECT_TRUE(screen->hizbNote()->text().contains(u"\n\nThis riwaya's downloaded pages carry no word boxes"_s));
    // Juz starts come from the riwaya's own verses.
    ASSERT_TRUE(test::spinFor([&] { return screen->juzList()->count() == riwayaJuzStarts(*riwaya).size(); }));

    // The typed verse: clamped to the riwaya's count and opened on the riwaya's page.
    const qint64 count = riwaya->surahAyahCounts[1];
    // Verse 999 lies past the end of the surah and is clamped to that count. The future completes
    // after navigation, which is why the location can be read straight away.
    testing::awaitFuture(screen->openQueriedVerse(2, 999));
    EXPECT_TRUE(location().startsWith(u"/mushaf?page=%1&v="_s.arg(riwaya->pageOf(2, count))))
        << location().toStdString();
    // No surah outside 1..114 opens anything.
    h->router()->go(u"/"_s);
    // The location was reset to "/" beforehand, so an unchanged "/" shows that surah 115 led to no
    // navigation.
    testing::awaitFuture(screen->openQueriedVerse(115, 1));
    EXPECT_EQ(location(), u"/"_s);
}

}  // namespace
}  // namespace norvex
