/*
 * Checks a scroll bar style by what it paints and how the bar answers the mouse. ScrolledColumn
 * puts one styled bar in a shown window and renders it onto a transparent image, so any opacity
 * found there was painted by the bar. The span helpers turn that image into the first and last
 * painted row or column, which gives the place and thickness of the thumb. Colours are judged by
 * laying the theme's colours over each other in the same way and comparing with a small tolerance.
 * Most tests begin at scroll value 0, where the thumb stands at the start of the bar.
 */
#include "core/ui/kit/scroll_bar_style.h"
#include "kit_test_support.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace norvex {
namespace {

// A short scroll area over a tall column, its bars drawn by the style under test.
struct ScrolledColumn {
    // Declared before the window so that it is destroyed after it: setStyle does not take
    // ownership, and the bar must not outlive its style.
    ScrollBarStyle style;
    std::unique_ptr<QWidget> window;
    // Both pointers belong to the window's widget tree and are never deleted here.
    QScrollArea* area = nullptr;
    QScrollBar* bar = nullptr;

    explicit ScrolledColumn(ThemeModeId mode, bool arabic = false, Qt::Orientation along = Qt::Vertical) {
        window = test::kitWindow({.arabic = arabic, .mode = mode, .size = {300, 200}});
        area = new QScrollArea(window.get());
        area->setGeometry(window->rect());
        area->setFrameShape(QFrame::NoFrame);
        const bool vertical = along == Qt::Vertical;
        // The other bar is switched off so that it cannot take a corner and shorten the bar under
        // test.
        area->setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
        bar->setStyle(&style);
        auto* column = new QWidget;
        // Far larger than the 300 by 200 window along the tested axis only, which leaves a long
        // range and a short thumb.
        column->setMinimumSize(vertical ? QSize(200, 2000) : QSize(2000, 100));
        area->setWidget(column);
        // The pointer starts outside the window, wherever an earlier test left it.
        QCursor::setPos(window->width() + 100, window->height() + 100);
        window->show();
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and does
        // not compile in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Only what the style paints, over nothing.
    QImage picture() const {
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty flags leave out the window background that render() would otherwise draw beneath
        // the bar.
        bar->render(&image, {}, {}, QWidget::RenderFlags());
        return image;
    }

    void hover() const {
        QTest::mouseMove(bar, bar->rect().center());
        // Waits for the bar to register the pointer, since a picture taken earlier could still
        // show the state at rest.
        EXPECT_TRUE(test::waitFor([&] { return bar->underMouse(); }));
    }
};

// `layers` painted one over another on nothing, as the bar composes its track and thumb.
QColor composed(std::initializer_list<QColor> layers) {
    // The same format as picture(), so that blending loses precision in the same way on both sides
    // of a comparison.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (const QColor& c : layers) p.fillRect(0, 0, 1, 1, c);
    p.end();
    return image.pixelColor(0, 0);
}

bool near(const QColor& a, const QColor& b) {
    // Premultiplied channels never exceed the alpha. At alpha 10 a channel has only the steps 0 to
    // 10, each worth about 25 once converted back, hence the wide tolerance. It is chosen from the
    // first colour, which is the measured pixel in the calls here.
    const int tolerance = a.alpha() < 40 ? 24 : 3;  // a faint pixel keeps little of its colour
    return std::abs(a.alpha() - b.alpha()) <= 2 && std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

using Span = std::optional<std::pair<int, int>>;

// The painted pixels stronger than `least` alpha along column `x` (rows) or row `y` (columns):
// [first, last], or none.
Span paintedSpan(const QImage& image, std::optional<int> x, std::optional<int> y, int least) {
    // Exactly one of x and y is to be given; the other follows the loop. The first hit stays and
    // the last one moves on, so gaps are swallowed: rows 3, 4 and 9 give [3, 9].
    Span span;
    const int length = x ? image.height() : image.width();
    for (int i = 0; i < length; ++i)
        if (image.pixelColor(x.value_or(i), y.value_or(i)).alpha() >= least) span = {span ? span->first : i, i};
    return span;
}

Span paintedRows(const QImage& image, int x, int least) {
    return paintedSpan(image, x, std::nullopt, least);
}

Span paintedColumns(const QImage& image, int y, int least) {
    return paintedSpan(image, std::nullopt, y, least);
}

enum class Touch { rest, hovered, dragged };

struct ThumbCase {
    ThemeModeId mode;
    Touch touch;
    // Painted pixels across the bar, not the width of the widget, which stays 10 in every state.
    int thickness;
};

class ScrollBarStyleThumb : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ScrollBarStyleThumb, WearsTheThemesColourAndThickness) {
    const ThumbCase c = GetParam();
    ScrolledColumn s(c.mode);
    const ScrollbarStyle& theme = ThemeScope::of(s.bar).scrollbar;
    // Room for the widest state: the content does not move when the bar thickens.
    EXPECT_EQ(s.bar->width(), 10);
    EXPECT_EQ(s.bar->mapTo(s.area, QPoint()).x(), s.area->width() - 10);

