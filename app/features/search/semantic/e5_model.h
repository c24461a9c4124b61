#pragma once

// The sentence encoder of meaning search: a small post-layer-norm transformer whose weights are
// 8-bit with one 32-bit scale per output row. Its arithmetic is fixed operation by operation
// (products and sums in double, rounding to float only where a token vector is stored), so a
// query gives the same bits on every machine that builds this file without contraction of
// multiply-adds and without fast-math.

#include "features/search/semantic/tensor_file.h"
#include "features/search/semantic/work_split.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace norvex {

class E5Model {
public:
    // Opens "model.bin" keeping the word table on disk, reads the header keys and checks every
    // shape the encoder relies on; any mismatch fails with SemanticFormatError naming the tensor.
    static E5Model load(const QString& path);

    // The unit-length vector of a token sequence (at most as many ids as position rows). An id
    // outside the word table fails with SemanticRangeError. `stopped`, when given, is asked
    // before each layer; a yes ends the call with SemanticStopped.
    std::vector<float> embed(const std::vector<int>& ids, const std::function<bool()>& stopped = {}) const;

    int hidden() const { return hidden_; }
    int heads() const { return heads_; }
    int layerCount() const { return int(layers_.size()); }
    int vocabularySize() const { return vocabulary_; }
    // For tests: walk the linear maps one token at a time instead of four (same bits).
    void setOneTokenAtATime(bool on) { oneTokenAtATime_ = on; }
    // For tests: the SSE2 walk even where AVX2 is there (same bits).
    void setPortableKernels(bool on) { portableKernels_ = on; }
    // Shares the output rows of every linear map, the attention heads and the tokens of every
    // layer norm between the threads of `split` (null: the calling thread alone). Each value is
    // computed exactly as on one thread, so the vectors keep their bits.
    void setWorkSplit(std::shared_ptr<WorkSplit> split) { split_ = std::move(split); }
    void setThreadCount(int threads) { split_ = threads >= 2 ? std::make_shared<WorkSplit>(threads) : nullptr; }
    int threadCount() const { return split_ ? split_->threads() : 1; }

private:
    struct Linear {
        std::span<const std::int8_t> weight;  // out rows of in weights
        std::span<const float> scale;
        std::span<const float> bias;
        int out = 0;
        int in = 0;
    };
    struct Norm {
        std::span<const float> weight;
        std::span<const float> bias;
    };
    struct Layer {
        Linear q, k, v, o, ffnIn, ffnOut;
        Norm norm1, norm2;
    };

    E5Model() = default;
    Linear linear(const std::string& name, int in, int out) const;
    Norm norm(const std::string& name) const;
    // Runs part over [0, count) on the threads of the split.
    void share(std::size_t count, const WorkSplit::Part& part, std::size_t grain = 1) const;
    // y = map(x); with `gelu` every output then goes through the activation.
    std::vector<float> apply(const Linear& map, const std::vector<float>& x, int tokens, bool gelu = false) const;
    void applyRows(const Linear& map, const std::vector<float>& x, int tokens, std::size_t rowBegin, std::size_t rowEnd,
                   float* y) const;
    // Layer norm of every token; with `residual` each token first becomes x + residual.
    void normalize(const Norm& norm, std::vector<float>& x, int tokens,
                   const std::vector<float>* residual = nullptr) const;
    void attend(const std::vector<float>& qs, const std::vector<float>& ks, const std::vector<float>& vs,
                std::size_t width, int tokens, std::size_t headBegin, std::size_t headEnd, float* ctx) const;
    void runLayer(const Layer& layer, std::vector<float>& x, int tokens) const;

    std::unique_ptr<TensorFile> file_;
    int hidden_ = 0;
    int heads_ = 0;
    double eps_ = 0;
    int vocabulary_ = 0;
    int positions_ = 0;
    qint64 wordOffset_ = 0;
    std::span<const float> position_;
    std::span<const float> type_;
    std::span<const float> wordScale_;
    Norm embeddingNorm_;
    std::vector<Layer> layers_;
    bool oneTokenAtATime_ = false;
    bool portableKernels_ = false;
    std::shared_ptr<WorkSplit> split_;
};

}  // namespace norvex
