/*
 * Checks how saved bookmark rows turn into hanging marks or verse tints, and what the reader does
 * with them. The first tests call the conversion functions on rows built in memory, without a
 * screen. The later ones drive a reader through BookmarkReader: rows go into its user database,
 * the screen picks them up asynchronously, and the test waits for marks, sheets or messages to
 * follow. The usual order is style, open, add, wait, check, because a check made right after a
 * write could still see the earlier marks. Where a test is about what was stored, it reads the
 * table back.
 */
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"

#include "core/async/ready_value.h"
#include "core/platform/recording_haptics.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/snack_bar.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_spine_layer.h"
#include "features/mushaf/presentation/widgets/fasil/folded_fawasil.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::ReaderHarness;
using testing::ReaderHarnessOptions;
using testing::spinFor;
using testing::spinUntil;

// Builds a row in memory without touching a database. The page is derived from the id, so id 1
// gives page 101 and id 2 gives 102. An empty `look` means that the row has no style of its own.
BookmarkSetRow rowMushafScreenBookmarks(qint64 id, VerseKey verse, std::optional<QString> look,
                                        quint32 colour = 0xFF2F5E9E) {
    BookmarkSetRow r;
    r.id = id;
    r.name = QStringLiteral("Row %1").arg(id);
    r.color = colour;
    r.surah = verse.surah;
    r.ayah = verse.ayah;
    r.page = 100 + id;
    r.updatedAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
    r.look = std::move(look);
    return r;
}

