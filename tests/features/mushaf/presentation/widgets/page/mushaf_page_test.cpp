// The vector page view over the shipped Hafs pages, read the way the program reads them.

#include "features/mushaf/presentation/widgets/page/mushaf_page.h"

#include "core/db/content/content_database.h"
#include "core/ui/app_theme.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/pager/pager_controller.h"
#include "core/ui/ui_test_support.h"
#include "features/mushaf/data/divine_name_boxes.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/compiled_svg.h"
#include "features/mushaf/data/pages/page_store.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/data/tajweed/tajweed_pieces.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/page_view_test_support.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/page_painting.h"
#include "features/mushaf/presentation/widgets/page/page_svg_cuts.h"
#include "features/mushaf/presentation/widgets/page/verse_semantics.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_pictures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace norvex {
namespace {

using testing::plainInteraction;

class MushafPageTest : public testing::BuiltPagesFixture {
protected:
    void SetUp() override {
        BuiltPagesFixture::SetUp();
        PageTurning::instance().resetForTesting();
    }
    void TearDown() override {
        PageTurning::instance().resetForTesting();
        BuiltPagesFixture::TearDown();
    }

    std::unique_ptr<MushafPage> shown(int page, PageInteraction interaction, QSize size = {690, 1100}) {
        auto view = std::make_unique<MushafPage>(*container, page, std::move(interaction));
        view->resize(size);
        view->show();
        EXPECT_TRUE(waitUntil([&] { return view->isLoaded(); })) << "page " << page << " did not load";
        return view;
    }

    // The page drawn in a window of the sample style's mode; baked or live.
    QImage render(int page, PageInteraction interaction, ThemeModeId mode, bool bake, QSize size = {690, 1100},
                  std::unique_ptr<MushafPage>* keep = nullptr) {
        std::optional<ManualFrameScheduler> noFrames;
        if (!bake) noFrames.emplace();
        const ModeTokens tokens = test::sampleTokens(mode);
        PageGround ground(tokens.paper);
        ground.resize(size);
        ThemeScope::install(&ground, appTheme(false, InterfaceStyle::handasi, mode, test::sampleStyle(), UiFont::plex));
        auto* view = new MushafPage(*container, page, std::move(interaction));
        ground.setChild(view);
        ground.show();
        EXPECT_TRUE(waitUntil([&] { return view->isLoaded(); }));
        if (bake) {
            EXPECT_TRUE(waitUntil([&] { return view->isBaked(); }));
        }
        EXPECT_EQ(view->isBaked(), bake);
        const QImage shot = ground.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        if (keep) {
            view->setParent(nullptr);
            keep->reset(view);
        }
        return shot;
    }

    template <typename T>
    static T waitValue(QFuture<T> future) {
        waitUntil([&] { return future.isFinished(); });
        return future.result();
    }

