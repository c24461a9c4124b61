/*
 * Checks the Quran map from its rules up to the screen. The first tests feed hand-made verses to
 * the pure functions that choose, grade and describe cells, with no window. The next drives a grid
 * on a manual clock to catch its colour change halfway. The last two run the whole app through the
 * harness, where zooming, spoken names and opening a cell meet the real router.
 */
#include "core/async/clock.h"
#include "features/hifz/domain/hifz_map_rules.h"
#include "features/hifz/presentation/hifz_map_cells.h"
#include "features/hifz/presentation/hifz_map_grid.h"
#include "features/hifz/presentation/hifz_map_screen.h"
#include "features/hifz/presentation/verse_state_look.h"
#include "l10n/app_localizations.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/hifz/presentation/hifz_screen_harness.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::HifzScreenHarness;

const AppLocalizations& mapEn() {
    return lookupAppLocalizations(AppLocale::en);
}

// The fourth value is the page plus 100, so a test can tell which edition's page number was read:
// page 2 gives 102 for madina1405.
VerseCell mapVerseCell(const QString& key, qint64 surah, qint64 page, qint64 shamarly, qint64 shamarlyEnd) {
    return {key, surah, page, page + 100, shamarly, shamarlyEnd};
}

TEST(HifzMapTest, CellsOfTheMapByEditionAndMode) {
    using E = MushafEdition;
    // Ranges include both ends. Shamarly pages begin at 2, so a cell's number can't be taken as
    // its index plus one in every edition.
    EXPECT_EQ(mapCellRange(false, E::madina1441), (MapCellRange{1, 604}));
    EXPECT_EQ(mapCellRange(false, E::shamarly), (MapCellRange{2, 522}));
    EXPECT_EQ(mapCellRange(true, E::shamarly), (MapCellRange{1, 114}));
    // These editions show surahs even with the surah switch off.
    for (const E riwaya : {E::warsh, E::qalun, E::douri, E::shubah}) EXPECT_TRUE(mapShowsSurahs(false, riwaya));
    EXPECT_FALSE(mapShowsSurahs(false, E::madina1405));

    // One verse with a different answer for each numbering: surah and page 2, page 102 in
    // madina1405, and pages 40 to 41 in Shamarly, where it belongs to both cells.
    const VerseCell runsOver = mapVerseCell(u"2:10"_s, 2, 2, 40, 41);
    const std::tuple<bool, E, QList<qint64>> cases[] = {{true, E::madina1441, {2}},
                                                        {false, E::madina1441, {2}},
                                                        {false, E::madina1405, {102}},
                                                        {false, E::shamarly, {40, 41}}};
    for (const auto& [surahs, edition, expected] : cases)
        EXPECT_EQ(cellsOfVerse(runsOver, surahs, edition), expected) << toName(edition).toStdString();
}

TEST(HifzMapTest, ACellTakesItsWeakestStrengthAndItsMostUrgentState) {
    // By page these five verses fall 3, 1 and 1 on pages 1, 2 and 3. In Shamarly 1:3 runs from
    // page 1 to 2 and so shares page 2 with 2:1.
    const QList<VerseCell> cells{mapVerseCell(u"1:1"_s, 1, 1, 1, 1), mapVerseCell(u"1:2"_s, 1, 1, 1, 1),
                                 mapVerseCell(u"1:3"_s, 1, 1, 1, 2), mapVerseCell(u"2:1"_s, 2, 2, 2, 2),
                                 mapVerseCell(u"2:2"_s, 2, 3, 3, 3)};
    // 2:2 has no entry at all, while 2:1 is stored as 0; neither may give its page a strength.
    const VerseStrengthMap strengths{{u"1:1"_s, 4}, {u"1:2"_s, 1}, {u"1:3"_s, 4}, {u"2:1"_s, 0}};
    const QMap<qint64, Strength> pages = mapCellStrengths(strengths, cells, false, MushafEdition::madina1441);
    EXPECT_EQ(pages.value(1), Strength::weak);  // one weak verse among strong ones
    EXPECT_FALSE(pages.contains(2));            // stored as none
    // Shamarly page 2 holds 1:3 with 4 and 2:1 with 0. The result is strong, so a zero is left out
    // of the weakest-verse rule instead of pulling the cell down to none.
    EXPECT_EQ(mapCellStrengths(strengths, cells, false, MushafEdition::shamarly).value(2), Strength::strong);

    using S = VerseState;
    // State keys are positions in the list above, counted from 1: key 4 is 2:1, on page 2. With
    // five verses, 0 and 9 both lie outside.
    const std::pair<QHash<qint64, VerseState>, QHash<qint64, VerseState>> cases[] = {
        // One verse needing review marks the page.
        {{{1, S::mastered}, {2, S::needsReview}}, {{1, S::needsReview}}},
        // Recited verses all mastered, one memorized verse not recited: memorized.
        {{{1, S::mastered}, {2, S::mastered}, {3, S::memorized}}, {{1, S::memorized}}},
        {{{1, S::mastered}, {4, S::memorized}}, {{1, S::mastered}, {2, S::memorized}}},
        // Positions outside the cells are skipped.
        {{{9, S::needsReview}, {0, S::needsReview}}, {}},
    };
    for (const auto& [states, expected] : cases)
        EXPECT_EQ(mapCellStates(states, cells, false, MushafEdition::madina1441), expected);
}