// Each row ends up as a mark or as a tint, not both. The row's own look decides first; if it is
// empty or not a known style name, the global style decides. A "satin" row is thus a tint under a
// global tint but a mark under a global tab.
TEST(FasilRowsToMarks, OwnStylesOverTheGlobalOneAndTintsByVerse) {
    const struct {
        const char* name;
        FasilStyle global;
        QList<BookmarkSetRow> rows;
        QList<qint64> marks;  // ids, in order
        // One colour per verse: two rows on 2:3 with 0xFF111111 and then 0xFF222222 leave the
        // second, since the later row replaces the earlier one.
        QHash<VerseKey, QColor> tints;
    } cases[] = {
        {"own tint under ribbon",
         FasilStyle::ribbon,
         {rowMushafScreenBookmarks(1, {2, 3}, "tint")},
         {},
         {{{2, 3}, QColor(0xFF2F5E9E)}}},
        {"own ribbon under tint", FasilStyle::tint, {rowMushafScreenBookmarks(1, {2, 3}, "ribbon")}, {1}, {}},
        {"unknown look under tint",
         FasilStyle::tint,
         {rowMushafScreenBookmarks(1, {2, 3}, "satin")},
         {},
         {{{2, 3}, QColor(0xFF2F5E9E)}}},
        {"unknown look under tab",
         FasilStyle::tab,
         {rowMushafScreenBookmarks(1, {2, 3}, "satin"), rowMushafScreenBookmarks(2, {2, 4}, {})},
         {1, 2},
         {}},
        {"the later tint wins",
         FasilStyle::tint,
         {rowMushafScreenBookmarks(1, {2, 3}, {}, 0xFF111111), rowMushafScreenBookmarks(2, {2, 3}, {}, 0xFF222222),
          rowMushafScreenBookmarks(3, {2, 4}, "tab")},
         {3},
         {{{2, 3}, QColor(0xFF222222)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FasilLook look{.style = c.global};
        // Page and verse come in through functions passed by the caller, which lets these cases
        // run without any page or verse data.
        const QList<FasilMark> marks = fasilMarksOf(c.rows, look, [](const BookmarkSetRow& r) { return int(r.page); });
        QList<qint64> ids;
        for (const FasilMark& m : marks) ids.append(m.id);
        EXPECT_EQ(ids, c.marks);
        EXPECT_EQ(fasilTintsOf(c.rows, look,
                               [](const BookmarkSetRow& r) {
                                   return VerseKey{r.surah, r.ayah};
                               }),
                  c.tints);
    }
    // The mark carries what the row says; an unknown cloth counts as none.
    BookmarkSetRow own = rowMushafScreenBookmarks(7, {2, 3}, "tab");
    own.material = QStringLiteral("velvet");
    BookmarkSetRow odd = rowMushafScreenBookmarks(8, {2, 3}, {});
    odd.material = QStringLiteral("paper");
    // The function's 42 is used, not the stored page 107. The global ribbon is not written into
    // the marks either: `own` keeps its tab, and `odd`, which has no look, leaves its style empty
    // instead of taking a copy of the global one.
    const QList<FasilMark> marks =
        fasilMarksOf({own, odd}, {.style = FasilStyle::ribbon}, [](const BookmarkSetRow&) { return 42; });
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].style, FasilStyle::tab);
    EXPECT_EQ(marks[0].material, FasilMaterial::velvet);
    EXPECT_EQ(marks[0].page, 42);
    EXPECT_EQ(marks[0].color, QColor(0xFF2F5E9E));
    EXPECT_EQ(marks[0].updatedAt, own.updatedAt);
    EXPECT_EQ(marks[1].style, std::nullopt);
    EXPECT_EQ(marks[1].material, std::nullopt);
}

// Two lists count as the same when they have the same length and their marks agree in turn, the
// update time included.
TEST(FasilRowsToMarks, SameMarksNeedTheSameTimes) {
    // An empty QTime with a valid date makes QDateTime use midnight, so adding one second below
    // gives a later time.
    const FasilMark a{.id = 1, .name = QStringLiteral("A"), .page = 3, .updatedAt = QDateTime(QDate(2025, 1, 1), {})};
    FasilMark renamed = a;
    renamed.name = QStringLiteral("B");
    FasilMark touched = a;
    touched.updatedAt = a.updatedAt->addSecs(1);
    EXPECT_TRUE(sameFasilMarks({a}, {a}));
    EXPECT_FALSE(sameFasilMarks({renamed}, {a}));
    EXPECT_FALSE(sameFasilMarks({touched}, {a}));  // equal marks, a newer time: the entrance must see it
    EXPECT_FALSE(sameFasilMarks({a, a}, {a}));
}

// The name goes into the label as it is, while the page number takes the digits of the language,
// so 300 becomes ٣٠٠ in Arabic.
TEST(FasilRowsToMarks, TheFoldedLabelInBothLanguages) {
    const FasilMark m{.id = 1, .name = QStringLiteral("Juz Amma"), .page = 300};
    EXPECT_EQ(foldedFasilLabel(lookupAppLocalizations(u"en"), m), QStringLiteral("Bookmark Juz Amma, page 300"));
    EXPECT_EQ(foldedFasilLabel(lookupAppLocalizations(u"ar"), m), QStringLiteral("فاصلة Juz Amma، الصفحة ٣٠٠"));
}

// ----- on the screen ---------------------------------------------------------------------------

struct BookmarkReader {
    // Builds the harness with recording haptics but opens no page; a test sets the style and calls
    // h.open() itself. The default window is upright, and the spread test passes a wide one.
    explicit BookmarkReader(ReaderHarnessOptions options = {.size = {820, 1180}},
                            std::vector<ProviderOverride> more = {})
        : h(options, withHaptics(std::move(more))) {}
    // Runs while `h` is still being constructed, so it may use `haptics` but not `h`. The haptics
    // override is appended to those the test passed in.
    std::vector<ProviderOverride> withHaptics(std::vector<ProviderOverride> more) {
        more.push_back(overrideValue(hapticsProvider, std::shared_ptr<Haptics>(haptics)));
        return more;
    }
    MushafScreenBookmarks& bookmarks() { return h.screen->bookmarks(); }
    void style(FasilStyle s) {
        h.saveSettings([s](SettingsController& c) { return c.setFasilStyle(s); });
    }
    // Returns once the row is stored, with its id. The screen's marks may follow later, which is
    // why tests call marksBecome after adding.
    qint64 add(const QString& name, VerseKey verse, qint64 page) {
        return awaitFuture(h.user->addBookmarkSet(name, 0xFFB23A3A, verse.surah, verse.ayah, page));
    }
    // Waits until the screen's marks satisfy `condition`.
    bool marksBecome(const std::function<bool(const QList<FasilMark>&)>& condition) {
        return spinUntil([&] { return condition(bookmarks().marks()); });
    }
    // A closed sheet can still be a child of the window for a while, and findChildren would return
    // it. Skipping closed ones keeps a later step from finding the sheet of an earlier one. Null
    // means that no open sheet has this name.
    BottomSheet* sheet(const QString& key) {
        for (BottomSheet* s : h.window->findChildren<BottomSheet*>(key))
            if (!s->isClosed()) return s;
        return nullptr;
    }
    // With several visible bars the last one in child order wins. With none the text is empty,
    // which the tests use to check that nothing was said.
    QString message() {
        QString text;
        for (SnackBar* bar : h.window->findChildren<SnackBar*>())
            if (bar->isVisible()) text = bar->message();
        return text;
    }
    // Reads the table itself and not the screen's marks, so it shows what was stored even if the
    // screen has not followed yet.
    QList<BookmarkSetRow> rows() { return awaitFuture(h.user->select(h.user->bookmarkSets())); }
    // Does nothing unless NORVEX_SCREENSHOT_DIR is set, so ordinary runs write no pictures and
    // skip the 300 ms wait. With a folder set, the wait gives running animations time before the
    // window is grabbed.
    void keep(const QString& name) {
        const QString folder = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        spinFor(300);
        QDir().mkpath(folder);
        h.window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // Must stay declared before `h`: members are constructed in this order, and withHaptics copies
    // this pointer while `h` is being built. The other way round it would read a shared_ptr that
    // does not exist yet.
    std::shared_ptr<test::RecordingHaptics> haptics = std::make_shared<test::RecordingHaptics>();
    ReaderHarness h;
};

// Sends a context menu event straight to the widget, so no press time has to pass. The ASSERT
// returns from this helper alone; after a null widget the test body still goes on.
void longPress(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(w, &menu);
    QCoreApplication::processEvents();
}

// A row that names an existing verse gets that verse's page in the open edition; any other row
// keeps its stored page. So 2:6 moves from 9 to 3, while 115:1, 2:41 and 3:0 stay on 7, 8 and 6.
TEST(MushafScreenBookmarks, RowsBecomeMarksOnTheirVersePagesAndRowsNamingNoVerseKeepTheirs) {
    BookmarkReader r;
    r.style(FasilStyle::ribbon);
    r.h.open("/mushaf?page=3");
    r.add("On 2:6", {2, 6}, 9);     // page 3 in this edition, whatever was stored
    r.add("Nowhere", {115, 1}, 7);  // no such surah
    r.add("Past its end", {2, 41}, 8);
    r.add("Verse 0", {3, 0}, 6);
    // Waits for the page as well as the count, because the first row may appear with its stored
    // page 9 until the verse page has loaded.
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.size() == 4 && m[0].page == 3; }));
    const QList<FasilMark>& marks = r.bookmarks().marks();
    EXPECT_EQ(marks[1].page, 7);
    EXPECT_EQ(marks[2].page, 8);
    EXPECT_EQ(marks[3].page, 6);
    // Tints of rows naming no verse go nowhere.
    r.style(FasilStyle::tint);
    // None of the four rows has a look of its own, so changing the global style turns all of them
    // from marks into tints.
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.isEmpty(); }));
    // The inner parentheses keep the macro from splitting its argument at the comma in VerseKey{2,
    // 6}.
    EXPECT_EQ(r.bookmarks().tints().keys(), QList<VerseKey>{(VerseKey{2, 6})});
}

