/*
 * Checks the marks at the spine of a two-page spread, first as plain geometry and then as live
 * widgets. The layout tests call the layout function without a widget and compare its placements
 * with numbers worked out for the fixed spread size, so changing that size moves the expectations.
 * The layer tests set look, callback and marks on a layer in a shown window, then find its
 * children by type or object name to see which were made, kept or dropped.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_spine_layer.h"

#include "core/ui/app_theme.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_touchable.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

#include "../../../../../core/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Without a style of its own a mark takes the one from the look.
FasilMark spineMark(qint64 id, std::optional<FasilStyle> style = std::nullopt) {
    return {.id = id, .name = QStringLiteral("Mark %1").arg(id), .color = rgb(0x7A2E2E), .page = 8, .style = style};
}

// A spread 1000 x 800: the spine at x = 500.
QList<FasilPlacement> spine(QList<FasilMark> first, QList<FasilMark> second, FasilLook look) {
    // The first list lies right of the spine and the second left of it, as the expected positions
    // below show.
    return layoutFasilSpine(
        {.firstMarks = first, .secondMarks = second, .look = look, .width = 1000, .height = 800, .hasCallback = true});
}

TEST(FasilSpineLayout, RibbonsLeanFromTheSpineCountedThroughBothPages) {
    const QList<FasilPlacement> p = spine({spineMark(1), spineMark(2)}, {spineMark(3)}, {.style = FasilStyle::ribbon});
    ASSERT_EQ(p.size(), 3);
    // Subtracting half the 21.6 width centres a ribbon on the spine. Ribbon i then shifts by 2 +
    // 5i and tilts by 0.012 + 0.008i, both negated on the left page. The third mark is alone on
    // its page but still counts as i = 2, so it starts at 500 - 10.8 - 12 = 477.2 with a tilt of
    // -0.028.
    const struct {
        double left, tilt;
    } expected[] = {{500 - 10.8 + 2, 0.012}, {500 - 10.8 + 7, 0.020}, {500 - 10.8 - 12, -0.028}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p[i].pieceRect.left(), expected[i].left, 1e-9);
        EXPECT_NEAR(p[i].tilt, expected[i].tilt, 1e-12);
        EXPECT_DOUBLE_EQ(p[i].pieceRect.top(), 0);
        const auto& ribbon = std::get<FasilRibbon>(p[i].piece);
        EXPECT_DOUBLE_EQ(ribbon.width, 21.6);
        EXPECT_DOUBLE_EQ(ribbon.height, 770);  // tassels on: H - 30
        EXPECT_TRUE(ribbon.showLabel);
        EXPECT_FALSE(ribbon.folded);
        // The touch box holds the ribbon at its top centre, at least 48 wide.
        ASSERT_TRUE(p[i].touchRect.has_value());
        EXPECT_DOUBLE_EQ(p[i].touchRect->width(), 48);
        EXPECT_DOUBLE_EQ(p[i].touchRect->center().x(), p[i].pieceRect.center().x());
    }
    const auto plain = spine({spineMark(1)}, {}, {.style = FasilStyle::ribbon, .tassel = false});
    // Without the tassel the ribbon stops 6 above the bottom: 800 - 6 = 794.
    EXPECT_DOUBLE_EQ(std::get<FasilRibbon>(plain[0].piece).height, 794);
    // Turned anticlockwise, the left page's ribbon swings its foot out to the right (770 x 0.028).
    EXPECT_GT(p[2].paintedRect().right(), p[2].pieceRect.right() + 21);
}

TEST(FasilSpineLayout, TabsCountPerSideFromTheSpine) {
    const QList<FasilPlacement> p =
        spine({spineMark(1), spineMark(2)}, {spineMark(3), spineMark(4)}, {.style = FasilStyle::tab});
    ASSERT_EQ(p.size(), 4);
    const double w = 55.8;
    // Tabs start 6 from the spine with 4 between them, and unlike ribbons the count starts again
    // on each page. That gives 506 and 565.8 on the right, 438.2 and 378.4 on the left.
    const double lefts[] = {506, 506 + w + 4, 500 - 6 - w, 500 - 6 - w - (w + 4)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p[i].pieceRect.left(), lefts[i], 1e-9);
        EXPECT_DOUBLE_EQ(p[i].tilt, 0);
        EXPECT_DOUBLE_EQ(std::get<FasilTab>(p[i].piece).tabWidth(), w);
        EXPECT_FALSE(std::get<FasilTab>(p[i].piece).variant);
    }
}

TEST(FasilSpineLayout, ElderlySizesAndOwnStylesOverTheGlobalOne) {
    const FasilLook elderly{.style = FasilStyle::ribbon, .elderly = true};
    // One spread covers both sizes, as the second mark's own tab style wins over the global
    // ribbon. The sizes grow from 21.6 to 30.6, from 55.8 to 72 and, for the touch box, from 48 to
    // 56.
    const auto big = spine({spineMark(1)}, {spineMark(2, FasilStyle::tab)}, elderly);
    EXPECT_DOUBLE_EQ(std::get<FasilRibbon>(big[0].piece).width, 30.6);
    EXPECT_DOUBLE_EQ(std::get<FasilTab>(big[1].piece).tabWidth(), 72);
    EXPECT_DOUBLE_EQ(big[0].touchRect->width(), 56);

    // Tried in both directions: the mark with a style keeps it, and its neighbour without one
    // follows the look.
    const auto underTab = spine({spineMark(1, FasilStyle::ribbon)}, {spineMark(2)}, {.style = FasilStyle::tab});
    EXPECT_TRUE(std::holds_alternative<FasilRibbon>(underTab[0].piece));
    EXPECT_TRUE(std::holds_alternative<FasilTab>(underTab[1].piece));
    const auto underRibbon = spine({spineMark(1, FasilStyle::tab)}, {spineMark(2)}, {.style = FasilStyle::ribbon});
    EXPECT_TRUE(std::holds_alternative<FasilTab>(underRibbon[0].piece));
    EXPECT_TRUE(std::holds_alternative<FasilRibbon>(underRibbon[1].piece));
    // A tint of its own leaves the spine, whatever the global style.
    EXPECT_EQ(spine({spineMark(1, FasilStyle::tint)}, {spineMark(2)}, {.style = FasilStyle::tab}).size(), 1);
}

class FasilSpineLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        row = new QWidget;
        layer = new FasilSpineLayer(row, &window);
        // Installed before the window is shown, so the first paint already finds a theme.
        ThemeScope::install(
            &window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, test::sampleStyle(), UiFont::plex));
        window.resize(1000, 800);
        // No layout manages the layer, so it is given the window's full size by hand.
        layer->setGeometry(0, 0, 1000, 800);
        window.show();
    }
    // Searched anew on each call, so the list reflects the latest setMarks.
    QList<FasilMarkHost*> hosts() const { return layer->findChildren<FasilMarkHost*>(); }
    QList<FasilTouchable*> touchables() const { return layer->findChildren<FasilTouchable*>(); }

    QWidget window;
    QWidget* row;
    FasilSpineLayer* layer;
};

TEST_F(FasilSpineLayerTest, OnlyTintsLeaveTheRowOfPagesAlone) {
    // With a callback set, the missing touchables can only be due to the tint style.
    layer->setOnMarkActions([](const FasilMark&) {});
    layer->setMarks({spineMark(1), spineMark(2)}, {spineMark(3)});  // the look says tint
    EXPECT_TRUE(hosts().isEmpty());
    EXPECT_TRUE(touchables().isEmpty());
    // A leftover host or touchable directly under the layer would raise this count.
    EXPECT_EQ(layer->children().size(), 1);
    EXPECT_EQ(row->geometry(), layer->rect());
}

TEST_F(FasilSpineLayerTest, HostsKeepTheirIdentityAndLongPressesOpenTheActions) {
    QList<qint64> asked;
    layer->setLook({.style = FasilStyle::ribbon});
    layer->setOnMarkActions([&](const FasilMark& m) { asked.append(m.id); });
    // One mark follows the look and the other brings its own style, yet each gets a host.
    layer->setMarks({spineMark(1)}, {spineMark(2, FasilStyle::tab)});
    ASSERT_EQ(hosts().size(), 2);
    FasilMarkHost* first = layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-1"));
    ASSERT_NE(first, nullptr);
    // The first page's ribbon, tilted, is drawn inside its own widget.
    EXPECT_TRUE(first->geometry().contains(first->placement().paintedRect().toAlignedRect()));

    // Mark 1 stays, 2 goes and 5 is new. Comparing pointers proves that the host of 1 was reused,
    // not rebuilt under the same name. No events run before the lookup of 2, so its host must be
    // out of the layer when setMarks returns; a deleteLater alone would leave it to be found.
    layer->setMarks({spineMark(1), spineMark(5)}, {});
    EXPECT_EQ(layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-1")), first);
    EXPECT_EQ(layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-2")), nullptr);
    // The layer is visible, so the resize event arrives within this call and the host has to
    // survive the new size.
    layer->resize(900, 700);
    EXPECT_EQ(layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-1")), first);

    auto* touch = layer->findChild<FasilTouchable*>(QStringLiteral("fasil-touch-5"));
    ASSERT_NE(touch, nullptr);
    // A context menu event stands in for the long press, with local and global positions naming
    // the same point.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), touch->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(touch, &menu);
    // Exactly one entry: the callback ran once, with the mark that was touched and not its
    // neighbour.
    EXPECT_EQ(asked, QList<qint64>{5});
}

}  // namespace
}  // namespace norvex
