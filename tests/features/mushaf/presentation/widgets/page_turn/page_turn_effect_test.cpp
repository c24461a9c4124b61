#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"

#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/pager/stand_in_pager.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_pictures.h"
#include "support/broken_curl_program.h"

#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// A pager position the test moves by hand.
class FakePosition : public PagerPosition {
public:
    bool hasPosition() const override { return attached; }
    std::optional<double> page() const override { return attached ? std::optional<double>(at) : std::nullopt; }
    bool isScrolling() const override { return scrolling; }
    // Announces the move even when the page is the same, so moving to the current page makes the
    // effect look at its state again.
    void moveTo(double page) {
        at = page;
        Q_EMIT changed();
    }
    double at = 0;
    bool attached = true;
    // Setting this announces nothing; a test sets it and then calls moveTo, so that the effect
    // hears a change while the new value holds.
    bool scrolling = false;
};

// A page of one colour.
class Swatch : public QWidget {
public:
    // One flat colour makes a single sampled pixel enough to tell which page lies there.
    explicit Swatch(QColor colour) : colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

// Far enough from 0 that the table can place the position on either side: its offsets from 1.5 to
// -2 give positions from 3.5 to 7.
constexpr int kIndex = 5;

// The host owns the effect as its Qt parent, so the plain pointer is valid while the host lives,
// unless a test deletes the effect itself.
struct Item {
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    PageTurnEffect* effect = nullptr;
};

// The position is read as soon as the effect is made, so a test that wants another start than page
// 0 sets it before calling this. It must outlive the item, save where its early end is what is
// tested.
Item makeItem(PagerPosition* position, PageTurn turn, QColor colour = Qt::darkGreen, int index = kIndex) {
    Item item;
    item.host->resize(120, 160);
    item.effect = new PageTurnEffect(position, index, turn, new Swatch(colour), {}, item.host.get());
    // The host has no layout to pass its size on, and an item that was never given a size yields
    // no picture.
    item.effect->resize(120, 160);
    return item;
}

// What a move does to a picture already held: the very same one stays, it is gone at once, or it
// is gone at once and a new one is there after the next frame.
enum class After { keeps, releases, retakes };

struct PageTurnEffectStepCase {
    PageTurn turn;
    // The item's index less the pager's position, in pages: -1 puts the pager at 6, one page past
    // the item, and 1 puts it at 4, one page before.
    double x;
    After held;     // starting with a picture
    bool pictured;  // starting without one: a picture after the next frame
};

class PageTurnFrameStep : public ::testing::TestWithParam<PageTurnEffectStepCase> {};

TEST_P(PageTurnFrameStep, KeepsReleasesOrSchedulesPictures) {
    const PageTurnEffectStepCase c = GetParam();
    ManualFrameScheduler frames;
    // Each row runs twice with a fresh position and item: the held pass reads `held`, the other
    // reads `pictured`.
    for (const bool startHeld : {true, false}) {
        SCOPED_TRACE(startHeld ? "with a picture" : "without a picture");
        FakePosition position;
        position.at = kIndex - 0.5;  // mid-turn: nothing scheduled yet
        Item item = makeItem(&position, c.turn);
        qint64 before = 0;
        // Taking the snapshot also stores it as the item's picture, which the next assertion
        // relies on. The cache key names the image data, so an equal key later means the same
        // picture was kept, not an equal one taken again.
        if (startHeld) before = item.effect->pageSnapshot().cacheKey();
        ASSERT_EQ(!item.effect->picture().isNull(), startHeld);
        // With x = 1.5 the pager goes to 3.5, with x = -2 to 7.
        position.moveTo(kIndex - c.x);
        if (startHeld) {
            switch (c.held) {
                case After::keeps:
                    EXPECT_EQ(item.effect->picture().cacheKey(), before);
                    break;
                case After::releases:
                // A retaken picture is also dropped at once; what sets it apart from a released
                // one shows after the frame below.
                case After::retakes:
                    EXPECT_TRUE(item.effect->picture().isNull());
                    break;
            }
        }
        frames.runFrame();
        if (startHeld && c.held == After::retakes) {
            EXPECT_FALSE(item.effect->picture().isNull());
            EXPECT_NE(item.effect->picture().cacheKey(), before);
        }
        if (!startHeld) {
            EXPECT_EQ(!item.effect->picture().isNull(), c.pictured);
        }
        // A normal turn has no pictures or pinning to manage, and its item is not found in the
        // registry even though it has a controller.
        EXPECT_EQ(PageTurnEffect::registered(&position, kIndex), c.turn == PageTurn::normal ? nullptr : item.effect);
        // The offsets in the table are 0 or at least one page in size, so no row ends with the
        // item inside a turn.
        EXPECT_FALSE(item.effect->turnOffset().has_value());
    }
}

// One page behind the pager (x = -1) the four animated styles keep their picture. One page ahead
// (x = 1) bend and fade do, while curl and fold release it, since there the item is the page
// beneath. Further off than a page the picture goes, at 0 it is taken anew, and normal never gets
// one.
INSTANTIATE_TEST_SUITE_P(Table, PageTurnFrameStep,
                         ::testing::Values(PageTurnEffectStepCase{PageTurn::curl, -1, After::keeps, true},
                                           PageTurnEffectStepCase{PageTurn::bend, -1, After::keeps, true},
                                           PageTurnEffectStepCase{PageTurn::fold, -1, After::keeps, true},
                                           PageTurnEffectStepCase{PageTurn::fade, -1, After::keeps, true},
                                           PageTurnEffectStepCase{PageTurn::bend, 1, After::keeps, true},
                                           PageTurnEffectStepCase{PageTurn::fade, 1, After::keeps, true},
                                           PageTurnEffectStepCase{PageTurn::curl, 1, After::releases, false},
                                           PageTurnEffectStepCase{PageTurn::fold, 1, After::releases, false},
                                           PageTurnEffectStepCase{PageTurn::fold, -2, After::releases, false},
                                           PageTurnEffectStepCase{PageTurn::bend, 1.5, After::releases, false},
                                           PageTurnEffectStepCase{PageTurn::curl, 0, After::retakes, true},
                                           PageTurnEffectStepCase{PageTurn::fade, 0, After::retakes, true},
                                           PageTurnEffectStepCase{PageTurn::normal, 0, After::releases, false},
                                           PageTurnEffectStepCase{PageTurn::normal, -1, After::releases, false}));

// A settled page keeps its picture while it lies settled (the scroll of the next turn begins
// there), so the turn's first frame renders nothing; once something of it has painted since, or
// its size changed, it is pictured afresh.
TEST(PageTurnEffect, ASettledPageKeepsAPictureStillCurrentAndRetakesAStaleOne) {
    ManualFrameScheduler frames;
    FakePosition position;
    // Starting mid-turn leaves the picture to be taken by the settling move below, after the
    // window's first paint.
    position.at = kIndex + 0.5;
    Item item = makeItem(&position, PageTurn::fold);
    item.host->show();
    // Lets the paint caused by show happen now; coming after the picture was taken, it would count
    // as a change and make the picture stale.
    QApplication::processEvents();
    position.moveTo(kIndex);
    frames.runFrame();
    const qint64 settled = item.effect->picture().cacheKey();
    ASSERT_FALSE(item.effect->picture().isNull());

    // Stands for the start of the next turn's scroll: the pager scrolls but has not yet left the
    // page, and the picture must survive for the first frame.
    position.scrolling = true;
    position.moveTo(kIndex);
    EXPECT_EQ(item.effect->picture().cacheKey(), settled);
    position.scrolling = false;

    QWidget* page = item.effect->findChildren<QWidget*>().last();
    // Paints at once rather than queueing an update, so the picture is already stale when the next
    // move is announced. This needs the host to be visible.
    page->repaint();
    position.moveTo(kIndex);
    EXPECT_TRUE(item.effect->picture().isNull());
    frames.runFrame();
    ASSERT_FALSE(item.effect->picture().isNull());
    EXPECT_NE(item.effect->picture().cacheKey(), settled);

    const qint64 again = item.effect->picture().cacheKey();
    item.effect->resize(100, 140);
    position.moveTo(kIndex);
    frames.runFrame();
    EXPECT_NE(item.effect->picture().cacheKey(), again);
    // Compared in points, so the result holds on a screen with any device pixel ratio.
    EXPECT_EQ(item.effect->picture().deviceIndependentSize(), QSizeF(100, 140));
}

TEST(PageTurnEffect, WithoutAControllerOrWithReducedMotionTheItemIsLeftAlone) {
    ManualFrameScheduler frames;
    // With no controller there is no position to follow, so nothing is scheduled even for a style
    // that takes pictures.
    Item bare = makeItem(nullptr, PageTurn::curl);
    EXPECT_FALSE(bare.effect->turnOffset().has_value());
    EXPECT_EQ(frames.waiting(), 0);

    FakePosition position;
    QWidget root;
    // Set on the parent before the effect is made, so the effect is under reduced motion from its
    // first look at the position.
    ThemeScope::setReduceMotion(&root, true);
    auto* effect = new PageTurnEffect(&position, kIndex, PageTurn::fold, new Swatch(Qt::blue), {}, &root);
    effect->resize(100, 100);
    // Without reduced motion, 5.4 would put the item inside a turn, with an offset.
    position.moveTo(kIndex + 0.4);
    EXPECT_FALSE(effect->turnOffset().has_value());
    EXPECT_EQ(PageTurnEffect::registered(&position, kIndex), nullptr);
    // Settling is what normally schedules a picture for a fold, so an empty queue here shows that
    // the effect ignores the position.
    position.moveTo(kIndex);
    EXPECT_EQ(frames.waiting(), 0);
    EXPECT_EQ(effect->pos(), QPoint(0, 0));
}

TEST(PageTurnEffect, TheThirtiethAttemptTakesThePictureWhileTheSchedulerStaysBusy) {
    ManualFrameScheduler frames;
    // A busy scheduler makes the effect put its picture off to a later frame, so that rendering
    // does not compete with other work.
    frames.setBusy(true);
    FakePosition position;
    position.at = kIndex;
    Item item = makeItem(&position, PageTurn::fold);
    // Runs attempts 1 to 29, each of which must leave the item without a picture. The frame after
    // the loop is the thirtieth, with the scheduler still busy, so the wait has an end.
    for (int attempt = 1; attempt < 30; ++attempt) {
        frames.runFrame();
        ASSERT_TRUE(item.effect->picture().isNull()) << attempt;
    }
    frames.runFrame();
    EXPECT_FALSE(item.effect->picture().isNull());

    // A newer schedule (the page settling again) voids the pending attempt; a scrolling pager or
    // a gone controller stops it.
    frames.setBusy(false);
    position.scrolling = true;
    // Leaves the page and comes back while the pager scrolls: the frame that follows must not
    // bring a picture.
    position.moveTo(kIndex + 0.5);
    position.moveTo(kIndex);
    frames.runFrame();
    EXPECT_TRUE(item.effect->picture().isNull());
    position.scrolling = false;
    {
        // Held by pointer so that the controller can end before the item that follows it, the
        // reverse of the usual order.
        auto gone = std::make_unique<FakePosition>();
        gone->at = kIndex;
        Item orphan = makeItem(gone.get(), PageTurn::fold);
        // The address of the destroyed controller, only compared, never followed.
        volatile quintptr address = quintptr(gone.get());
        ASSERT_EQ(PageTurnEffect::registered(gone.get(), kIndex), orphan.effect);
        gone.reset();
        // Entries are looked up by the controller's address, so they must go with it; a later
        // controller made at the same address would otherwise find this item.
        EXPECT_EQ(PageTurnEffect::registered(reinterpret_cast<const PagerPosition*>(quintptr(address)), kIndex),
                  nullptr);
        // The item was made on its settled page, so a picture was due in this frame; with the
        // controller gone it is not taken.
        frames.runFrame();
        EXPECT_TRUE(orphan.effect->picture().isNull());
        // Has no expectation of its own: the call has to return without touching the destroyed
        // controller.
        orphan.effect->step();
    }
}

TEST(PageTurnEffect, DisposingAStateWhoseEntryAnotherTookLeavesThatEntry) {
    ManualFrameScheduler frames;
    FakePosition position;
    Item first = makeItem(&position, PageTurn::curl);
    // Same position and same index, so the second item takes over the first one's entry.
    Item second = makeItem(&position, PageTurn::curl);
    EXPECT_EQ(PageTurnEffect::registered(&position, kIndex), second.effect);
    // Deleting a child takes it off its Qt parent, so the host does not delete it again. The
    // effect may remove the entry only if it is still its own.
    delete first.effect;
    EXPECT_EQ(PageTurnEffect::registered(&position, kIndex), second.effect);
    delete second.effect;
    EXPECT_EQ(PageTurnEffect::registered(&position, kIndex), nullptr);
}

TEST(PageTurnPictures, HalvesNeedAPictureAndAPictureNeedsALaidOutItem) {
    ManualFrameScheduler frames;
    FakePosition position;
    position.at = kIndex - 0.5;
    QWidget host;
    auto* effect = new PageTurnEffect(&position, kIndex, PageTurn::bend, new Swatch(Qt::red), {}, &host);
    // Asking for a half does not take a picture by itself; a page snapshot has to come first.
    EXPECT_TRUE(effect->halfSnapshot(true).isNull());
    EXPECT_TRUE(effect->pageSnapshot().isNull());  // never laid out
    // An odd width on purpose: each half is 50 wide and the middle column belongs to neither.
    effect->resize(101, 60);
    const QImage picture = effect->pageSnapshot();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(101, 60));
    EXPECT_EQ(picture.pixelColor(50, 30), QColor(Qt::red));
    const QImage left = effect->halfSnapshot(true);
    const QImage right = effect->halfSnapshot(false);
    EXPECT_EQ(left.size(), QSize(50, 60));
    EXPECT_EQ(right.size(), QSize(50, 60));
    // The same key shows that the half is kept and handed out again, not copied at each call.
    EXPECT_EQ(effect->halfSnapshot(true).cacheKey(), left.cacheKey());
}