TEST(MushafScreenBookmarks, TheStoredPageStandsWhileTheVersePageLoads) {
    // Held by a shared pointer because QPromise cannot be copied, while both the override and the
    // test need it. Until a result is added, each verse page asked for stays pending.
    auto page = std::make_shared<QPromise<qint64>>();
    page->start();
    BookmarkReader r({.size = {820, 1180}},
                     {overrideFamily(versePageProvider, [page](Ref&, const VerseKey&) { return page->future(); })});
    r.style(FasilStyle::ribbon);
    r.h.open("/mushaf?page=3");
    r.add("Mine", {2, 1}, 7);
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.size() == 1; }));
    // The load is still pending, so the mark hangs on the row's stored page 7 instead of staying
    // away until the load ends.
    EXPECT_EQ(r.bookmarks().marks()[0].page, 7);
    // The result 2 differs from the stored 7, so the change of page below proves that the loaded
    // value took over, still as a single mark.
    page->addResult(2);
    page->finish();
    EXPECT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.size() == 1 && m[0].page == 2; }));
}

// No style is chosen here, and a row without its own look still becomes a tint. The row holds Hafs
// numbers, so its key is mapped to the open narration.
TEST(MushafScreenBookmarks, ANarrationTintsItsOwnVerse) {
    BookmarkReader r;
    r.h.installRiwaya(MushafEdition::warsh);
    r.h.useEdition(MushafEdition::warsh);
    r.h.open("/mushaf?page=1");
    r.add("Tinted", {1, 2}, 1);  // Hafs 1:2 is this narration's 1:1
    EXPECT_TRUE(spinUntil([&] { return r.bookmarks().tints().contains(VerseKey{1, 1}); }));
    // The verse is tinted once, under its mapped number 1:1, and not under 1:2 as well.
    EXPECT_EQ(r.bookmarks().tints().size(), 1);
}

