/*
 * Covers the page map of the index in two layers. The first is plain computation: grid geometry,
 * page groups by juz, and marks merged from strengths, plan pages and bookmarks, checked on small
 * hand-made inputs. The second opens a PagesMap in a window, mostly with pagesMapProvider
 * overridden by ready data, and reads back scroll position, cell colours, legend and headers. The
 * last test leaves that provider in place to show that a new bookmark reaches an open map.
 */
#include "features/mushaf/presentation/index/pages_map.h"

#include "core/quran/verse_key_text.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/wrap_box.h"
#include "features/mushaf/presentation/index/current_list.h"
#include "features/mushaf/presentation/index/fawasil_test_support.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Page columns not given stay 0, which the edition tests rely on to mean that the verse has no
// place in that edition. A key that does not parse gives surah 0.
VerseCell cell(const QString& key, qint64 page, qint64 page1405 = 0, qint64 shamarly = 0, qint64 shamarlyEnd = 0) {
    const auto v = parseVerseKey(key);
    return {.key = key,
            .surah = v ? v->surah : 0,
            .page = page,
            .page1405 = page1405,
            .pageShamarly = shamarly,
            .pageShamarlyEnd = shamarlyEnd};
}

// Sets only place and colour, the fields the marks are built from here.
BookmarkSetRow bookmark(qint64 surah, qint64 ayah, quint32 colour) {
    BookmarkSetRow row;
    row.surah = surah;
    row.ayah = ayah;
    row.color = colour;
    return row;
}

TEST(PagesMapGrid, ColumnsAndCellHeightsFollowTheWidthWithinTheirClamps) {
    struct Case {
        double width;
        int columns;
        double cellHeight;
    };
    // 24 of the width goes to side padding and 6 to the gap between neighbouring cells; the rest
    // is shared out. At 400 wide, 7 columns have 6 gaps, so a cell is (376 - 36) / 7, about 48.6.
    // At 250 the same sum gives 40.4, which is raised to 44; at 2000 it gives 93.1, which is cut
    // to 56.
    const Case cases[] = {
        {250, 5, 44},                        // narrow: 4 columns would fit, kept at 5; height clamped up
        {300, 5, (300 - 24 - 4 * 6) / 5.0},  // 5.3 columns
        {400, 7, (376 - 36) / 7.0},          // the typical phone width
        {1100, 20, (1076 - 19 * 6) / 20.0},  // wide: 21 would fit, capped at 20
        {2000, 20, 56},                      // very wide: height clamped down
    };
    for (const Case& c : cases) {
        const PagesGrid g = PagesGrid::forWidth(c.width);
        EXPECT_EQ(g.columns, c.columns) << c.width;
        EXPECT_NEAR(g.cellHeight, c.cellHeight, 1e-9) << c.width;
        EXPECT_GE(g.cellHeight, 44);
        EXPECT_LE(g.cellHeight, 56);
    }
    const PagesGrid g = PagesGrid::forWidth(400);
    // 20 pages in 7 columns: 3 rows.
    EXPECT_NEAR(g.groupHeight(20), 3 * g.cellHeight + 40 + 2 * 6 + 6, 1e-9);
    // A single full row has no gap between rows, which leaves the cells, 40 for the header and the
    // closing 6.
    EXPECT_NEAR(g.groupHeight(7), g.cellHeight + 40 + 6, 1e-9);
}