TEST(PageTurnPictures, HalvesAreCopiedPixelForPixel) {
    // Red grows with x and green with y, so each pixel has its own colour and a copy shifted by
    // one column or row is caught.
    QImage picture(7, 3, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 3; ++y) picture.setPixel(x, y, qRgba(x * 30, y * 60, 5, 255));
    const QImage left = halfOf(picture, true);
    const QImage right = halfOf(picture, false);
    ASSERT_EQ(left.width(), 3);
    ASSERT_EQ(right.width(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(left.pixel(x, y), picture.pixel(x, y));
            // Of columns 0 to 6 the left half takes 0 to 2 and the right 4 to 6, so right column 0
            // is picture column 4, and column 3 is dropped.
            EXPECT_EQ(right.pixel(x, y), picture.pixel(x + 4, y));
        }
}

// A picture found opaque is copied, with the pixels blending gives; one with a single clear pixel
// is blended, so what lies beneath it stays.
TEST(PageTurnPictures, OnlyAnOpaquePictureIsCopiedOverWhatLiesBeneath) {
    QImage opaque(6, 4, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(qRgba(10, 80, 160, 255));
    QImage holed = opaque;
    // The copy gets its own pixels at this write, so `opaque` is unchanged. The clear pixel is the
    // very last one, which a check that stops early would miss.
    holed.setPixel(5, 3, 0);
    const struct {
        const char* name;
        QImage picture;
        bool opaque;
    } cases[] = {{"opaque", opaque, true}, {"one clear pixel", holed, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isOpaquePicture(c.picture), c.opaque) << c.name;
        QImage drawn(6, 4, QImage::Format_ARGB32_Premultiplied);
        // Red shows what lies beneath: at the clear pixel blending leaves it, where a plain copy
        // would wipe it out.
        drawn.fill(qRgba(200, 0, 0, 255));
        QImage blended = drawn;
        {
            // Both painters end with this block, before the images are compared.
            QPainter p(&drawn);
            drawPicture(p, QRectF(0, 0, 6, 4), c.picture, isOpaquePicture(c.picture));
            QPainter q(&blended);
            q.drawImage(QRectF(0, 0, 6, 4), c.picture);
        }
        EXPECT_EQ(drawn, blended) << c.name;
    }
}

// The two pages of a turn in the stand-in pager, the upper one green and the one beneath blue.
struct Turn {
    std::unique_ptr<StandInPager> pager;
    // Null when the pager has no such item or the item is not a page turn effect.
    PageTurnEffect* item(int index) const { return qobject_cast<PageTurnEffect*>(pager->itemAt(index)); }
};

// Returns with page 0 settled but not yet pictured: the caller runs a frame before it starts the
// turn. The size is set before the move, since a picture needs a laid-out item.
Turn makeTurn(PageTurn turn, bool rtl) {
    Turn t;
    t.pager = std::make_unique<StandInPager>(2, [turn](int index, PagerPosition* position) -> QWidget* {
        return new PageTurnEffect(position, index, turn, new Swatch(index == 0 ? Qt::darkGreen : Qt::blue));
    });
    t.pager->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    t.pager->resize(200, 300);
    t.pager->show();
    t.pager->setPage(0);
    return t;
}

// A page of one colour that counts how often it is painted.
class CountedPage : public QWidget {
public:
    // Changing it causes no paint; a test calls refreshPicture to have the new colour rendered.
    QColor colour = Qt::blue;
    // Showing the pager may paint too, so tests compare against a count read just before the turn.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
};

// The page beneath holds no picture in `curl` and `fold`: it is rendered for the first frame of
// a turn and that render serves the turn's later frames; once its content changes it is
// rendered again (once, in the next frame when this one rendered already), and a new turn
// renders it afresh.
TEST(PageTurnEffect, APageBeneathWithoutAPictureIsRenderedOnceATurnAndAgainWhenItChanges) {
    ManualFrameScheduler frames;
    for (const PageTurn style : {PageTurn::curl, PageTurn::fold}) {
        SCOPED_TRACE(toName(style).toStdString());
        CountedPage* beneath = nullptr;
        // Three pages, so that the counted one in the middle can be the page beneath on the way
        // from 0 and still be partly turned past at 1.2.
        StandInPager pager(3, [&](int index, PagerPosition* position) -> QWidget* {
            QWidget* page = index != 1 ? static_cast<QWidget*>(new Swatch(Qt::darkGreen)) : (beneath = new CountedPage);
            return new PageTurnEffect(position, index, style, page);
        });
        pager.resize(200, 300);
        pager.show();
        pager.setPage(0);
        frames.runFrame();
        auto* item = qobject_cast<PageTurnEffect*>(pager.itemAt(1));
        ASSERT_TRUE(item && beneath);
        ASSERT_TRUE(item->picture().isNull());
        const int before = beneath->paints;
        // Three steps of one turn add one paint: the first renders the page and the other two use
        // that render.
        for (const double page : {0.2, 0.4, 0.6}) pager.setPage(page);
        EXPECT_EQ(beneath->paints, before + 1);
        EXPECT_FALSE(item->lastFrame() && item->lastFrame()->fromPicture);

        // The frame that rendered it waits for the next before it renders again.
        beneath->colour = Qt::red;
        // Two requests in a frame that has already rendered: neither paints now, and together they
        // cost one paint in the next frame.
        item->refreshPicture();
        item->refreshPicture();
        EXPECT_EQ(beneath->paints, before + 1);
        frames.runFrame();
        EXPECT_EQ(beneath->paints, before + 2);
        // The grab must show the new colour without painting the page again: the count is still
        // before + 2 further down.
        const QImage shot = pager.grab().toImage();
        bool red = false;
        for (int y = 10; y < 300; y += 20)
            for (int x = 5; x < 200; x += 10) {
                const QColor c = shot.pixelColor(x, y);
                red = red || (c.red() > 150 && c.green() < 40 && c.blue() < 40);
            }
        EXPECT_TRUE(red);

        // Past the middle the page comes up over the one it turned from: the render it was drawn
        // from is its picture.
        pager.setPage(1.2);
        EXPECT_EQ(beneath->paints, before + 2);
        EXPECT_FALSE(item->picture().isNull());

        // Going back to rest ends the turn, so the move to 0.3 starts a new one and adds the third
        // paint.
        pager.setPage(0);
        pager.setPage(0.3);
        EXPECT_EQ(beneath->paints, before + 3);
    }
}

TEST(PageTurnEffect, BothItemsOfATurnArePinnedOverEachOtherAndTheUpperPageIsDrawnByTheStyle) {
    ManualFrameScheduler frames;
    for (const bool rtl : {false, true})
        for (const PageTurn style : {PageTurn::curl, PageTurn::fold, PageTurn::fade}) {
            SCOPED_TRACE(QStringLiteral("%1 rtl %2").arg(toName(style)).arg(rtl).toStdString());
            Turn t = makeTurn(style, rtl);
            frames.runFrame();
            ASSERT_FALSE(t.item(0)->picture().isNull());
            t.pager->setPage(0.5);
            // The pager would lay the pages out side by side; during a turn both must sit at its
            // origin, in either reading direction.
            EXPECT_EQ(t.item(0)->pos(), QPoint(0, 0));
            EXPECT_EQ(t.item(1)->pos(), QPoint(0, 0));
            // The grab is what paints the frame, so lastFrame is read after it.
            const QImage shot = t.pager->grab().toImage();
            ASSERT_TRUE(t.item(1)->lastFrame().has_value());
            EXPECT_EQ(t.item(1)->lastFrame()->drawnAs, style);
            if (style == PageTurn::fade) {
                // The incoming page at half opacity over the outgoing one.
                const QColor c = shot.pixelColor(100, 150);
                // Half of dark green's 128 is 64 and half of blue's 255 is about 127; the margin
                // of 3 allows for rounding.
                EXPECT_NEAR(c.green(), 64, 3);
                EXPECT_NEAR(c.blue(), 127, 3);
                continue;
            }
            // Both pages show somewhere in the frame.
            bool green = false, blue = false;
            for (int y = 10; y < 300; y += 20)
                for (int x = 5; x < 200; x += 10) {
                    // The limits keep a pure page apart from a mix: the half-and-half colour of
                    // the fade, with green 64 and blue 127, would pass neither test.
                    const QColor c = shot.pixelColor(x, y);
                    green = green || (c.green() > 60 && c.blue() < 40 && c.red() < 40);
                    blue = blue || (c.blue() > 150 && c.green() < 40);
                }
            EXPECT_TRUE(green);
            EXPECT_TRUE(blue);
            t.pager->setPage(1);
            EXPECT_FALSE(t.item(1)->turnOffset().has_value());
        }
}

// Pages that paint opaquely (a page over its frame's paper) still show the turn in their places on
// screen: the window's own paint, not a grab, is what leaves out the places of opaque widgets.
TEST(PageTurnEffect, TheTurnIsDrawnOnScreenOverThePlacesOfOpaquePages) {
    ManualFrameScheduler frames;
    for (const PageTurn style : {PageTurn::curl, PageTurn::fold}) {
        SCOPED_TRACE(toName(style).toStdString());
        StandInPager pager(2, [&](int index, PagerPosition* position) -> QWidget* {
            auto* page = new Swatch(index == 0 ? Qt::darkGreen : Qt::blue);
            // Tells Qt that the page covers its whole area, so Qt need not paint what lies under
            // it; a turn drawn there would be skipped unless the effect sees to it.
            page->setAttribute(Qt::WA_OpaquePaintEvent);
            return new PageTurnEffect(position, index, style, page);
        });
        pager.resize(200, 300);
        pager.show();
        // Until the window is exposed there is nothing on the screen to read back.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pager));
        pager.setPage(0);
        frames.runFrame();
        // Puts the resting page on screen first, so the repaint at 0.5 has to replace pixels that
        // already show the green page.
        pager.repaint();
        pager.setPage(0.5);
        pager.repaint();
        const QImage shot = pager.screen()->grabWindow(pager.winId()).toImage();
        int blue = 0;
        for (int y = 10; y < 300; y += 20)
            for (int x = 5; x < 200; x += 10) {
                const QColor c = shot.pixelColor(x, y);
                blue += c.blue() > 150 && c.green() < 40 ? 1 : 0;
            }
        EXPECT_GT(blue, 0);
        pager.setPage(1);
        pager.repaint();
        // After the turn the page itself shows again, in its exact colour, with nothing of the
        // turn left over it.
        EXPECT_EQ(pager.screen()->grabWindow(pager.winId()).toImage().pixelColor(100, 150), QColor(Qt::blue));
    }
}

TEST(PageTurnPrograms, BendFallsBackToFoldWithoutItsProgramAndUsesItWhenPresent) {
    ManualFrameScheduler frames;
    PageCurlPrograms& programs = PageCurlPrograms::instance();
    QTemporaryDir empty;
    programs.resetForTesting();
    // An empty directory holds no program to load, so the bend has to do without one.
    programs.setAssetRoot(empty.path());
    {
        Turn t = makeTurn(PageTurn::bend, true);
        frames.runFrame();
        // Before the middle the outgoing page is the one drawn by the style, so item 0 is asked
        // for its last frame.
        t.pager->setPage(0.4);
        t.pager->grab();
        EXPECT_FALSE(programs.single());
        ASSERT_TRUE(t.item(0)->lastFrame().has_value());
        EXPECT_EQ(t.item(0)->lastFrame()->drawnAs, PageTurn::fold);
    }
    // Forgets the failed load; without this the absence would carry over and the new root would
    // not be tried.
    programs.resetForTesting();
    programs.setAssetRoot(QStringLiteral(NORVEX_SOURCE_DIR));
    {
        Turn t = makeTurn(PageTurn::bend, true);
        frames.runFrame();
        t.pager->setPage(0.4);
        t.pager->grab();
        EXPECT_TRUE(programs.single());
        ASSERT_TRUE(t.item(0)->lastFrame().has_value());
        EXPECT_EQ(t.item(0)->lastFrame()->drawnAs, PageTurn::bend);
        EXPECT_TRUE(t.item(0)->lastFrame()->fromPicture);
    }
    // The instance outlives the test, so its program and asset root are cleared for those that run
    // after.
    programs.resetForTesting();
    programs.setAssetRoot({});
}

TEST(PageTurnPrograms, AProgramThatFailsWhilePaintingIsAbsentForTheRestOfTheRun) {
    ManualFrameScheduler frames;
    PageCurlPrograms& programs = PageCurlPrograms::instance();
    programs.resetForTesting();
    // Put in place directly, with no loading, so the failure comes at paint time.
    programs.setSingleForTesting(std::make_shared<BrokenProgram>());
    Turn t = makeTurn(PageTurn::bend, false);
    frames.runFrame();
    t.pager->setPage(0.3);
    t.pager->grab();
    ASSERT_TRUE(t.item(0)->lastFrame().has_value());
    // The frame that met the failure is itself drawn as a fold, so no frame of the turn is lost.
    EXPECT_EQ(t.item(0)->lastFrame()->drawnAs, PageTurn::fold);
    EXPECT_FALSE(programs.single());
    programs.ensureLoading();  // never retried
    EXPECT_FALSE(programs.single());
    programs.resetForTesting();
}

}  // namespace
}  // namespace norvex
namespace norvex {
namespace {

// A page whose halves differ, to tell where each part of it lands.
class TwoTone : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        // The second half takes what the first leaves, so an odd width has no unpainted column.
        p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::yellow);
    }
};

