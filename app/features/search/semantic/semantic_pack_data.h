#pragma once

// The installed meaning pack as the searcher's worker holds it: the tokenizer, the encoder, the
// passage ranker and the query prefix, loaded once from the pack folder's four files.

#include "core/quran/verse_key.h"
#include "features/search/semantic/e5_model.h"
#include "features/search/semantic/embedding_ranker.h"
#include "features/search/semantic/meaning_searcher.h"
#include "features/search/semantic/sentence_piece.h"
#include "features/search/semantic/work_split.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class SemanticPackData {
public:
    // Reads "manifest.json" (its "sources" with "source_id" and "rows", each "rows" equal to the
    // number of verses; the "model" object with an optional "query_prefix", "query: " when absent
    // or null), "embeddings.bin" whole, "vocab.tsv" and "model.bin". Every piece id of the
    // vocabulary must be a row of the encoder's word table. Failures: SemanticFormatError for
    // anything malformed or mismatched ("The pack does not match the verses" for the rows),
    // SemanticFileError for a file that cannot be read. `threads` (1 or 2) is how many threads
    // encode and rank.
    static SemanticPackData load(const QString& directory, const QList<VerseKey>& verses, int threads = 1);

    // No hits for a query that is empty once white space is trimmed (nothing is encoded);
    // otherwise the ranking of the vector of the prefix followed by the query as given. `stopped`
    // is asked between the encoder's layers; when it says yes the search ends with
    // SemanticStopped.
    QList<MeaningHit> search(const QString& query, int limit, const std::function<bool()>& stopped = {}) const;

    const QString& queryPrefix() const { return queryPrefix_; }
    const SentencePiece& tokenizer() const { return *tokenizer_; }
    const E5Model& model() const { return *model_; }
    const EmbeddingRanker& ranker() const { return *ranker_; }

private:
    SemanticPackData() = default;

    // Declared first so that it is destroyed last: the encoder and the ranker use its helper.
    std::shared_ptr<WorkSplit> split_;
    std::optional<SentencePiece> tokenizer_;
    std::optional<E5Model> model_;
    std::optional<EmbeddingRanker> ranker_;
    QString queryPrefix_;
};

}  // namespace norvex
