#pragma once

// The verse index of the content database and the page maps of the editions, as the reading
// screen's tracker hooks read them.

#include "core/db/content/content_database.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/domain/edition_page_map.h"
#include "features/khatma/domain/quran_index.h"
#include "features/khatma/domain/quran_index_loader.h"

#include <QFuture>
#include <QHashFunctions>

#include <optional>

namespace norvex {

inline const FutureProvider<QuranIndex> quranIndexProvider{
    "quranIndexProvider", [](Ref& ref) { return loadQuranIndex(ref.watch(contentDatabaseProvider)); }};

// The page map of an edition: a Hafs edition's from the index; none for an edition whose pages
// the content database does not hold and for the riwaya editions, whose maps come with their
// packs' data.
// The family's key. Its hash is a hidden friend: an overload of qHash in the namespace would hide
// Qt's overloads for plain numbers from the unqualified calls of other headers.
struct EditionKey {
    MushafEdition edition = MushafEdition::madina1441;
    bool operator==(const EditionKey&) const = default;
    friend size_t qHash(const EditionKey& key, size_t seed = 0) { return ::qHash(int(key.edition), seed); }
};

QFuture<std::optional<EditionPageMap>> editionPagesOf(Ref& ref, const EditionKey& key);

inline const Family<QFuture<std::optional<EditionPageMap>>, EditionKey> editionPagesProvider{"editionPagesProvider",
                                                                                             &editionPagesOf};

}  // namespace norvex
