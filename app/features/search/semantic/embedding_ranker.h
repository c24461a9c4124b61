#pragma once

// Ranks the stored passage vectors of the meaning pack against a query vector: one pass of dot
// products over every row (8-bit passages, one 32-bit scale per row), then the best rows, then
// the best passage of each verse. Row p is verse p mod V of source p div V.

#include "core/quran/verse_key.h"
#include "features/search/semantic/meaning_searcher.h"
#include "features/search/semantic/tensor_file.h"
#include "features/search/semantic/work_split.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace norvex {

class EmbeddingRanker {
public:
    // Takes "embeddings.bin" read whole. Its header's "dim" must be a positive integer equal to
    // `width` (the encoder's), "passages" an i8 tensor of shape [sources × verses, dim] and
    // "passages.scale" f32 with one value per row; otherwise SemanticFormatError. `split` (may
    // be null) shares the rows between threads.
    EmbeddingRanker(TensorFile embeddings, QList<qint64> sourceIds, QList<VerseKey> verses, int width,
                    std::shared_ptr<WorkSplit> split = {});

    // The best `limit` verses: the best limit × sources rows (all rows when there are fewer),
    // reduced to one hit per verse. Equal scores keep row order; a query of another width fails
    // with SemanticRangeError.
    QList<MeaningHit> rank(const std::vector<float>& query, int limit) const;

    // score[p] = float((sum over j of passage[p][j] × query[j], in double, j increasing) × scale[p]).
    std::vector<float> scores(const std::vector<float>& query) const;

    int dim() const { return dim_; }
    qsizetype rowCount() const { return qsizetype(scale_.size()); }

private:
    void scoreRows(const std::vector<float>& query, std::size_t begin, std::size_t end, float* out) const;

    std::unique_ptr<TensorFile> file_;
    QList<qint64> sourceIds_;
    QList<VerseKey> verses_;
    std::shared_ptr<WorkSplit> split_;
    int dim_ = 0;
    std::span<const std::int8_t> passages_;
    std::span<const float> scale_;
};

}  // namespace norvex