TEST(MushafScreenBookmarks, ARenameEmptiesTheCacheAndReachesTheRibbon) {
    BookmarkReader r;
    r.style(FasilStyle::ribbon);
    MushafScreen* screen = r.h.open("/mushaf?page=3");
    const qint64 here = r.add("Here", {2, 6}, 3);
    r.add("Far", {3, 6}, 11);
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.size() == 2 && m[1].page == 11; }));
    // After this call page 11 has an entry in the cache. It belongs to the row that is not
    // renamed, so its absence below shows that a rename drops more than the entries of page 3.
    EXPECT_EQ(r.bookmarks().fawasilOn(11).size(), 1);
    ASSERT_TRUE(r.bookmarks().markCache().contains(11));
    awaitFuture(r.h.user->updateBookmarkSet(here, QStringLiteral("Renamed"), std::nullopt));
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m[0].name == "Renamed"; }));
    EXPECT_FALSE(r.bookmarks().markCache().contains(11));
    // On single pages the layer of this name is a FasilPageLayer; in a spread the same name
    // belongs to a FasilSpineLayer. Asking for the wrong type gives null.
    auto* layer = screen->findChild<FasilPageLayer*>(QStringLiteral("fasil-layer-3"));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->placements().size(), 1);
    EXPECT_EQ(layer->placements()[0].mark.name, QStringLiteral("Renamed"));
}