    // The outer column crosses the thumb at rest and hovered.
    const int outer = s.bar->width() - 2;
    // Taken at rest, before any pointer event, because the press below needs to know where the
    // thumb is. Column 8 lies inside both the thin thumb, columns 4 to 9, and the thick one.
    const QImage before = s.picture();
    const auto thumbRows = paintedRows(before, outer, 40);
    ASSERT_TRUE(thumbRows);
    const int middle = (thumbRows->first + thumbRows->second) / 2;

    // At rest there is no track layer; in the other two states the track lies beneath the thumb.
    QColor expected = composed({*theme.thumb});
    if (c.touch == Touch::hovered) {
        // The pointer goes to the centre of the bar and not to the thumb, so hovering anywhere on
        // the bar has to be enough.
        s.hover();
        expected = composed({*theme.track, *theme.thumbHovered});
    } else if (c.touch == Touch::dragged) {
        // Held down until the picture has been measured; the release at the end of the test would
        // end the dragged look.
        test::mousePress(s.bar, {outer, middle});
        expected = composed({*theme.track, *theme.thumbDragged});
    }
    const QImage image = s.picture();
    EXPECT_PRED2(near, image.pixelColor(outer, middle), expected)
        << image.pixelColor(outer, middle).name(QColor::HexArgb).toStdString();
    const auto columns = paintedColumns(image, middle, 40);
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->second, s.bar->width() - 1);  // against the outer edge
    // Both ends are inclusive, hence the 1: columns 4 to 9 make 6.
    EXPECT_EQ(columns->second - columns->first + 1, c.thickness);
    if (c.touch == Touch::dragged) test::mouseRelease(s.bar, {outer, middle});
}

INSTANTIATE_TEST_SUITE_P(, ScrollBarStyleThumb,
                         ::testing::Values(ThumbCase{ThemeModeId::light, Touch::rest, 6},
                                           ThumbCase{ThemeModeId::light, Touch::hovered, 10},
                                           ThumbCase{ThemeModeId::light, Touch::dragged, 10},
                                           ThumbCase{ThemeModeId::black, Touch::rest, 6},
                                           ThumbCase{ThemeModeId::black, Touch::hovered, 10},
                                           ThumbCase{ThemeModeId::black, Touch::dragged, 10}));

TEST(ScrollBarStyleTrack, HiddenAtRestAndShownWhileHovered) {
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
        ScrolledColumn s(mode);
        // With the value at 0 the thumb is at the top, so a point five pixels from the bottom
        // meets the track alone.
        const QPoint belowThumb(s.bar->width() / 2, s.bar->height() - 5);
        EXPECT_EQ(s.picture().pixelColor(belowThumb).alpha(), 0);
        s.hover();
        const QColor track = *ThemeScope::of(s.bar).scrollbar.track;
        EXPECT_PRED2(near, s.picture().pixelColor(belowThumb), composed({track}));
        // No arrow buttons: the track reaches both ends of the bar.
        EXPECT_GT(s.picture().pixelColor(s.bar->width() / 2, s.bar->height() - 1).alpha(), 0);
    }
}

TEST(ScrollBarStyleInput, TrackClickPagesAndThumbDrags) {
    ScrolledColumn s(ThemeModeId::light);
    const int x = s.bar->width() / 2;
    test::mouseClick(s.bar, QPoint(x, s.bar->height() - 5));
    // From 0, one click moves exactly one page and does not jump to the pointer.
    EXPECT_EQ(s.bar->value(), s.bar->pageStep());

    // Back to the start, so that the drag has a known origin and room to move down.
    s.bar->setValue(0);
    const auto thumb = paintedRows(s.picture(), s.bar->width() - 2, 40);
    ASSERT_TRUE(thumb);
    const QPoint grip(x, (thumb->first + thumb->second) / 2);
    test::mousePress(s.bar, grip);
    // Built by hand to say that the left button is held during the move: a move event has no
    // button of its own, only the set of pressed ones.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(0, 60)),
                     QPointF(s.bar->mapToGlobal(grip + QPoint(0, 60))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.bar, &move);
    test::mouseRelease(s.bar, grip + QPoint(0, 60));
    // The column scrolled and the thumb followed the pointer.
    EXPECT_GT(s.bar->value(), 0);
    const auto moved = paintedRows(s.picture(), s.bar->width() - 2, 40);
    ASSERT_TRUE(moved);
    // The thumb travels as far as the pointer, 60 pixels, with one pixel allowed for rounding
    // between values and positions.
    EXPECT_NEAR(moved->first, thumb->first + 60, 1);
}