TEST(PagesMapGroups, FirstGroupStartsAtPageOneAndTheLastEndsAtThePageCount) {
    test::FawasilWorld world;
    PagesMapData madina;
    madina.juzStartPages = world.juzStartPages();
    ASSERT_EQ(madina.juzStartPages.size(), 30);
    const QList<JuzGroup> groups = juzGroups(madina);
    ASSERT_EQ(groups.size(), 30);
    EXPECT_EQ(groups.first().first, 1);
    EXPECT_EQ(groups.last().last, 604);
    // Neighbouring groups must meet without a gap or an overlap, so that a page belongs to one juz
    // only.
    for (qsizetype i = 1; i < groups.size(); ++i) EXPECT_EQ(groups[i].first, groups[i - 1].last + 1);

    // The shamarly scheme's 522 pages; a juz starting on the page of the next one is skipped and
    // its page belongs to the next group.
    PagesMapData shamarly;
    shamarly.pageCount = 522;
    // Juz 2 and 3 both start on page 18. Juz 2 would have no page of its own and is dropped, so
    // juz 3 covers 18 to 51, up to the start of juz 4 at 52. The groups keep their real juz
    // numbers, so the second group is juz 3.
    shamarly.juzStartPages = {1, 18, 18, 52, 500};
    const QList<JuzGroup> s = juzGroups(shamarly);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], (JuzGroup{1, 1, 17}));
    EXPECT_EQ(s[1], (JuzGroup{3, 18, 51}));
    EXPECT_EQ(s.last(), (JuzGroup{5, 500, 522}));
}

TEST(PagesMapData, MarksComeFromStrengthsReadPagesAndBookmarks) {
    PagesMapInputs in;
    // The numbers after the key are the pages in the 1441, 1405 and shamarly editions, then the
    // shamarly end page: 2:1 runs over shamarly pages 2 and 3 but stands on page 2 alone in the
    // others.
    in.cells = {cell(u"1:1"_s, 1, 1, 1, 1), cell(u"1:2"_s, 1, 1, 1, 1), cell(u"2:1"_s, 2, 2, 2, 3),
                cell(u"2:2"_s, 3, 2, 3, 3)};
    in.juzStartPages = {1};
    // The weakest strength of a page wins; "none" marks nothing.
    in.strengths = {{u"1:1"_s, 4}, {u"1:2"_s, 1}, {u"2:2"_s, 0}};
    in.plan = PlanReadPages{.edition = MushafEdition::madina1441, .pages = {1}};
    in.bookmarks = {bookmark(2, 2, 0xFF112233), bookmark(2, 2, 0xFF445566)};
    const PagesMapData map = buildPagesMap(in);
    EXPECT_TRUE(map.hasPlan);
    EXPECT_EQ(map.pageCount, 604);
    EXPECT_EQ(map.markOf(1), (PageMark{.read = true, .strength = Strength::weak, .colors = {}}));
    // Page 2 has no strength, plan page or bookmark, so it gets no entry at all instead of an
    // empty one.
    EXPECT_FALSE(map.marks.contains(2));
    // A bookmark alone: only its colours, in list order.
    EXPECT_EQ(map.markOf(3), (PageMark{.read = false, .strength = Strength::none, .colors = {0xFF112233, 0xFF445566}}));

    // In shamarly a verse over two pages marks both with its strength and its bookmarks.
    in.edition = MushafEdition::shamarly;
    in.plan.reset();
    // Shamarly page 3 also holds 2:2, which now has no strength; a verse without an entry does not
    // pull the page below the fair of 2:1.
    in.strengths = {{u"2:1"_s, 2}};
    in.bookmarks = {bookmark(2, 1, 0xFF112233)};
    const PagesMapData sham = buildPagesMap(in);
    EXPECT_EQ(sham.pageCount, 522);
    EXPECT_FALSE(sham.hasPlan);
    for (const qint64 page : {2, 3}) {
        EXPECT_EQ(sham.markOf(page).strength, Strength::fair) << page;
        EXPECT_EQ(sham.markOf(page).colors, QList<quint32>{0xFF112233}) << page;
    }
}

