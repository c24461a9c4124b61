#pragma once

// The tajweed text of a page in the current edition: the `data` of its `tajweed_page` row, ""
// when the page has none (as in the shipped content) or the edition has no tajweed data.

#include "core/quran/verse_key.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QFuture>
#include <QString>

namespace norvex {

inline const Family<QFuture<QString>, qint64> tajweedPageProvider{
    "tajweedPageProvider", [](Ref& ref, const qint64& page) {
        return ref.watch(mushafRepositoryProvider).tajweedPageData(ref.watch(editionProvider), page);
    }};

}  // namespace norvex
