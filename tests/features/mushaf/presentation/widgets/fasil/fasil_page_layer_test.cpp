/*
 * Runs the bookmark layer as real widgets over a page and checks what it shows, reports and lets
 * through. Marks and a look go in by setMarks and setLook, the layer places them, and each placed
 * mark gets a FasilMarkHost named after its id. The text block and the keep-clear areas send their
 * rectangles to the layer through the event loop, so tests call settleFasilPageLayer before
 * relying on them. Touch targets exist separately from the hosts and depend on a callback being
 * set. The last test looks at FasilPreview, which wraps such a layer around a sample page.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"

#include "core/async/clock.h"
#include "core/ui/app_theme.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_entrance.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_preview.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_touchable.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>

#include "../../../../../core/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

FasilMark layerMark(qint64 id) {
    return {.id = id, .name = QStringLiteral("Mark %1").arg(id), .color = rgb(0x7A2E2E), .page = 5};
}

// One round may not be enough: handling a posted layout or report event can post another, so
// several rounds let the chain run out.
void settleFasilPageLayer() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// A page 400 x 600 whose text block starts 60 from the left.
class FasilPageLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = new QWidget;
        block = new FasilTextBlock(page);
        layer = new FasilPageLayer(page, &window);
        layer->setLook({.style = FasilStyle::ribbon});
        // The theme is installed on the window, above the layer, before anything is shown or
        // painted.
        ThemeScope::install(
            &window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, test::sampleStyle(), UiFont::plex));
        window.resize(400, 600);
        layer->setGeometry(0, 0, 400, 600);
        block->setGeometry(0, 0, 400, 600);
        block->setRect(QRectF(60, 50, 280, 500));
        window.show();
    }
    QList<FasilMarkHost*> hosts() const { return layer->findChildren<FasilMarkHost*>(); }
    QList<FasilTouchable*> touchables() const { return layer->findChildren<FasilTouchable*>(); }

    QWidget window;
    QWidget* page;
    FasilTextBlock* block;
    FasilPageLayer* layer;
};

TEST_F(FasilPageLayerTest, WithoutShownMarksThePageIsLeftAloneAndNothingReports) {
    settleFasilPageLayer();
    EXPECT_TRUE(hosts().isEmpty());
    EXPECT_FALSE(layer->scoped());
    EXPECT_FALSE(layer->textRect());  // the block had no layer to report to
    // A tint mark is drawn in the text and gets no placement, so a list holding just tints counts
    // as having nothing to show.
    layer->setMarks({{.id = 1, .style = FasilStyle::tint}});
    settleFasilPageLayer();
    EXPECT_TRUE(hosts().isEmpty());
    EXPECT_FALSE(layer->textRect());
}

TEST_F(FasilPageLayerTest, TheTextBlockReportAfterLayoutMovesTheRibbonsIntoTheMargin) {
    layer->setMarks({layerMark(1), layerMark(2), layerMark(3)});
    // Before the report: no text block known, so the ribbons use the rules without one.
    ASSERT_EQ(layer->placements().size(), 3);
    // Read before any event is processed, so this is the preferred width of a ribbon that knows of
    // no text block.
    EXPECT_DOUBLE_EQ(std::get<FasilRibbon>(layer->placements()[0].piece).width, 24);
    settleFasilPageLayer();
    ASSERT_TRUE(layer->textRect());
    EXPECT_EQ(*layer->textRect(), QRectF(60, 50, 280, 500));
    // Once the margin of 60 is known, three ribbons share 60 - 4 - 6 = 50, so each shrinks from 24
    // to about 16.7.
    EXPECT_NEAR(std::get<FasilRibbon>(layer->placements()[0].piece).width, 50 / 3.0, 1e-9);

    // The page moving inside the layer moves the reported block with it.
    page->setGeometry(0, 0, 400, 600);
    block->setGeometry(10, 20, 380, 560);
    settleFasilPageLayer();
    // The block's own rectangle starts at (60, 50) and the block now sits at (10, 20), so the
    // layer sees (70, 70). The size is unchanged, as only the position is translated.
    EXPECT_EQ(*layer->textRect(), QRectF(70, 70, 280, 500));

    const QList<FasilMarkHost*> shown = hosts();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_NE(layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-2")), nullptr);
    // Hosts lie over the page, so they must let the mouse pass or they would swallow taps meant
    // for the text below.
    for (FasilMarkHost* host : shown) EXPECT_TRUE(host->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(FasilPageLayerTest, MarksKeepTheirHostsAcrossRelayoutsAndLoseThemWhenGone) {
    layer->setMarks({layerMark(1), layerMark(2)});
    settleFasilPageLayer();
    FasilMarkHost* first = layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-1"));
    ASSERT_NE(first, nullptr);
    // Look and marks both change before events run again, and the mark itself is a new object with
    // the same id. The host must still be the same pointer, which shows that hosts are matched by
    // id and not rebuilt.
    layer->setLook({.style = FasilStyle::tab});
    layer->setMarks({layerMark(1)});
    settleFasilPageLayer();
    EXPECT_EQ(layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-1")), first);
    // The text block starts at 50, so a tab at the top edge has to peek out above it.
    EXPECT_EQ(first->placement().kind, FasilPlacement::Case::peekingTab);
    EXPECT_EQ(hosts().size(), 1);
}

// A settled mark keeps the picture it painted; what shows must still follow its colour, a move
// and the theme, and the kept picture must look like a fresh painting.
TEST_F(FasilPageLayerTest, ASettledMarkRepaintsFromItsPictureAndFollowsItsChanges) {
    // Without animation the mark is settled from the start, so grabs taken one after the other can
    // be compared pixel by pixel.
    layer->setLook({.style = FasilStyle::ribbon, .animate = false});
    layer->setMarks({layerMark(1)});
    settleFasilPageLayer();
    FasilMarkHost* host = layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-1"));
    ASSERT_NE(host, nullptr);
    // Grabs anew on every call, so each use reads the present picture. The two colours are told
    // apart by their stronger channel: 0x7A against 0x2E for the first, 0x8C against 0x1D for the
    // blue one.
    const auto middle = [&] {
        const QImage image = host->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const QImage first = host->grab().toImage();
    EXPECT_EQ(host->grab().toImage(), first);  // from the kept picture
    EXPECT_GT(middle().red(), middle().blue());

    FasilMark blue = layerMark(1);
    blue.color = rgb(0x1D2F8C);
    layer->setMarks({blue});
    settleFasilPageLayer();
    EXPECT_GT(middle().blue(), middle().red());

    const QImage before = host->grab().toImage();
    ThemeScope::install(&window,
                        appTheme(true, InterfaceStyle::handasi, ThemeModeId::night, test::sampleStyle(), UiFont::plex));
    layer->setLook({.style = FasilStyle::ribbon, .dark = true, .animate = false});
    // The same blue mark goes in again, so a difference in the picture can come from the theme and
    // look alone.
    layer->setMarks({blue});
    settleFasilPageLayer();
    EXPECT_NE(host->grab().toImage(), before);
}

TEST_F(FasilPageLayerTest, LongPressesReachTheCallbackOnlyWhenThereIsOne) {
    layer->setMarks({layerMark(1), layerMark(2)});
    settleFasilPageLayer();
    EXPECT_TRUE(touchables().isEmpty());  // nothing announced as a button
    QList<qint64> pressed;
    layer->setOnMark([&](const FasilMark& m) { pressed << m.id; });
    // Setting the callback builds the touch targets at once, so no settling is needed, and
    // clearing it below removes them just as directly.
    ASSERT_EQ(touchables().size(), 2);
    FasilTouchable* second = layer->findChild<FasilTouchable*>(QStringLiteral("fasil-touch-2"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->accessibleName(), QStringLiteral("Mark 2"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(second)->role(), QAccessible::Button);
    // The mark is reached in two ways, by a context menu event and by the accessibility press
    // action, which is why id 2 is expected twice.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), second->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(second, &menu);
    QAccessible::queryAccessibleInterface(second)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, (QList<qint64>{2, 2}));
    // Compact beside the text: the touch box is no wider than the ribbon.
    EXPECT_EQ(second->width(), int(std::ceil(layer->placements()[1].pieceRect.right())) -
                                   int(std::floor(layer->placements()[1].pieceRect.left())));
    // The callback holds a reference to the local list, so it is taken out before the list goes
    // out of scope.
    layer->setOnMark({});
    EXPECT_TRUE(touchables().isEmpty());
}

TEST_F(FasilPageLayerTest, KeepClearAreasFollowTheirViewsAndLeaveWithThem) {
    layer->setMarks({layerMark(1)});
    auto* cartouche = new QWidget(page);
    cartouche->setGeometry(150, 10, 100, 30);
    cartouche->show();
    new FasilKeepClear(cartouche);
    settleFasilPageLayer();
    // The area is reported in the layer's coordinates; the page sits at its origin, so they equal
    // the cartouche's own geometry.
    EXPECT_EQ(layer->clearRects(), (QList<QRectF>{QRectF(150, 10, 100, 30)}));
    cartouche->move(150, 20);
    settleFasilPageLayer();
    EXPECT_EQ(layer->clearRects(), (QList<QRectF>{QRectF(150, 20, 100, 30)}));
    delete cartouche;
    // Checked without settling: the entry must be gone as soon as the view is deleted, not at the
    // next report.
    EXPECT_TRUE(layer->clearRects().isEmpty());

    // A layer going away with a reported view still on its page.
    new FasilKeepClear(new QWidget(page));
    settleFasilPageLayer();
    // Deleted here on purpose, while the view and its reporter still exist, so that the teardown
    // order is exercised. The next test gets a new fixture and layer.
    delete layer;
}

TEST_F(FasilPageLayerTest, AJustPlacedMarkAnimatesOnceAndOnlyTheFirst) {
    ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    // The clock has to be in place before setMarks, since the hosts judge the signal's age when
    // they are made.
    layer->setClock(clock);
    markFasilJustPlaced(clock);
    FasilMark a = layerMark(1), b = layerMark(2);
    a.updatedAt = b.updatedAt = clock.now();
    layer->setMarks({a, b});
    // Both marks carry the same update time, so list order decides: the host of mark 1 is made
    // first and takes the signal.
    EXPECT_TRUE(layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-1"))->entrance().hasEntrance());
    EXPECT_FALSE(layer->findChild<FasilMarkHost*>(QStringLiteral("fasil-2"))->entrance().hasEntrance());
    FasilJustPlaced::instance().set(std::nullopt);
}

TEST(FasilPreview, TintPreviewTintsTheFourthAndFifthLinesWithTheSampleColour) {
    QWidget window;
    ThemeScope::install(
        &window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, test::sampleStyle(), UiFont::plex));
    window.setLocale(QLocale(QLocale::English));
    auto* preview = new FasilPreview({.style = FasilStyle::tint}, 170, std::nullopt, &window);
    preview->setGeometry(0, 0, 180, 170);
    window.resize(180, 170);
    window.show();
    settleFasilPageLayer();
    EXPECT_EQ(preview->height(), 170);
    EXPECT_EQ(preview->sampleMark().name, QStringLiteral("Review"));
    EXPECT_EQ(preview->sampleMark().id, -1);
    EXPECT_EQ(preview->sampleMark().color, QColor::fromRgba(0xFF2F5E9E));
    EXPECT_EQ(FasilPreview::defaultColour(FasilStyle::tab), QColor::fromRgba(0xFF1D2F55));
    EXPECT_TRUE(preview->layer()->findChildren<FasilMarkHost*>().isEmpty());  // a tint shows no mark
    const QImage image = preview->grab().toImage();
    // Lines spread evenly in the box 14..170, inset 14 at the top and 10 at the bottom.
    const double top = 14.5 + 14, inner = (170 - 0.5) - 10 - top;
    // Seven lines of 3 take 21, and what is left is split over the eight gaps around them: (131 -
    // 21) / 8 = 13.75. The fourth line's middle then falls at y = 94.
    const double gap = (inner - 21) / 8;
    const auto lineY = [&](int i) { return int(top + gap + i * (3 + gap) + 1.5); };
    const QColor paper = test::sampleTokens(ThemeModeId::light).paper;
    const QColor expected = alphaBlend(withOpacity(rgb(0x2F5E9E), 0.55), paper);
    const QColor fourth = image.pixelColor(90, lineY(3));
    // A tolerance of 3 per channel absorbs rounding in the blend and the painting.
    EXPECT_NEAR(fourth.red(), expected.red(), 3);
    EXPECT_NEAR(fourth.blue(), expected.blue(), 3);
    const QColor third = image.pixelColor(90, lineY(2));
    // The line just above the tinted pair must keep its own colour, which shows that the tint
    // starts at the fourth line and not earlier.
    EXPECT_NE(third.blue(), fourth.blue());

    preview->setLook({.style = FasilStyle::ribbon});
    ASSERT_EQ(preview->layer()->findChildren<FasilMarkHost*>().size(), 1);
    const FasilPlacement& placed = preview->layer()->placements().front();
    EXPECT_DOUBLE_EQ(placed.pieceRect.right(), 180 - 10);  // a right-hand page without a text block
    EXPECT_EQ(placed.mark.color, QColor::fromRgba(0xFF2F5E9E));
}

}  // namespace
}  // namespace norvex
