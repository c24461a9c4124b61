/*
 * Decodes the rosettes in one worker task that shares ownership of the bundle, so the assets
 * outlive the call; the first failure throws, and the caller gets the full map or none.
 */
#include "features/mushaf/presentation/widgets/page/marker_images.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"


namespace norvex {

QFuture<MarkerImages> loadMarkerImages(std::shared_ptr<const AssetBundle> assets) {
    return runAsync(nullptr, [assets] {
        MarkerImages images;
        const std::pair<MarkerStyle, const char*> files[] = {
            {MarkerStyle::rosette7, "assets/ornaments/marker_7.png"},
            {MarkerStyle::rosette9, "assets/ornaments/marker_9.png"},
            {MarkerStyle::rosette16, "assets/ornaments/marker_16.png"}};
        for (const auto& [style, key] : files) {
            const QString name = QString::fromLatin1(key);
            QImage image;
            if (!image.loadFromData(assets->load(name)))
                throw NorvexError(QStringLiteral("Unable to decode asset: ") + name);
            // Converted once here, because QPainter's raster engine blends premultiplied pixels
            // without converting them at each draw.
            images.insert(style, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        return images;
    });
}

}  // namespace norvex
