/*
 * Tests the two counter looks at three levels: layout functions against worked sizes, painters by
 * sampling pixels of an off-screen image, and the live views through simulated mouse events. The
 * view fixtures collect callbacks in members, so a test can check both when a count happens and
 * which argument it carries. Long presses run on a ManualClock and need no real waiting, while key
 * movement is awaited by running the event loop.
 */
#include "features/tasbih/presentation/styles/counter_styles_button.h"
#include "features/tasbih/presentation/styles/counter_styles_keys.h"
#include "features/tasbih/presentation/styles/counter_styles_lcd.h"
#include "features/tasbih/presentation/styles/counter_styles_painters.h"

#include "support/await_future.h"

#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace norvex {
namespace {

// A new QImage holds undefined pixels, so the fill is needed. Afterwards alpha 0 means that
// nothing was drawn at that point.
QImage blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Compares each channel separately, alpha included, so a faint colour does not pass for a solid
// one of the same hue.
bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// The segments a display shows for each character, written as segment letters.
QString litSegments(QChar c) {
    // Covers just the digits the cases below display. Any other character, a blank included,
    // yields no lit segments, so a case with a new digit needs an entry here first.
    switch (c.unicode()) {
        case u'2':
            return QStringLiteral("abdeg");
        case u'3':
            return QStringLiteral("abcdg");
        case u'4':
            return QStringLiteral("bcfg");
        case u'5':
            return QStringLiteral("acdfg");
        case u'7':
            return QStringLiteral("abc");
        default:
            return {};
    }
}

TEST(SevenSegmentPainter, ShowsTheCountRightAlignedAndTheRoundsInTheCorner) {
    const struct {
        // The display keeps the last digits and blanks leading zeros: 12345 shows as "2345" on
        // four places, and 105 rounds leave 05, shown as " 5" on two.
        qint64 count, rounds;
        QString big, small;
    } cases[] = {{7, 3, QStringLiteral("   7"), QStringLiteral(" 3")},
                 {12345, 105, QStringLiteral("2345"), QStringLiteral(" 5")}};
    const QSize size(300, 100);
    const QColor lit = QColor::fromRgba(0xFF1E2619);
    // The lit colour at alpha 26 of 255. In a premultiplied image such a channel has only 27
    // levels, so reading it back can be off by about 5, which is why the pixel check allows 8.
    const QColor unlit = QColor::fromRgba(0x1A1E2619);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(seven_segment::bigDigits(c.count), c.big);
        EXPECT_EQ(seven_segment::smallDigits(c.rounds), c.small);
        QImage image = blank(size);
        {
            // The inner scope ends the painter before the image is read.
            QPainter p(&image);
            SevenSegmentPainter{c.count, c.rounds}.paint(p, size);
        }
        // Every position, a blank one too, shows all seven segments: lit or faint.
        const auto check = [&](const auto& boxes, const QString& text) {
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const auto segments = seven_segment::segmentRects(boxes[i]);
                for (int s = 0; s < 7; ++s) {
                    const QPointF centre = segments[std::size_t(s)].center();
                    // Index 0 to 6 becomes the letter a to g. The expected letters come from the
                    // local table, so a wrong table in the painter would show.
                    const bool on = litSegments(text[qsizetype(i)]).contains(QChar(u'a' + s));
                    EXPECT_TRUE(near(image.pixelColor(centre.toPoint()), on ? lit : unlit, 8))
                        << "position " << i << " segment " << char('a' + s);
                }
            }
        };
        check(seven_segment::bigDigitBoxes(size), c.big);
        check(seven_segment::smallDigitBoxes(size), c.small);
    }
}