// The region of the next paints of a widget.
class PaintedRegion : public QObject {
public:
    // Grows with each paint event, so several partial repaints add up.
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

TEST(ScrollBarStyleInput, LettingGoOfTheThumbAwayFromTheBarRepaintsAllOfIt) {
    ScrolledColumn s(ThemeModeId::light);
    const QPoint grip(s.bar->width() / 2, 5);
    test::mousePress(s.bar, grip);
    // Guards the test: if the press had missed the thumb, the release would have nothing to undo.
    ASSERT_TRUE(s.bar->isSliderDown());
    // Flushes the repaint caused by the press before the filter is in place, so that only paints
    // after the release are counted.
    QApplication::processEvents();
    PaintedRegion painted;
    s.bar->installEventFilter(&painted);
    // Released over the column: the track shown while dragging goes with the thick thumb.
    test::mouseRelease(s.bar, QPoint(-100, 5));
    QApplication::processEvents();
    s.bar->removeEventFilter(&painted);
    // Repainting just the thumb would leave the track from the drag standing on screen.
    EXPECT_EQ(painted.region.boundingRect(), s.bar->rect());
}

TEST(ScrollBarStyleDirection, RightToLeftMirrorsTheBarToTheLeftAndThinAgainstItsEdge) {
    ScrolledColumn s(ThemeModeId::black, /*arabic=*/true);
    EXPECT_EQ(s.bar->mapTo(s.area, QPoint()).x(), 0);
    const QImage image = s.picture();
    // Column 1 mirrors the probe at width - 2 used left to right, so it too crosses the thin
    // thumb.
    const auto rows = paintedRows(image, 1, 40);
    ASSERT_TRUE(rows);
    const auto columns = paintedColumns(image, (rows->first + rows->second) / 2, 40);
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->first, 0);
    // Columns 0 to 5 are the same 6 pixels as at rest left to right, now against the left edge.
    EXPECT_EQ(columns->second, 5);
}

TEST(ScrollBarStyleDirection, HorizontalBarStartsAtTheTextsStartThinAgainstTheBottomAndPagesOnward) {
    for (const bool arabic : {false, true}) {
        ScrolledColumn s(ThemeModeId::light, arabic, Qt::Horizontal);
        EXPECT_EQ(s.bar->height(), 10);
        const QImage image = s.picture();
        // Row 8 of 10 plays the part that the outer column plays for a vertical bar.
        const auto columns = paintedColumns(image, s.bar->height() - 2, 40);
        ASSERT_TRUE(columns);
        // At value 0 the thumb is at the start side: the left, or the right right to left.
        EXPECT_TRUE(arabic ? columns->second > s.bar->width() - 40 : columns->first < 40) << arabic;
        const auto rows = paintedRows(image, (columns->first + columns->second) / 2, 40);
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->second, s.bar->height() - 1);
        EXPECT_EQ(rows->second - rows->first + 1, 6);
        // A click near the end side pages onward.
        test::mouseClick(s.bar, QPoint(arabic ? 5 : s.bar->width() - 5, s.bar->height() / 2));
        // Right to left the click lands at x = 5 and the value still rises by a page, so higher
        // values lie to the left.
        EXPECT_EQ(s.bar->value(), s.bar->pageStep()) << arabic;
    }
}

TEST(ScrollBarStyleTheme, FollowsAThemeInstalledLater) {
    ScrolledColumn s(ThemeModeId::light);
    const int outer = s.bar->width() - 2;
    // A copy, so that it keeps the old colour when the theme is replaced below.
    const QColor light = *ThemeScope::of(s.bar).scrollbar.thumb;
    ThemeScope::install(s.window.get(), appTheme(false, InterfaceStyle::handasi, ThemeModeId::black,
                                                 test::sampleStyle(), UiFont::plex));
    const QColor black = *ThemeScope::of(s.bar).scrollbar.thumb;
    // Without a difference between the two themes the last check would pass even if the bar
    // ignored the new one.
    ASSERT_NE(light, black);
    EXPECT_PRED2(near, s.picture().pixelColor(outer, 5), composed({black}));
}

}  // namespace
}  // namespace norvex
