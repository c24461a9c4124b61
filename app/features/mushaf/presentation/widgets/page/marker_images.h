#pragma once

// The rosette images of the marker styles (assets/ornaments, drawn by tools/ornaments), from
// which the reading screen takes the image of the chosen style for its MarkerLook.

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"

#include <QFuture>
#include <QImage>
#include <QMap>

namespace norvex {

using MarkerImages = QMap<MarkerStyle, QImage>;

// "assets/ornaments/marker_7.png", "marker_9.png" and "marker_16.png" read and decoded one after
// the other in a worker, each at its own size: {rosette7, rosette9, rosette16}. A missing or
// undecodable file fails the future.
QFuture<MarkerImages> loadMarkerImages(std::shared_ptr<const AssetBundle> assets);

inline const FutureProvider<MarkerImages> markerImagesProvider{
    "markerImagesProvider", [](Ref& ref) { return loadMarkerImages(ref.watch(themeArtAssetsProvider)); }};

}  // namespace norvex
