/*
 * Scores every stored passage against a query vector and turns the best rows into verse hits. The
 * constructor checks the tensor shapes once, and the unchecked row arithmetic afterwards relies on
 * that. rank calls scores, which hands row ranges to scoreRows, directly or through the work
 * split; the parts read shared data and write only their own rows of the output. rank then orders
 * row numbers, not rows, and passes the resulting hits to bestPerVerse.
 */
#include "features/search/semantic/embedding_ranker.h"

#include "features/search/semantic/best_per_verse.h"
#include "features/search/semantic/semantic_errors.h"

#include <algorithm>
#include <limits>
#include <numeric>

// Scores are compared across runs and threads; a fused multiply-add would change their bits.
// This file is built with -ffp-contract=off, like the encoder.
#if defined(__FAST_MATH__)
#error "the passage ranker must not be compiled with fast-math"
#endif

namespace norvex {

namespace {

// Two doubles handled as one value by the GCC and Clang vector extension. Multiplication and
// addition work lane by lane, so each lane rounds as a scalar double would.
typedef double RankedPair __attribute__((vector_size(16)));

constexpr std::size_t kRowsTogether = 8;

}  // namespace

EmbeddingRanker::EmbeddingRanker(TensorFile embeddings, QList<qint64> sourceIds, QList<VerseKey> verses, int width,
                                 std::shared_ptr<WorkSplit> split)
    : file_(std::make_unique<TensorFile>(std::move(embeddings))),
      sourceIds_(std::move(sourceIds)),
      verses_(std::move(verses)),
      split_(std::move(split)) {
    const Json& header = file_->header();
    const auto dim = header.find("dim");
    // The type is tested before get reads the number, and the upper bound before it is narrowed to
    // int.
    if (dim == header.end() || !isInteger(*dim) || dim->get<qint64>() < 1 ||
        dim->get<qint64>() > std::numeric_limits<int>::max())
        throw SemanticFormatError(QStringLiteral("Invalid header key dim"));
    dim_ = int(dim->get<qint64>());
    if (dim_ != width) throw SemanticFormatError(QStringLiteral("The passages do not match the encoder's width"));
    const qint64 rows = qint64(sourceIds_.size()) * qint64(verses_.size());
    // The spans do not own their data, so file_ has to live as long as they do.
    passages_ = file_->int8View("passages");
    if (file_->shape("passages") != std::vector<qint64>{rows, qint64(dim_)})
        throw SemanticFormatError(QStringLiteral("passages has the wrong shape"));
    scale_ = file_->float32View("passages.scale");
    if (qint64(scale_.size()) != rows) throw SemanticFormatError(QStringLiteral("passages.scale has the wrong shape"));
}

void EmbeddingRanker::scoreRows(const std::vector<float>& query, std::size_t begin, std::size_t end, float* out) const {
    const std::size_t dim = std::size_t(dim_);
    std::vector<RankedPair> q(dim);
    // Each query value fills both lanes, so one multiplication serves two rows.
    for (std::size_t j = 0; j < dim; ++j) q[j] = RankedPair{double(query[j]), double(query[j])};
    std::size_t p = begin;
    // Eight rows side by side, two per lane pair: each row keeps its own sum in index order.
    for (; p + kRowsTogether <= end; p += kRowsTogether) {
        const std::int8_t* r = passages_.data() + p * dim;
        RankedPair s0 = {0, 0}, s1 = {0, 0}, s2 = {0, 0}, s3 = {0, 0};
        for (std::size_t j = 0; j < dim; ++j) {
            // Adding dim to the index gives the same column one row further on, so x0 holds column
            // j of rows p and p + 1.
            const RankedPair x0 = {double(r[j]), double(r[dim + j])};
            const RankedPair x1 = {double(r[2 * dim + j]), double(r[3 * dim + j])};
            const RankedPair x2 = {double(r[4 * dim + j]), double(r[5 * dim + j])};
            const RankedPair x3 = {double(r[6 * dim + j]), double(r[7 * dim + j])};
            s0 += x0 * q[j];
            s1 += x1 * q[j];
            s2 += x2 * q[j];
            s3 += x3 * q[j];
        }
        const double sums[kRowsTogether] = {s0[0], s0[1], s1[0], s1[1], s2[0], s2[1], s3[0], s3[1]};
        for (std::size_t i = 0; i < kRowsTogether; ++i) out[p + i] = float(sums[i] * double(scale_[p + i]));
    }
    // Takes the rows left over: for 0 to 20, rows 16 to 19. Sum order and rounding match the block
    // above, so a row's score does not depend on where a range was cut.
    for (; p < end; ++p) {
        const std::int8_t* r = passages_.data() + p * dim;
        double sum = 0;
        for (std::size_t j = 0; j < dim; ++j) sum += double(r[j]) * double(query[j]);
        out[p] = float(sum * double(scale_[p]));
    }
}

std::vector<float> EmbeddingRanker::scores(const std::vector<float>& query) const {
    if (query.size() != std::size_t(dim_))
        throw SemanticRangeError(
            QStringLiteral("A query vector of %1 values for passages of %2").arg(query.size()).arg(dim_));
    const std::size_t rows = scale_.size();
    std::vector<float> out(rows);
    const WorkSplit::Part part = [&](std::size_t begin, std::size_t end) { scoreRows(query, begin, end, out.data()); };
    if (split_)
        split_->run(rows, part, kRowsTogether);
    else
        part(0, rows);
    return out;
}

QList<MeaningHit> EmbeddingRanker::rank(const std::vector<float>& query, int limit) const {
    const std::vector<float> score = scores(query);
    // Without verses there are no rows, so returning here also keeps the division by the verse
    // count below from meeting zero.
    if (limit <= 0 || score.empty()) return {};
    // A verse has one row per source, so limit × sources rows cover at least limit verses if
    // verses_ has no duplicates. With limit 10 and 3 sources, 30 rows hold at most 3 of each
    // verse, hence 10 or more verses. The product is taken in 64 bits so that it cannot overflow
    // int.
    const std::size_t wanted =
        std::size_t(std::min<qint64>(qint64(limit) * qint64(sourceIds_.size()), qint64(score.size())));
    std::vector<std::size_t> order(score.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Highest first; equal (or equally broken) scores in row order, so every run agrees.
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(wanted), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          // partial_sort is not stable, so ties need the row number to settle
                          // them.
                          if (ranksAbove(score[a], score[b])) return true;
                          if (ranksAbove(score[b], score[a])) return false;
                          return a < b;
                      });
    const std::size_t verses = std::size_t(verses_.size());
    QList<MeaningHit> hits;
    hits.reserve(qsizetype(wanted));
    for (std::size_t i = 0; i < wanted; ++i) {
        const std::size_t p = order[i];
        // With 10 verses, row 23 is verse index 3 of source index 2.
        const VerseKey& verse = verses_[qsizetype(p % verses)];
        hits.append({verse.surah, verse.ayah, sourceIds_[qsizetype(p / verses)], double(score[p])});
    }
    return bestPerVerse(hits, limit);
}

}  // namespace norvex