TEST(HifzMapTest, PinchFollowsTwoFingersOnly) {
    MapPinch pinch;
    pinch.press(1, {0, 0}, 46);
    EXPECT_EQ(pinch.move(1, {5, 0}), std::nullopt);  // one finger: no pinch
    pinch.press(2, {100, 0}, 46);
    // The scale is the present distance over the distance when the pair formed. Finger 1 had moved
    // to 5 before finger 2 landed at 100, so the start is 95; at 195 the distance is 190 and 46
    // doubles to 92.
    EXPECT_DOUBLE_EQ(*pinch.move(2, {195, 0}), 46 * 190.0 / 95.0);
    // Distances of 995 and then 1 would give about 482 and 0.5, so both results are held at the
    // limits. Each move is measured from the starting size, not from the last result.
    EXPECT_DOUBLE_EQ(*pinch.move(2, {1000, 0}), kMapCellMax);
    EXPECT_DOUBLE_EQ(*pinch.move(2, {6, 0}), kMapCellMin);
    pinch.press(3, {50, 50}, 46);
    EXPECT_EQ(pinch.move(2, {300, 0}), std::nullopt);  // three fingers change nothing
    pinch.release(3);
    EXPECT_EQ(pinch.move(2, {250, 0}), std::nullopt);  // the pinch ended with the third finger
    pinch.release(2);
    EXPECT_EQ(pinch.move(1, {10, 0}), std::nullopt);  // lifting one of two ends it
    pinch.press(4, {110, 0}, 58);
    // Finger 1 was last seen at 10, so the new pair starts 100 apart with size 58. Moving to 160
    // makes it 150 apart, which gives 87.
    EXPECT_DOUBLE_EQ(*pinch.move(4, {160, 0}), 58 * 150.0 / 100.0);  // a new pair starts again

    // Marks appear from a cell size of 34 upwards, with 34 itself included.
    EXPECT_FALSE(mapShowsMarks(33.9));
    EXPECT_TRUE(mapShowsMarks(34));
}

TEST(HifzMapTest, WithoutStrengthsEveryCellIsNotMemorized) {
    // Default inputs give a page map with one cell for each of the 604 pages, though no strengths
    // or verses are loaded.
    MapInputs in;
    const QList<MapCell> cells = buildMapCells(mapEn(), in);
    ASSERT_EQ(cells.size(), 604);
    for (const MapCell& c : cells) {
        EXPECT_EQ(c.strength, Strength::none);
        EXPECT_EQ(c.spoken, u"Page %1: Not memorized"_s.arg(c.number));
    }
    EXPECT_EQ(verseStateColor(VerseState::none, ThemeModeId::light), QColor(Qt::transparent));
    EXPECT_EQ(strengthColor(Strength::none, ThemeModeId::night).alpha(), 0);

    in.edition = MushafEdition::warsh;
    SurahRow first;
    first.id = 1;
    first.nameAr = u"الفاتحة"_s;
    first.nameEn = u"Al-Fatihah"_s;
    // One row for 114 surahs: the cell count comes from the edition's range, not from the rows.
    in.surahs = QList<SurahRow>{first};
    const QList<MapCell> surahs = buildMapCells(mapEn(), in);
    ASSERT_EQ(surahs.size(), 114);
    EXPECT_EQ(surahs.first().spoken, u"Surah Al-Fatihah: Not memorized"_s);
    EXPECT_EQ(surahs[1].label, u"2"_s);  // a surah the rows lack reads as its number
    const QList<MapCell> arabic = buildMapCells(lookupAppLocalizations(AppLocale::ar), in);
    EXPECT_EQ(arabic.first().spoken, u"سورة الفاتحة: لم يُحفظ"_s);
    // The Arabic map uses the Arabic name and Arabic-Indic digits, from the same inputs.
    EXPECT_EQ(arabic.first().numberLabel, u"١"_s);

    in.edition = MushafEdition::madina1441;
    // With states shown, the cell's look and spoken text come from the verse states. Key 1 is the
    // first entry of verseCells, which lies on page 1.
    in.showStates = true;
    in.verseCells = {mapVerseCell(u"1:1"_s, 1, 1, 1, 1)};
    in.states = QHash<qint64, VerseState>{{1, VerseState::needsReview}};
    const QList<MapCell> states = buildMapCells(mapEn(), in);
    EXPECT_EQ(states.first().state, VerseState::needsReview);
    EXPECT_EQ(states.first().spoken, u"Page 1: Needs review"_s);
    EXPECT_EQ(states[1].state, VerseState::none);
}

