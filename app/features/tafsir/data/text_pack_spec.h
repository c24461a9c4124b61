#pragma once

// What the book and commentary catalogue records share: the pack description the background
// downloader takes (one SQLite file installed as "book.db", no fallback addresses, no asset
// source) and the entries of packSpecById's search. Every record has an id, url, sha256 and size.

#include "features/mushaf/packs/page_pack_spec.h"

#include <QList>
#include <QSet>
#include <QString>

namespace norvex {

template <typename Spec>
PagePackSpec textPackAsPagePack(const Spec& spec) {
    PagePackSpec pack;
    pack.id = spec.id;
    pack.url = spec.url;
    pack.sha256 = spec.sha256;
    pack.size = spec.size;
    pack.format = PackFormat::book;
    return pack;
}

template <typename Spec>
QList<BookPackEntry> textPackCatalogueEntries(const QList<Spec>& specs) {
    QList<BookPackEntry> entries;
    for (const Spec& spec : specs) entries.append(BookPackEntry{spec.id, spec.url, spec.sha256, spec.size});
    return entries;
}

template <typename Spec>
QSet<QString> textPackIds(const QList<Spec>& specs) {
    QSet<QString> ids;
    for (const Spec& spec : specs) ids.insert(spec.id);
    return ids;
}

}  // namespace norvex
