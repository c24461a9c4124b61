// Speed of the meaning-search encoder on a generated model of the real encoder's sizes (width
// 384, 12 heads, 12 layers, feed-forward 1536, 512 positions; a small word table, which stays on
// disk anyway): loading it with the word table skipped, and embedding 16 and 64 tokens.
//
//   norvex_bench --benchmark_filter=Semantic

#include "features/search/semantic/e5_model.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace norvex {
namespace {

constexpr int kHidden = 384;
constexpr int kHeads = 12;
constexpr int kLayers = 12;
constexpr int kFfn = 1536;
constexpr int kPositions = 512;
constexpr int kVocabulary = 2000;

// A model file with deterministic pseudo-random weights; the values only need to be plausible.
class ModelWriter {
public:
    void f32(const std::string& name, std::vector<qint64> shape, double low, double high) {
        entry(name, "f32", shape);
        for (qint64 i = 0, n = count(shape); i < n; ++i) {
            const float v = float(low + (high - low) * unit());
            char bytes[4];
            std::memcpy(bytes, &v, 4);
            data_.append(bytes, 4);
        }
    }
    void i8(const std::string& name, std::vector<qint64> shape) {
        entry(name, "i8", shape);
        for (qint64 i = 0, n = count(shape); i < n; ++i) data_.append(char(int(next() % 255) - 127));
    }
    void linear(const std::string& name, int out, int in) {
        i8(name, {out, in});
        f32(name + ".scale", {out}, 0.0005, 0.002);
        f32(name + ".bias", {out}, -0.02, 0.02);
    }
    void norm(const std::string& name) {
        f32(name + ".weight", {kHidden}, 0.9, 1.1);
        f32(name + ".bias", {kHidden}, -0.05, 0.05);
    }
    Json& header() { return header_; }
    QByteArray bytes() const {
        const std::string text = header_.dump();
        QByteArray out("NVE5");
        for (quint32 value : {quint32(1), quint32(text.size())})
            for (int i = 0; i < 4; ++i) out.append(char((value >> (8 * i)) & 0xFF));
        out.append(text.data(), qsizetype(text.size()));
        while (out.size() % 16 != 0) out.append('\0');
        return out + data_;
    }

private:
    static qint64 count(const std::vector<qint64>& shape) {
        qint64 n = 1;
        for (qint64 d : shape) n *= d;
        return n;
    }
    void entry(const std::string& name, const char* dtype, const std::vector<qint64>& shape) {
        header_["tensors"][name] = Json{{"offset", data_.size()}, {"dtype", dtype}, {"shape", shape}};
    }
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    Json header_ = Json{{"tensors", Json::object()}};
    QByteArray data_;
    std::uint64_t state_ = 42;
};

struct BenchModel {
    QTemporaryDir dir;
    QString path;
};

const BenchModel& benchModel() {
    static const std::unique_ptr<BenchModel> model = [] {
        auto m = std::make_unique<BenchModel>();
        m->path = m->dir.filePath(QStringLiteral("model.bin"));
        ModelWriter w;
        w.header() = Json{{"hidden", kHidden},           {"heads", kHeads},   {"eps", 1e-12},
                          {"max_positions", kPositions}, {"layers", kLayers}, {"tensors", Json::object()}};
        w.i8("embeddings.word", {kVocabulary, kHidden});
        w.f32("embeddings.word.scale", {kVocabulary}, 0.005, 0.02);
        w.f32("embeddings.position", {kPositions, kHidden}, -0.1, 0.1);
        w.f32("embeddings.type", {2, kHidden}, -0.1, 0.1);
        w.norm("embeddings.norm");
        for (int i = 0; i < kLayers; ++i) {
            const std::string p = "layer." + std::to_string(i);
            for (const char* part : {".q", ".k", ".v", ".o"}) w.linear(p + part, kHidden, kHidden);
            w.linear(p + ".ffn_in", kFfn, kHidden);
            w.linear(p + ".ffn_out", kHidden, kFfn);
            w.norm(p + ".norm1");
            w.norm(p + ".norm2");
        }
        QFile file(m->path);
        file.open(QIODevice::WriteOnly);
        file.write(w.bytes());
        return m;
    }();
    return *model;
}

void SemanticOpenModel(benchmark::State& state) {
    const QString path = benchModel().path;
    for (auto _ : state) benchmark::DoNotOptimize(E5Model::load(path));
}
BENCHMARK(SemanticOpenModel)->Unit(benchmark::kMillisecond);

void SemanticEmbed(benchmark::State& state) {
    const E5Model model = E5Model::load(benchModel().path);
    std::vector<int> ids{0};
    for (int i = 1; i + 1 < int(state.range(0)); ++i) ids.push_back(5 + (i * 37) % (kVocabulary - 5));
    ids.push_back(2);
    for (auto _ : state) benchmark::DoNotOptimize(model.embed(ids));
}
BENCHMARK(SemanticEmbed)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
