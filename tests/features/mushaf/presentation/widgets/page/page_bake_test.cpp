#include "features/mushaf/presentation/widgets/page/page_bake.h"

#include "core/async/background_pool.h"
#include "core/ui/frame_scheduler.h"
#include "features/mushaf/data/pages/svg_picture_codec.h"
#include "support/await_future.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace norvex {
namespace {

QImage image(int w) {
    QImage i(w, 1, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::black);
    return i;
}

BakedImages inkOnly(QImage content) {
    BakedImages images;
    images.content = std::move(content);
    return images;
}

// A 40 × 60 page of one rectangle painted with `paint` (its fill and stroke attributes), laid
// out at 80 × 120.
BakeJob rectanglePage(const char* paint) {
    const QString svg = QStringLiteral(
                            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 60' width='40' height='60'>"
                            "<rect x='5' y='5' width='30' height='40' %1/></svg>")
                            .arg(QLatin1String(paint));
    const auto picture = std::make_shared<const LoadedSvgPicture>(loadSvgPicture(compileSvgPicture(svg)));
    const QRectF viewBox(0, 0, 40, 60);
    return BakeJob{VectorPageLayout(QSizeF(80, 120), SvgPageGeometry{}, viewBox, {}, std::nullopt, false, false),
                   {},
                   ContentDrawing{picture, viewBox, {}, {}, {}, {}, {}},
                   std::nullopt,
                   1.0,
                   {}};
}

// A drawing in the picture form (here a stroked outline) bakes on one thread from a picture of
// its own, as one painter draws the original.
TEST(RenderBake, APictureFormDrawingBakesFromACopyOfItsOwn) {
    const BakeJob job = rectanglePage("fill='#204060' stroke='#c03030' stroke-width='2'");
    ASSERT_EQ(job.content.picture->form, LoadedSvgPicture::Form::picture);
    const BakedImages baked = renderBake(job, 4);

    QImage drawn(80, 120, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        job.layout.paint(painter, [&](QPainter& p, bool big, int line) { job.content.draw(p, big, line); });
    }
    EXPECT_EQ(drawn.pixelColor(40, 60), QColor(0x20, 0x40, 0x60));
    EXPECT_TRUE(baked.content == drawn);
    EXPECT_TRUE(baked.markers.isNull());
}

// Bakes that hold every thread of the background pool still finish, with the pixels of one
// thread: a bake asking the pool for helpers must not wait on helpers queued behind it.
TEST(RenderBake, BakesFillingEveryThreadOfThePoolFinish) {
    const BakeJob job = rectanglePage("fill='#204060'");
    ASSERT_EQ(job.content.picture->form, LoadedSvgPicture::Form::fills);
    const QImage alone = renderBake(job, 1).content;

    QThreadPool* pool = backgroundPool();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(2);
    QList<QFuture<QImage>> bakes;
    for (int i = 0; i < 2; ++i) bakes.append(QtConcurrent::run(pool, [&job] { return renderBake(job, 2).content; }));
    const bool finished = testing::spinUntil([&] { return bakes[0].isFinished() && bakes[1].isFinished(); }, 5000);
    // Room again for whatever a stuck bake waits on, so a failure ends here.
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(finished);
    for (const QFuture<QImage>& bake : bakes) EXPECT_TRUE(bake.result() == alone);
}

// Ink laid on paper and taken back: every coverage and colour, on a light and a night paper.
TEST(BakedInk, ComesBackFromThePaperWithinALevel) {
    for (const QColor paper : {QColor(0xFBF6EC), QColor(0x1B1D22)}) {
        QImage ink(256, 8, QImage::Format_ARGB32_Premultiplied);
        const QColor colours[] = {Qt::black,        QColor(0xC0392B), QColor(0x2E86C1), Qt::white,
                                  QColor(0x7D5A1E), QColor(0x00FF00), QColor(0x101010), QColor(0xEEDDCC)};
        for (int y = 0; y < ink.height(); ++y)
            for (int a = 0; a < 256; ++a) {
                QColor c = colours[y];
                c.setAlpha(a);
                ink.setPixel(a, y, qPremultiply(c.rgba()));
            }
        BakedImages baked{.content = QImage(ink.size(), QImage::Format_RGB32),
                          .markers = {},
                          .paper = paper,
                          .inkAlpha = ink.convertToFormat(QImage::Format_Alpha8)};
        baked.content.fill(paper.rgb());
        {
            QPainter p(&baked.content);
            p.drawImage(0, 0, ink);
        }
        const QImage back = bakedInk(baked, QRect(QPoint(0, 0), ink.size()));
        ASSERT_EQ(back.size(), ink.size());
        int most = 0;
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x) {
                const QRgb want = ink.pixel(x, y), got = back.pixel(x, y);
                EXPECT_EQ(qAlpha(got), qAlpha(want));
                most = std::max({most, std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                 std::abs(qBlue(got) - qBlue(want))});
            }
        EXPECT_LE(most, 1) << qPrintable(paper.name());
    }
    // Not made on paper, or outside the image: nothing.
    EXPECT_TRUE(bakedInk(inkOnly(image(4)), QRect(0, 0, 4, 1)).isNull());
}