TEST(PagesMapData, ReadPagesAcrossEditions) {
    // Verse by verse, the 1441 pages are 1, 2, 3, 3 and the 1405 pages 1, 1, 2, 3, so the page
    // borders of the two editions differ.
    const QList<VerseCell> cells = {cell(u"1:1"_s, 1, 1), cell(u"1:2"_s, 2, 1), cell(u"2:1"_s, 3, 2),
                                    cell(u"2:2"_s, 3, 3)};
    struct Case {
        const char* what;
        MushafEdition current;
        PlanReadPages plan;
        QSet<qint64> read;
    };
    // Across editions a page counts as read only when the plan's pages cover each verse on it.
    // With 1441 pages 1 and 2 read, 1:1 and 1:2 are covered, which completes 1405 page 1; with
    // page 1 alone, 1:2 is missing and nothing is read. In the same edition the set is passed
    // through untouched, even page 9, which holds none of these verses.
    const Case cases[] = {
        {"same edition: the set as it is", MushafEdition::madina1405, {MushafEdition::madina1405, {1, 9}}, {1, 9}},
        {"page 1 of 1405 holds verses on pages 1 and 2 of 1441",
         MushafEdition::madina1405,
         {MushafEdition::madina1441, {1, 2}},
         {1}},
        {"one verse of the page unread", MushafEdition::madina1405, {MushafEdition::madina1441, {1}}, {}},
        {"page 3 of 1441 spans 1405 pages 2 and 3", MushafEdition::madina1441, {MushafEdition::madina1405, {2}}, {}},
        {"a riwaya plan", MushafEdition::madina1441, {MushafEdition::warsh, {1, 2, 3}}, {}},
        {"a riwaya edition being read", MushafEdition::qalun, {MushafEdition::madina1441, {1, 2, 3}}, {}},
        // No verse of the content lies on shamarly pages (its column is 0): none is read.
        {"an edition column the content leaves empty",
         MushafEdition::shamarly,
         {MushafEdition::madina1441, {1, 2, 3}},
         {}},
    };
    for (const Case& c : cases) {
        const VersePages pages(cells, c.current, nullptr);
        EXPECT_EQ(readPagesInEdition(c.plan, pages), c.read) << c.what;
    }
    // No plan means no read pages, whatever the edition.
    EXPECT_TRUE(readPagesInEdition(std::nullopt, VersePages(cells, MushafEdition::madina1441, nullptr)).isEmpty());
}

TEST(PagesMapData, RiwayaPages) {
    // Without riwaya data a riwaya edition places nothing.
    EXPECT_TRUE(pagesOfCell(cell(u"1:1"_s, 1), MushafEdition::warsh, nullptr).isEmpty());
    const VersePages pages({cell(u"1:1"_s, 1)}, MushafEdition::warsh, nullptr);
    EXPECT_TRUE(pages.pagesOf(u"1:1"_s).isEmpty());
    EXPECT_TRUE(pages.pagesOf(u"9:9"_s).isEmpty());
}

TEST(PagesMapColours, StrengthFillsAndTheirTextByMode) {
    struct Case {
        Strength strength;
        QRgb light, other;
    };
    // The second colour serves both the white and the black mode; only the light mode has fills of
    // its own.
    const Case cases[] = {{Strength::weak, 0xFFF7D9CB, 0xFF5C2A1E},
                          {Strength::fair, 0xFFEBB65E, 0xFF8C6418},
                          {Strength::good, 0xFF4C9A76, 0xFF3F9A72},
                          {Strength::strong, 0xFF1B5640, 0xFF9BE0BC}};
    for (const Case& c : cases) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::white, ThemeModeId::black}) {
            const QColor fill = strengthColor(c.strength, mode);
            EXPECT_EQ(fill.rgba(), mode == ThemeModeId::light ? c.light : c.other);
            // Red is passed as a marker: these strengths must pick dark or white text from the
            // fill's luminance and never fall back to the colour given. The strong fill shows why
            // it goes by fill: white text on the dark green of light mode, dark text on the pale
            // green of the others.
            const QColor text = strengthTextColor(c.strength, mode, Qt::red);
            EXPECT_EQ(text.rgba(), relativeLuminance(fill) > 0.3 ? 0xFF1A1A1A : 0xFFFFFFFF);
        }
    }
    // The last argument raises the accent's share in the mix from 16 to 30 percent.
    EXPECT_EQ(pageCellTint(Qt::white, Qt::black, false), mixColours(Qt::white, Qt::black, 0.16));
    EXPECT_EQ(pageCellTint(Qt::white, Qt::black, true), mixColours(Qt::white, Qt::black, 0.30));
}

