/*
 * Loads the ornament pictures of the page frame in parallel and joins them into one shared set.
 * Each name gets its own worker, whose result is written into its field of the set; once the
 * gather is complete the set receives its serial and is handed out as read-only.
 */
#include "features/mushaf/presentation/widgets/image_page/frame_images.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/errors/errors.h"
#include "core/ui/painters/colour_matrix.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <atomic>

namespace norvex {

namespace {

// Incremented before use, so the first finished set gets 1 and 0 remains the mark of a set without
// a serial.
std::atomic<quint64> nextSerial{0};

QImage decodeOrnament(const AssetBundle& assets, const QString& name, const FrameTint& tint) {
    const QString key = QStringLiteral("assets/ornaments/") + name;
    QByteArray bytes = assets.load(key);
    // The buffer reads from `bytes` without a copy of its own, so `bytes` must live as long as the
    // reader.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kPagePictureAllocationMb);
    QImage image = reader.read();
    if (image.isNull()) throw FormatError(QStringLiteral("%1 did not decode: %2").arg(key, reader.errorString()));
    if (tint.pair) return applyColourMatrix(image, duotoneMatrix(tint.pair->first, tint.pair->second));
    return image;
}

}  // namespace

QStringList frameImageNames() {
    return {QStringLiteral("frame_corner.png"),   QStringLiteral("frame_edge_h.png"),
            QStringLiteral("frame_edge_v.png"),   QStringLiteral("rosette_cartouche.png"),
            QStringLiteral("rosette_margin.png"), QStringLiteral("mosaic_tile.png")};
}

QFuture<FrameImagesPtr> loadFrameImages(std::shared_ptr<const AssetBundle> assets, FrameTint tint) {
    auto images = std::make_shared<FrameImages>();
    // Paired by index with frameImageNames(): entry 3, rosette_cartouche.png, lands in
    // cartoucheRosette. A change to one order needs the same change in the other.
    QImage* targets[] = {&images->corner,           &images->edgeH,         &images->edgeV,
                         &images->cartoucheRosette, &images->marginRosette, &images->mosaicTile};
    FutureGather gather(QCoreApplication::instance());
    const QStringList names = frameImageNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        QImage* target = targets[i];
        // The worker holds its own reference to the bundle. The raw target points into the set
        // that the finishing closure below shares.
        gather.add(runAsync(nullptr, [assets, name = names[i], tint] { return decodeOrnament(*assets, name, tint); }),
                   [target](const QImage& image) { *target = image; });
    }
    return gather.finish([images]() -> FrameImagesPtr {
        images->serial = ++nextSerial;
        return images;
    });
}

QFuture<FrameImagesPtr> frameImagesOf(Ref& ref, const FrameTint& tint) {
    return loadFrameImages(ref.watch(themeArtAssetsProvider), tint);
}

}  // namespace norvex
