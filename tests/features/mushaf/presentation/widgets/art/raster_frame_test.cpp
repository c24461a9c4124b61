#include "features/mushaf/presentation/widgets/art/raster_frame.h"

#include "support/await_future.h"

#include <QPainter>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace norvex {
namespace {

using namespace raster_testing;
using testing::spinFor;
using testing::spinUntil;

class RasterFreezing : public ::testing::Test {
protected:
    void SetUp() override { resetRasterCaches(); }
    void TearDown() override { resetRasterCaches(); }

    // A frame painter that counts its runs: a blue box with a red bar across its top.
    FramePaint counting() {
        return [runs = runs_](QPainter& p, QSizeF size) {
            ++*runs;
            p.fillRect(QRectF(QPointF(0, 0), size), Qt::blue);
            p.fillRect(QRectF(0, 0, size.width(), 4), Qt::red);
        };
    }
    int runs() const { return *runs_; }

    std::shared_ptr<int> runs_ = std::make_shared<int>(0);
};

TEST_F(RasterFreezing, FrameKeys) {
    EXPECT_EQ(RasterFrame::keyOf("art|1", QSizeF(800.4, 600), 1), "art|1|800x600|1.0");
    EXPECT_EQ(RasterFrame::keyOf("art|1", QSizeF(799.6, 600.5), 1), "art|1|800x601|1.0");
    EXPECT_EQ(RasterFrame::keyOf("z", QSizeF(10, 10), 1.5), "z|10x10|1.5");
    EXPECT_EQ(FrozenBox::keyOf("preview|mishkat|night|320|true", 2), "preview|mishkat|night|320|true|2.0");
}

TEST_F(RasterFreezing, AFrameIsRenderedOncePerKeyAndThenBlitted) {
    RasterFrame empty(counting(), "empty");
    empty.resize(0, 40);
    empty.grab();
    spinFor(20);
    EXPECT_EQ(runs(), 0);  // no size: nothing drawn, nothing asked
    EXPECT_TRUE(pendingRasterFrameKeys().isEmpty());

    RasterFrame frame(counting(), "art|a");
    frame.resize(120, 80);
    const QImage live = frame.grab().toImage();
    frame.grab();  // still pending: painted live again, not asked twice
    EXPECT_EQ(pendingRasterFrameKeys(), QStringList{"art|a|120x80|1.0"});
    EXPECT_EQ(runs(), 2);
    ASSERT_TRUE(spinUntil([] { return !rasterFrameKeys().isEmpty(); }));
    EXPECT_EQ(runs(), 3);  // the one recording
    EXPECT_TRUE(pendingRasterFrameKeys().isEmpty());

    const QImage blitted = frame.grab().toImage();
    EXPECT_EQ(runs(), 3);
    EXPECT_EQ(blitted.pixelColor(60, 2), QColor(Qt::red));
    EXPECT_EQ(blitted.pixelColor(60, 40), QColor(Qt::blue));
    EXPECT_EQ(blitted.pixelColor(60, 40), live.pixelColor(60, 40));

    // A second view with the same key shares the image.
    RasterFrame twin(counting(), "art|a");
    twin.resize(120, 80);
    twin.grab();
    EXPECT_EQ(runs(), 3);
}

TEST_F(RasterFreezing, ADirectFrameIsPaintedInTheWorkerAsItPaintsLive) {
    // The painter itself runs in the worker: nothing is recorded on the UI thread.
    auto workerRuns = std::make_shared<std::atomic<int>>(0);
    QThread* ui = QThread::currentThread();
    const FramePaint paint = [workerRuns, ui](QPainter& p, QSizeF size) {
        if (QThread::currentThread() != ui) ++*workerRuns;
        p.fillRect(QRectF(QPointF(0, 0), size), Qt::blue);
        p.fillRect(QRectF(0, 0, size.width(), 4), Qt::red);
    };
    RasterFrame frame(paint, "direct", nullptr, RasterFrame::Render::direct);
    frame.resize(120, 80);
    const QImage live = frame.grab().toImage();
    ASSERT_TRUE(spinUntil([] { return !rasterFrameKeys().isEmpty(); }));
    EXPECT_EQ(workerRuns->load(), 1);
    const QImage blitted = frame.grab().toImage();
    EXPECT_EQ(workerRuns->load(), 1);
    for (const QPoint at : {QPoint(60, 2), QPoint(60, 40), QPoint(0, 79)})
        EXPECT_EQ(blitted.pixelColor(at), live.pixelColor(at)) << at.x() << "," << at.y();
}

TEST_F(RasterFreezing, TheNewestTwoFrameImagesAreKept) {
    std::vector<std::unique_ptr<RasterFrame>> frames;
    for (const char* id : {"a", "b", "c"}) {
        frames.push_back(std::make_unique<RasterFrame>(counting(), id));
        frames.back()->resize(30, 30);
        frames.back()->grab();
        ASSERT_TRUE(spinUntil([] { return pendingRasterFrameKeys().isEmpty(); }));
    }
    EXPECT_EQ(rasterFrameKeys(), (QStringList{"b|30x30|1.0", "c|30x30|1.0"}));
    // The evicted key paints live and asks again.
    const int before = runs();
    frames[0]->grab();
    EXPECT_EQ(runs(), before + 1);
    EXPECT_EQ(pendingRasterFrameKeys(), QStringList{"a|30x30|1.0"});
    ASSERT_TRUE(spinUntil([] { return pendingRasterFrameKeys().isEmpty(); }));
    EXPECT_EQ(rasterFrameKeys(), (QStringList{"c|30x30|1.0", "a|30x30|1.0"}));
}

TEST_F(RasterFreezing, AViewGoneBeforeItsRenderLeavesNothing) {
    auto frame = std::make_unique<RasterFrame>(counting(), "gone");
    frame->resize(30, 30);
    frame->grab();
    frame.reset();
    spinFor(50);
    EXPECT_TRUE(rasterFrameKeys().isEmpty());
    EXPECT_TRUE(pendingRasterFrameKeys().isEmpty());
}

TEST_F(RasterFreezing, AViewRebuiltWhileItsRenderRunsIsServedByIt) {
    // A page frame makes its raster anew as its data arrives: the successor shows the same key.
    auto first = std::make_unique<RasterFrame>(counting(), "rebuilt");
    first->resize(30, 30);
    first->grab();
    first.reset();
    RasterFrame successor(counting(), "rebuilt");
    successor.resize(30, 30);
    ASSERT_TRUE(spinUntil([] { return pendingRasterFrameKeys().isEmpty(); }));
    EXPECT_EQ(rasterFrameKeys(), QStringList{"rebuilt|30x30|1.0"});
    const int before = runs();
    successor.grab();
    EXPECT_EQ(runs(), before);  // blitted, no second render asked
    EXPECT_TRUE(pendingRasterFrameKeys().isEmpty());
}

TEST_F(RasterFreezing, AFailedRenderStaysPendingAndPaintsLive) {
    failRasterRenders(true);
    RasterFrame frame(counting(), "fails");
    frame.resize(30, 30);
    frame.grab();
    spinFor(50);
    EXPECT_TRUE(rasterFrameKeys().isEmpty());
    EXPECT_EQ(pendingRasterFrameKeys(), QStringList{"fails|30x30|1.0"});
    const int before = runs();
    frame.grab();
    spinFor(20);
    EXPECT_EQ(runs(), before + 1);  // live, and no render asked again
}

QWidget* colouredChild(const QColor& colour, QSize size) {
    auto* child = new QWidget;
    child->setAutoFillBackground(true);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, colour);
    child->setPalette(palette);
    child->resize(size);
    return child;
}

