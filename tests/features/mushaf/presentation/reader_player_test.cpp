/*
 * Runs the player inside a real reader screen and checks which form it takes, where it takes the
 * pointer and how much room the pages give up for it. The style is saved before the screen opens,
 * then the player is made active, and the event loop runs for a while so that layers and layout
 * can settle before anything is measured. Positions are mapped to the screen's coordinates, since
 * the bar, the reading bar and the page area sit in different parents.
 */
#include "features/mushaf/presentation/reader_player.h"

#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/reveal.h"
#include "features/audio/presentation/floating_player.h"
#include "features/audio/presentation/player_bar.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/mushaf/presentation/reader_harness.h"

#include <QLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::ReaderHarness;

// Focus mode matters only to the automatic style, which becomes normal without it and a pill with
// it. The fixed normal and pill styles are paired with the focus value that would give the other
// result if they looked at it.
TEST(ReaderPlayer, TheEffectiveStyle) {
    struct Case {
        PlayerStyle style;
        bool focus;
        PlayerStyle effective;
    };
    const Case cases[] = {
        {PlayerStyle::automatic, false, PlayerStyle::normal}, {PlayerStyle::automatic, true, PlayerStyle::pill},
        {PlayerStyle::normal, true, PlayerStyle::normal},     {PlayerStyle::pill, false, PlayerStyle::pill},
        {PlayerStyle::button, true, PlayerStyle::button},
    };
    for (const Case& c : cases) EXPECT_EQ(effectivePlayerStyle(c.style, c.focus), c.effective);
}