TEST(BakedPageCache, KeepsTheFourUsedLastAndViewsKeepTheirOwnImages) {
    BakedPageCache cache;
    for (int i = 1; i <= 4; ++i) cache.store(QStringLiteral("k%1").arg(i), inkOnly(image(i)));
    ASSERT_TRUE(cache.take(QStringLiteral("k1")));  // now the most recent
    const QImage held = cache.take(QStringLiteral("k2"))->content;
    cache.store(QStringLiteral("k5"), inkOnly(image(5)));
    cache.store(QStringLiteral("k6"), inkOnly(image(6)));
    EXPECT_EQ(cache.keys(), QStringList({"k1", "k2", "k5", "k6"}));
    cache.store(QStringLiteral("k7"), inkOnly(image(7)));
    EXPECT_EQ(cache.keys(), QStringList({"k2", "k5", "k6", "k7"}));
    cache.store(QStringLiteral("k8"), inkOnly(image(8)));
    EXPECT_FALSE(cache.take(QStringLiteral("k2")));
    // The view's handle outlives the evicted entry.
    EXPECT_EQ(held.width(), 2);
    EXPECT_EQ(held.pixelColor(0, 0), QColor(Qt::black));
    // Storing a key again replaces it at the newest place.
    cache.store(QStringLiteral("k5"), inkOnly(image(9)));
    EXPECT_EQ(cache.keys().last(), QStringLiteral("k5"));
    EXPECT_EQ(cache.take(QStringLiteral("k5"))->content.width(), 9);
}

class QuietWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        turning.resetForTesting();
        turning.setClock(&clock);
    }
    void TearDown() override { turning.resetForTesting(); }

    bool finished(const QFuture<void>& f) const { return f.isFinished() && !f.isCanceled(); }

    PageTurning& turning = PageTurning::instance();
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    ManualFrameScheduler frames;
    QObject context;
};

TEST_F(QuietWaitTest, StartsAtOnceWhenNothingTurnedWithinASecond) {
    EXPECT_TRUE(finished(waitForQuietPages(&context, turning, frames)));
    turning.setTurning(true);
    turning.setTurning(false);
    clock.advance(1000);
    EXPECT_TRUE(finished(waitForQuietPages(&context, turning, frames)));
}

TEST_F(QuietWaitTest, ARecentTurnDelaysTheBakeUntilFramesGoQuietButNeverBeyondTwoSeconds) {
    turning.setTurning(true);
    turning.setTurning(false);
    clock.advance(300);
    frames.setFrameScheduled(true);
    const QFuture<void> busy = waitForQuietPages(&context, turning, frames);
    clock.advance(500);
    EXPECT_FALSE(busy.isFinished());
    frames.setFrameScheduled(false);
    clock.advance(150);  // one more 50 ms round, a pass and the 60 ms wait
    EXPECT_TRUE(finished(busy));

    turning.setTurning(true);
    const QFuture<void> held = waitForQuietPages(&context, turning, frames);
    clock.advance(1999);
    EXPECT_FALSE(held.isFinished());
    clock.advance(1);
    EXPECT_TRUE(finished(held));
}

TEST_F(QuietWaitTest, AWaitWhoseContextWentIsCancelled) {
    turning.setTurning(true);
    auto owner = std::make_unique<QObject>();
    const QFuture<void> wait = waitForQuietPages(owner.get(), turning, frames);
    owner.reset();
    EXPECT_TRUE(wait.isCanceled());
    clock.advance(3000);
}

}  // namespace
}  // namespace norvex
