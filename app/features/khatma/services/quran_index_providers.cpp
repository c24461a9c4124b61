#include "features/khatma/services/quran_index_providers.h"

#include "core/util/enum_names.h"
#include "features/mushaf/data/provider_scope.h"
#include "features/mushaf/data/shared_future.h"

namespace norvex {

QFuture<std::optional<EditionPageMap>> editionPagesOf(Ref& ref, const EditionKey& key) {
    const MushafEdition edition = key.edition;
    // The index future is shared by every reader: followed through a watcher of our own.
    return whenReady(ref.watch(quranIndexProvider), providerScope(ref),
                     [edition](const QuranIndex& index) { return indexPageMapOf(index, toName(edition)); });
}

}  // namespace norvex
