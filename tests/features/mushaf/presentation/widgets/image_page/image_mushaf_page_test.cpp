// The image page view over the fixture page: the warm cache, loading, painting and gestures.

#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/ui_test_support.h"
#include "features/mushaf/presentation/page_view_test_support.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_warm_cache.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/selection_handle.h"
#include "image_page_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

using testing::fixtureBox;
using testing::fixturePage;

// Drives an image page view with loaders whose outcome the tests choose: ready at once, failed, or
// held as promises until finish() is called. The state here and the warm cache singleton outlive a
// test, so the fixture empties them before and after each one. Results arrive through the event
// loop, so tests settle it before they look at the view. The warm cache tells entries apart by
// loader function and page, which is why the same function must be passed to prewarm() and to the
// view.
int readyCalls = 0;
QList<std::shared_ptr<QPromise<ImagePageData>>> pending;

QFuture<ImagePageData> readyLoader(ProviderContainer&, int) {
    ++readyCalls;
    return readyFuture(fixturePage());
}

QFuture<ImagePageData> failingLoader(ProviderContainer&, int page) {
    return failedFuture<ImagePageData>(StateError(QStringLiteral("No Shamarly page %1").arg(page)));
}

// Loads that the test finishes by hand, in call order.
QFuture<ImagePageData> pendingLoader(ProviderContainer&, int) {
    auto promise = std::make_shared<QPromise<ImagePageData>>();
    // The future has to count as running before the view sees it. The list then keeps the promise
    // alive, as destroying an unfinished QPromise cancels its future.
    promise->start();
    pending.append(promise);
    return promise->future();
}

// An empty `data` means a failed load. The result or exception goes in before finish(), because a
// finished future takes no more.
void finish(const std::shared_ptr<QPromise<ImagePageData>>& promise, std::optional<ImagePageData> data) {
    if (data)
        promise->addResult(*data);
    else
        promise->setException(std::make_exception_ptr(StateError(QStringLiteral("failed"))));
    promise->finish();
}

// Runs the event loop until `done` holds (at most 10 s), or for `ms` when no condition is given.
bool settleImageMushafPage(int ms = 50, const std::function<bool()>& done = {}) {
    QDeadlineTimer deadline(done ? 10000 : ms);
    // With a condition, `ms` plays no part: callers pass 0 and still get up to 10 s. Without one
    // the loop runs its whole time, as nothing can end it early.
    while (!deadline.hasExpired() && !(done && done())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents() alone leaves deleteLater() objects waiting when no outer event loop
        // runs, so they are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return !done || done();
}

using testing::plainInteraction;

class ImageMushafPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImagePageWarmCache::instance().clear();
        readyCalls = 0;
        pending.clear();
    }
    void TearDown() override {
        ImagePageWarmCache::instance().clear();
        // Held loads are failed while the ground and its view still exist, and the short settle
        // below lets their followers run before the next test.
        for (const auto& p : pending)
            if (!p->future().isFinished()) finish(p, std::nullopt);
        pending.clear();
        settleImageMushafPage(10);
    }

    // A view in a ground of the sample style's light mode, at the page's shape.
    // The view belongs to the ground; waits for its first load to finish unless it is held.
    ImageMushafPage* shown(ImagePageLoader loader, int page, PageInteraction interaction, QSize size = {443, 689},
                           bool waitForLoad = true) {
        ground = std::make_unique<PageGround>(test::sampleTokens(ThemeModeId::light).paper);
        ground->resize(size);
        ground->setLocale(QLocale(QLocale::English));
        ThemeScope::install(ground.get(), appTheme(false, InterfaceStyle::handasi, ThemeModeId::light,
                                                   test::sampleStyle(), UiFont::plex));
        auto* view = new ImageMushafPage(container, page, std::move(interaction), loader);
        // On the heap because the connection lasts as long as the view, and later loads set the
        // flag after this call has returned.
        auto finished = std::make_shared<bool>(false);
        QObject::connect(view, &ImageMushafPage::loadFinished, view, [finished] { *finished = true; });
        ground->setChild(view);
        ground->show();
        if (waitForLoad) {
            EXPECT_TRUE(settleImageMushafPage(0, [finished] { return *finished; }));
        }
        settleImageMushafPage();
        return view;
    }

    // Declared before the ground so that it is destroyed after it: the view is built on this
    // container.
    ProviderContainer container{{}};
    std::unique_ptr<PageGround> ground;
};

