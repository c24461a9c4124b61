/*
 * Loads a transformer encoder with 8-bit weights from a tensor file and turns token ids into one
 * vector of unit length. `load` checks the tensor shapes that the later loops rely on for
 * indexing. `embed` builds the input rows, passes them through `runLayer` once per layer, then
 * sums and scales them; `runLayer` combines `apply`, `attend` and `normalize`. These divide their
 * work through `share` into parts that write separate elements. Sums run in double in a fixed
 * order and round to float at fixed points, so the interchangeable kernels must agree bit for bit.
 */
#include "features/search/semantic/e5_model.h"

#include "features/search/semantic/semantic_errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The vectors must be the same bits everywhere: a fused multiply-add or re-associated sums would
// change them. This file is built with -ffp-contract=off; fast-math is refused outright.
#if defined(__FAST_MATH__)
#error "the sentence encoder must not be compiled with fast-math"
#endif

namespace norvex {

namespace {

// `load` refuses a position table with fewer rows than this; the longest input `embed` takes is
// the table's actual row count.
constexpr int kMinPositions = 64;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

[[noreturn]] void wrongShape(const std::string& name) {
    throw SemanticFormatError(QStringLiteral("%1 has the wrong shape").arg(q(name)));
}

// The end test comes before the dereference and the type test before the conversion. The upper
// bound lets callers cast to int without loss, and a minimum of 1 for "heads" keeps `load` from
// dividing by zero.
qint64 headerInteger(const Json& header, const char* key, qint64 minimum) {
    const auto it = header.find(key);
    if (it == header.end() || !isInteger(*it) || it->get<qint64>() < minimum ||
        it->get<qint64>() > std::numeric_limits<int>::max())
        throw SemanticFormatError(QStringLiteral("Invalid header key %1").arg(QString::fromLatin1(key)));
    return it->get<qint64>();
}

double headerNumber(const Json& header, const char* key) {
    const auto it = header.find(key);
    if (it == header.end() || !it->is_number())
        throw SemanticFormatError(QStringLiteral("Invalid header key %1").arg(QString::fromLatin1(key)));
    return it->get<double>();
}

// A 32-bit tensor whose shape must be exactly `expected`.
std::span<const float> vectorOf(const TensorFile& file, const std::string& name, const std::vector<qint64>& expected) {
    const std::span<const float> view = file.float32View(name);
    if (file.shape(name) != expected) wrongShape(name);
    return view;
}

// Numerical Recipes' erfcc, fractional error below 1.2e-7, evaluated in the fixed order.
double erfApprox(double x) {
    const double z = x == 0 ? 0.0 : std::fabs(x);
    const double t = 1.0 / (1.0 + 0.5 * z);
    const double p =
        ((((((((0.17087277 * t - 0.82215223) * t + 1.48851587) * t - 1.13520398) * t + 0.27886807) * t - 0.18628806) *
               t +
           0.09678418) *
              t +
          0.37409196) *
             t +
         1.00002368);
    const double r = t * std::exp((-z * z - 1.26551223) + t * p);
    // `r` approximates erfc(|x|), and this line restores the sign: x = 2 gives about 0.9953 and x
    // = -2 about -0.9953.
    return x >= 0 ? 1.0 - r : r - 1.0;
}

}  // namespace

// Weights are stored row by row, one row per output and one column per input, with one scale and
// one bias per row. A negative `out` accepts whatever row count the file has; `load` uses that for
// q and ffn_in and then holds the dependent maps to the width found.
E5Model::Linear E5Model::linear(const std::string& name, int in, int out) const {
    Linear map;
    map.weight = file_->int8View(name);
    const std::vector<qint64>& shape = file_->shape(name);
    // The number of dimensions is tested first because the other conditions index the shape.
    if (shape.size() != 2 || shape[1] != in || (out >= 0 && shape[0] != out) ||
        shape[0] > std::numeric_limits<int>::max())
        wrongShape(name);
    map.out = int(shape[0]);
    map.in = in;
    map.scale = vectorOf(*file_, name + ".scale", {map.out});
    map.bias = vectorOf(*file_, name + ".bias", {map.out});
    return map;
}

// Compares against `hidden_`, so `load` must have read the header before calling this.
E5Model::Norm E5Model::norm(const std::string& name) const {
    return {vectorOf(*file_, name + ".weight", {hidden_}), vectorOf(*file_, name + ".bias", {hidden_})};
}

E5Model E5Model::load(const QString& path) {
    E5Model model;
    // The file stays with the model because `embed` still reads word rows from it for each call.
    // It lives on the heap, so the reference below keeps its target when the model is moved.
    model.file_ = std::make_unique<TensorFile>(TensorFile::open(path, {"embeddings.word"}));
    const TensorFile& file = *model.file_;
    const Json& header = file.header();
    // Read before the tensors, since nearly every shape check below compares with it.
    model.hidden_ = int(headerInteger(header, "hidden", 1));
    model.heads_ = int(headerInteger(header, "heads", 1));
    model.eps_ = headerNumber(header, "eps");
    // Required, though the position table's own shape is what counts.
    const auto maxPositions = header.find("max_positions");
    if (maxPositions == header.end() || !isInteger(*maxPositions))
        throw SemanticFormatError(QStringLiteral("Invalid header key max_positions"));
    // Zero layers is accepted; `embed` then pools the normalised input rows directly.
    const qint64 layers = headerInteger(header, "layers", 0);
    const int h = model.hidden_;

    const TensorInfo& word = file.info("embeddings.word");
    // The type is checked by hand because `embed` reads these rows as raw signed bytes instead of
    // through a typed view.
    if (word.dtype != TensorDtype::i8) throw SemanticFormatError(QStringLiteral("embeddings.word is not i8"));
    if (word.shape.size() != 2 || word.shape[1] != h || word.shape[0] > std::numeric_limits<int>::max())
        wrongShape("embeddings.word");
    model.vocabulary_ = int(word.shape[0]);
    // Relative to the file's `dataStart()`, which `embed` adds when it reads a row.
    model.wordOffset_ = word.offset;
    model.wordScale_ = vectorOf(file, "embeddings.word.scale", {model.vocabulary_});

    model.position_ = file.float32View("embeddings.position");
    const std::vector<qint64>& positions = file.shape("embeddings.position");
    if (positions.size() != 2 || positions[0] < kMinPositions || positions[1] != h ||
        positions[0] > std::numeric_limits<int>::max())
        wrongShape("embeddings.position");
    model.positions_ = int(positions[0]);
    model.type_ = file.float32View("embeddings.type");
    const std::vector<qint64>& types = file.shape("embeddings.type");
    // One row is enough: `embed` adds row 0 to every token.
    if (types.size() != 2 || types[0] < 1 || types[1] != h) wrongShape("embeddings.type");
    model.embeddingNorm_ = model.norm("embeddings.norm");

    for (qint64 i = 0; i < layers; ++i) {
        const std::string prefix = "layer." + std::to_string(i);
        Layer layer;
        layer.q = model.linear(prefix + ".q", h, -1);
        // The attention width comes from q's rows and may differ from `hidden_`. k and v must
        // match it, and o maps it back to `hidden_` so that the layer's input can be added. The
        // division below is an integer one: width 4 with 8 heads gives 0 and is refused, as
        // `attend` would otherwise scale by 1/sqrt(0).
        const int width = layer.q.out;
        // Every head needs at least one element.
        if (width / model.heads_ < 1) wrongShape(prefix + ".q");
        layer.k = model.linear(prefix + ".k", h, width);
        layer.v = model.linear(prefix + ".v", h, width);
        layer.o = model.linear(prefix + ".o", width, h);
        // The inner width is free, but ffn_out must take exactly that many inputs and return to
        // `hidden_`.
        layer.ffnIn = model.linear(prefix + ".ffn_in", h, -1);
        layer.ffnOut = model.linear(prefix + ".ffn_out", layer.ffnIn.out, h);
        layer.norm1 = model.norm(prefix + ".norm1");
        layer.norm2 = model.norm(prefix + ".norm2");
        model.layers_.push_back(layer);
    }
    return model;
}

namespace {

// Two doubles handled by one SSE2 instruction; every lane computes exactly what scalar code
// would (IEEE operations per lane, no contraction), so sums keep their bits.
typedef double Pair __attribute__((vector_size(16)));

#if defined(__x86_64__)
typedef double Quad __attribute__((vector_size(32)));

// Must be asked before `groupsAvx2` is called, as a processor without AVX2 cannot execute its
// instructions. The static is initialised once, and the language guards that against concurrent
// first calls.
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The four-token groups of a linear map on a processor with AVX2: four tokens in one 256-bit
// vector and eight weight rows side by side, each row widened to doubles once for all groups.
// Every lane does the IEEE operations of the SSE2 walk in the same order (AVX2 has no fused
// multiply-add, and nothing is contracted here), so the sums keep their bits. Returns the
// number of tokens done.
__attribute__((target("avx2"))) int groupsAvx2(const std::int8_t* weight, const float* scale, const float* bias,
                                               std::size_t in, std::size_t out, const float* x, int tokens,
                                               std::size_t rowBegin, std::size_t rowEnd, float* y) {
    // Rounds down: 10 tokens make 2 groups, the function returns 8, and the caller computes tokens
    // 8 and 9 itself.
    const std::size_t groups = std::size_t(tokens) / 4;
    if (groups == 0) return 0;
    // xs[(g * in + k) * 4 + i] = x of token 4g + i at column k.
    std::vector<double> xs(groups * in * 4);
    // Puts the four tokens' values of one column side by side so that one load fetches them. With
    // `in` = 3, token 5 at column 2 has g = 1 and i = 1 and lands at (3 + 2) * 4 + 1 = 21.
    for (std::size_t g = 0; g < groups; ++g)
        for (std::size_t k = 0; k < in; ++k)
            for (std::size_t i = 0; i < 4; ++i) xs[(g * in + k) * 4 + i] = double(x[(4 * g + i) * in + k]);
    std::vector<double> ws(8 * in);
    const auto finish = [&](std::size_t t, std::size_t r, double sum) {
        y[t * out + r] = float(sum * double(scale[r]) + double(bias[r]));
    };
    const auto lanes = [](const Quad& v, double* to) { __builtin_memcpy(to, &v, sizeof v); };
    std::size_t r = rowBegin;
    // Whole blocks of eight rows only: rows 4 to 20 are done as 4-11 and 12-19, and row 20 falls
    // to the loop after this one.
    for (; r + 8 <= rowEnd; r += 8) {
        for (std::size_t i = 0; i < 8; ++i)
            for (std::size_t k = 0; k < in; ++k) ws[i * in + k] = double(weight[(r + i) * in + k]);
        for (std::size_t g = 0; g < groups; ++g) {
            const double* q = xs.data() + g * in * 4;
            // One accumulator per weight row: lane t of a3 becomes the sum for row r + 3 and token
            // 4g + t. They start afresh for each group.
            Quad a0 = {0, 0, 0, 0}, a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0, a7 = a0;
            for (std::size_t k = 0; k < in; ++k) {
                Quad v;
                // Copied rather than read through a `Quad` pointer, because the vector's storage
                // is not promised to have the 32-byte alignment that such a read assumes.
                __builtin_memcpy(&v, q + 4 * k, sizeof v);
                // Rows lie `in` apart in `ws`, so w[3 * in] is the weight of row r + 3 at this
                // same column.
                const double* w = ws.data() + k;
                a0 += Quad{w[0], w[0], w[0], w[0]} * v;
                a1 += Quad{w[in], w[in], w[in], w[in]} * v;
                a2 += Quad{w[2 * in], w[2 * in], w[2 * in], w[2 * in]} * v;
                a3 += Quad{w[3 * in], w[3 * in], w[3 * in], w[3 * in]} * v;
                a4 += Quad{w[4 * in], w[4 * in], w[4 * in], w[4 * in]} * v;
                a5 += Quad{w[5 * in], w[5 * in], w[5 * in], w[5 * in]} * v;
                a6 += Quad{w[6 * in], w[6 * in], w[6 * in], w[6 * in]} * v;
                a7 += Quad{w[7 * in], w[7 * in], w[7 * in], w[7 * in]} * v;
            }
            double sums[8][4];
            lanes(a0, sums[0]);
            lanes(a1, sums[1]);
            lanes(a2, sums[2]);
            lanes(a3, sums[3]);
            lanes(a4, sums[4]);
            lanes(a5, sums[5]);
            lanes(a6, sums[6]);
            lanes(a7, sums[7]);
            for (std::size_t i = 0; i < 8; ++i)
                for (std::size_t t = 0; t < 4; ++t) finish(4 * g + t, r + i, sums[i][t]);
        }
    }
    // Leftover rows reuse the first `in` slots of `ws` and add their columns in the same ascending
    // order as the blocks.
    for (; r < rowEnd; ++r) {
        for (std::size_t k = 0; k < in; ++k) ws[k] = double(weight[r * in + k]);
        for (std::size_t g = 0; g < groups; ++g) {
            const double* q = xs.data() + g * in * 4;
            Quad a = {0, 0, 0, 0};
            for (std::size_t k = 0; k < in; ++k) {
                Quad v;
                __builtin_memcpy(&v, q + 4 * k, sizeof v);
                a += Quad{ws[k], ws[k], ws[k], ws[k]} * v;
            }
            double sums[4];
            lanes(a, sums);
            for (std::size_t t = 0; t < 4; ++t) finish(4 * g + t, r, sums[t]);
        }
    }
    return int(groups * 4);
}
#endif

}  // namespace

// Without a `split_` the whole range runs as one part on the calling thread. A part must give the
// same result however the range is cut, so it may write only the elements its own range covers.
void E5Model::share(std::size_t count, const WorkSplit::Part& part, std::size_t grain) const {
    if (split_)
        split_->run(count, part, grain);
    else
        part(0, count);
}

// Work is split by output row, not by token: a part fills columns [begin, end) of every token, so
// parts never write the same element. GELU can run in the same part because it needs nothing but
// those finished elements.
std::vector<float> E5Model::apply(const Linear& map, const std::vector<float>& x, int tokens, bool gelu) const {
    const std::size_t out = std::size_t(map.out);
    std::vector<float> y(std::size_t(tokens) * out);
    share(
        out,
        [&](std::size_t begin, std::size_t end) {
            applyRows(map, x, tokens, begin, end, y.data());
            if (!gelu) return;
            for (std::size_t t = 0; t < std::size_t(tokens); ++t)
                for (std::size_t r = begin; r < end; ++r) {
                    float& e = y[t * out + r];
                    const double v = double(e);
                    // GELU as v/2 * (1 + erf(v / sqrt 2)): v = 1 gives about 0.8413 and v = -1
                    // about -0.1587. It starts from the value already rounded to float, which is
                    // part of the fixed result.
                    e = float((v * 0.5) * (erfApprox(v / 1.4142135623730951) + 1.0));
                }
        },
        4);
    return y;
}

// y[t][r] = float((sum over k of W[r][k] * x[t][k]) * s[r] + b[r]) for the rows [rowBegin, rowEnd).
// Four tokens share one walk of each weight row with four separate sums (two pairs), and four
// rows are walked side by side; neither changes the order of any single sum.
void E5Model::applyRows(const Linear& map, const std::vector<float>& x, int tokens, std::size_t rowBegin,
                        std::size_t rowEnd, float* y) const {
    const std::size_t in = std::size_t(map.in);
    const std::size_t out = std::size_t(map.out);
    const auto finish = [&](std::size_t t, std::size_t r, double sum) {
        y[t * out + r] = float(sum * double(map.scale[r]) + double(map.bias[r]));
    };
    int t0 = 0;
#if defined(__x86_64__)
    // `t0` counts the tokens already done. `portableKernels_` rules out this kernel alone, while
    // `oneTokenAtATime_` rules out both grouped kernels and leaves everything to the last loop.
    if (!oneTokenAtATime_ && !portableKernels_ && hasAvx2()) {
        t0 = groupsAvx2(map.weight.data(), map.scale.data(), map.bias.data(), in, out, x.data(), tokens, rowBegin,
                        rowEnd, y);
    }
#endif
    // After the AVX2 kernel has done any group, at most three tokens remain, too few for a group
    // here, so they go straight to the last loop.
    if (!oneTokenAtATime_ && t0 == 0) {
        // group[2k] holds tokens t0, t0 + 1 and group[2k + 1] tokens t0 + 2, t0 + 3 at column k.
        std::vector<Pair> group(in * 2);
        for (; t0 + 4 <= tokens; t0 += 4) {
            const std::size_t t = std::size_t(t0);
            for (std::size_t k = 0; k < in; ++k) {
                group[2 * k] = Pair{double(x[t * in + k]), double(x[(t + 1) * in + k])};
                group[2 * k + 1] = Pair{double(x[(t + 2) * in + k]), double(x[(t + 3) * in + k])};
            }
            std::size_t r = rowBegin;
            for (; r + 4 <= rowEnd; r += 4) {
                const std::int8_t* w0 = map.weight.data() + r * in;
                const std::int8_t* w1 = w0 + in;
                const std::int8_t* w2 = w1 + in;
                const std::int8_t* w3 = w2 + in;
                Pair a0 = {0, 0}, b0 = {0, 0}, a1 = {0, 0}, b1 = {0, 0};
                Pair a2 = {0, 0}, b2 = {0, 0}, a3 = {0, 0}, b3 = {0, 0};
                for (std::size_t k = 0; k < in; ++k) {
                    const Pair lo = group[2 * k];
                    const Pair hi = group[2 * k + 1];
                    const double v0 = double(w0[k]), v1 = double(w1[k]), v2 = double(w2[k]), v3 = double(w3[k]);
                    const Pair p0 = {v0, v0}, p1 = {v1, v1}, p2 = {v2, v2}, p3 = {v3, v3};
                    a0 += p0 * lo;
                    b0 += p0 * hi;
                    a1 += p1 * lo;
                    b1 += p1 * hi;
                    a2 += p2 * lo;
                    b2 += p2 * hi;
                    a3 += p3 * lo;
                    b3 += p3 * hi;
                }
                // Indexed as [row][pair][lane]: sums[2][1][0] belongs to row r + 2 and token t +
                // 2, the first lane of the second pair.
                const Pair sums[4][2] = {{a0, b0}, {a1, b1}, {a2, b2}, {a3, b3}};
                for (std::size_t i = 0; i < 4; ++i) {
                    finish(t, r + i, sums[i][0][0]);
                    finish(t + 1, r + i, sums[i][0][1]);
                    finish(t + 2, r + i, sums[i][1][0]);
                    finish(t + 3, r + i, sums[i][1][1]);
                }
            }
            for (; r < rowEnd; ++r) {
                const std::int8_t* w = map.weight.data() + r * in;
                Pair a = {0, 0}, b = {0, 0};
                for (std::size_t k = 0; k < in; ++k) {
                    const double v = double(w[k]);
                    const Pair p = {v, v};
                    a += p * group[2 * k];
                    b += p * group[2 * k + 1];
                }
                finish(t, r, a[0]);
                finish(t + 1, r, a[1]);
                finish(t + 2, r, b[0]);
                finish(t + 3, r, b[1]);
            }
        }
    }
    // Takes what the groups left: of 7 tokens, 4 to 6 arrive here. The columns are added in the
    // same order and in double, so a token's result does not depend on which loop handled it.
    for (; t0 < tokens; ++t0) {
        const float* xt = x.data() + std::size_t(t0) * in;
        for (std::size_t r = rowBegin; r < rowEnd; ++r) {
            const std::int8_t* w = map.weight.data() + r * in;
            double a = 0;
            for (std::size_t k = 0; k < in; ++k) a += double(w[k]) * double(xt[k]);
            finish(std::size_t(t0), r, a);
        }
    }
}

// Works in place, token by token, which lets the tokens be shared out. When a residual is given it
// is added first and the sum is normalised; the embedding step passes none.
void E5Model::normalize(const Norm& n, std::vector<float>& x, int tokens, const std::vector<float>* residual) const {
    const std::size_t h = std::size_t(hidden_);
    share(std::size_t(tokens), [&](std::size_t begin, std::size_t end) {
        for (std::size_t t = begin; t < end; ++t) {
            float* row = x.data() + t * h;
            if (residual) {
                const float* add = residual->data() + t * h;
                // The sum is rounded to float before the mean is taken; keeping it in double would
                // change the resulting bits.
                for (std::size_t j = 0; j < h; ++j) row[j] = float(double(row[j]) + double(add[j]));
            }
            double sum = 0;
            for (std::size_t j = 0; j < h; ++j) sum += double(row[j]);
            const double mean = sum / double(h);
            double squares = 0;
            for (std::size_t j = 0; j < h; ++j) {
                const double d = double(row[j]) - mean;
                squares += d * d;
            }
            // Divides by h, not h - 1: a row {1, 3} has mean 2 and variance 1.
            const double var = squares / double(h);
            // A positive `eps_` keeps the root above zero when all values of a row are equal.
            const double inv = 1.0 / std::sqrt(var + eps_);
            for (std::size_t j = 0; j < h; ++j)
                row[j] = float(((double(row[j]) - mean) * inv) * double(n.weight[j]) + double(n.bias[j]));
        }
    });
}

// The heads [headBegin, headEnd) of one layer's attention: each head writes only its own columns
// of ctx.
void E5Model::attend(const std::vector<float>& qs, const std::vector<float>& ks, const std::vector<float>& vs,
                     std::size_t width, int tokens, std::size_t headBegin, std::size_t headEnd, float* ctx) const {
    const std::size_t T = std::size_t(tokens);
    const std::size_t d = width / std::size_t(heads_);
    // Scales the dot products by the head's size: 64 elements per head give 0.125.
    const double c = 1.0 / std::sqrt(double(d));
    std::vector<double> scores(T);
    for (std::size_t head = headBegin; head < headEnd; ++head) {
        const std::size_t base = head * d;
        for (std::size_t t = 0; t < T; ++t) {
            const float* qt = qs.data() + t * width + base;
            // The largest score is subtracted before `exp`, so the biggest term is exactly 1 and
            // the total at least 1 for finite scores. Scores 1000 and 999 become 1 and about
            // 0.368, where a plain `exp` would overflow.
            double m = -std::numeric_limits<double>::infinity();
            // Each token is scored against all tokens, itself included, with no mask; a padding id
            // would count like any other.
            for (std::size_t u = 0; u < T; ++u) {
                const float* ku = ks.data() + u * width + base;
                double dot = 0;
                for (std::size_t l = 0; l < d; ++l) dot += double(qt[l]) * double(ku[l]);
                scores[u] = dot * c;
                m = std::max(m, scores[u]);
            }
            double total = 0;
            for (std::size_t u = 0; u < T; ++u) {
                scores[u] = std::exp(scores[u] - m);
                total += scores[u];
            }
            float* out = ctx + t * width + base;
            for (std::size_t u = 0; u < T; ++u) {
                const double p = scores[u] / total;
                const float* vu = vs.data() + u * width + base;
                // Adds to what is already in `ctx`, so the caller must hand it over zeroed. It
                // rounds to float after each token, which makes the order of u part of the result.
                for (std::size_t l = 0; l < d; ++l) out[l] = float(double(out[l]) + double(vu[l]) * p);
            }
        }
    }
}

// `x` is the layer's input until the last line: q, k and v are computed from it and the first
// normalisation adds it back, so it must not be overwritten earlier.
void E5Model::runLayer(const Layer& layer, std::vector<float>& x, int tokens) const {
    const std::size_t width = std::size_t(layer.q.out);
    const std::vector<float> qs = apply(layer.q, x, tokens);
    const std::vector<float> ks = apply(layer.k, x, tokens);
    const std::vector<float> vs = apply(layer.v, x, tokens);
    std::vector<float> ctx(std::size_t(tokens) * width, 0.0f);
    share(std::size_t(heads_),
          [&](std::size_t begin, std::size_t end) { attend(qs, ks, vs, width, tokens, begin, end, ctx.data()); });

    std::vector<float> a = apply(layer.o, ctx, tokens);
    normalize(layer.norm1, a, tokens, &x);
    const std::vector<float> f = apply(layer.ffnIn, a, tokens, /*gelu=*/true);
    std::vector<float> y = apply(layer.ffnOut, f, tokens);
    // The second residual is `a`, the normalised attention output, not the layer's input.
    normalize(layer.norm2, y, tokens, &a);
    x = std::move(y);
}

// Empty `ids` yield a vector of zeros. `stopped` may be an empty function; otherwise it is asked
// before each layer, so a stop takes effect once the layer under way is done.
std::vector<float> E5Model::embed(const std::vector<int>& ids, const std::function<bool()>& stopped) const {
    const std::size_t h = std::size_t(hidden_);
    // A longer input would index past the end of the position table below.
    if (ids.size() > std::size_t(positions_))
        throw SemanticRangeError(QStringLiteral("%1 tokens exceed the %2 positions").arg(ids.size()).arg(positions_));
    const int tokens = int(ids.size());

    std::vector<char> rows(ids.size() * h);
    for (std::size_t t = 0; t < ids.size(); ++t) {
        const int id = ids[t];
        // Checked before the id is used as a file offset and, further down, as an index into
        // `wordScale_`.
        if (id < 0 || id >= vocabulary_)
            throw SemanticRangeError(QStringLiteral("Token id %1 is outside the word table").arg(id));
        // One byte per element: id 5 with 384 columns starts 1920 bytes into the tensor.
        file_->readAt(file_->dataStart() + wordOffset_ + qint64(id) * qint64(h), rows.data() + t * h, qint64(h));
    }

    std::vector<float> x(ids.size() * h);
    for (std::size_t t = 0; t < ids.size(); ++t) {
        const double scale = double(wordScale_[std::size_t(ids[t])]);
        for (std::size_t j = 0; j < h; ++j) {
            // Whether plain char is signed depends on the platform; the cast makes byte 0xFF read
            // as -1 everywhere.
            const double word = double(static_cast<std::int8_t>(rows[t * h + j]));
            x[t * h + j] = float((word * scale + double(position_[t * h + j])) + double(type_[j]));
        }
    }
    normalize(embeddingNorm_, x, tokens);
    for (const Layer& layer : layers_) {
        if (stopped && stopped()) throw SemanticStopped(QStringLiteral("The meaning search was stopped"));
        runLayer(layer, x, tokens);
    }

    // The rows are summed without dividing by their count, since that would change the length but
    // not the direction, and the length is set to 1 below.
    std::vector<float> v(h, 0.0f);
    for (std::size_t t = 0; t < ids.size(); ++t)
        for (std::size_t j = 0; j < h; ++j) v[j] = float(double(v[j]) + double(x[t * h + j]));
    double squares = 0;
    for (std::size_t j = 0; j < h; ++j) squares += double(v[j]) * double(v[j]);
    const double n = std::sqrt(squares);
    // A zero sum has no direction; dividing would give NaNs that break the ranking's sort.
    if (n == 0) return std::vector<float>(h, 0.0f);
    // With unit length, the dot product of two such vectors is their cosine similarity. A sum {3,
    // 4} has n = 5 and becomes {0.6, 0.8}.
    for (std::size_t j = 0; j < h; ++j) v[j] = float(double(v[j]) / n);
    return v;
}

}  // namespace norvex