TEST(PagesMapTexts, LabelsAndCountsInBothLanguages) {
    const PageMark all{.read = true, .strength = Strength::good, .colors = {1}};
    // Parts come in a fixed order and are left out when they do not apply. The digits and the
    // strength name are handed in ready-made, while the flag picks the language of the other
    // words; the separator is the Arabic comma in both.
    EXPECT_EQ(pageCellLabel(5, true, all, true, u"5"_s, u"Good"_s),
              u"Page 5، Current page، Read in the khatma، Good، Has a bookmark"_s);
    EXPECT_EQ(pageCellLabel(5, false, {}, false, u"٥"_s, {}), u"الصفحة ٥"_s);
    EXPECT_EQ(pageCellLabel(5, false, {.read = true, .strength = Strength::none, .colors = {}}, false, u"٥"_s, {}),
              u"الصفحة ٥، مقروءة في الختمة"_s);
    EXPECT_EQ(juzReadCountText(true, u"3"_s, u"20"_s), u"3 of 20 read"_s);
    EXPECT_EQ(juzReadCountText(false, u"٣"_s, u"٢٠"_s), u"قُرئ ٣ من ٢٠"_s);
}

struct PagesMapView : ::testing::Test {
    std::unique_ptr<test::FawasilWorld> world;
    PagesMap* map = nullptr;

    // A map over the real juz starts with marks given here.
    void open(std::optional<qint64> current, PagesMapData data, test::FawasilWorld::Options o = {}) {
        // Data without juz starts borrows them from a short-lived world, so tests only need to
        // spell out the marks they care about.
        if (data.juzStartPages.isEmpty()) data.juzStartPages = test::FawasilWorld().juzStartPages();
        // Replaces the computed map with ready data, so the view is tested apart from the content
        // and bookmarks behind it.
        o.overrides.push_back(overrideValue(pagesMapProvider, QtFuture::makeReadyFuture(data)));
        world = std::make_unique<test::FawasilWorld>(std::move(o));
        map = static_cast<PagesMap*>(test::fill(*world, new PagesMap(world->container, current, world->window.get())));
        // Rows are built only after the data has arrived, so both conditions are needed before a
        // cell can be looked up.
        ASSERT_TRUE(test::waitUntil([&] { return !map->showsLoading() && !map->list()->built().isEmpty(); }));
    }
};

TEST_F(PagesMapView, OpensWithTheCurrentPagesRowOneAndAHalfCellsBelowTheTopAndBuildsOnlyTheGroupsInView) {
    open(590, {});
    const PagesGrid grid = PagesGrid::forWidth(map->list()->viewport()->width());
    const double expected = grid.initialOffset(map->groups(), 590);
    EXPECT_GT(expected, 0);
    // Page 590 is close to the end of the map, so the wanted offset may lie beyond what the list
    // can scroll; the scroll bar's maximum then applies.
    EXPECT_EQ(map->list()->offset(), std::min(int(std::lround(expected)), map->list()->verticalScrollBar()->maximum()));
    // Built groups are keyed from zero, and page 590 belongs to juz 30, the last group.
    EXPECT_TRUE(map->list()->built().contains(29));
    EXPECT_LT(map->list()->built().size(), 10);  // of 30 groups
    PageCell* current = map->cell(590);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isCurrent());
    // Page 1 sits in the first group, far out of view, so it has no cell yet.
    EXPECT_EQ(map->cell(1), nullptr);

    auto other = std::make_unique<test::FawasilWorld>();
    // After the swap the first world lives on in other until the test ends, while open() replaces
    // the fresh one. The first map is therefore not torn down in the middle of the second opening.
    world.swap(other);
    open(std::nullopt, {});
    EXPECT_EQ(map->list()->offset(), 0);
}

