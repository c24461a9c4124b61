#pragma once

// Root search: the roots the morphology table knows, the recognition of typed letters (joined,
// spaced or vowelled) as one of them, and its verses as hits whose words are exact positions in
// the displayed verse.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/search/domain/text_search.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace norvex {

struct RootLookup {
    std::optional<QString> root;    // as stored; none when the letters match no root
    QList<SearchHit> hits;          // one per verse that holds the root, in mushaf order
    QHash<VerseKey, qint64> juzOf;  // the juz of every verse of `hits`
    bool operator==(const RootLookup&) const = default;
};

// Every distinct non-null root, in the order the database gives them; read once and kept.
QFuture<QStringList> searchRootsOf(Ref& ref);
inline const FutureProvider<QStringList> searchRootsProvider{"searchRootsProvider", &searchRootsOf};

// The root, as stored, whose normalised letters without spaces equal those of the query: two to
// four Arabic letters (hamza to ya) after normalising. The first such root wins.
std::optional<QString> matchRoot(QStringView query, const QStringList& roots);

// The lookup of one query, keyed by the query without white space at either end
// (trimmedQuery); discarded once nothing watches it.
QFuture<RootLookup> rootSearchOf(Ref& ref, const QString& trimmedQuery);
inline const Family<QFuture<RootLookup>, QString> rootSearchProvider{"rootSearchProvider", &rootSearchOf,
                                                                     Lifetime::autoDispose};

// The hits of the lookup that lie in the scope, in their order.
QList<SearchHit> filterRootHits(const RootLookup& lookup, const SearchScope& scope);

}  // namespace norvex
