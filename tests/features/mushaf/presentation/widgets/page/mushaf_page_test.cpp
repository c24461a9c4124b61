// The vector page view over the shipped Hafs pages, read the way the program reads them.

#include "features/mushaf/presentation/widgets/page/mushaf_page.h"

#include "core/db/content/content_database.h"
#include "core/ui/frame_scheduler.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"
#include "features/mushaf/presentation/widgets/page/page_painting.h"
#include "features/mushaf/presentation/widgets/page/verse_semantics.h"
#include "fixtures/db/real_content.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

PageInteraction plain() {
    PageInteraction i;
    i.onPageTap = [] {};
    i.onVerseLongPress = [](VerseKey) {};
    i.onMarkerTap = [](VerseKey) {};
    i.onHandleDrag = [](bool, VerseKey) {};
    return i;
}

class MushafPageTest : public testing::PackRootFixture {
protected:
    std::vector<ProviderOverride> overrides() override {
        auto all = PackRootFixture::overrides();
        all.push_back(overrideValue(contentDatabaseProvider, testing::openBuiltContentDatabase()));
        return all;
    }
    void SetUp() override {
        PackRootFixture::SetUp();
        PageTurning::instance().resetForTesting();
        BakedPageCache::instance().clear();
    }
    void TearDown() override {
        BakedPageCache::instance().clear();
        PageTurning::instance().resetForTesting();
        SvgCompiler::resetForTesting();
    }

    static bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    std::unique_ptr<MushafPage> shown(int page, PageInteraction interaction, QSize size = {690, 1100}) {
        auto view = std::make_unique<MushafPage>(*container, page, std::move(interaction));
        view->resize(size);
        view->show();
        EXPECT_TRUE(waitUntil([&] { return view->isLoaded(); })) << "page " << page << " did not load";
        return view;
    }

    // The view point of a page point, through its line.
    static QPointF viewPoint(const MushafPage& view, QPointF page) {
        return view.toViewRect(QRectF(page, QSizeF(0, 0)))->topLeft();
    }
};

TEST_F(MushafPageTest, ShowsThePlaceholderUntilThePageIsLoaded) {
    MushafPage view(*container, 50, plain());
    view.setLocale(QLocale(QLocale::English));
    view.resize(345, 550);
    EXPECT_FALSE(view.isLoaded());
    EXPECT_EQ(view.verseCount(), 0);
    EXPECT_TRUE(waitUntil([&] { return view.isLoaded(); }));
    EXPECT_GT(view.verseCount(), 3);
    EXPECT_TRUE(view.accessibleName().startsWith(QStringLiteral("Page ")));
}

TEST_F(MushafPageTest, HitTestsOnLaterAndOpeningPages) {
    for (const int page : {1, 50}) {
        SCOPED_TRACE(page);
        auto view = shown(page, plain());
        const QList<VerseRecord>& records = view->verseRecords();
        ASSERT_FALSE(records.isEmpty());
        for (const VerseRecord& r : records) {
            if (r.rects.isEmpty()) continue;
            const QRectF first = r.rects.first();
            EXPECT_EQ(view->verseAt(viewPoint(*view, first.center())), r.key);
            if (r.marker) {
                EXPECT_EQ(view->markerAt(*r.marker + QPointF(markerRadius(page < 3) + 2.5, 0)), r.key);
            }
        }
        // Just beside the first verse's first rectangle: within reach on a later page, outside
        // every outline on an opening page.
        const VerseRecord& first = records.first();
        const QPointF beside(first.rects.first().right() + 1.5, first.rects.first().center().y());
        bool inAnyPath = false;
        for (const VerseRecord& r : records) inAnyPath = inAnyPath || r.path.contains(beside);
        if (page < 3 && !inAnyPath) {
            EXPECT_FALSE(view->verseAt(viewPoint(*view, beside)));
        }
        if (page >= 3) {
            EXPECT_TRUE(view->verseAt(viewPoint(*view, beside)));
        }
    }
}