// Pages 3 and 4 share the open spread, so their marks hang on its spine. The mark on page 11 is
// out of view and goes to the folded list.
TEST(MushafScreenBookmarks, ASpreadHangsItsMarksOnTheSpineAndFoldsTheOthers) {
    BookmarkReader r({.size = {1280, 820}});
    r.style(FasilStyle::ribbon);
    MushafScreen* screen = r.h.open("/mushaf?page=3");
    ASSERT_TRUE(screen->state().spreads);
    const qint64 first = r.add("Right", {2, 6}, 3);
    const qint64 second = r.add("Left", {2, 11}, 4);
    const qint64 far = r.add("Far", {3, 6}, 11);
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.size() == 3 && m[2].page == 11; }));
    // Lets pending events run, so that the layers can catch up with the marks before they are
    // read.
    spinFor(50);
    auto* spine = screen->findChild<FasilSpineLayer*>(QStringLiteral("fasil-layer-3"));
    ASSERT_NE(spine, nullptr);
    ASSERT_EQ(spine->placements().size(), 2);
    EXPECT_EQ(spine->placements()[0].mark.id, first);
    // The sign of the tilt tells the side: positive for page 3 on the right, negative for page 4
    // on the left.
    EXPECT_GT(spine->placements()[0].tilt, 0);
    EXPECT_EQ(spine->placements()[1].mark.id, second);
    EXPECT_LT(spine->placements()[1].tilt, 0);
    FoldedFawasil* folded = r.bookmarks().folded();
    ASSERT_TRUE(folded->isVisible());
    ASSERT_EQ(folded->items().size(), 1);
    EXPECT_EQ(folded->items()[0]->mark().id, far);
    EXPECT_EQ(folded->items()[0]->accessibleName(), QStringLiteral("Bookmark Far, page 11"));
    // Here the folded list keeps 4 pixels from the left edge; on the single page 10 of the next
    // test it keeps 4 pixels from the right edge.
    EXPECT_EQ(folded->x(), 4);  // page 3 opens its spread
    r.keep(QStringLiteral("reader-spine-en"));
}

