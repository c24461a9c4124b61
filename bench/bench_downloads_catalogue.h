#pragma once

// The catalogue the downloads benchmarks rebuild: 40 reciters with all 114 surah files each on
// the device (64 bytes each), in the plain look.

#include "features/downloads/presentation/download_fakes.h"

#include <memory>

namespace norvex::bench {

inline constexpr int kCatalogueReciters = 40;

inline QList<ReciterRow> catalogueReciters() {
    QList<ReciterRow> reciters;
    for (int i = 1; i <= kCatalogueReciters; ++i)
        reciters.append(
            testing::fixtureReciter(i, QStringLiteral("قارئ %1").arg(i), QStringLiteral("Reciter %1").arg(i)));
    return reciters;
}

// `reciters` (catalogueReciters()) with every surah file stored.
inline std::unique_ptr<testing::DownloadsHarness> downloadsCatalogue(const QList<ReciterRow>& reciters) {
    NorvexStyle plain;
    plain.id = QStringLiteral("plain");
    testing::DownloadsHarness::Options options;
    options.reciters = reciters;
    auto h = std::make_unique<testing::DownloadsHarness>(options, ThemeRegistry(QStringLiteral("plain"), {plain}));
    for (const ReciterRow& reciter : reciters) h->storeSurahs(reciter.id, 114, 64);
    return h;
}

}  // namespace norvex::bench