TEST_F(MushafPageTest, OneAccessibilityNodePerVerseAndNoneWithoutALabel) {
    auto bare = shown(50, plain());
    EXPECT_TRUE(bare->findChildren<VerseNode*>().isEmpty());

    PageInteraction labelled = plain();
    labelled.verseLabel = [](VerseKey k) { return QStringLiteral("%1:%2").arg(k.surah).arg(k.ayah); };
    std::optional<QPointF> tapped;
    labelled.onPointTap = [&](QPointF p, std::optional<VerseKey>) { tapped = p; };
    bare->setInteraction(labelled);
    const QList<VerseNode*> nodes = bare->findChildren<VerseNode*>();
    QSet<VerseKey> verses;
    for (const VerseRecord& r : bare->verseRecords())
        if (!r.rects.isEmpty()) verses.insert(r.key);
    EXPECT_EQ(nodes.size(), verses.size());
    ASSERT_FALSE(nodes.isEmpty());
    nodes.first()->activate();
    ASSERT_TRUE(tapped);
    EXPECT_EQ(bare->verseAt(nodes.first()->area().center()), nodes.first()->key());
    EXPECT_EQ(*tapped, *bare->toPage(nodes.first()->area().center()));
}

TEST_F(MushafPageTest, AMarkerLookThatHidesThePrintedMarkersReloadsAndATintDoesNot) {
    auto view = shown(50, plain());
    QSignalSpy loads(view.get(), &MushafPage::loadFinished);
    PageInteraction tinted = plain();
    MarkerLook look;
    look.tint = QColor(Qt::red);
    tinted.markerLook = look;
    view->setInteraction(tinted);
    PageInteraction rosette = tinted;
    rosette.markerLook->style = MarkerStyle::rosette9;
    view->setInteraction(rosette);
    EXPECT_TRUE(waitUntil([&] { return loads.count() == 1; }));
    rosette.markerLook->tint = QColor(Qt::blue);
    view->setInteraction(rosette);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads.count(), 1);
}

TEST_F(MushafPageTest, BakesOnceAfterAFrameAndDropsABakeWhoseViewWentOrWhoseKeyChanged) {
    ManualFrameScheduler frames;
    auto view = shown(50, plain());
    view->setInteraction(plain());  // an equal build: no second bake
    frames.runFrame();
    EXPECT_TRUE(waitUntil([&] { return view->isBaked(); }));
    EXPECT_EQ(BakedPageCache::instance().keys().size(), 1);

    // A resize before the frame changes the key: only the second key is baked.
    view->resize(700, 1100);
    view->resize(710, 1100);
    frames.runFrame();
    EXPECT_TRUE(waitUntil([&] { return BakedPageCache::instance().keys().size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(BakedPageCache::instance().keys().size(), 2);
    EXPECT_TRUE(BakedPageCache::instance().keys().last().contains(QStringLiteral("|710x1100|")));

    // The view goes before its frame: nothing is baked.
    view->resize(720, 1100);
    view.reset();
    frames.runFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(BakedPageCache::instance().keys().size(), 2);

    // Coming back with the same size and settings takes the cached image at once.
    auto again = std::make_unique<MushafPage>(*container, 50, plain());
    again->resize(710, 1100);
    again->show();
    EXPECT_TRUE(waitUntil([&] { return again->isLoaded(); }));
    EXPECT_TRUE(again->isBaked());
}

TEST_F(MushafPageTest, ARecitedPageCoverIsOneBoxPerLine) {
    auto view = shown(50, plain());
    const QList<VerseRecord>& records = view->verseRecords();
    // Two verses sharing a line give one cover spanning both.
    const PageLineBands bands{QRectF(0, 0, 345, 550), {}, 26.2, 35.75};
    for (qsizetype i = 0; i + 1 < records.size(); ++i) {
        const QRectF a = records[i].rects.last();
        const QRectF b = records[i + 1].rects.first();
        if (bands.lineOf(a.center().y()) != bands.lineOf(b.center().y())) continue;
        const QList<QRectF> covers = lineCovers({a, b}, bands, 0.42, true);
        ASSERT_EQ(covers.size(), 1);
        EXPECT_DOUBLE_EQ(covers[0].left(), std::min(a.left(), b.left()));
        EXPECT_DOUBLE_EQ(covers[0].right(), std::max(a.right(), b.right()));
        return;
    }
    FAIL() << "page 50 has no line shared by two verses";
}

}  // namespace
}  // namespace norvex
