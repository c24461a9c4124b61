/*
 * Checks the floating player from its placement arithmetic up to the widget that is dragged and
 * the menu behind its button. A place is kept as a fraction of the area that marks the player's
 * centre, and is clamped again for each area, so one stored value serves windows of different
 * sizes. FloatingHarness lays the player over a whole window and settles. The tests then send
 * pointer events or feed player states, and count stores, builds and ring repaints to catch work
 * done too often.
 */
#include "features/audio/presentation/floating_player.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/anchored_menu.h"
#include "features/audio/presentation/floating_geometry.h"
#include "features/audio/presentation/player_bar.h"
#include "features/audio/presentation/player_sheet.h"
#include "features/audio/presentation/player_views_harness.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace norvex::audio_test {
namespace {

TEST(FloatingPlayer, PlacementKeepsThePlayerInsideTheSafeArea) {
    struct Case {
        const char* name;
        QPointF fraction;
        QSizeF area;
        QMarginsF margins;
        QSizeF size;
        QPointF topLeft;
    };
    // The fraction places the centre, and half the size is taken off. In the first case 800 × 0.5
    // − 74 = 326 and 600 × 0.9 − 24 = 516. In the second 300 × 0.9 − 24 = 246 is too low, and the
    // limit is 300 − 40 − 8 − 48 = 204. In the third 148 plus 8 on both sides does not fit into
    // 150, so the player is centred at (150 − 148) / 2 = 1. In the last the limits are 800 − 8 −
    // 56 = 736 and 20 + 8 = 28.
    const Case cases[] = {
        {"no stored place: the middle, 90 % down", kDefaultPlayerFraction, {800, 600}, {}, {148, 48}, {326, 516}},
        {"a low height with a bottom inset: moved up to keep 8 clear",
         kDefaultPlayerFraction,
         {800, 300},
         {0, 0, 0, 40},
         {148, 48},
         {326, 204}},
        {"an area narrower than the player and its margins: centred", {0.1, 0.5}, {150, 600}, {}, {148, 48}, {1, 276}},
        {"a corner past the edge: clamped", {1.4, -0.3}, {800, 600}, {0, 20, 0, 0}, {56, 56}, {736, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampedTopLeft(c.fraction, c.area, c.margins, c.size), c.topLeft);
        // What is kept is the centre of the clamped place, not the fraction asked for. In the last
        // case 1.4 becomes (736 + 28) / 800 = 0.955, so a drag past the edge never keeps a value
        // outside the area.
        const QPointF kept = keptFraction(c.fraction, c.area, c.margins, c.size);
        EXPECT_DOUBLE_EQ(kept.x(), (c.topLeft.x() + c.size.width() / 2) / c.area.width());
        EXPECT_DOUBLE_EQ(kept.y(), (c.topLeft.y() + c.size.height() / 2) / c.area.height());
    }
    EXPECT_EQ(floatingPlayerSize(PlayerStyle::pill, false), QSizeF(148, 48));
    EXPECT_EQ(floatingPlayerSize(PlayerStyle::pill, true), QSizeF(324, 76));
    EXPECT_EQ(floatingPlayerSize(PlayerStyle::button, false), QSizeF(56, 56));
    EXPECT_EQ(floatingPlayerSize(PlayerStyle::button, true), QSizeF(96, 100));
}

// A move of the held pointer to `global` (screen coordinates), as the widget under it sees it.
void move(QWidget* w, QPoint global) {
    // A move has no button of its own, so the button is NoButton and the held one is given in the
    // set of pressed buttons. The local position is worked out anew on each call, because the
    // widget moves along under the pointer.
    QMouseEvent e(QEvent::MouseMove, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct FloatingHarness : ViewHarness {
    explicit FloatingHarness(PlayerStyle style = PlayerStyle::pill, bool elderly = false, bool arabic = false)
        : ViewHarness(arabic) {
        // The window is replaced before the player is built, since the player is given the window
        // and takes its size from it.
        if (elderly) {
            window = test::kitWindow({.arabic = arabic, .elderly = true, .size = {720, 1000}});
            window->show();
        }
        floating = new FloatingPlayer(container(), style, window.get());
        floating->setGeometry(window->rect());
        floating->show();
        settle();
    }
    FloatingPlayer* floating = nullptr;
};

TEST(FloatingPlayer, ADragStoresOncePlacesWithinTheAreaAndFollowsTheStoredPlace) {
    FloatingHarness h;
    EXPECT_EQ(h.floating->player()->objectName(), QStringLiteral("floating-player"));
    // The centre is at 360 and 900, so the left edge is 360 − 74 = 286 and the top 900 − 24 = 876.
    EXPECT_EQ(h.floating->playerRect(), QRect(286, 876, 148, 48));  // 720 × 1000, no stored place
    EXPECT_DOUBLE_EQ(h.floating->targetOpacity(), FloatingPlayer::kRestingOpacity);
    int stores = 0;
    // Listens to the stored position alone, so the counter does not rise when another setting
    // changes.
    const Subscription counting = h.container().listenSelected(
        settingsProvider, [](const SettingsController& s) { return s.state().playerPosition; }, h.window.get(),
        std::function<void(const std::optional<QPointF>&)>([&stores](const std::optional<QPointF>&) { ++stores; }));
    const int builds = h.floating->builds();

    QWidget* pill = h.floating->player();
    const QPoint origin = pill->mapToGlobal(QPoint(10, 10));
    test::mousePress(pill, {10, 10});
    EXPECT_DOUBLE_EQ(h.floating->targetOpacity(), 1.0);
    // Eight steps of 200 to the right and 300 up end 1600 and 2400 away, far outside the window,
    // so the clamping is at work for most of the drag.
    for (int step = 1; step <= 8; ++step) move(pill, origin + QPoint(step * 200, -step * 300));
    EXPECT_EQ(stores, 0);  // nothing is stored during the drag
    test::mouseRelease(pill, {1610, -2390});
    h.settle();
    EXPECT_EQ(stores, 1);
    const std::optional<QPointF> stored = h.rec.settings().state().playerPosition;
    ASSERT_TRUE(stored.has_value());
    // The pointer ended far outside, yet the stored fraction lies between 0 and 1.
    EXPECT_GE(stored->x(), 0);
    EXPECT_LE(stored->x(), 1);
    EXPECT_GE(stored->y(), 0);
    EXPECT_LE(stored->y(), 1);
    // The top right corner, 8 in.
    EXPECT_EQ(h.floating->playerRect(), QRect(720 - 8 - 148, 8, 148, 48));
    EXPECT_DOUBLE_EQ(h.floating->targetOpacity(), FloatingPlayer::kRestingOpacity);
    // The whole drag costs one build, the one for the stored place; the moves in between do not
    // rebuild.
    EXPECT_EQ(h.floating->builds(), builds + 1);

    // Other settings do not move it; a smaller window keeps the same fraction inside.
    h.rec.run(h.rec.settings().setFollowRecitation(false));
    h.settle();
    EXPECT_EQ(h.floating->builds(), builds + 1);
    // The stored centre is about 0.886 across and 0.032 down. At 400 × 500 that gives a left edge
    // near 280 and a top of −8, which are clamped to 244 and 8. There is no settling in between:
    // the player has to follow the resize at once.
    h.floating->resize(400, 500);
    EXPECT_EQ(h.floating->playerRect(), QRect(400 - 8 - 148, 8, 148, 48));
}

TEST(FloatingPlayer, ElderlySizes) {
    for (const PlayerStyle style : {PlayerStyle::pill, PlayerStyle::button}) {
        FloatingHarness h(style, true);
        // Compares the widget on screen with the size function, whose own numbers are checked in
        // the first test.
        EXPECT_EQ(QSizeF(h.floating->playerRect().size()), floatingPlayerSize(style, true));
    }
}

TEST(FloatingPlayer, TheButtonsProgressWaitsForTheVerseCount) {
    FloatingHarness h(PlayerStyle::button);
    auto* button = qobject_cast<PlayerButton*>(h.floating->player());
    ASSERT_NE(button, nullptr);
    h.player().show({.active = true, .surah = 2, .ayah = [] { return std::optional<qint64>(3); }, .timed = true});
    // Read before settling on purpose: the verse is known but the number of verses is not, and the
    // ring must stay empty until then.
    EXPECT_EQ(button->progress(), 0);  // surah 2's count is not loaded yet
    h.settle();
    EXPECT_DOUBLE_EQ(button->progress(), 3.0 / 5.0);
    // The same progress and colours: the ring is not painted again.
    const int repaints = button->ringRepaints();
    // A new word leaves the verse at 3 of 5, so the ring looks the same and must not be painted.
    h.player().show({.word = [] { return std::optional<qint64>(2); }});
    h.settle();
    EXPECT_EQ(button->ringRepaints(), repaints);
    // Verse 4 of 5 changes the arc, which is worth exactly one more repaint.
    h.player().show({.ayah = [] { return std::optional<qint64>(4); }});
    h.settle();
    EXPECT_EQ(button->ringRepaints(), repaints + 1);

    struct Case {
        std::optional<qint64> ayah, count;
        double progress;
    };
    // A missing verse, a missing count and a count of 0 give 0, the last without a division by
    // zero. Verse 9 of 5 is held at 1, so the arc never passes a full turn.
    for (const Case& c :
         {Case{std::nullopt, 5, 0}, Case{3, std::nullopt, 0}, Case{3, 0, 0}, Case{9, 5, 1}, Case{1, 4, 0.25}})
        EXPECT_DOUBLE_EQ(playerButtonProgress(c.ayah, c.count), c.progress);
}

TEST(FloatingPlayer, TheRingStartsAtTheTopAndRunsClockwise) {
    const RingPainter ring{.progress = 0.25, .fill = Qt::white, .track = Qt::blue, .arc = Qt::red};
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    ring.paint(p, 200);
    // The painter is ended before the pixels of its image are read.
    p.end();
    // On the ring (radius 100 − 4.75), 45° either side of the top.
    const double r = 100 - 4.75;
    // Turns an angle from the top into a pixel. The cosine is subtracted because y grows
    // downwards: 45° gives x = 100 + 67.35 and y = 100 − 67.35, so pixel (167, 32).
    const auto at = [&](double degreesFromTop) {
        const double a = degreesFromTop * M_PI / 180;
        return image.pixelColor(int(100 + r * std::sin(a)), int(100 - r * std::cos(a)));
    };
    // A progress of 0.25 covers 0° to 90°. The samples at 45° on both sides of the top tell the
    // direction, and the one at 135° shows that the arc ends in time.
    EXPECT_EQ(at(45), QColor(Qt::red));    // clockwise from the top: the arc
    EXPECT_EQ(at(-45), QColor(Qt::blue));  // counter-clockwise: the track
    EXPECT_EQ(at(135), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));

    const RingPainter same = ring;
    EXPECT_FALSE(same.shouldRepaint(ring));
    // Each painter differs from the ring in a single field, so a field left out of the comparison
    // fails on its own.
    for (RingPainter changed :
         {RingPainter{0.5, Qt::white, Qt::blue, Qt::red}, RingPainter{0.25, Qt::black, Qt::blue, Qt::red},
          RingPainter{0.25, Qt::white, Qt::green, Qt::red}, RingPainter{0.25, Qt::white, Qt::blue, Qt::green}})
        EXPECT_TRUE(changed.shouldRepaint(ring));
}

TEST(FloatingPlayer, TheButtonsMenuHoldsItsEntriesInTheInterfaceLanguage) {
    struct Case {
        bool arabic;
        QStringList labels;  // the last is the toolkit's own close label
    };
    const Case cases[] = {
        {false,
         {QStringLiteral("Listening settings"), QStringLiteral("Full player"), QStringLiteral("Stop listening"),
          QStringLiteral("Close")}},
        {true,
         {QStringLiteral("إعدادات الاستماع"), QStringLiteral("المشغل كاملًا"), QStringLiteral("إيقاف الاستماع"),
          QStringLiteral("إغلاق")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        FloatingHarness h(PlayerStyle::button, false, c.arabic);
        h.rec.play(1);
        h.settle();
        (void)qobject_cast<PlayerButton*>(h.floating->player())->openMenu();
        h.settle();
        auto* menu = h.window->findChild<AnchoredMenu*>(QStringLiteral("player-button-menu"));
        ASSERT_NE(menu, nullptr);
        QStringList labels;
        // The order counts too, as the next test picks entries by position: 1 is the full player,
        // 2 stops and 3 closes.
        for (MenuItemButton* item : menu->items()) labels.append(item->text());
        EXPECT_EQ(labels, c.labels);
        ViewHarness::keep(*h.window, QStringLiteral("player-button-menu-%1").arg(c.arabic ? "ar" : "en"));
    }
}

TEST(FloatingPlayer, TheButtonsMenuActsOnlyOnAChoice) {
    FloatingHarness h(PlayerStyle::button);
    h.rec.play(1);
    h.settle();
    auto* button = qobject_cast<PlayerButton*>(h.floating->player());
    ASSERT_NE(button, nullptr);

    // "Close", then a tap outside: nothing changes.
    QFuture<void> closed = button->openMenu();
    h.settle();
    auto* menu = h.window->findChild<AnchoredMenu*>(QStringLiteral("player-button-menu"));
    ASSERT_NE(menu, nullptr);
    menu->items()[3]->click();
    EXPECT_TRUE(testing::spinUntil([&] { return closed.isFinished(); }));
    h.settle();
    closed = button->openMenu();
    h.settle();
    // The menu closed before may still be among the window's children, so the last one found is
    // taken as the one just opened.
    menu = h.window->findChildren<AnchoredMenu*>(QStringLiteral("player-button-menu")).last();
    menu->close();
    EXPECT_TRUE(testing::spinUntil([&] { return closed.isFinished(); }));
    h.settle();
    EXPECT_TRUE(h.rec.state().active);
    EXPECT_EQ(openPlayerSheet(), nullptr);
    EXPECT_EQ(h.sheet(QStringLiteral("full-player-sheet")), nullptr);

    // "Full player" opens the bar in its sheet; "Stop listening" stops and so closes it.
    closed = button->openMenu();
    h.settle();
    h.window->findChildren<AnchoredMenu*>(QStringLiteral("player-button-menu")).last()->items()[1]->click();
    EXPECT_TRUE(testing::spinUntil([&] { return closed.isFinished(); }));
    h.settle();
    EXPECT_NE(h.sheet(QStringLiteral("full-player-sheet")), nullptr);
    closed = button->openMenu();
    h.settle();
    h.window->findChildren<AnchoredMenu*>(QStringLiteral("player-button-menu")).last()->items()[2]->click();
    EXPECT_TRUE(testing::spinUntil([&] { return closed.isFinished(); }));
    // Stopping takes effect after the menu's future is done, so it gets a wait of its own. The
    // sheet can be expected to be gone only after that.
    EXPECT_TRUE(testing::spinUntil([&] { return !h.rec.state().active; }));
    h.settle();
    EXPECT_EQ(h.sheet(QStringLiteral("full-player-sheet")), nullptr);
}

}  // namespace
}  // namespace norvex::audio_test
