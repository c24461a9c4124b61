#pragma once

// Reads the expected words of a recitation range from the content database: the verse index
// once per repository object, then, per range, the display texts and word-box pages of the
// verses between the range's first and last verse only. Callers make a repository where they
// need one; there is no shared instance.

#include "core/db/content/content_database.h"
#include "features/tasmee/domain/expected_words.h"

#include <QFuture>
#include <QList>

#include <memory>

namespace norvex {

struct TasmeeVerseIndexCache;

class TasmeeWordsRepository {
public:
    explicit TasmeeWordsRepository(std::shared_ptr<ContentDatabase> db);

    // Every verse in id order; read on first use and kept for the life of this object.
    QFuture<QList<VerseIndexEntry>> verseIndex() const;

    // The range's expected words. Fails with TasmeeRangeError for an invalid range, with a
    // StateError when a verse's display words and word boxes disagree in number (nothing is
    // returned for the range) or when a verse has no display text; database failures pass on.
    QFuture<QList<ExpectedWord>> wordsFor(const RecitationRange& range) const;

private:
    std::shared_ptr<ContentDatabase> db_;
    std::shared_ptr<TasmeeVerseIndexCache> cache_;
};

}  // namespace norvex