// Every drawing of the two looks, at a size without width or height, leaves the picture as it was.
TEST(SevenSegmentPainter, AnAreaWithoutWidthOrHeightDrawsNothing) {
    const UiLook look = UiLook::resolve(InterfaceStyle::handasi, false);
    const QFont font;
    // Zero and negative values for each side in turn, since a negative size could otherwise turn
    // into a flipped rectangle.
    for (const QSizeF size : {QSizeF(0, 100), QSizeF(100, 0), QSizeF(-20, 50), QSizeF(50, -1)}) {
        SCOPED_TRACE(size.width());
        QImage image = blank(QSize(200, 200));
        {
            QPainter p(&image);
            // Moves the origin to the middle of the image, so that strokes straying to negative
            // coordinates would also land on visible pixels.
            p.translate(100, 100);
            SevenSegmentPainter{88, 88}.paint(p, size);
            pressButtonRing(0.5, look).paint(p, size);
            Ring{.progress = 0.5, .thickness = 5, .colour = Qt::red, .track = Qt::blue}.paint(p, size);
            paintLcdBody(p, lcdCounterLayout(size), true, 8, 8);
            paintLcdCountKey(p, QRectF(QPointF(0, 0), size), 0, 0);
            paintLcdSmallKey(p, QRectF(QPointF(0, 0), size), QStringLiteral("R"), font, 0, 0);
            paintPressButton(p, QRectF(QPointF(0, 0), size), look, QStringLiteral("Count"), font, false, 0, 0);
        }
        EXPECT_EQ(image, blank(QSize(200, 200)));
        // The body leaves 32 pixels of the width free (200 gives 168), so even 16 more than
        // nothing has no room for one.
        EXPECT_TRUE(lcdCounterLayout(size + QSizeF(16, 0)).empty());
        // The button keeps 40 pixels free, so a width of 40 leaves 0. The height of 300 is ample,
        // which makes the width alone decide.
        EXPECT_TRUE(pressButtonLayout(QSizeF(std::min(size.width(), 40.0), 300), false).empty());
    }
}

TEST(LcdCounterLayout, FitsTheBodyAndKeysToTheSpace) {
    const struct {
        QSizeF space;
        // The width is the space less 32, at most 300. The height is 1.25 times the width, at most
        // the space less 16. The key is the smaller of half the width and 0.42 of the height: for
        // 300 x 300 that is 134 against 119.28, and for 800 x 900 it is 150 against 157.5.
        double bodyWidth, bodyHeight, key;
    } cases[] = {
        // 1.25 x 268 = 335 is cut to 300 - 16.
        {{300, 300}, 268, 284, 0.42 * 284},
        {{800, 900}, 300, 375, 150},
        {{200, 800}, 168, 210, 84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space.width());
        const LcdCounterLayout l = lcdCounterLayout(c.space);
        EXPECT_NEAR(l.body.width(), c.bodyWidth, 1e-9);
        EXPECT_NEAR(l.body.height(), c.bodyHeight, 1e-9);
        EXPECT_NEAR(l.key.width(), c.key, 1e-9);
        EXPECT_NEAR(l.body.center().x(), c.space.width() / 2, 1e-9);
        EXPECT_NEAR(l.body.center().y(), c.space.height() / 2, 1e-9);
        // The row is centred: the "R" key's slot on the left balances an empty one on the right.
        EXPECT_NEAR(l.body.center().x() - l.resetSlot.left(), l.key.right() + 0.47 * c.key - l.body.center().x(), 1e-9);
        EXPECT_NEAR(l.key.bottom(), l.body.bottom() - 0.12 * c.bodyHeight, 1e-9);
        EXPECT_NEAR(l.display.top(), l.body.top() + 0.1 * c.bodyHeight, 1e-9);
        EXPECT_NEAR(l.display.width(), 0.7 * c.bodyWidth, 1e-9);
    }
    EXPECT_NEAR(lcdCounterLayout({300, 300}).key.width(), 119.28, 1e-9);
    // The "R" key is never smaller than a finger: 44 across.
    EXPECT_EQ(smallKeyCircle(QRectF(0, 0, 38, 38), 38).size(), QSizeF(44, 44));
}

// Holds an LCD view with its callbacks recorded. The clock is declared before the view, which
// keeps a pointer to it, so the view is destroyed first.
class LcdCounterTest : public ::testing::Test {
protected:
    // May be called again within a test: the new view replaces the old one, but counts and resets
    // carry over.
    void make(bool animate) {
        view = std::make_unique<LcdCounterView>(
            LcdCounterInputs{.count = 7,
                             .rounds = 2,
                             .onCount = [this](bool announce) { counts.push_back(announce); },
                             .onReset = [this] { ++resets; },
                             .animate = animate},
            nullptr, &clock);
        view->resize(300, 300);
        view->show();
    }
    QPoint centreOf(QWidget* w) const { return w->rect().center(); }

    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0))};
    std::unique_ptr<LcdCounterView> view;
    // One entry for each count, holding the announce argument, so the size gives the number of
    // counts.
    std::vector<bool> counts;
    int resets = 0;
};

