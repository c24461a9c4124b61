/*
 * Checks the tajweed colour key and the sheet that picks one rule's hue as widgets in a shown
 * window, fed by a settings controller over in-memory preferences. Each test builds the harness,
 * then the window, then opens a sheet through a helper that lets the event loop run and looks the
 * sheet up by its key. A setting written through the harness reaches the sheet because both use
 * the same container. The harness is declared before the window, so the window and its sheets are
 * destroyed while the container still exists.
 */
#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"
#include "core/router/router_providers.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_hue_sheet.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "tajweed_test_support.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::settle;

// The sheet is looked up by its key once the events have run, not taken from the result of the
// show call. Null comes back when no open sheet has that key or its content is of another type, so
// callers assert on it first.
TajweedLegend* openLegend(QWidget& window, ProviderContainer& container) {
    (void)showTajweedLegend(&window, container);
    settle();
    BottomSheet* sheet = test::openSheet(window, QStringLiteral("tajweed-legend"));
    return sheet ? qobject_cast<TajweedLegend*>(sheet->content()) : nullptr;
}

// The hue sheet of qalqalah, opened over `window`.
TajweedHueSheet* openHueSheet(QWidget& window, ProviderContainer& container) {
    (void)showTajweedHueSheet(&window, container, TajweedRule::qalqalah);
    settle();
    BottomSheet* sheet = test::openSheet(window, QStringLiteral("tajweed-hue-sheet"));
    return sheet ? qobject_cast<TajweedHueSheet*>(sheet->content()) : nullptr;
}

// The colour of a rule depends on whether the mode is dark, so light and dark modes both run.
// Qalqalah starts with a stored "No colour", which covers a row without a colour next to the
// coloured ones.
TEST(TajweedLegend, ListsEveryRuleInItsColourAndFollowsTheChoices) {
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::white, ThemeModeId::night, ThemeModeId::black}) {
        SCOPED_TRACE(toName(mode).toStdString());
        const bool dark = isDark(mode);
        test::TajweedHarness h;
        (void)h.settings().setTajweedHue(QStringLiteral("qalqalah"), QString());
        auto w = test::tajweedWindow(false, mode);
        w->show();
        TajweedLegend* legend = openLegend(*w, h.container);
        ASSERT_NE(legend, nullptr);
        const QList<TajweedLegendRow*> rows = legend->rows();
        // A wrong count ends the test here, before the loop indexes 18 rows.
        ASSERT_EQ(rows.size(), 18);
        for (int i = 0; i < 18; ++i) {
            const TajweedRule rule = kTajweedDisplayOrder[std::size_t(i)];
            EXPECT_EQ(rows[i]->rule(), rule);
            // The expected colour is computed from the stored hues, which shows that the row
            // follows the settings; the fixed names and hues further down pin the values
            // themselves.
            EXPECT_EQ(rows[i]->colour(), tajweedRuleColour(rule, h.settings().state().tajweedHues, dark));
        }
        // Finds a rule's row by its position in the display order, which the loop above has just
        // matched against the rows. A rule missing from that order would give the size of the
        // array as its index.
        const auto row = [&](TajweedRule r) {
            return rows[int(std::ranges::find(kTajweedDisplayOrder, r) - kTajweedDisplayOrder.begin())];
        };
        EXPECT_EQ(row(TajweedRule::idghaamShafawi)->hueText(), QStringLiteral("Green"));
        EXPECT_EQ(row(TajweedRule::idghaamMutaqaribayn)->hueText(), QStringLiteral("Violet"));
        EXPECT_EQ(row(TajweedRule::madd6)->colour(), tajweedHueColour(TajweedHue::crimson, dark));
        EXPECT_EQ(row(TajweedRule::qalqalah)->hueText(), QStringLiteral("No colour"));
        EXPECT_EQ(row(TajweedRule::qalqalah)->colour(), std::nullopt);
        test::keep(*w, QStringLiteral("tajweed_legend_en_") + toName(mode));

        // A choice made while the key is open shows at once.
        (void)h.settings().setTajweedHue(QStringLiteral("qalqalah"), QStringLiteral("teal"));
        settle();
        // The rows are asked for again, so the check holds whether the key updates its rows or
        // builds new ones.
        const QList<TajweedLegendRow*> after = legend->rows();
        ASSERT_EQ(after.size(), 18);
        // Index 14 is qalqalah's place in the display order; a new hue must not move it.
        EXPECT_EQ(after[14]->rule(), TajweedRule::qalqalah);
        EXPECT_EQ(after[14]->hueText(), QStringLiteral("Teal"));
        EXPECT_EQ(after[14]->colour(), tajweedHueColour(TajweedHue::teal, dark));
    }
}

TEST(TajweedLegend, ArabicTextsAndSheetSizes) {
    test::TajweedHarness h;
    auto w = test::tajweedWindow(true, ThemeModeId::light, {520, 1000});
    w->show();
    TajweedLegend* legend = openLegend(*w, h.container);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->rows().front()->hueText(), QStringLiteral("أحمر داكن"));
    test::keep(*w, QStringLiteral("tajweed_legend_ar_light"));
    BottomSheet* sheet = test::openSheet(*w, QStringLiteral("tajweed-legend"));
    // Sizes are fractions of the available height: the key opens at 0.7, and with a window 1000
    // high the 0.95 limit comes to 950, the bound checked last.
    EXPECT_DOUBLE_EQ(sheet->currentSize(), 0.7);
    sheet->dragBy(-2000);  // far up: stops at 95 %
    EXPECT_DOUBLE_EQ(sheet->currentSize(), 0.95);
    EXPECT_LE(sheet->content()->parentWidget()->height(), 950);
}