TEST_F(RasterFreezing, AFrozenBoxShowsItsChildOnceThenItsImage) {
    FrozenBox box("preview|a", colouredChild(Qt::green, QSize(40, 30)));
    box.resize(40, 30);
    box.show();
    box.grab();
    ASSERT_TRUE(spinUntil([&] { return box.isFrozen(); }));
    EXPECT_TRUE(box.child()->isHidden());
    EXPECT_EQ(frozenBoxKeys(), QStringList{"preview|a|1.0"});
    EXPECT_EQ(box.grab().toImage().pixelColor(20, 15), QColor(Qt::green));

    // Another box with the same id shows the same image without a capture of its own.
    FrozenBox twin("preview|a", colouredChild(Qt::red, QSize(40, 30)));
    twin.resize(40, 30);
    twin.show();
    twin.grab();
    ASSERT_TRUE(spinUntil([&] { return twin.isFrozen(); }));
    EXPECT_EQ(twin.grab().toImage().pixelColor(20, 15), QColor(Qt::green));
    EXPECT_EQ(frozenBoxKeys().size(), 1);
}

TEST_F(RasterFreezing, FrozenBoxesWithoutSizeRetryAndCapturesNeverOverlap) {
    FrozenBox unsized("preview|unsized", colouredChild(Qt::green, QSize(0, 0)));
    unsized.resize(0, 0);
    unsized.show();
    unsized.grab();
    spinFor(30);
    EXPECT_FALSE(unsized.isFrozen());
    unsized.resize(20, 20);
    ASSERT_TRUE(spinUntil([&] { return unsized.isFrozen(); }));

    // Two boxes painted in one frame (grabbed, never shown, so nothing paints them again): the
    // second capture comes while the first runs and is dropped.
    FrozenBox first("preview|first", colouredChild(Qt::green, QSize(20, 20)));
    FrozenBox second("preview|second", colouredChild(Qt::green, QSize(20, 20)));
    for (FrozenBox* b : {&first, &second}) {
        b->resize(20, 20);
        b->grab();
    }
    spinFor(30);
    EXPECT_TRUE(first.isFrozen());
    EXPECT_FALSE(second.isFrozen());
    EXPECT_EQ(frozenBoxKeys(), (QStringList{"preview|unsized|1.0", "preview|first|1.0"}));
    second.grab();  // painted again: captured now
    ASSERT_TRUE(spinUntil([&] { return second.isFrozen(); }));
}

