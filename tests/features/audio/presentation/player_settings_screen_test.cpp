/*
 * Builds the player settings screen through the screen registry, once in English and once in
 * Arabic, and checks that its options stand in a page with a titled bar and not in a sheet. The
 * harness supplies the container the screen reads and the window that carries it.
 */
#include "features/audio/presentation/player_settings_screen.h"
#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/look_scaffold.h"
#include "features/audio/presentation/player_options.h"
#include "features/audio/presentation/player_views_harness.h"

#include <gtest/gtest.h>

namespace norvex::audio_test {
namespace {

TEST(PlayerSettingsScreen, ShowsTheOptionsOutsideASheetUnderItsTitle) {
    registerPlayerSettingsScreen();
    for (const bool arabic : {false, true}) {
        ViewHarness h(arabic);
        h.rec.play(1);  // a playing recitation adds no shortcuts here
        RouteMatch match;
        match.screen = QStringLiteral("PlayerSettingsScreen");
        QWidget* built = ScreenRegistry::build(match, h.container());
        auto* screen = qobject_cast<PlayerSettingsScreen*>(built);
        ASSERT_NE(screen, nullptr);
        // QWidget::setParent hides the widget it moves, so show() has to come after it.
        screen->setParent(h.window.get());
        screen->resize(h.window->size());
        screen->show();
        ASSERT_NE(screen->options(), nullptr);
        // The options have to be ready first, or the two nullptr checks below could pass on a
        // screen that is not filled yet.
        ASSERT_TRUE(testing::spinUntil([screen] { return screen->options()->ready(); }));
        h.settle();
        EXPECT_FALSE(screen->options()->inSheet());
        EXPECT_NE(screen->findChild<LookScaffold*>(), nullptr);
        auto* bar = screen->findChild<LookTopBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(ViewHarness::texts(bar).contains(arabic ? QStringLiteral("إعدادات الاستماع")
                                                            : QStringLiteral("Listening settings")));
        EXPECT_EQ(screen->options()->findChild<QWidget*>(QStringLiteral("player-sleep")), nullptr);
        EXPECT_EQ(screen->options()->findChild<QWidget*>(QStringLiteral("player-repeat-verse")), nullptr);
        EXPECT_NE(screen->options()->findChild<QWidget*>(QStringLiteral("player-repeat")), nullptr);
        EXPECT_EQ(screen->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // Deleting a child takes it off its parent's list, so the window does not destroy it again
        // when the harness goes.
        delete screen;
    }
}

}  // namespace
}  // namespace norvex::audio_test
