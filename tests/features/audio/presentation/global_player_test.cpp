/*
 * Follows the player bar that lies over the routed pages: when it shows, how much room it takes
 * from the page and what may cover it. Two inputs decide whether it shows, the active state of the
 * player and the current path, and the host answers them by showing or hiding one lasting overlay
 * entry. While the bar shows, its height is published as a bottom inset that shortens the body of
 * the scaffold. GlobalHarness builds that chain with a real router, and its tests settle after
 * each change, since the host takes a new path one turn late.
 */
#include "features/audio/presentation/global_player.h"

#include "core/router/app_router.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/overlay_layer.h"
#include "features/audio/presentation/player_bar.h"
#include "features/audio/presentation/player_views_harness.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex::audio_test {
namespace {

TEST(GlobalPlayer, HiddenOnTheRoutesWithAPlayerOfTheirOwnOrNone) {
    struct Case {
        const char* path;
        bool hides;
    };
    // The match is not a plain prefix test: /mushaf hides the bar but its subpages do not, while
    // /onboarding hides it together with its subpage. /mushafs shows that a path merely beginning
    // with the same letters is left alone.
    const Case cases[] = {
        {"/mushaf", true},           {"/splash", true},        {"/onboarding", true}, {"/onboarding/language", true},
        {"/mushaf/index", false},    {"/mushaf/audio", false}, {"/", false},          {"/mushafs", false},
        {"/settings/player", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(hidesGlobalPlayer(QString::fromLatin1(c.path)), c.hides);
    }
}

struct GlobalHarness : ViewHarness {
    GlobalHarness() {
        // The router starts at "/", where the bar may show, so at first it depends on the player
        // alone.
        router = std::make_shared<AppRouter>([] { return true; }, QList<std::shared_ptr<NavigatorObserver>>{},
                                             QStringLiteral("/"));
        content = new QWidget(window.get());
        content->setGeometry(window->rect());
        auto* fill = new QVBoxLayout(content);
        fill->setContentsMargins(0, 0, 0, 0);
        scaffold = new LookScaffold(new QLabel(QStringLiteral("body")), {.showRail = false});
        fill->addWidget(scaffold);
        content->show();
        // The host comes last: it is given the content widget, whose overlay and inset the tests
        // look at.
        host = new GlobalPlayer(container(), router, content);
        settle();
    }
    void active(bool on) {
        if (on)
            rec.play(1);
        else
            rec.run(player().stop());
        settle();
    }
    // The inset that clears the bar as it stands: 76, more for a bar taller than 64.
    int clearing() const { return std::max(GlobalPlayer::kInset, GlobalPlayer::kMargin + host->entry()->height()); }
    std::shared_ptr<AppRouter> router;
    QWidget* content = nullptr;
    LookScaffold* scaffold = nullptr;
    GlobalPlayer* host = nullptr;
};

TEST(GlobalPlayer, ShowsOverRoutedPagesWhileActiveAndPublishesTheInset) {
    GlobalHarness h;
    ASSERT_NE(h.host->entry(), nullptr);
    EXPECT_FALSE(h.host->barVisible());
    EXPECT_FALSE(h.host->entry()->isVisible());
    // Measured while nothing plays, as the base from which the inset is taken off and to which the
    // body has to return.
    const int fullHeight = h.scaffold->body()->height();

    h.active(true);
    EXPECT_TRUE(h.host->barVisible());
    EXPECT_TRUE(h.host->entry()->isVisible());
    EXPECT_EQ(bottomContentInset(h.content), h.clearing());
    EXPECT_EQ(h.scaffold->body()->height(), fullHeight - h.clearing());
    // 12 from the sides and the bottom, at most 720 wide, centred.
    const QRect bar = h.host->entry()->geometry();
    // 720 less 12 on both sides is 696, which is still under the limit of 720.
    EXPECT_EQ(bar.width(), 696);
    EXPECT_EQ(bar.left(), 12);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge.
    EXPECT_EQ(bar.bottom() + 1, h.window->height() - 12);

    struct Step {
        const char* path;
        bool visible;
    };
    // The paths alternate between hidden and shown, so each step is a real change in one direction
    // or the other.
    const Step steps[] = {{"/mushaf", false}, {"/mushaf/index", true}, {"/splash", false}, {"/mushaf/audio", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.path);
        h.router->go(QString::fromLatin1(s.path));
        // Taken one turn after the router told it, never inside its notification.
        EXPECT_NE(h.host->path(), h.host->currentPath());
        h.settle();
        EXPECT_EQ(h.host->path(), QString::fromLatin1(s.path));
        EXPECT_EQ(h.host->barVisible(), s.visible);
        EXPECT_EQ(h.host->entry()->isVisible(), s.visible);
        // A hidden bar has to give its room back, or the page would end above an empty strip.
        EXPECT_EQ(bottomContentInset(h.content), s.visible ? h.clearing() : 0);
    }

    // Kept to compare after the stop: hiding must reuse this widget and not build another.
    QWidget* entry = h.host->entry();
    h.active(false);
    EXPECT_FALSE(h.host->barVisible());
    EXPECT_EQ(bottomContentInset(h.content), 0);
    EXPECT_EQ(h.scaffold->body()->height(), fullHeight);
    // One entry for the life of the view.
    EXPECT_EQ(h.host->entry(), entry);
    EXPECT_EQ(OverlayLayer::of(h.content)->entries(OverlayLevel::persistent).size(), 1);
}

TEST(GlobalPlayer, TheInsetFollowsABarGrowingWhileItShows) {
    GlobalHarness h;
    const int fullHeight = h.scaffold->body()->height();
    h.active(true);
    ASSERT_EQ(bottomContentInset(h.content), h.clearing());
    // What a title on two lines or the reciter's picture arriving late does to the bar.
    auto* taller = new QWidget;
    taller->setFixedSize(1, 100);
    h.host->bar()->layout()->addWidget(taller);
    h.settle();
    const QRect bar = h.host->entry()->geometry();
    // The added widget is 100 tall by itself, so the bar is well past the 64 up to which the fixed
    // inset is enough. The margin plus the measured height must apply from here.
    ASSERT_GT(bar.height(), 100);
    EXPECT_EQ(bottomContentInset(h.content), GlobalPlayer::kMargin + bar.height());
    EXPECT_EQ(h.scaffold->body()->height(), fullHeight - GlobalPlayer::kMargin - bar.height());
    // The bar grows upwards: its bottom edge stays at the margin.
    EXPECT_EQ(bar.bottom() + 1, h.window->height() - GlobalPlayer::kMargin);
}

TEST(GlobalPlayer, RebuildsOnlyForActiveAndThePath) {
    GlobalHarness h;
    h.active(true);
    const int builds = h.host->builds();
    h.rec.run(h.player().toggle());  // playing changes, active stays
    h.player().show({.word = [] { return std::optional<qint64>(2); }});
    h.settle();
    EXPECT_EQ(h.host->builds(), builds);
    h.router->go(QStringLiteral("/mushaf/index"));
    h.settle();
    // The bar shows on both paths, yet the new path alone is worth one build.
    EXPECT_EQ(h.host->builds(), builds + 1);
}

TEST(GlobalPlayer, TheBarStaysBeneathAModalSheet) {
    GlobalHarness h;
    h.active(true);
    auto* content = new QLabel(QStringLiteral("sheet"));
    (void)showBottomSheet(h.content, content, {.key = QStringLiteral("some-sheet")});
    h.settle();
    // A route change while the sheet is open shows the bar again: still beneath it.
    h.router->go(QStringLiteral("/mushaf"));
    h.settle();
    // Leaving /mushaf, where the bar is hidden, makes it show anew, the moment at which it could
    // be raised above the sheet.
    h.router->go(QStringLiteral("/mushaf/index"));
    h.settle();
    BottomSheet* sheet = h.sheet(QStringLiteral("some-sheet"));
    ASSERT_NE(sheet, nullptr);
    QWidget* host = OverlayLayer::of(h.content)->host();
    // Qt draws later siblings over earlier ones, so a lower index in this list means lying
    // beneath.
    const QObjectList order = host->children();
    EXPECT_LT(order.indexOf(h.host->entry()), order.indexOf(sheet));
    // The options open inside the routed pages.
    h.host->bar()->optionsButton()->click();
    h.settle();
    BottomSheet* options = h.sheet(QStringLiteral("player-sheet"));
    ASSERT_NE(options, nullptr);
    // The children are read again, because the list taken above is a copy from before the options
    // were opened.
    EXPECT_LT(host->children().indexOf(h.host->entry()), host->children().indexOf(options));
}

}  // namespace
}  // namespace norvex::audio_test