TEST_F(PagesMapView, CellsShowTheirMarksAndTheLegendAndHeadersFollowThePlan) {
    PagesMapData data;
    data.hasPlan = true;
    // Pages 2 to 5 combine the marks differently: read only, read with a strength, bookmark only,
    // and a strength with a bookmark.
    data.marks[2] = {.read = true, .strength = Strength::none, .colors = {}};
    data.marks[3] = {.read = true, .strength = Strength::strong, .colors = {}};
    data.marks[4] = {.read = false, .strength = Strength::none, .colors = {0xFF2E7D5B}};
    data.marks[5] = {.read = false, .strength = Strength::fair, .colors = {0xFFB23A3A}};
    open(1, data, {.mode = ThemeModeId::light, .size = {700, 700}});
    const UiLook look = lookOf(map);
    PageCell* bookmarked = map->cell(4);
    ASSERT_NE(bookmarked, nullptr);
    // A bookmark by itself does not colour the cell, whose fill stays that of the paper.
    EXPECT_EQ(bookmarked->fillColour(), look.paper);
    // A strength takes precedence over the read tint: page 3 is read as well, yet shows the strong
    // fill.
    EXPECT_EQ(map->cell(3)->fillColour(), strengthColor(Strength::strong, ThemeModeId::light));
    EXPECT_EQ(map->cell(3)->numberColour(), strengthTextColor(Strength::strong, ThemeModeId::light, look.ink));
    EXPECT_EQ(map->cell(2)->fillColour(), pageCellTint(look.paper, look.accent, false));
    EXPECT_EQ(map->cell(1)->accessibleName(), u"Page 1، Current page"_s);
    EXPECT_EQ(map->legend()->items().size(), 7);  // current, read, bookmark, four strengths
    auto* header = map->findChild<JuzHeader*>();
    ASSERT_NE(header, nullptr);
    // Juz 1 has 21 pages, and of the marked ones only pages 2 and 3 are read.
    EXPECT_EQ(header->count(), u"2 of 21 read"_s);
    world->keep(*world->window, u"pages-map-marks-en"_s);

    data.hasPlan = false;
    auto other = std::make_unique<test::FawasilWorld>();
    world.swap(other);
    open(1, data, {.arabic = true, .mode = ThemeModeId::black, .size = {700, 700}});
    // Without a plan the legend loses its entry for read pages.
    EXPECT_EQ(map->legend()->items().size(), 6);
    header = map->findChild<JuzHeader*>();
    ASSERT_NE(header, nullptr);
    // Pages 2 and 3 still carry their read marks, so it is hasPlan and not the marks that decides
    // whether the header shows a count.
    EXPECT_TRUE(header->count().isEmpty());
    world->keep(*world->window, u"pages-map-marks-ar-black"_s);
}

TEST_F(PagesMapView, FollowsNewBookmarksWithoutReopening) {
    // The real provider over the built content and a fake plan status with no plan.
    test::FawasilWorld::Options o;
    // Only the plan is overridden, with pages 1 and 2 read; strengths, bookmarks and pages come
    // through the providers as usual.
    o.overrides.push_back(
        overrideValue(pagesMapPlanProvider, QtFuture::makeReadyFuture(std::optional<PlanReadPages>(PlanReadPages{
                                                .edition = MushafEdition::madina1441, .pages = {1, 2}}))));
    world = std::make_unique<test::FawasilWorld>(std::move(o));
    map = static_cast<PagesMap*>(test::fill(*world, new PagesMap(world->container, std::nullopt, world->window.get())));
    ASSERT_TRUE(test::waitUntil([&] { return map->data().has_value(); }));
    EXPECT_TRUE(map->data()->hasPlan);
    EXPECT_TRUE(map->data()->markOf(1).read);
    // Page 5 has to start without colours, or the wait after adding the bookmark would prove
    // nothing.
    EXPECT_TRUE(map->data()->markOf(5).colors.isEmpty());
    world->add(u"Review"_s, 2, 25, 5, 0xFF2E7D5B);  // 2:25 stands on page 5
    // Polls the same map object, so the colour can only arrive by the view following its provider.
    ASSERT_TRUE(test::waitUntil([&] { return !map->data()->markOf(5).colors.isEmpty(); }));
    EXPECT_EQ(map->data()->markOf(5).colors, QList<quint32>{0xFF2E7D5B});
}

}  // namespace
}  // namespace norvex