    // The view point of a page point, through its line.
    static QPointF viewPoint(const MushafPage& view, QPointF page) {
        return view.toViewRect(QRectF(page, QSizeF(0, 0)))->topLeft();
    }
};

TEST_F(MushafPageTest, ShowsThePlaceholderUntilThePageIsLoaded) {
    MushafPage view(*container, 50, plainInteraction());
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
        auto view = shown(page, plainInteraction());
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
    auto bare = shown(50, plainInteraction());
    EXPECT_TRUE(bare->findChildren<VerseNode*>().isEmpty());

    PageInteraction labelled = plainInteraction();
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
    auto view = shown(50, plainInteraction());
    QSignalSpy loads(view.get(), &MushafPage::loadFinished);
    PageInteraction tinted = plainInteraction();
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
    auto view = shown(50, plainInteraction());
    view->setInteraction(plainInteraction());  // an equal build: no second bake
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
    auto again = std::make_unique<MushafPage>(*container, 50, plainInteraction());
    again->resize(710, 1100);
    again->show();
    EXPECT_TRUE(waitUntil([&] { return again->isLoaded(); }));
    EXPECT_TRUE(again->isBaked());
}

// A page drawn by no frame meanwhile bakes as soon as it loads: out of view (the pager's next
// item) or on screen in a turn, which draws its item from pictures. The item keeps the picture
// it holds until the bake ends instead of drawing the page from its outlines, then pictures it
// baked.
TEST_F(MushafPageTest, AnItemWhosePageLoadsUnseenIsPicturedFromTheBake) {
    const struct {
        const char* name;
        int x;
        bool turning;
    } cases[] = {{"beside the window", 690, false}, {"on screen in a turn", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BakedPageCache::instance().clear();
        ManualFrameScheduler frames;
        PagerController position(0, 3);
        position.attach();
        QWidget window;
        window.resize(690, 1100);
        auto* page = new MushafPage(*container, 50, plainInteraction());
        PageTurnEffect* item =
            makeTurningItem(&position, PageSpreads::of(MushafEdition::madina1441, false), 0, PageTurn::fold, page);
        item->setParent(&window);
        item->setGeometry(c.x, 0, 690, 1100);
        window.show();
        if (c.turning) {
            PageTurning::instance().setTurning(true);
            position.beginDrag();
            position.dragBy(0.25);
            ASSERT_TRUE(item->turnOffset().has_value());
        }
        frames.runFrame();
        const QImage early = item->picture();
        ASSERT_FALSE(early.isNull());

        std::optional<bool> bakingAtLoad;
        qint64 pictureAtLoad = 0;
        QObject::connect(page, &MushafPage::loadFinished, page, [&] {
            bakingAtLoad = page->isBaking();
            pictureAtLoad = item->picture().cacheKey();
        });
        ASSERT_TRUE(waitUntil([&] { return page->isBaked(); }));
        EXPECT_EQ(bakingAtLoad, true);
        EXPECT_EQ(pictureAtLoad, early.cacheKey());
        frames.runFrame();
        ASSERT_FALSE(item->picture().isNull());
        EXPECT_NE(item->picture().cacheKey(), early.cacheKey());
        PageTurning::instance().setTurning(false);
    }
}

// While the pages turn, a page whose bake is under way shows only its paper (a turn renders the
// page it brings in at once, and its outlines would cost that frame several times its budget); at
// rest, or once baked, it shows its ink.
TEST_F(MushafPageTest, WhilePagesTurnAPageStillBakingShowsItsPaperAlone) {
    BakedPageCache::instance().clear();
    ManualFrameScheduler frames;
    QWidget window;
    window.resize(690, 1100);
    // Out of view, as the pager's next item: it bakes as soon as it loads.
    auto* page = new MushafPage(*container, 50, plainInteraction(), &window);
    page->setGeometry(690, 0, 690, 1100);
    window.show();
    const auto inked = [page](bool turning) {
        PageTurning::instance().setTurning(turning);
        const QImage picture = renderPagePicture(page, 1.0);
        PageTurning::instance().setTurning(false);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0) return true;
        return false;
    };
    struct Seen {
        bool baking = false;
        bool turning = false;
        bool resting = false;
    };
    std::optional<Seen> atLoad;
    QObject::connect(page, &MushafPage::loadFinished, page, [&] {
        atLoad = Seen{page->isBaking(), inked(true), inked(false)};
    });
    ASSERT_TRUE(waitUntil([&] { return page->isBaked(); }));
    ASSERT_TRUE(atLoad.has_value());
    EXPECT_TRUE(atLoad->baking);
    EXPECT_FALSE(atLoad->turning);
    EXPECT_TRUE(atLoad->resting);
    EXPECT_TRUE(inked(true));
}

// The auto-scroll strip moves on every frame: its page on screen bakes as soon as it loads
// rather than waiting for the quiet that would not come for seconds.
TEST_F(MushafPageTest, APageOfAMovingItemBakesAsSoonAsItLoads) {
    ManualFrameScheduler frames;
    PageTurning::instance().setTurning(true);
    QWidget window;
    window.resize(690, 1100);
    auto* page = new MushafPage(*container, 50, plainInteraction(), &window);
    page->setGeometry(0, 0, 690, 1100);
    bakeOnLoad(page);
    window.show();
    EXPECT_TRUE(waitUntil([&] { return page->isBaked(); }, 5000));
}

TEST_F(MushafPageTest, WhilePagesTurnOnlyAPageOutOfViewBakes) {
    // As in the pager: one page in the window, the next one built beside it, out of view.
    ManualFrameScheduler frames;
    PageTurning::instance().setTurning(true);
    QWidget window;
    window.resize(690, 1100);
    auto* onScreen = new MushafPage(*container, 50, plainInteraction(), &window);
    auto* ahead = new MushafPage(*container, 51, plainInteraction(), &window);
    onScreen->setGeometry(0, 0, 690, 1100);
    ahead->setGeometry(690, 0, 690, 1100);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return onScreen->isLoaded() && ahead->isLoaded(); }));
    frames.runFrame();
    EXPECT_TRUE(waitUntil([&] { return ahead->isBaked(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(onScreen->isBaked());  // it would compete with the frames of the turn

    // The turn ends: the page on screen bakes too.
    PageTurning::instance().setTurning(false);
    frames.runFrame();
    EXPECT_TRUE(waitUntil([&] {
        frames.runFrame();
        return onScreen->isBaked();
    }));
}

TEST_F(MushafPageTest, ARecitedPageCoverIsOneBoxPerLine) {
    auto view = shown(50, plainInteraction());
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

int inkCount(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
    int n = 0;
    const QRect box = area & image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool nearMushafPage(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(MushafPageTest, TheSelectionLiesUnderTheText) {
    PageInteraction selected = plainInteraction();
    selected.selected = {VerseKey{3, 5}};
    std::unique_ptr<MushafPage> view;
    const QImage image = render(50, selected, ThemeModeId::light, true, {690, 1100}, &view);
    const ModeTokens tokens = test::sampleTokens(ThemeModeId::light);
    const VerseRecord* record = nullptr;
    for (const VerseRecord& r : view->verseRecords())
        if (r.key == VerseKey{3, 5}) record = &r;
    ASSERT_TRUE(record);
    const QRect area = view->toViewRect(record->rects.first())->toAlignedRect().adjusted(3, 3, -3, -3);
    const int tinted = inkCount(image, area, [&](QColor c) {
        return !nearMushafPage(c, tokens.paper, 6) && c.red() > 200 && c.blue() < tokens.paper.blue() - 12;
    });
    const int ink = inkCount(image, area, [](QColor c) { return qGray(c.rgb()) < 90; });
    EXPECT_GT(tinted, area.width() * area.height() / 3);  // the box fills the verse's line
    EXPECT_GT(ink, 50);                                   // and the glyphs stay dark above it
}

// Over the illuminated frame's paper the page paints that paper itself, opaquely, and bakes its
// ink onto it; the frame's frozen band leaves the page's place out. The window shows the pixels
// of the whole band under a page of ink alone, in light and night, with nothing under the text
// and with a selection, a reading verse, a recited word, a marked verse and a word tint, which
// lie under the ink taken back from the bake (within 2 levels: the ink is rounded once more).
TEST_F(MushafPageTest, OverAFramesPaperThePageComposesTheWholeFramesPixels) {
    const auto maxDifference = [](const QImage& a, const QImage& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
            }
        return most;
    };
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        for (const bool under : {false, true}) {
            raster_testing::resetRasterCaches();
            BakedPageCache::instance().clear();
            QWidget window;
            ThemeScope::install(&window,
                                appTheme(false, InterfaceStyle::handasi, mode, test::sampleStyle(), UiFont::plex));
            window.resize(460, 700);
            auto* view = new MushafPage(*container, 50, plainInteraction());
            auto* frame = new IlluminatedFrame(*container, view, std::nullopt, {}, {}, &window);
            frame->setGeometry(window.rect());
            window.show();
            ASSERT_TRUE(waitUntil([&] { return view->isLoaded(); }));
            if (under) {
                const QList<VerseRecord>& records = view->verseRecords();
                ASSERT_GE(records.size(), 4);
                PageInteraction marked = plainInteraction();
                marked.selected = {records[0].key};
                marked.readingVerse = records[1].key;
                marked.readingColour = QColor(40, 160, 90, 90);
                marked.wordRect = records[1].rects.first().adjusted(10, 0, -10, 0);
                marked.markColours.insert(records[2].key, QColor(200, 40, 40));
                marked.wordTints = {WordTint{QColor(20, 60, 200), {records[3].rects.first()}}};
                view->setInteraction(marked);
            }
            waitUntil([&] { return frame->images() != nullptr; }, 5000);  // the ornaments, when they load
            // Baked for the paper in force, the band frozen, and the page's ground told.
            const auto settled = [&](const QString& paper) {
                return waitUntil([&] {
                    window.grab();
                    const QStringList keys = BakedPageCache::instance().keys();
                    return !keys.isEmpty() && keys.last().endsWith(QStringLiteral("|paper:") + paper) &&
                           raster_testing::pendingRasterFrameKeys().isEmpty() &&
                           raster_testing::rasterFrameKeys().contains(
                               RasterFrame::keyOf(frame->rasterId(), QSizeF(frame->size()), 1.0));
                });
            };
            const QColor paper = test::sampleTokens(mode).paper;
            ASSERT_TRUE(settled(QString::number(QColor(paper.rgb()).rgba())));
            window.grab();
            const QImage composed = window.grab().toImage();
            EXPECT_EQ(frame->raster()->coveredRect(), view->geometry());
            EXPECT_TRUE(view->testAttribute(Qt::WA_OpaquePaintEvent));

            PageGround::setPaperUnder(view, std::nullopt);  // ink alone over the whole band
            ASSERT_TRUE(settled(QStringLiteral("null")));
            window.grab();
            const QImage whole = window.grab().toImage();
            EXPECT_TRUE(frame->raster()->coveredRect().isEmpty());
            EXPECT_FALSE(view->testAttribute(Qt::WA_OpaquePaintEvent));
            EXPECT_LE(maxDifference(composed, whole), under ? 2 : 0)
                << "mode " << int(mode) << (under ? ", with marks under the text" : "");
        }
    }
    raster_testing::resetRasterCaches();
}

TEST_F(MushafPageTest, NightInkKeepsTheDivineNamesInTheirOwnColour) {
    PageInteraction divine = plainInteraction();
    divine.divineNameBoxes = waitValue(container->read(divineNameBoxesProvider(50)));
    ASSERT_FALSE(divine.divineNameBoxes.isEmpty());
    divine.divineNameColour = QColor::fromRgba(0xFFFF8A80);
    for (const bool bake : {false, true}) {
        SCOPED_TRACE(bake ? "baked" : "live");
        std::unique_ptr<MushafPage> view;
        const QImage image = render(50, divine, ThemeModeId::night, bake, {690, 1100}, &view);
        const QColor ink = test::sampleTokens(ThemeModeId::night).ink;
        const auto reddish = [](QColor c) { return c.red() > 180 && c.green() < 170 && c.red() - c.blue() > 60; };
        const QRect box = view->toViewRect(divine.divineNameBoxes.first())->toAlignedRect();
        EXPECT_GT(inkCount(image, box, reddish), 20);
        // Elsewhere the text is in the mode's ink: light pixels, none of them red.
        const QRect elsewhere = view->toViewRect(view->verseRecords().last().rects.first())->toAlignedRect();
        int light = 0;
        int red = 0;
        for (const QRectF& b : divine.divineNameBoxes)
            if (view->toViewRect(b)->intersects(elsewhere)) red = -1;
        if (red == 0) red = inkCount(image, elsewhere, reddish);
        light = inkCount(image, elsewhere, [&](QColor c) { return nearMushafPage(c, ink, 40); });
        EXPECT_GT(light, 30);
        if (red >= 0) {
            EXPECT_EQ(red, 0);
        }
    }
}

TEST_F(MushafPageTest, AMaskedVersesMarkerStaysAboveItsMask) {
    PageInteraction masked = plainInteraction();
    masked.maskedVerses = QSet<VerseKey>{VerseKey{3, 5}};  // no word rectangles: the whole outline
    std::unique_ptr<MushafPage> view;
    const QImage image = render(50, masked, ThemeModeId::light, true, {690, 1100}, &view);
    const VerseRecord* record = nullptr;
    for (const VerseRecord& r : view->verseRecords())
        if (r.key == VerseKey{3, 5}) record = &r;
    ASSERT_TRUE(record && record->marker);
    const auto dark = [](QColor c) { return qGray(c.rgb()) < 110; };
    const QRectF marker = *view->toViewRect(QRectF(*record->marker - QPointF(6, 6), QSizeF(12, 12)));
    EXPECT_GT(inkCount(image, marker.toAlignedRect(), dark), 10);
    // The verse's words are gone (a middle part of its first rectangle, away from its marker).
    QRectF words = *view->toViewRect(record->rects.first());
    words = QRectF(words.center() - QPointF(words.width() / 6, words.height() / 4),
                   QSizeF(words.width() / 3, words.height() / 2));
    EXPECT_EQ(inkCount(image, words.toAlignedRect(), dark), 0);
}

TEST_F(MushafPageTest, ATraditionalLookWithATintLaysOnlyItsDisc) {
    PageInteraction tinted = plainInteraction();
    MarkerLook look;
    look.tint = QColor(0, 160, 0);
    tinted.markerLook = look;
    std::unique_ptr<MushafPage> view;
    const QImage image = render(50, tinted, ThemeModeId::light, true, {690, 1100}, &view);
    const auto green = [](QColor c) { return c.green() > c.red() + 25 && c.green() > c.blue() + 25; };
    int discs = 0;
    for (const VerseRecord& r : view->verseRecords()) {
        if (!r.marker) continue;
        const QRect around = view->toViewRect(QRectF(*r.marker - QPointF(7, 7), QSizeF(14, 14)))->toAlignedRect();
        discs += inkCount(image, around, green) > 20 ? 1 : 0;
    }
    EXPECT_GE(discs, 8);
    // The printed markers stay (a traditional look hides nothing) and nothing else is tinted.
    EXPECT_LT(inkCount(image, image.rect(), green), discs * 900);
    const QRect text = view->toViewRect(view->verseRecords()[3].rects.first())->toAlignedRect();
    const QRect middle(text.center() - QPoint(text.width() / 8, 4), QSize(text.width() / 4, 8));
    EXPECT_EQ(inkCount(image, middle, green), 0);
}

TEST_F(MushafPageTest, ABasmalaLineIsLargerAndBolderLiveAndBaked) {
    // Page 50 opens a surah: banner on line 0, basmala on line 1 (strips: a tall box).
    const QSize tall(600, 1400);
    for (const bool bake : {false, true}) {
        SCOPED_TRACE(bake ? "baked" : "live");
        std::unique_ptr<MushafPage> view;
        const QImage plainPage = render(50, plainInteraction(), ThemeModeId::light, bake, tall, &view);
        PageInteraction big = plainInteraction();
        big.basmalaLines = {1};
        BakedPageCache::instance().clear();
        const QImage bigPage = render(50, big, ThemeModeId::light, bake, tall);
        const QRectF band = *view->toViewRect(QRectF(0, 26.2 + 35.75 - 14, 345, 28));
        const auto extent = [&](const QImage& image, int* count) {
            int left = image.width(), right = -1;
            *count = 0;
            for (int y = int(band.top()); y < int(band.bottom()); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 100) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        ++*count;
                    }
            return right - left;
        };
        int plainInk = 0, bigInk = 0;
        const int plainWidth = extent(plainPage, &plainInk);
        const int bigWidth = extent(bigPage, &bigInk);
        ASSERT_GT(plainWidth, 100);
        EXPECT_GT(bigWidth, plainWidth * 1.08);
        EXPECT_GT(bigInk, plainInk * 1.2);
        BakedPageCache::instance().clear();
    }
}

// Every rule in one green; a few outlines of the page's text coloured by rule madd2.
PageInteraction withTajweed(QString text) {
    PageInteraction i = plainInteraction();
    i.tajweedColour = [](TajweedRule) -> std::optional<QColor> { return QColor(0, 170, 0); };
    i.tajweedText = std::move(text);
    return i;
}
const QString kTajweedFixture = QStringLiteral("3,40;3,41;3,42;3,43;3,44;3,45");

TEST_F(MushafPageTest, NightInkWithTajweedInItsOwnColourLiveAndBaked) {
    const auto green = [](QColor c) {
        return c.green() > 120 && c.green() > c.red() + 50 && c.green() > c.blue() + 50;
    };
    for (const bool bake : {false, true}) {
        SCOPED_TRACE(bake ? "baked" : "live");
        const QImage coloured = render(50, withTajweed(kTajweedFixture), ThemeModeId::night, bake);
        EXPECT_GT(inkCount(coloured, coloured.rect(), green), 30);
        BakedPageCache::instance().clear();
        const QImage uncoloured = render(50, withTajweed(QString()), ThemeModeId::night, bake);
        EXPECT_EQ(inkCount(uncoloured, uncoloured.rect(), green), 0);
        BakedPageCache::instance().clear();
    }
}

// The lines that tajweed colours are drawn through a layer of the device's pixels; in a page
// placed away from its window's corner (as in the reader) the layer still lands on its line.
TEST_F(MushafPageTest, TajweedLinesStayInPlaceInAPagePlacedWithinItsWindow) {
    const QSize size(690, 1100);
    const QImage atCorner = render(50, withTajweed(kTajweedFixture), ThemeModeId::night, false, size);
    ManualFrameScheduler noFrames;
    const ModeTokens tokens = test::sampleTokens(ThemeModeId::night);
    QWidget window;
    window.resize(size + QSize(80, 50));
    auto* ground = new PageGround(tokens.paper);
    ground->setParent(&window);
    ground->setGeometry(QRect(QPoint(53, 31), size));
    ThemeScope::install(
        ground, appTheme(false, InterfaceStyle::handasi, ThemeModeId::night, test::sampleStyle(), UiFont::plex));
    auto* view = new MushafPage(*container, 50, withTajweed(kTajweedFixture));
    ground->setChild(view);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return view->isLoaded(); }));
    const QImage placed = window.grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(ground->geometry());
    int differing = 0;
    for (int y = 0; y < placed.height(); ++y)
        for (int x = 0; x < placed.width(); ++x)
            if (placed.pixel(x, y) != atCorner.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(MushafPageTest, NoBakeWhileTajweedPiecesArePending) {
    ManualFrameScheduler frames;
    auto view = shown(50, withTajweed(QString()));
    frames.runFrame();
    ASSERT_TRUE(waitUntil([&] { return view->isBaked(); }));
    const int before = frames.waiting();
    view->setInteraction(withTajweed(kTajweedFixture));
    EXPECT_EQ(frames.waiting(), before);                                // pieces are being made: no bake asked for
    ASSERT_TRUE(waitUntil([&] { return frames.waiting() > before; }));  // they came: the rebuild asks
    frames.runFrame();
    EXPECT_TRUE(waitUntil([&] { return BakedPageCache::instance().keys().size() == 2; }));
}

// A bake drawn by several threads, each into its own bands of rows, against one painter over
// the whole image (as bakes were drawn before): the same pixels, in strips and fitted, at a
// ratio whose bands end between page units, with an enlarged line, a night tint, the page's divine
// names and tajweed colours through their layers.
TEST_F(MushafPageTest, ABakeDrawnOnSeveralThreadsLaysThePixelsOfOnePainter) {
    const QString svg = waitValue(container->read(pageStoreProvider)->svg(50));
    const auto picture = std::make_shared<const LoadedSvgPicture>(waitValue(loadCompiledSvg(svg, "page 50")));
    const auto markers =
        std::make_shared<const LoadedSvgPicture>(waitValue(loadCompiledSvg(svgFrameOnly(svg), "page 50 markers")));
    ASSERT_EQ(picture->form, LoadedSvgPicture::Form::fills);
    const SvgPageGeometry geometry = waitValue(container->read(svgPageGeometryProvider(50)));
    const QRectF viewBox = svgViewBox(svg);
    const QList<QPainterPath> clips = lineClips(viewBox, geometry);
    const PageLineBands bands{viewBox, geometry.cuts, geometry.firstCentre, geometry.pitch};
    const QList<TajweedPiece> pieces = waitValue(tajweedPieces(50, svg, kTajweedFixture));
    ASSERT_FALSE(pieces.isEmpty());

    ContentDrawing content{picture, viewBox, QColor(0xE8, 0xE0, 0xD0), QColor(0xC0, 0x30, 0x30), {}, {}, clips};
    for (const QRectF& box : waitValue(container->read(divineNameBoxesProvider(50))))
        content.divineByLine[bands.lineOf(box.center().y())] << box;
    ASSERT_FALSE(content.divineByLine.isEmpty());
    for (const TajweedPiece& piece : pieces)
        content.tajweedByLine[bands.lineOf(piece.bounds.center().y())] << TajweedGroup{QColor(0, 170, 0), {piece}};

    for (const auto& [size, ratio] :
         {std::pair(QSize(1280, 2400), 1.0), std::pair(QSize(690, 1300), 1.25), std::pair(QSize(900, 700), 1.25)}) {
        SCOPED_TRACE(size.width());
        const VectorPageLayout layout(size, geometry, viewBox, clips, std::nullopt, false, false);
        const BakeJob job{layout, {0}, content, MarkersDrawing{markers, viewBox, std::nullopt, clips}, ratio, {}};
        const BakedImages baked = renderBake(job, 4);
        const auto onePainter = [&, size = size, ratio = ratio](const VectorPageLayout::Drawer& drawer) {
            QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(ratio, ratio);
            layout.paint(painter, drawer, {0});
            return image;
        };
        const QImage text = onePainter([&](QPainter& p, bool big, int line) { content.draw(p, big, line); });
        const QImage marks = onePainter([&](QPainter& p, bool big, int line) { job.markers->draw(p, big, line); });
        EXPECT_EQ(layout.strips(), size.height() > size.width());
        EXPECT_GT(inkCount(text, text.rect(), [](QColor c) { return c.alpha() > 0; }), 10000);
        EXPECT_TRUE(baked.content == text);
        EXPECT_TRUE(baked.markers == marks);
    }
}

// A downloaded page whose outline text does not read.
class DamagedGeometryTest : public MushafPageTest {
protected:
    std::vector<ProviderOverride> overrides() override {
        auto all = MushafPageTest::overrides();
        all.push_back(overrideFamily(svgPageGeometryProvider, [](Ref&, const qint64& page) {
            SvgPageGeometry g;
            g.firstCentre = SvgPageGeometry::kHafsFirstCentre;
            g.pitch = SvgPageGeometry::kHafsPitch;
            g.polygons = {AyahPolygonRow{page, 2, 1, QStringLiteral("10,20 30,2x0 30,40"), 5.0, std::nullopt}};
            if (page == 51) g.polygons.first().path = QStringLiteral("10,20 30,20 30,40");
            if (page == 51) g.overflows = {LineOverflowShape{3, QStringLiteral("M 1 2 L nan 4 Z")}};
            return QtFuture::makeReadyFuture(g);
        }));
        return all;
    }
};

TEST_F(DamagedGeometryTest, AnOutlineThatDoesNotReadLeavesThePlaceholder) {
    for (const int page : {50, 51}) {
        SCOPED_TRACE(page);
        MushafPage view(*container, page, plainInteraction());
        view.resize(345, 550);
        QSignalSpy finished(&view, &MushafPage::loadFinished);
        EXPECT_TRUE(waitUntil([&] { return finished.count() == 1; }));
        EXPECT_FALSE(view.isLoaded());
        EXPECT_FALSE(view.verseAt({100, 100}));
        view.grab();  // paints the empty box without failing
    }
}

}  // namespace
}  // namespace norvex