TEST(PageTurnEffect, TheLiftedCornerShowsThePageBeneathInItsOwnPlaceOnTheFreeSide) {
    ManualFrameScheduler frames;
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "rtl" : "ltr");
        StandInPager pager(2, [](int index, PagerPosition* position) -> QWidget* {
            return new PageTurnEffect(position, index, PageTurn::fold,
                                      index == 0 ? static_cast<QWidget*>(new Swatch(Qt::darkGreen)) : new TwoTone);
        });
        pager.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        pager.resize(400, 600);
        pager.show();
        pager.setPage(0);
        frames.runFrame();
        // A quarter of the way the fold has lifted the corner on the free side, while the far side
        // still shows the upper page.
        pager.setPage(0.25);
        const QImage shot = pager.grab().toImage();
        // The free edge is the left one right to left: there the beneath page's left half shows.
        EXPECT_EQ(shot.pixelColor(5, 5), rtl ? QColor(Qt::red) : QColor(0, 128, 0));
        // Left to right the corner lifts on the right, where the page beneath has its yellow half
        // (columns 200 to 399). Red here would mean that page was drawn mirrored or out of place.
        EXPECT_EQ(shot.pixelColor(395, 5), rtl ? QColor(0, 128, 0) : QColor(Qt::yellow));
    }
}

}  // namespace
}  // namespace norvex