TEST(MushafScreenBookmarks, AFoldedItemJumpsOnceThroughTheFadeAndOpensItsSheet) {
    BookmarkReader r;
    r.style(FasilStyle::tab);
    MushafScreen* screen = r.h.open("/mushaf?page=10");
    // There is no surah 200, so no verse page can replace the stored 300 and the jump has a known
    // target.
    const qint64 id = r.add("Far away", {200, 1}, 300);
    ASSERT_TRUE(spinUntil([&] { return r.bookmarks().folded()->items().size() == 1; }));
    FoldedFasilItem* item = r.bookmarks().folded()->items()[0];
    EXPECT_EQ(r.bookmarks().folded()->x(), screen->width() - 4 - r.bookmarks().folded()->width());  // page 10: right
    r.keep(QStringLiteral("reader-folded-en"));

    longPress(item);
    BottomSheet* sheet = r.sheet(QStringLiteral("fasil-mark-sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<MetaText*>(QStringLiteral("fasil-mark-title"))->text(),
              QStringLiteral("Far away · 300"));
    EXPECT_EQ(r.haptics->calls, QStringList{"selectionClick"});
    sheet->close();
    spinFor(50);

    const qsizetype shown = r.h.trackerLog->shown.size();
    // Looks the item up by name again, so the click does not depend on the pointer taken before
    // the sheet was opened and closed.
    test::mouseClick(r.bookmarks().folded()->findChild<FoldedFasilItem*>(QStringLiteral("folded-%1").arg(id)));
    EXPECT_EQ(screen->state().page, 10);  // fading out first
    ASSERT_TRUE(spinUntil([&] { return screen->state().page == 300; }));
    // Leaves time for a surplus page change to show up; the count must still have grown by exactly
    // one.
    spinFor(300);
    EXPECT_EQ(r.h.trackerLog->shown.size(), shown + 1);
    EXPECT_EQ(r.h.trackerLog->shown.last().page, 300);
    // On its page the bookmark is no longer folded.
    EXPECT_FALSE(r.bookmarks().folded()->isVisible());
}

TEST(MushafScreenBookmarks, TheActionSheetOffersTheMoveOnlyFromAnotherPage) {
    BookmarkReader r;
    r.style(FasilStyle::ribbon);
    r.h.open("/mushaf?page=3");
    const qint64 here = r.add("Here", {2, 6}, 3);
    const qint64 far = r.add("Far", {3, 6}, 11);
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.size() == 2 && m[1].page == 11; }));
    // The move takes the first verse of the shown page as its target, so the verses of page 3 have
    // to be loaded before the sheet is asked for.
    ASSERT_TRUE(spinUntil([&] { return readyValue(r.h.container->read(pageAyahsProvider(3))).has_value(); }));

    // Gone meanwhile: nothing.
    r.bookmarks().fasilActions({.id = 99, .name = QStringLiteral("Gone"), .page = 5});
    // The mark passed in has id 99, which no row has, so neither a sheet nor a haptic follows.
    EXPECT_EQ(r.sheet(QStringLiteral("fasil-mark-sheet")), nullptr);
    EXPECT_TRUE(r.haptics->calls.isEmpty());

    // This mark is already on the shown page 3, at its first verse. A move would change nothing,
    // and the button is left out.
    r.bookmarks().fasilActions(r.bookmarks().marks()[0]);
    BottomSheet* sheet = r.sheet(QStringLiteral("fasil-mark-sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QAbstractButton*>(QStringLiteral("fasil-move")), nullptr);
    sheet->close();
    spinFor(50);
    ASSERT_EQ(r.bookmarks().marks()[0].id, here);

    // The mark on page 11 gets the button. Clicking it rewrites the row from 3:6 on page 11 to 2:6
    // on page 3.
    r.bookmarks().fasilActions(r.bookmarks().marks()[1]);
    sheet = r.sheet(QStringLiteral("fasil-mark-sheet"));
    ASSERT_NE(sheet, nullptr);
    auto* move = sheet->findChild<QAbstractButton*>(QStringLiteral("fasil-move"));
    ASSERT_NE(move, nullptr);
    test::mouseClick(move);
    // Reads the table again on each round, since the write may end some time after the click.
    // Picking the row by id makes the order of rows irrelevant.
    ASSERT_TRUE(spinUntil([&] {
        for (const BookmarkSetRow& row : r.rows())
            if (row.id == far) return row.page == 3;
        return false;
    }));
    for (const BookmarkSetRow& row : r.rows()) {
        if (row.id == far) {
            EXPECT_EQ((VerseKey{row.surah, row.ayah}), (VerseKey{2, 6}));
        }
    }
}

// A stored row mixes two numberings: the page is the shown edition's own, the verse is Hafs.
// Moving to page 3 must therefore store 2:4, not the narration's 2:5.
TEST(MushafScreenBookmarks, TheMoveTargetIsInHafsNumberingAndTheLabelInArabicDigits) {
    BookmarkReader r({.arabic = true, .size = {820, 1180}});
    r.h.installRiwaya(MushafEdition::warsh);
    r.h.useEdition(MushafEdition::warsh);
    r.style(FasilStyle::ribbon);
    r.h.open("/mushaf?page=3");  // this narration's page 3 opens with its 2:5, Hafs 2:4
    // 200:1 names no verse, so the mark keeps page 12. That is not the open page 3, so the move is
    // offered.
    const qint64 id = r.add("Mine", {200, 1}, 12);
    ASSERT_TRUE(r.marksBecome([](const QList<FasilMark>& m) { return m.size() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return readyValue(r.h.container->read(pageAyahsProvider(3))).has_value(); }));
    r.bookmarks().fasilActions(r.bookmarks().marks()[0]);
    BottomSheet* sheet = r.sheet(QStringLiteral("fasil-mark-sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<MetaText*>(QStringLiteral("fasil-mark-title"))->text(), QStringLiteral("Mine · ١٢"));
    r.keep(QStringLiteral("reader-mark-sheet-ar"));
    test::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("fasil-move")));
    ASSERT_TRUE(spinUntil([&] { return r.rows().value(0).page == 3; }));
    const BookmarkSetRow moved = r.rows().value(0);
    EXPECT_EQ(moved.id, id);
    EXPECT_EQ((VerseKey{moved.surah, moved.ayah}), (VerseKey{2, 4}));
}

TEST(MushafScreenBookmarks, TheFirstMarkAsksTheStyleAndDismissingPlacesNothing) {
    BookmarkReader r;
    r.h.open("/mushaf?page=3");
    // Not awaited here: with no style chosen yet the call stays unfinished until the chooser is
    // answered, and the test has to do that itself.
    QFuture<void> placing = r.bookmarks().placeMark(MarkKind::reading, {2, 6}, 3);
    ASSERT_TRUE(spinUntil([&] { return r.sheet(QStringLiteral("fasil-style-chooser")) != nullptr; }));
    // Dismissing ends the call with nothing stored, neither row nor style, so the second call
    // below asks again.
    r.sheet(QStringLiteral("fasil-style-chooser"))->close();
    ASSERT_TRUE(spinUntil([&] { return placing.isFinished(); }));
    EXPECT_TRUE(r.rows().isEmpty());
    EXPECT_FALSE(r.h.container->read(settingsProvider).state().fasilStyle.has_value());
    EXPECT_TRUE(r.message().isEmpty());

    placing = r.bookmarks().placeMark(MarkKind::reading, {2, 6}, 3);
    ASSERT_TRUE(spinUntil([&] { return r.sheet(QStringLiteral("fasil-style-chooser")) != nullptr; }));
    // Choosing does two things: it saves the global style and lets the waiting placement go on.
    test::mouseClick(
        r.sheet(QStringLiteral("fasil-style-chooser"))->findChild<QWidget*>(QStringLiteral("fasil-choose-tab")));
    ASSERT_TRUE(spinUntil([&] { return placing.isFinished(); }));
    EXPECT_EQ(r.h.container->read(settingsProvider).state().fasilStyle, FasilStyle::tab);
    const QList<BookmarkSetRow> rows = r.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].kind, QStringLiteral("reading"));
    EXPECT_EQ(rows[0].name, QStringLiteral("Reading"));
    EXPECT_EQ(std::tuple(rows[0].surah, rows[0].ayah, rows[0].page), std::tuple(qint64(2), qint64(6), qint64(3)));
    EXPECT_EQ(r.message(), QStringLiteral("Reading: Surah 2 6"));
    // One impact for both calls together, so the dismissed attempt gave none.
    EXPECT_EQ(r.haptics->calls, QStringList{"lightImpact"});
}