TEST_F(ImageMushafPageTest, PrewarmingKeepsTheLastThreeAndReleasesTheFirstOnceLoaded) {
    QList<QImage> pictures;
    for (int page = 1; page <= 4; ++page) {
        ImagePageData data = fixturePage();
        data.picture = testing::fixturePicture(false, {40, 40});
        // This copy shares its pixels with the prewarmed one, so isDetached() turns true only when
        // the other holders have let go.
        pictures.append(data.picture);
        ImageMushafPage::prewarm(&readyLoader, page, [data] { return readyFuture(data); });
    }
    EXPECT_EQ(ImagePageWarmCache::instance().pages(), (QList<int>{2, 3, 4}));
    // Only the test holds page 1's pixels once its load has been followed to its end.
    EXPECT_TRUE(settleImageMushafPage(0, [&pictures] { return pictures[0].isDetached(); }));
    EXPECT_FALSE(pictures[3].isDetached());  // the cache holds page 4's
}

TEST_F(ImageMushafPageTest, PrewarmingAWarmPageFetchesNothingAndKeepsItsPlace) {
    int fetches = 0;
    const auto fetch = [&fetches] {
        ++fetches;
        return readyFuture(fixturePage());
    };
    ImageMushafPage::prewarm(&readyLoader, 5, fetch);
    ImageMushafPage::prewarm(&readyLoader, 6, fetch);
    QFuture<void> again = ImageMushafPage::prewarm(&readyLoader, 5, fetch);
    EXPECT_TRUE(settleImageMushafPage(0, [&again] { return again.isFinished(); }));
    // The repeat is served without a third fetch, and 5 stays ahead of 6 instead of moving to the
    // end.
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(ImagePageWarmCache::instance().pages(), (QList<int>{5, 6}));
    // The other edition's loader is another key.
    ImageMushafPage::prewarm(&failingLoader, 5, fetch);
    // Counted with no events run in between, so prewarm() calls the fetch itself before it
    // returns.
    EXPECT_EQ(fetches, 3);
}

TEST_F(ImageMushafPageTest, AViewTakesItsWarmEntryWhichTheCacheThenNeverFrees) {
    ImageMushafPage::prewarm(&readyLoader, 8, [] { return readyFuture(fixturePage()); });
    ImageMushafPage* view = shown(&readyLoader, 8, plainInteraction());
    EXPECT_TRUE(view->isLoaded());
    EXPECT_EQ(readyCalls, 0);
    EXPECT_FALSE(ImagePageWarmCache::instance().contains(&readyLoader, 8));
    // Four more pages overflow the three places; page 8 would have gone first had the view not
    // taken it out.
    for (int page = 20; page < 24; ++page)
        ImageMushafPage::prewarm(&readyLoader, page, [] { return readyFuture(fixturePage()); });
    settleImageMushafPage();
    ASSERT_TRUE(view->data());
    EXPECT_EQ(view->data()->picture.pixel(fixtureBox(0, 520, 840).center().toPoint()), testing::kFixtureInk);
}

TEST_F(ImageMushafPageTest, AFailedWarmEntryIsForgottenAndAViewLoadsAgainItself) {
    ImageMushafPage::prewarm(&readyLoader, 9,
                             [] { return failedFuture<ImagePageData>(StateError(QStringLiteral("broken"))); });
    EXPECT_TRUE(settleImageMushafPage(0, [] { return !ImagePageWarmCache::instance().contains(&readyLoader, 9); }));

    auto promise = std::make_shared<QPromise<ImagePageData>>();
    promise->start();
    ImageMushafPage::prewarm(&readyLoader, 10, [promise] { return promise->future(); });
    // Not waited for, since the view has taken the held entry and can't finish until the promise
    // does.
    ImageMushafPage* view = shown(&readyLoader, 10, plainInteraction(), {443, 689}, false);
    EXPECT_FALSE(view->isLoaded());
    finish(promise, std::nullopt);
    EXPECT_TRUE(settleImageMushafPage(0, [view] { return view->isLoaded(); }));
    // The warm failure is followed by one call of the view's own loader, which supplies the page.
    EXPECT_EQ(readyCalls, 1);
}

TEST_F(ImageMushafPageTest, AFailingLoaderKeepsTheLoadingLabel) {
    // loadFinished comes for a failed load too; otherwise the wait in shown() would run out and
    // fail the test.
    ImageMushafPage* view = shown(&failingLoader, 5, plainInteraction());
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Loading page 5"));
    EXPECT_EQ(view->pageRenders(), 0);
}