TEST(HifzMapTest, AChangedFillMovesOverTwoHundredMillisecondsUnlessMotionIsReduced) {
    for (const bool reduce : {false, true}) {
        // The clock is declared before the window so that it outlives the grid, which the window
        // deletes as its child.
        ManualClock clock(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        auto w = test::kitWindow({.reduceMotion = reduce, .size = {400, 300}});
        auto* grid = new HifzMapGrid(clock, w.get());
        grid->resize(400, 300);
        w->show();
        MapCell c;
        c.number = 1;
        c.label = u"1"_s;
        grid->setCells({c}, false);
        const QColor before = grid->shownFill(0);
        c.strength = Strength::strong;
        // Same cell, new strength: this second call is the change that has to animate. The first
        // call only set the starting colour.
        grid->setCells({c}, false);
        const QColor after = strengthColor(Strength::strong, ThemeModeId::light);
        if (reduce) {
            // With reduced motion the new colour stands at once and no animation is left running.
            EXPECT_EQ(grid->shownFill(0), after);
            EXPECT_FALSE(grid->animating());
            continue;
        }
        EXPECT_EQ(grid->shownFill(0), before);
        // 96 ms is about halfway, so the colour must differ from both ends. The next 112 bring the
        // total to 208, just past the 200 the change takes.
        clock.advance(96);
        const QColor middle = grid->shownFill(0);
        EXPECT_NE(middle, before);
        EXPECT_NE(middle, after);
        clock.advance(112);
        // rgba() compares eight bits per channel, so a rounding difference in QColor's finer
        // channels doesn't fail the test.
        EXPECT_EQ(grid->shownFill(0).rgba(), after.rgba());
        EXPECT_FALSE(grid->animating());
    }
}

TEST(HifzMapTest, TheScreenZoomsWithinItsLimitsAndReadsEachCell) {
    HifzScreenHarness h;
    h.go(u"/hifz/map"_s);
    auto* screen = h.screen<HifzMapScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->grid(), nullptr);
    EXPECT_EQ(screen->cellSize(), 46);
    EXPECT_NE(screen->surahSwitch(), nullptr);
    // More presses than needed: the size must stop exactly at the limit and the button must go
    // disabled there.
    for (int i = 0; i < 8; ++i) screen->zoomInButton()->click();
    EXPECT_EQ(screen->cellSize(), kMapCellMax);
    EXPECT_FALSE(screen->zoomInButton()->isEnabled());
    for (int i = 0; i < 10; ++i) screen->zoomOutButton()->click();
    EXPECT_EQ(screen->cellSize(), kMapCellMin);
    EXPECT_FALSE(screen->zoomOutButton()->isEnabled());
    EXPECT_TRUE(screen->zoomInButton()->isEnabled());

    ASSERT_EQ(screen->grid()->cells().size(), 604);
    // Each cell has a child widget named after its number, which gives assistive technology a
    // button to read.
    QWidget* third = screen->grid()->findChild<QWidget*>(u"cell-3"_s);
    ASSERT_NE(third, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(third);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), u"Page 3: Not memorized"_s);

    // A page the content has no verse on opens nothing.
    EXPECT_FALSE(awaitFuture(screen->open(10)));
    EXPECT_EQ(h.location().path, u"/hifz/map"_s);
    // A page with verses opens its test.
    test::mouseClick(screen->grid(), screen->grid()->cellRect(1).center().toPoint());
    ASSERT_TRUE(h.waitFor([&] { return h.location().path == u"/mushaf"_s; }));
    // cellRect counts from 0, so the click above hit page 2, which holds 2:1 to 2:10 in the small
    // fixture.
    EXPECT_EQ(h.location().value(u"from"_s), u"2:1"_s);
    EXPECT_EQ(h.location().value(u"to"_s), u"2:10"_s);
    EXPECT_EQ(h.location().value(u"hifz"_s), u"page"_s);
}

TEST(HifzMapTest, ARiwayaEditionHidesTheSwitchAndASurahCellOpensTheWholeSurah) {
    HifzScreenHarness h({.realContent = true, .edition = MushafEdition::warsh});
    h.go(u"/hifz/map"_s);
    auto* screen = h.screen<HifzMapScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->surahSwitch(), nullptr);
    // The surah mode itself stays off; the 114 cells come from the edition alone.
    EXPECT_FALSE(screen->bySurah());
    ASSERT_EQ(screen->grid()->cells().size(), 114);
    // open takes the cell's number, here surah 2, not its index.
    EXPECT_TRUE(awaitFuture(screen->open(2)));
    h.settle();
    EXPECT_EQ(h.location().value(u"hifz"_s), u"surah"_s);
    EXPECT_EQ(h.location().value(u"from"_s), u"2:1"_s);
    EXPECT_EQ(h.location().value(u"to"_s), u"2:286"_s);
}

}  // namespace
}  // namespace norvex