TEST(MushafScreenBookmarks, PlacingAgainMovesTheRowAndKeepsItsName) {
    BookmarkReader r;
    // With a style already set the chooser does not open, so the placements below can simply be
    // awaited.
    r.style(FasilStyle::ribbon);
    r.h.open("/mushaf?page=3");
    awaitFuture(r.bookmarks().placeMark(MarkKind::review, {2, 6}, 3));
    awaitFuture(r.h.user->updateBookmarkSet(r.rows().value(0).id, QStringLiteral("My review"), std::nullopt));
    // The review row is found again although its name has changed, and it moves to 3:1 on page 10
    // under the user's name. With the last argument set, the message speaks of the reading mark
    // and leaves the row's name out.
    awaitFuture(r.bookmarks().placeMark(MarkKind::review, {3, 1}, 10, true));
    const QList<BookmarkSetRow> rows = r.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].name, QStringLiteral("My review"));
    EXPECT_EQ(std::tuple(rows[0].surah, rows[0].ayah, rows[0].page), std::tuple(qint64(3), qint64(1), qint64(10)));
    EXPECT_EQ(r.message(), QStringLiteral("Reading mark set at Surah 3 1"));
}

TEST(MushafScreenBookmarks, AFailingWriteSaysSoAndNothingFollows) {
    BookmarkReader r({.arabic = true, .size = {820, 1180}});
    r.style(FasilStyle::ribbon);
    r.h.open("/mushaf?page=3");
    // The trigger refuses inserts, and with an empty table the first placement has to insert. The
    // awaited call still ends, and the failure shows up as the snack bar text.
    awaitFuture(r.h.user->customStatement(QStringLiteral(
        "CREATE TRIGGER fail_insert BEFORE INSERT ON bookmark_sets BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")));
    awaitFuture(r.bookmarks().placeMark(MarkKind::hifz, {2, 6}, 3));
    ASSERT_TRUE(spinUntil([&] { return !r.message().isEmpty(); }));
    EXPECT_EQ(r.message(), QStringLiteral("تعذّر حفظ الفاصلة"));
    EXPECT_TRUE(r.haptics->calls.isEmpty());
    EXPECT_TRUE(r.rows().isEmpty());
}

}  // namespace
}  // namespace norvex
