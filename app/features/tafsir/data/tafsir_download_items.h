#pragma once

// The downloadable commentary, book and English commentary packs as the downloads centre lists
// them, in display order. The commentary feature fills the list from its pack catalogues; until
// then it is empty. Whoever changes what the list holds invalidates the provider.

#include "core/providers/provider_container.h"
#include "features/mushaf/packs/pack_progress.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

struct TafsirDownloadItem {
    QString id{};
    QString title{};
    std::optional<QString> subtitle{};
    qint64 sizeBytes = 0;
    PackProgress progress{};
    bool operator==(const TafsirDownloadItem&) const = default;
};

inline const Provider<QList<TafsirDownloadItem>> tafsirDownloadItemsProvider{
    "tafsirDownloadItemsProvider", [](Ref&) { return QList<TafsirDownloadItem>{}; }};

}  // namespace norvex
