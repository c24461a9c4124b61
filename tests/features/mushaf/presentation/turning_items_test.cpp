#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"

#include "core/db/content/content_database.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_context.h"
#include "core/util/enum_names.h"
#include "fixtures/db/real_content.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace norvex {
namespace {

using testing::ReaderHarness;
using testing::spinUntil;

PageTurnEffect* turningItem(MushafScreen* screen, int index) {
    return qobject_cast<PageTurnEffect*>(screen->pagerView()->itemAt(index));
}

// The reader's own pager moves the turn: a drag between two items is a turn of both, drawn in
// the style of the settings, single pages and spreads alike; a new style reaches the built items.
TEST(MushafPagerTurns, TheReadersPagerDrivesTheTurnInTheChosenStyle) {
    const struct {
        const char* name;
        QSize size;
        bool spread;
    } layouts[] = {{"single pages", {800, 1000}, false}, {"spreads", {1280, 820}, true}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        ReaderHarness h({.size = layout.size});
        ThemeScope::setReduceMotion(h.window.get(), false);
        h.saveSettings([](SettingsController& s) { return s.setPageTurn(PageTurn::fold); });
        MushafScreen* screen = h.open("/mushaf?page=5");
        ASSERT_EQ(screen->state().spreads, layout.spread);
        PagerController* pager = screen->pager();
        const int current = pager->currentIndex();
        PageTurnEffect* upper = turningItem(screen, current);
        PageTurnEffect* beneath = turningItem(screen, current + 1);
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(beneath, nullptr);

        for (const PageTurn style : {PageTurn::fold, PageTurn::curl, PageTurn::fade}) {
            SCOPED_TRACE(toName(style).toStdString());
            if (style != PageTurn::fold)
                h.saveSettings([style](SettingsController& s) { return s.setPageTurn(style); });
            ASSERT_TRUE(spinUntil([&] { return upper->turn() == style && beneath->turn() == style; }));
            pager->beginDrag();
            pager->dragBy(0.25);
            EXPECT_EQ(upper->turnOffset(), -0.25);
            EXPECT_EQ(beneath->turnOffset(), 0.75);
            (void)screen->pagerView()->grab();
            ASSERT_TRUE(beneath->lastFrame().has_value());
            EXPECT_EQ(beneath->lastFrame()->drawnAs, style);
            EXPECT_EQ(beneath->lastFrame()->spread, layout.spread);
            pager->dragBy(-0.25);
            pager->endDrag(0.0);
            ASSERT_TRUE(spinUntil([&] { return !pager->isScrolling(); }));
            EXPECT_EQ(upper->turnOffset(), std::nullopt);
        }
        // With reduced motion asked for, the pages only slide.
        ThemeScope::setReduceMotion(h.window.get(), true);
        pager->beginDrag();
        pager->dragBy(0.25);
        EXPECT_EQ(upper->turnOffset(), std::nullopt);
        EXPECT_EQ(beneath->turnOffset(), std::nullopt);
        pager->endDrag(0.0);
    }
}

// A picture taken while the page was still loading shows the page without its text: when the
// page's load ends, the picture is let go and taken again after the next frame.
TEST(MushafPagerTurns, APageWhoseLoadEndsIsPicturedAfresh) {
    ReaderHarness h({.size = {800, 1000}});
    ManualFrameScheduler frames;
    PagerController position(0, 3);
    position.attach();
    auto* page = qobject_cast<MushafPage*>(makePageView(*h.container, MushafEdition::madina1441, 5));
    ASSERT_NE(page, nullptr);
    QSignalSpy loads(page, &MushafPage::loadFinished);
    const std::unique_ptr<PageTurnEffect> item(
        makeTurningItem(&position, PageSpreads::of(MushafEdition::madina1441, false), 0, PageTurn::fold, page));
    item->resize(400, 600);
    item->show();
    frames.runFrame();
    const QImage early = item->picture();
    ASSERT_FALSE(early.isNull());
    ASSERT_EQ(loads.count(), 0);

    ASSERT_TRUE(spinUntil([&] { return loads.count() > 0; }));
    EXPECT_TRUE(item->picture().isNull());
    frames.runFrame();
    ASSERT_FALSE(item->picture().isNull());
    EXPECT_NE(item->picture().cacheKey(), early.cacheKey());
}

// A bake lays what the page already drew: a picture of the loaded page stays when the bake of
// its drawing lands, and is taken again when a bake of a new drawing lands.
// The shipped pages, read the way the program reads them.
class MushafPagerTurnPictures : public testing::PackRootFixture {
    std::vector<ProviderOverride> overrides() override {
        auto all = PackRootFixture::overrides();
        all.push_back(overrideValue(contentDatabaseProvider, testing::openBuiltContentDatabase()));
        return all;
    }
};

TEST_F(MushafPagerTurnPictures, ABakeOfWhatThePictureShowsKeepsItAndABakeOfANewDrawingRetakesIt) {
    ManualFrameScheduler frames;
    PageTurning::instance().resetForTesting();
    BakedPageCache::instance().clear();  // a bake kept by another test would land at once
    PagerController position(0, 3);
    position.attach();
    auto* page = qobject_cast<MushafPage*>(makePageView(*container, MushafEdition::madina1441, 50));
    ASSERT_NE(page, nullptr);
    QSignalSpy loads(page, &MushafPage::loadFinished);
    QSignalSpy bakes(page, &MushafPage::bakedChanged);
    const std::unique_ptr<PageTurnEffect> item(
        makeTurningItem(&position, PageSpreads::of(MushafEdition::madina1441, false), 0, PageTurn::fold, page));
    item->resize(400, 600);
    item->show();
    ASSERT_TRUE(spinUntil([&] { return loads.count() > 0; }));
    ASSERT_TRUE(page->isLoaded());
    frames.runFrame();
    const qint64 loaded = item->picture().cacheKey();
    ASSERT_FALSE(item->picture().isNull());

    page->bakeAhead();
    ASSERT_TRUE(spinUntil([&] { return bakes.count() > 0; }));
    EXPECT_TRUE(page->isBaked());
    EXPECT_EQ(item->picture().cacheKey(), loaded);

    PageInteraction marked = page->interaction();
    marked.divineNameBoxes = {QRectF(10, 10, 40, 20)};
    marked.divineNameColour = Qt::red;
    page->setInteraction(marked);
    page->bakeAhead();
    ASSERT_TRUE(spinUntil([&] { return bakes.count() > 1; }));
    EXPECT_TRUE(item->picture().isNull());
    frames.runFrame();
    EXPECT_FALSE(item->picture().isNull());
    EXPECT_NE(item->picture().cacheKey(), loaded);
    BakedPageCache::instance().clear();
}

// A spread's picture holds both its pages: a bake of a new drawing landing while the other
// page's bake runs keeps the old picture (taking it now would draw that page from its outlines),
// and the last bake to land lets it go, to be taken again after the next frame.
TEST_F(MushafPagerTurnPictures, ASpreadIsPicturedAgainOnceTheBakesOfBothItsPagesHaveLanded) {
    ManualFrameScheduler frames;
    PageTurning::instance().resetForTesting();
    BakedPageCache::instance().clear();
    const PageSpreads spreads = PageSpreads::of(MushafEdition::madina1441, true);
    const int index = spreads.indexOf(50);
    PagerController position(index, spreads.itemCount());
    position.attach();
    QList<MushafPage*> pages;
    QWidget* spread = makePagerItem(spreads, index, [&](int page) {
        pages.append(qobject_cast<MushafPage*>(makePageView(*container, MushafEdition::madina1441, page)));
        return pages.last();
    });
    ASSERT_EQ(pages.size(), 2);
    const std::unique_ptr<PageTurnEffect> item(makeTurningItem(&position, spreads, index, PageTurn::fold, spread));
    item->resize(1000, 700);
    item->show();
    ASSERT_TRUE(spinUntil([&] { return pages[0]->isLoaded() && pages[1]->isLoaded(); }));
    // At rest: both pages baked, the spread pictured.
    for (MushafPage* page : pages) page->bakeAhead();
    ASSERT_TRUE(spinUntil([&] {
        frames.runFrame();
        return pages[0]->isBaked() && pages[1]->isBaked() && !item->picture().isNull();
    }));

    struct Landing {
        bool otherBaking;
        bool pictureHeld;
    };
    QList<Landing> landings;
    for (int i = 0; i < 2; ++i) {
        MushafPage* other = pages[1 - i];
        QObject::connect(pages[i], &MushafPage::bakedChanged, item.get(), [&, other] {
            landings.append({other->isBaking(), !item->picture().isNull()});
        });
    }
    for (MushafPage* page : pages) {
        PageInteraction marked = page->interaction();
        marked.divineNameBoxes = {QRectF(10, 10, 40, 20)};
        marked.divineNameColour = Qt::red;
        page->setInteraction(marked);
        page->bakeAhead();
    }
    ASSERT_TRUE(pages[0]->isBaking() && pages[1]->isBaking());
    ASSERT_TRUE(spinUntil([&] { return landings.size() == 2; }));
    // The first to land found the other still baking and left the picture; the last let it go.
    EXPECT_TRUE(landings[0].otherBaking);
    EXPECT_TRUE(landings[0].pictureHeld);
    EXPECT_FALSE(landings[1].otherBaking);
    EXPECT_FALSE(landings[1].pictureHeld);
    frames.runFrame();
    EXPECT_FALSE(item->picture().isNull());
    BakedPageCache::instance().clear();
}

}  // namespace
}  // namespace norvex