TEST_F(LcdCounterTest, ATapOnRResetsAtOnce) {
    make(false);
    EXPECT_EQ(view->resetKey()->objectName(), QStringLiteral("tasbih-lcd-reset-key"));
    // The clock does not move here, so this reset comes from the tap and not from the long-press
    // timer.
    QTest::mouseClick(view->resetKey(), Qt::LeftButton, {}, centreOf(view->resetKey()));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(view->resetPressed());
    EXPECT_TRUE(counts.empty());
}

TEST_F(LcdCounterTest, ALongPressOnRResetsOnceAndShowsTheKeyHeld) {
    make(false);
    CounterKey* r = view->resetKey();
    QTest::mousePress(r, Qt::LeftButton, {}, centreOf(r));
    EXPECT_TRUE(view->resetPressed());
    EXPECT_EQ(resets, 0);
    // Uses the platform's own interval rather than a fixed number, and reaches it exactly. The
    // reset fires while the key is still down.
    clock.advance(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(view->resetPressed());
    // Holding on must not repeat the reset, and the release that follows must not count as a tap
    // on top of the long press.
    clock.advance(2000);
    QTest::mouseRelease(r, Qt::LeftButton, {}, centreOf(r));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(view->resetPressed());
    // The next tap resets again.
    QTest::mouseClick(r, Qt::LeftButton, {}, centreOf(r));
    EXPECT_EQ(resets, 2);
}

TEST_F(LcdCounterTest, AHoldCancelledBeforeItBecomesALongPressDoesNotReset) {
    make(false);
    CounterKey* r = view->resetKey();
    QTest::mousePress(r, Qt::LeftButton, {}, centreOf(r));
    // 30 pixels beyond both edges, so the pointer has clearly left the key.
    QTest::mouseMove(r, QPoint(r->width() + 30, r->height() + 30));
    EXPECT_FALSE(view->resetPressed());
    // Far past the long-press interval: leaving the key must also stop the timer, not just lift
    // the drawn key.
    clock.advance(5000);
    QTest::mouseRelease(r, Qt::LeftButton, {}, QPoint(r->width() + 30, r->height() + 30));
    EXPECT_EQ(resets, 0);
}

TEST_F(LcdCounterTest, TheCountKeyCountsOnReleaseWithoutAnnouncing) {
    for (const bool animate : {false, true}) {
        SCOPED_TRACE(animate);
        // The fixture's list survives from the first pass, so it is emptied to let each pass
        // expect exactly one entry.
        counts.clear();
        make(animate);
        CounterKey* key = view->countKey();
        EXPECT_EQ(key->objectName(), QStringLiteral("tasbih-lcd-key"));
        QTest::mousePress(key, Qt::LeftButton, {}, centreOf(key));
        EXPECT_TRUE(view->keyPressed());
        // Pressing alone does not count, which leaves the user the chance to slide off the key.
        EXPECT_TRUE(counts.empty());
        // Moving 4 pixels down only when the view animates.
        if (animate)
            EXPECT_TRUE(testing::spinUntil([&] { return view->keyTravel() == LcdCounterView::kKeyTravel; }));
        else
            EXPECT_EQ(view->keyTravel(), 0);
        QTest::mouseRelease(key, Qt::LeftButton, {}, centreOf(key));
        EXPECT_FALSE(view->keyPressed());
        // A single count whose announce argument is false.
        EXPECT_EQ(counts, std::vector<bool>{false});
    }
}

TEST_F(LcdCounterTest, ACancelledTapDoesNotCount) {
    make(false);
    CounterKey* key = view->countKey();
    QTest::mousePress(key, Qt::LeftButton, {}, centreOf(key));
    QTest::mouseMove(key, QPoint(-20, -20));
    EXPECT_FALSE(view->keyPressed());
    // The release arrives at the key but outside its area, so it must not be taken as the end of a
    // tap.
    QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_TRUE(counts.empty());
}

TEST_F(LcdCounterTest, TheResetKeyIsOneButtonWithItsHint) {
    make(false);
    CounterKey* r = view->resetKey();
    for (const bool arabic : {false, true}) {
        // Set on the live view, so the key's name and hint have to follow a change of locale
        // without the view being rebuilt.
        view->setLocale(QLocale(arabic ? QLocale::Arabic : QLocale::English));
        EXPECT_EQ(r->accessibleName(),
                  arabic ? QStringLiteral("ابدأ الدورة من جديد") : QStringLiteral("Start the round again"));
        EXPECT_EQ(r->toolTip(), arabic ? QStringLiteral("اضغط مطولًا على R لتصفير الدورة")
                                       : QStringLiteral("Long-press R to reset the round"));
    }
    r->click();  // as assistive technology presses it
    EXPECT_EQ(resets, 1);
}

TEST(PressButtonLayout, FitsTheButtonAndItsRing) {
    const struct {
        QSizeF space;
        bool large;
        // The button is the shorter side less 40, at most 240, or 280 when large: 250 gives 210,
        // and a large one in 300 x 280 gives 240, limited by the height.
        double button;
    } cases[] = {
        {{250, 600}, false, 210}, {{1000, 800}, false, 240}, {{1000, 800}, true, 280}, {{300, 280}, true, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const PressButtonLayout l = pressButtonLayout(c.space, c.large);
        EXPECT_NEAR(l.button.width(), c.button, 1e-9);
        // The ring needs 16 pixels more on each side of the button.
        EXPECT_NEAR(l.square.width(), c.button + 32, 1e-9);
        EXPECT_EQ(l.square.center(), QPointF(c.space.width() / 2, c.space.height() / 2));
        EXPECT_EQ(l.button.center(), l.square.center());
    }
}

TEST(PressButtonRing, FillsClockwiseFromTheTopUpToAFullCircle) {
    UiLook look = UiLook::resolve(InterfaceStyle::handasi, false);
    // Accent and border are set to two distinct opaque colours, so a sampled pixel tells filled
    // ring from bare track whatever the theme holds.
    look.accent = QColor(0xD9, 0xAE, 0x4E);
    look.border = QColor(0x33, 0x44, 0x55);
    // The oval lies 5 pixels inside the area: its stroke is centred there.
    const QPoint top(50, 5), right(95, 50), bottom(50, 95), left(5, 50);
    const struct {
        // Values above 1 are cut to a full circle, while negative and non-finite ones draw as
        // empty. Infinity is thus treated like NaN and not like 1.4.
        double progress;
        bool full;
    } cases[] = {{0, false},
                 {1.4, true},
                 {std::numeric_limits<double>::quiet_NaN(), false},
                 {std::numeric_limits<double>::infinity(), false},
                 {-2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        QImage image = blank(QSize(100, 100));
        {
            QPainter p(&image);
            pressButtonRing(c.progress, look).paint(p, QSizeF(100, 100));
        }
        // Four points a quarter turn apart show a full or an empty ring. A partly filled one would
        // give mixed colours.
        for (const QPoint& at : {top, right, bottom, left})
            EXPECT_TRUE(near(image.pixelColor(at), c.full ? look.accent : look.border, 8)) << at.x() << "," << at.y();
        EXPECT_EQ(image.pixelColor(1, 50).alpha(), 0);  // nothing out at the area's edge
    }
}

// Holds a press-button view at half progress and records the announce argument of each count.
class PressButtonTest : public ::testing::Test {
protected:
    void make(bool animate) {
        view = std::make_unique<PressButtonView>(PressButtonInputs{
            .onCount = [this](bool announce) { counts.push_back(announce); }, .progress = 0.5, .animate = animate});
        view->resize(250, 600);
        view->show();
    }
    std::unique_ptr<PressButtonView> view;
    std::vector<bool> counts;
};

TEST_F(PressButtonTest, ATapCountsAndACancelledOneDoesNot) {
    make(false);
    CounterKey* button = view->button();
    // Ties the live widget to the layout function: a 250 x 600 view gives the same 210 as the
    // layout case above.
    EXPECT_EQ(button->geometry().width(), 210);
    const QPoint centre = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(view->pressed());
    QTest::mouseMove(button, QPoint(-30, centre.y()));
    EXPECT_FALSE(view->pressed());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-30, centre.y()));
    EXPECT_TRUE(counts.empty());
    // A cancelled press must leave nothing behind, so the next full click counts once.
    QTest::mouseClick(button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(counts, std::vector<bool>{false});
}

TEST_F(PressButtonTest, ThePressedButtonMovesDownOnlyWhenAnimating) {
    for (const bool animate : {false, true}) {
        SCOPED_TRACE(animate);
        make(animate);
        CounterKey* button = view->button();
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        if (animate)
            EXPECT_TRUE(testing::spinUntil([&] { return view->travel() == PressButtonView::kTravel; }));
        else
            EXPECT_EQ(view->travel(), 0);
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        // Checked in both modes. Without animation the travel never left 0, and with it the button
        // has to come all the way back up.
        EXPECT_TRUE(testing::spinUntil([&] { return view->travel() == 0; }));
    }
}

}  // namespace
}  // namespace norvex
