#pragma once

// The commentary library the program offers; start-up keeps only the "tafsir-qp-" folders of its
// packs. A pack the text pack catalogue document does not name is not listed, and an empty
// catalogue makes start-up delete nothing.

#include "core/providers/provider_container.h"
#include "features/tafsir/data/tafsir_pack_catalogue.h"

#include <QList>

namespace norvex {

inline const Provider<QList<TafsirTextPackSpec>> tafsirLibrarySpecsProvider{"tafsirLibrarySpecsProvider",
                                                                            [](Ref&) { return tafsirLibrarySpecs(); }};

}  // namespace norvex
