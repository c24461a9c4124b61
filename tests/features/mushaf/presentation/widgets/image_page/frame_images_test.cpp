// The frame ornaments: decoded as shipped, recoloured by a tint pair into new images.

#include "features/mushaf/presentation/widgets/image_page/frame_images.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// Loads the frame ornaments and checks pixels: without a tint they equal the asset files, a black
// and white tint gives a second set in greys with its own serial, and a bundle over an empty
// directory makes the future throw. Events are pumped until the load finishes or 20 seconds pass,
// since waiting in result() straight away would block work posted to this thread.
FrameImagesPtr loaded(std::shared_ptr<const AssetBundle> assets, FrameTint tint) {
    QFuture<FrameImagesPtr> f = loadFrameImages(std::move(assets), tint);
    QDeadlineTimer deadline(20000);
    while (!f.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return f.result();
}

// The order has to match frameImageNames(), because the first test pairs image i with name i.
QList<QImage> all(const FrameImages& f) {
    return {f.corner, f.edgeH, f.edgeV, f.cartoucheRosette, f.marginRosette, f.mosaicTile};
}

const auto shipped = std::make_shared<const AssetBundle>(QStringLiteral(NORVEX_SOURCE_DIR));

TEST(FrameImages, UntintedAreTheAssetsAndATintWritesNewGreyImages) {
    const FrameImagesPtr plain = loaded(shipped, {});
    const QStringList names = frameImageNames();
    const QList<QImage> images = all(*plain);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QImage asset(QStringLiteral(NORVEX_SOURCE_DIR "/assets/ornaments/") + names[i]);
        // Images of different formats compare unequal whatever their pixels, so both sides go to
        // ARGB32 first.
        EXPECT_EQ(images[i].convertToFormat(QImage::Format_ARGB32), asset.convertToFormat(QImage::Format_ARGB32))
            << qPrintable(names[i]);
    }
    const FrameImagesPtr grey = loaded(shipped, {std::pair(QColor(Qt::black), QColor(Qt::white))});
    EXPECT_NE(grey->serial, plain->serial);
    for (const QImage& image : all(*grey)) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); y += 7)
            for (int x = 0; x < argb.width(); x += 7) {
                const QRgb px = argb.pixel(x, y);
                // Un-premultiplying a faint pixel can enlarge rounding errors past the tolerance
                // below, so only opaque ones are judged.
                if (qAlpha(px) < 255) continue;
                // 120, 121, 120 passes as grey; 120, 122, 120 does not.
                ASSERT_LE(std::abs(qRed(px) - qGreen(px)), 1);
                ASSERT_LE(std::abs(qGreen(px) - qBlue(px)), 1);
            }
    }
    // The shipped pictures themselves are untouched by the tint.
    EXPECT_EQ(plain->corner.convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(NORVEX_SOURCE_DIR "/assets/ornaments/frame_corner.png"))
                  .convertToFormat(QImage::Format_ARGB32));
}

TEST(FrameImages, AMissingAssetFailsTheLoad) {
    QTemporaryDir empty;
    QFuture<FrameImagesPtr> f = loadFrameImages(std::make_shared<const AssetBundle>(empty.path()), {});
    QDeadlineTimer deadline(20000);
    while (!f.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // result() rethrows the exception stored in the future.
    EXPECT_ANY_THROW(f.result());
}

}  // namespace
}  // namespace norvex