TEST(TajweedLegend, MoreClosesTheKeyBeforeOpeningTheRules) {
    test::TajweedHarness h;
    (void)h.settings().completeOnboarding();
    std::shared_ptr<AppRouter> router = h.container.read(appRouterProvider);
    router->go(QStringLiteral("/"));
    auto w = test::tajweedWindow(false, ThemeModeId::light);
    w->show();
    ASSERT_NE(openLegend(*w, h.container), nullptr);
    auto* more = w->findChild<QAbstractButton*>(QStringLiteral("tajweed-legend-more"));
    ASSERT_NE(more, nullptr);
    QString locationWhenClosed;
    // Fetched before the click, because the lookup skips a sheet once it is closed.
    BottomSheet* sheet = test::openSheet(*w, QStringLiteral("tajweed-legend"));
    // Records the location at the moment of closing. Had the rules been opened first, this would
    // hold "/assistant/tajweed" instead of "/", so this value and the final location together
    // prove the order.
    QObject::connect(sheet, &ModalRoute::closed, [&] { locationWhenClosed = router->location(); });
    more->click();
    settle();
    EXPECT_EQ(test::openSheet(*w, QStringLiteral("tajweed-legend")), nullptr);
    EXPECT_EQ(locationWhenClosed, QStringLiteral("/"));
    EXPECT_EQ(router->location(), QStringLiteral("/assistant/tajweed"));
}

TEST(TajweedHueSheet, TilesNamesAndTheCurrentChoice) {
    struct Case {
        QString stored;  // qalqalah's entry; none: no entry
        // An empty stored name and no entry at all differ: the first reads as "No colour", the
        // second as the default blue.
        bool hasEntry;
        int current;  // index of the outlined tile
    };
    const Case cases[] = {
        {{}, false, 8},                       // default: blue, after "No colour" and 7 hues
        {QStringLiteral("pink"), true, 10},   // the chosen hue
        {QString(), true, 0},                 // "No colour"
        {QStringLiteral("nosuch"), true, 0},  // a name that is no hue reads as no colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        test::TajweedHarness h;
        if (c.hasEntry) (void)h.settings().setTajweedHue(QStringLiteral("qalqalah"), c.stored);
        auto w = test::tajweedWindow(false, ThemeModeId::night);
        w->show();
        TajweedHueSheet* content = openHueSheet(*w, h.container);
        ASSERT_NE(content, nullptr);
        const QList<TajweedHueTile*> tiles = content->tiles();
        ASSERT_EQ(tiles.size(), 14);
        EXPECT_EQ(tiles[0]->hue(), std::nullopt);
        EXPECT_EQ(tiles[0]->accessibleName(), QStringLiteral("No colour"));
        EXPECT_EQ(tiles[0]->swatch()->colour(), std::nullopt);
        // Tile 0 is "No colour", so tile i carries enum value i - 1: tile 1 has the first hue and
        // tile 13 the thirteenth.
        for (int i = 1; i < 14; ++i) {
            const TajweedHue hue = allValues<TajweedHue>()[std::size_t(i - 1)];
            EXPECT_EQ(tiles[i]->hue(), hue);
            EXPECT_EQ(tiles[i]->swatch()->colour(), tajweedHueColour(hue, true));  // night: the dark family
        }
        EXPECT_EQ(tiles[1]->accessibleName(), QStringLiteral("Dark red"));
        EXPECT_EQ(tiles[13]->accessibleName(), QStringLiteral("Amber"));
        // Going over all 14 tiles also proves that no second tile is outlined.
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(tiles[i]->isCurrent(), i == c.current) << i;
            EXPECT_DOUBLE_EQ(tiles[i]->outlineWidth(), i == c.current ? 2.5 : 1);
        }
        // 52 by 52, 10 apart.
        EXPECT_EQ(tiles[0]->size(), QSize(52, 52));
        EXPECT_EQ(tiles[1]->x() - tiles[0]->x(), 62);
        EXPECT_EQ(content->findChild<QLabel*>()->text(), QStringLiteral("Colour of \u201CQalqalah\u201D"));
        // Pictured for the default case alone, since the other cases would write to the same file
        // name.
        if (!c.hasEntry) test::keep(*w, QStringLiteral("tajweed_hue_sheet_en_night"));
    }
}

TEST(TajweedHueSheet, ArabicTitleAndTilesFromTheRight) {
    test::TajweedHarness h;
    auto w = test::tajweedWindow(true, ThemeModeId::light);
    w->show();
    TajweedHueSheet* content = openHueSheet(*w, h.container);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->findChild<QLabel*>()->text(), QStringLiteral("لون «القلقلة»"));
    const QList<TajweedHueTile*> tiles = content->tiles();
    EXPECT_EQ(tiles[0]->accessibleName(), QStringLiteral("بلا لون"));
    // Right to left, the first tile stands to the right of the second, so its x is the larger.
    EXPECT_GT(tiles[0]->x(), tiles[1]->x());
    test::keep(*w, QStringLiteral("tajweed_hue_sheet_ar_light"));
}

}  // namespace
}  // namespace norvex