TEST(ReaderPlayer, TheBarOrTheFloatingFormByStyleWhileActive) {
    struct Case {
        const char* name;
        PlayerStyle style;
        bool bar;
        // Empty for the bar; otherwise the style the floating form must report.
        std::optional<PlayerStyle> floating;
    };
    const Case cases[] = {
        {"normal", PlayerStyle::normal, true, std::nullopt},
        {"pill", PlayerStyle::pill, false, PlayerStyle::pill},
        {"button", PlayerStyle::button, false, PlayerStyle::button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each row keeps the saved style and the player's state from leaking
        // into the next one.
        ReaderHarness h;
        h.saveSettings([&c](SettingsController& s) { return s.setPlayerStyle(c.style); });
        MushafScreen* screen = h.open(QStringLiteral("/mushaf?page=2"));
        auto* player = screen->findChild<ReaderPlayer*>();
        ASSERT_NE(player, nullptr);
        // An idle player shows in neither form, whatever style is saved.
        EXPECT_FALSE(screen->layerShown(MushafLayer::playerBar));
        EXPECT_FALSE(screen->layerShown(MushafLayer::floatingPlayer));

        h.player->setActive(true);
        h.spin(300);
        EXPECT_EQ(screen->layerShown(MushafLayer::playerBar), c.bar);
        EXPECT_EQ(player->bar()->isVisible(), c.bar);
        EXPECT_EQ(player->floating()->isVisible(), c.floating.has_value());
        if (c.floating) {
            EXPECT_EQ(player->floating()->style(), *c.floating);
        }
        // Only the player's own rectangle takes the pointer: the pages stay usable around it.
        const QPoint middle = screen->rect().center();
        EXPECT_NE(screen->childAt(middle), player->bar());
        // For the floating form the inner player widget is measured, not floating() itself,
        // because only that piece should take the pointer.
        const QWidget* shown = c.bar ? static_cast<QWidget*>(player->bar()) : player->floating()->player();
        const QPoint inside = shown->mapTo(screen, shown->rect().center());
        const QWidget* hit = screen->childAt(inside);
        // childAt returns the deepest widget at the point, which may be a button or label inside
        // the player, so a descendant counts as a hit too.
        EXPECT_TRUE(hit == shown || shown->isAncestorOf(hit));
        if (c.bar) {
            EXPECT_LE(player->bar()->width(), ReaderPlayer::kMaxBarWidth);
        }
    }
}

TEST(ReaderPlayer, TheBarKeepsItsRoomUnderThePagesAndTheReadingBar) {
    struct Case {
        const char* name;
        PlayerStyle style;
        bool room;
    };
    const Case cases[] = {{"normal", PlayerStyle::normal, true}, {"pill", PlayerStyle::pill, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderHarness h;
        h.saveSettings([&c](SettingsController& s) { return s.setPlayerStyle(c.style); });
        MushafScreen* screen = h.open(QStringLiteral("/mushaf?page=50"));
        h.spin(100);
        QWidget* area = screen->layerSlot(MushafLayer::pageArea);
        // Measured while the player is idle, as the baseline for both the lifted column and its
        // return at the end.
        const QRect before = screen->controls()->pageColumn(area->rect());
        QWidget* readingBar = screen->controls()->readingBarView();
        ASSERT_NE(readingBar, nullptr);

        h.player->setActive(true);
        h.spin(300);
        auto* player = screen->findChild<ReaderPlayer*>();
        const int inset = bottomContentInset(area);
        const QRect column = screen->controls()->pageColumn(area->rect());
        if (c.room) {
            EXPECT_GE(inset, ReaderPlayer::kPagesInset);
            // The column loses exactly the inset at its bottom. With a bottom of 800 and an inset
            // of 90 it would end at 710.
            EXPECT_EQ(column.bottom(), before.bottom() - inset);
            // The reading bar's page number and tools stand above the player bar.
            const QRect bar(player->bar()->mapTo(screen, QPoint(0, 0)), player->bar()->size());
            const QRect reading(readingBar->mapTo(screen, QPoint(0, 0)), readingBar->size());
            EXPECT_TRUE(readingBar->isVisibleTo(screen));
            // QRect's bottom() is the last row inside the rectangle, so being less than the bar's
            // top means that the two share no row of pixels.
            EXPECT_LT(reading.bottom(), bar.top());
            EXPECT_LT(column.bottom(), bar.top());
        } else {
            // A floating form lies over the pages and reserves nothing, so the column must be
            // unchanged.
            EXPECT_EQ(inset, 0);
            EXPECT_EQ(column, before);
        }

        // Stopping gives the room back.
        h.player->setActive(false);
        h.spin(300);
        EXPECT_EQ(bottomContentInset(area), 0);
        EXPECT_EQ(screen->controls()->pageColumn(area->rect()), before);
    }
}

TEST(ReaderPlayer, ThePagesMoveUpWhenTheBarGrowsAfterTheRoomWasKept) {
    ReaderHarness h({.size = {600, 900}});
    h.saveSettings([](SettingsController& s) { return s.setPlayerStyle(PlayerStyle::normal); });
    MushafScreen* screen = h.open(QStringLiteral("/mushaf?page=50"));
    h.spin(100);
    h.player->setActive(true);
    h.spin(300);
    auto* player = screen->findChild<ReaderPlayer*>();
    const int first = player->bar()->height();

    // What a title on two lines or the reciter's picture arriving late does: the bar's content
    // grows after the screen kept its room.
    auto* taller = new QWidget;
    // Only the height is meant to change, hence a width of 1. Being 30 taller than the whole bar
    // was, the widget forces the layout to grow.
    taller->setFixedSize(1, first + 30);
    player->bar()->layout()->addWidget(taller);
    h.spin(100);
    // Without real growth the checks below would pass on the old room and prove nothing.
    ASSERT_GT(player->bar()->height(), first);
    QWidget* area = screen->layerSlot(MushafLayer::pageArea);
    QWidget* reading = screen->controls()->readingBarView()->parentWidget();
    // Read after the growth, so the room is compared with the bar's new top edge.
    const int barTop = player->bar()->mapTo(screen, QPoint(0, 0)).y();
    // Clear of the bar by the 4 the room keeps above it.
    EXPECT_EQ(reading->mapTo(screen, QPoint(0, reading->height())).y() + 4, barTop);
    // bottom() is the last row inside the column, one less than its lower edge, which is why the
    // limit is barTop - 1. With a bar top of 700 the reading bar ends at 696 and the column's last
    // row is 695 or higher up.
    EXPECT_LE(screen->controls()->pageColumn(area->rect()).bottom() + 4, barTop - 1);
}

}  // namespace
}  // namespace norvex
