#pragma once

// The commentary text packs the program knows; start-up keeps only their folders.

#include "core/providers/provider_container.h"

#include <QList>
#include <QString>

namespace norvex {

struct TafsirLibrarySpec {
    QString id;  // the pack's folder name, "tafsir-qp-…"
    bool operator==(const TafsirLibrarySpec&) const = default;
};

// The catalogue arrives with the commentary feature; until then it is empty, and an empty
// catalogue deletes nothing.
inline const Provider<QList<TafsirLibrarySpec>> tafsirLibrarySpecsProvider{
    "tafsirLibrarySpecsProvider", [](Ref&) { return QList<TafsirLibrarySpec>{}; }};

}  // namespace norvex