TEST_F(RasterFreezing, TheFifteenthFrozenImageEvictsTheOldest) {
    std::vector<std::unique_ptr<FrozenBox>> boxes;
    for (int i = 0; i < 15; ++i) {
        boxes.push_back(
            std::make_unique<FrozenBox>(QStringLiteral("preview|%1").arg(i), colouredChild(Qt::green, QSize(10, 10))));
        boxes.back()->resize(10, 10);
        boxes.back()->show();
        boxes.back()->grab();
        FrozenBox* box = boxes.back().get();
        ASSERT_TRUE(spinUntil([box] { return box->isFrozen(); }));
    }
    EXPECT_EQ(frozenBoxKeys().size(), 14);
    EXPECT_EQ(frozenBoxKeys().first(), "preview|1|1.0");
    EXPECT_FALSE(boxes[0]->isFrozen());  // live again
    EXPECT_FALSE(boxes[0]->child()->isHidden());
    // Fifteen boxes on screen for fourteen images: they do not evict one another for ever.
    spinFor(50);
    EXPECT_EQ(frozenBoxKeys().first(), "preview|1|1.0");
    EXPECT_FALSE(boxes[0]->isFrozen());
    // Shown again, it captures again and the oldest other image goes.
    boxes[0]->hide();
    boxes[0]->show();
    ASSERT_TRUE(spinUntil([&] { return boxes[0]->isFrozen(); }));
    EXPECT_EQ(frozenBoxKeys().last(), "preview|0|1.0");
    EXPECT_FALSE(boxes[1]->isFrozen());
}

}  // namespace
}  // namespace norvex
