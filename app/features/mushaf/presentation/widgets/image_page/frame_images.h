#pragma once

// The six ornament pictures of the illuminated page frame ("assets/ornaments/"), decoded side
// by side, recoloured to a look's art tint when one is asked for (the duotone of the pair,
// written into new images; the assets are never changed). Each set carries a process-unique
// serial, its identity in the frames' raster keys.

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QColor>
#include <QFuture>
#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace norvex {

struct FrameImages {
    QImage corner;
    QImage edgeH;
    QImage edgeV;
    QImage cartoucheRosette;
    QImage marginRosette;
    QImage mosaicTile;
    quint64 serial = 0;
};
using FrameImagesPtr = std::shared_ptr<const FrameImages>;

// The six asset names in the order of FrameImages.
QStringList frameImageNames();

// The optional (dark, light) tint pair that keys the family.
struct FrameTint {
    std::optional<std::pair<QColor, QColor>> pair;
    bool operator==(const FrameTint&) const = default;
    friend size_t qHash(const FrameTint& key, size_t seed = 0) {
        return key.pair ? qHashMulti(seed, key.pair->first.rgba(), key.pair->second.rgba()) : ::qHash(0, seed);
    }
};

// Decodes the six assets in workers at once; with a tint each is redrawn through the duotone
// of the pair. A missing or undecodable asset fails the load.
QFuture<FrameImagesPtr> loadFrameImages(std::shared_ptr<const AssetBundle> assets, FrameTint tint);

QFuture<FrameImagesPtr> frameImagesOf(Ref& ref, const FrameTint& tint);
inline const Family<QFuture<FrameImagesPtr>, FrameTint> frameImagesProvider{"frameImagesProvider", &frameImagesOf};

}  // namespace norvex