TEST_F(ImageMushafPageTest, APageChangeKeepsThePreviousPageUntilTheNextArrives) {
    ImageMushafPage* view = shown(&pendingLoader, 1, plainInteraction(), {443, 689}, false);
    ASSERT_EQ(pending.size(), 1);
    finish(pending[0], fixturePage());
    EXPECT_TRUE(settleImageMushafPage(0, [view] { return view->shownPage() == 1; }));
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Page 1"));
    view->setPage(2);
    settleImageMushafPage();
    EXPECT_EQ(view->shownPage(), 1);
    finish(pending[1], std::nullopt);  // a failed load keeps the page shown
    settleImageMushafPage();
    EXPECT_EQ(view->shownPage(), 1);
    view->setPage(3);
    // No settling is needed first: setPage() calls the loader at once, so the third promise is
    // already in the list.
    finish(pending[2], fixturePage());
    EXPECT_TRUE(settleImageMushafPage(0, [view] { return view->shownPage() == 3; }));
}

TEST_F(ImageMushafPageTest, ALoadEndingAfterItsViewWentIsDropped) {
    shown(&pendingLoader, 4, plainInteraction(), {443, 689}, false);
    ground.reset();  // the view goes with it
    ImagePageData late = fixturePage();
    // A copy that shares the late pixels. With `late` emptied and the promise dropped, only a
    // leftover follower of the load could still hold them.
    const QImage picture = late.picture;
    finish(pending[0], late);
    late = {};
    pending.clear();
    EXPECT_TRUE(settleImageMushafPage(0, [&picture] { return picture.isDetached(); }));
}

TEST_F(ImageMushafPageTest, HandlesAppearOnlyWithASelectedBoxOnThePage) {
    PageInteraction on = plainInteraction();
    on.showHandles = true;
    on.selected = {{1, 2}};
    ImageMushafPage* view = shown(&readyLoader, 7, on);
    EXPECT_EQ(view->findChildren<SelectionHandle*>().size(), 2);
    on.selected = {{9, 9}};
    view->setInteraction(on);
    settleImageMushafPage();
    int visible = 0;
    // Handles may stay as hidden children, so visibility is counted rather than their number.
    for (SelectionHandle* h : view->findChildren<SelectionHandle*>()) visible += h->isVisible();
    EXPECT_EQ(visible, 0);
}

TEST_F(ImageMushafPageTest, ASelectionChangeRepaintsThePagePainterOnly) {
    PageInteraction i = plainInteraction();
    i.hiddenWords = {fixtureBox(2, 700, 800)};
    ImageMushafPage* view = shown(&readyLoader, 7, i);
    // grab() paints synchronously, so the counts can be read right after it and a single repaint
    // gives exactly one more.
    ground->grab();
    const int pages = view->pageRenders();
    const int overlays = view->overlayRenders();
    ASSERT_GT(pages, 0);
    ASSERT_GT(overlays, 0);
    i.selected = {{1, 1}};
    view->setInteraction(i);
    ground->grab();
    EXPECT_EQ(view->pageRenders(), pages + 1);
    EXPECT_EQ(view->overlayRenders(), overlays);
}

TEST_F(ImageMushafPageTest, TapsFollowTheContractMaskingBeforeMarkers) {
    QList<QString> heard;
    PageInteraction i = plainInteraction();
    i.onMarkerTap = [&](VerseKey v) { heard << QStringLiteral("marker %1").arg(v.ayah); };
    i.onPageTap = [&] { heard << QStringLiteral("page"); };
    i.onVerseTap = [&](VerseKey v, QPointF) { heard << QStringLiteral("verse %1").arg(v.ayah); };
    ImageMushafPage* view = shown(&readyLoader, 7, i);
    const auto click = [&](QPointF page) {
        // An empty rectangle carries the point through the page-to-view mapping; its centre is the
        // mapped point.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->toViewRect(QRectF(page, QSizeF()))->center().toPoint());
    };
    click(fixtureBox(1, 260, 295).center());  // the marker of (1,2)
    click(fixtureBox(2, 400, 840).center());
    // Below the last line, whose centre is 84 + 80 × 14 = 1204 with a band down to 1244, so
    // neither a marker nor a verse is there.
    click(QPointF(600, 1300));
    EXPECT_EQ(heard, (QList<QString>{"marker 2", "verse 3", "page"}));

    heard.clear();
    // A set that is present but empty already switches to masking: no verse is listed, yet the tap
    // goes to onMaskedVerseTap.
    i.maskedVerses = QSet<VerseKey>{};
    i.onMaskedVerseTap = [&](VerseKey v) { heard << QStringLiteral("masked %1").arg(v.ayah); };
    view->setInteraction(i);
    click(fixtureBox(1, 260, 295).center());  // a verse is found there first
    EXPECT_EQ(heard, (QList<QString>{"masked 2"}));
}

}  // namespace
}  // namespace norvex
