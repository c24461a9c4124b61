// Speed of search by meaning. On a generated model of the real encoder's sizes (width 384, 12
// heads, 12 layers, feed-forward 1536, 512 positions; a small word table, which stays on disk
// anyway): loading it with the word table skipped, embedding 16 and 64 tokens on one and on two
// threads, ranking 3 × 6,236 generated passages, and one query through the searcher's worker end
// to end. On the built content.db: building the keyword index over every commentary text, and
// one keyword query.
//
//   norvex_bench --benchmark_filter=Semantic

#include "bench_content.h"
#include "core/db/content/content_queries.h"
#include "features/search/semantic/e5_model.h"
#include "features/search/semantic/e5_searcher.h"
#include "features/search/semantic/embedding_ranker.h"
#include "features/search/semantic/keyword_meaning_index.h"
#include "features/search/semantic/meaning_worker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace norvex {
namespace {

// Generates a model and passages from fixed pseudo-random numbers and times loading, embedding,
// ranking and searching on them, then times the keyword index on the real commentary texts.
// ModelWriter makes the bytes, benchModel writes them to a temporary folder, and
// benchPackDirectory copies that model beside passages, a vocabulary and a manifest for the
// searcher. The model, the pack and the documents are static: made on first use, ahead of the
// timed loops, and shared from then on. The sizes below must agree across all of these.
constexpr int kHidden = 384;
// The width divides evenly among the heads: 384 / 12 = 32 values each.
constexpr int kHeads = 12;
constexpr int kLayers = 12;
constexpr int kFfn = 1536;
constexpr int kPositions = 512;
// Must stay above 1200, the largest id in benchQuery, and leave room for the 715 ids that the
// pack's vocabulary gives to special pieces, letters and words.
constexpr int kVocabulary = 2000;
// SemanticRank lists one source id for each of these by hand, so the two change together.
constexpr int kSources = 3;
constexpr int kVerses = 6236;

// A model file with deterministic pseudo-random weights; the values only need to be plausible.
class ModelWriter {
public:
    void f32(const std::string& name, std::vector<qint64> shape, double low, double high) {
        // Comes before the values, because the entry takes the present size of data_ as the
        // tensor's offset.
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
        // The remainder is 0 to 254, so the weights run from -127 to 127, evenly about zero, and
        // -128 does not occur.
        for (qint64 i = 0, n = count(shape); i < n; ++i) data_.append(char(int(next() % 255) - 127));
    }
    // One row of weights per output, with one scale and one bias for each row: ffn_in has 1536 ×
    // 384 weights, 1536 scales and 1536 biases.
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
    // Lays out the four-byte mark, two 32-bit numbers (1 and the header's length), the JSON
    // header, zeros up to a multiple of 16, then the data. A header of 101 bytes ends at 12 + 101
    // = 113, so 15 zeros bring the data to 128. Tensor offsets count from the start of the data,
    // not of the file.
    QByteArray bytes() const {
        const std::string text = header_.dump();
        QByteArray out("NVE5");
        // Lowest byte first on every machine: a length of 300 is written as 2C 01 00 00.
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
        // Nothing is padded between tensors. The f32 offsets stay multiples of four because each
        // i8 tensor written here takes a multiple of 384 bytes.
        header_["tensors"][name] = Json{{"offset", data_.size()}, {"dtype", dtype}, {"shape", shape}};
    }
    // One SplitMix64 step. The sequence depends only on the starting state, so the same calls in
    // the same order give the same file on each run.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits and multiplies by 2^-53, which gives a value from 0 up to but not
    // including 1, exact in a double.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    Json header_ = Json{{"tensors", Json::object()}};
    QByteArray data_;
    std::uint64_t state_ = 42;
};

// The temporary folder is removed when dir is destroyed, so it is kept together with the path that
// points into it.
struct BenchModel {
    QTemporaryDir dir;
    QString path;
};

const BenchModel& benchModel() {
    static const std::unique_ptr<BenchModel> model = [] {
        auto m = std::make_unique<BenchModel>();
        m->path = m->dir.filePath(QStringLiteral("model.bin"));
        ModelWriter w;
        // Replaces the whole header, tensor entries included, so it has to come before the first
        // tensor is written.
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
        // Closed and flushed by its destructor as the lambda returns, so the file is complete
        // before a caller gets its path.
        QFile file(m->path);
        file.open(QIODevice::WriteOnly);
        file.write(w.bytes());
        return m;
    }();
    return *model;
}

// The passages of a pack of the real size: 3 × 6,236 rows of 384 values, one scale per row.
QByteArray passagesFile() {
    ModelWriter w;
    w.header() = Json{{"dim", kHidden}, {"tensors", Json::object()}};
    w.i8("passages", {qint64(kSources) * kVerses, kHidden});
    w.f32("passages.scale", {qint64(kSources) * kVerses}, 0.0005, 0.002);
    return w.bytes();
}

// Made-up but distinct keys, 100 to a surah: i = 99 gives 1:100, i = 100 gives 2:1 and the last,
// 6235, gives 63:36.
QList<VerseKey> benchVerses() {
    QList<VerseKey> verses;
    for (int i = 0; i < kVerses; ++i) verses.append({1 + i / 100, 1 + i % 100});
    return verses;
}

// A pack folder around the bench model: the passages, a vocabulary of the model's size in which
// every piece is one lower-case letter pair or a longer filler, and the manifest.
const QString& benchPackDirectory() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>();
        QFile::copy(benchModel().path, d->filePath(QStringLiteral("model.bin")));
        QFile embeddings(d->filePath(QStringLiteral("embeddings.bin")));
        embeddings.open(QIODevice::WriteOnly);
        embeddings.write(passagesFile());
        embeddings.close();
        QString vocabulary = QStringLiteral("3\n");
        // The place in this list is the id: <s> is 0 and </s> is 2, which is why the token lists
        // made by hand below open with 0 and close with 2.
        const QStringList special = {QStringLiteral("<s>"), QStringLiteral("<pad>"), QStringLiteral("</s>"),
                                     QStringLiteral("<unk>"), QStringLiteral("<mask>")};
        // Whole words of the benchmark's query, so that it is about as many tokens as a real
        // tokenizer makes of it.
        const QStringList words = {QStringLiteral("query:"),   QStringLiteral("patience"), QStringLiteral("in"),
                                   QStringLiteral("hardship"), QStringLiteral("and"),      QStringLiteral("kindness"),
                                   QStringLiteral("to"),       QStringLiteral("parents")};
        // Ids 0 to 4 are the special pieces, 5 to 680 the letter pairs, 681 to 706 single letters
        // after the word-start mark U+2581, 707 to 714 the query's words after that mark, and the
        // rest fillers. Id 40 is a pair: 35 / 26 = 1 and 35 % 26 = 9 give "bj".
        for (int id = 0; id < kVocabulary; ++id) {
            QString piece;
            if (id < 5)
                piece = special[id];
            else if (id < 5 + 26 * 26)
                piece = QString(QChar(u'a' + (id - 5) / 26)) + QChar(u'a' + (id - 5) % 26);
            else if (id < 5 + 26 * 26 + 26)
                piece = QString(QChar(0x2581)) + QChar(u'a' + (id - 5 - 26 * 26));
            else if (id < 5 + 26 * 26 + 26 + words.size())
                piece = QString(QChar(0x2581)) + words[id - 5 - 26 * 26 - 26];
            else
                piece = QStringLiteral("filler%1").arg(id);
            vocabulary += QStringLiteral("-%1\t").arg(5 + id % 7) + piece + QLatin1Char('\n');
        }
        QFile vocab(d->filePath(QStringLiteral("vocab.tsv")));
        vocab.open(QIODevice::WriteOnly);
        vocab.write(vocabulary.toUtf8());
        vocab.close();
        Json sources = Json::array();
        // Source ids 3, 4 and 5 with 6,236 rows each, which add up to the rows in passagesFile.
        for (int s = 0; s < kSources; ++s) sources.push_back(Json{{"source_id", 3 + s}, {"rows", kVerses}});
        QFile manifest(d->filePath(QStringLiteral("manifest.json")));
        manifest.open(QIODevice::WriteOnly);
        manifest.write(QByteArray::fromStdString(Json{{"sources", sources}, {"model", Json::object()}}.dump()));
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

// Loads the model anew on each call, so it belongs ahead of a timed loop.
std::vector<float> benchQuery() {
    const E5Model model = E5Model::load(benchModel().path);
    return model.embed({0, 40, 300, 1200, 2});
}

template <typename T>
T waitFor(QFuture<T> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // The loop above turns events rather than blocking, so an answer that arrives through this
    // thread's event loop can still get here. If the future holds an exception, result() throws
    // it.
    return future.result();
}

void SemanticOpenModel(benchmark::State& state) {
    const QString path = benchModel().path;
    // The model is a temporary, so freeing it is timed along with loading it.
    for (auto _ : state) benchmark::DoNotOptimize(E5Model::load(path));
}
BENCHMARK(SemanticOpenModel)->Unit(benchmark::kMillisecond);

void SemanticEmbed(benchmark::State& state) {
    const E5Model model = E5Model::load(benchModel().path);
    std::vector<int> ids{0};
    // Fills the places between the opening and closing ids: for 16 tokens, i runs from 1 to 14 and
    // the ids from 42 to 523. The remainder keeps them between 5 and 1999, clear of the special
    // pieces and inside the word table.
    for (int i = 1; i + 1 < int(state.range(0)); ++i) ids.push_back(5 + (i * 37) % (kVocabulary - 5));
    ids.push_back(2);
    for (auto _ : state) benchmark::DoNotOptimize(model.embed(ids));
}
BENCHMARK(SemanticEmbed)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void SemanticEmbedTwoThreads(benchmark::State& state) {
    E5Model model = E5Model::load(benchModel().path);
    model.setThreadCount(2);
    std::vector<int> ids{0};
    // The same ids as in SemanticEmbed, so the two results differ by the thread count alone.
    for (int i = 1; i + 1 < int(state.range(0)); ++i) ids.push_back(5 + (i * 37) % (kVocabulary - 5));
    ids.push_back(2);
    for (auto _ : state) benchmark::DoNotOptimize(model.embed(ids));
}
BENCHMARK(SemanticEmbedTwoThreads)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// arg 1: one thread, 2: two.
void SemanticRank(benchmark::State& state) {
    // One thread is asked for by passing no split at all.
    const std::shared_ptr<WorkSplit> split = state.range(0) == 2 ? std::make_shared<WorkSplit>(2) : nullptr;
    const EmbeddingRanker ranker(TensorFile::fromBytes(passagesFile()), {3, 4, 5}, benchVerses(), kHidden, split);
    const std::vector<float> query = benchQuery();
    for (auto _ : state) benchmark::DoNotOptimize(ranker.rank(query, 50));
}
BENCHMARK(SemanticRank)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One query of 16 tokens (the opening id, the prefix, thirteen words, the closing id) from the
// call on the UI side to its answer.
void SemanticSearcherQuery(benchmark::State& state) {
    const std::shared_ptr<E5Searcher> searcher = waitFor(E5Searcher::spawn(benchPackDirectory(), benchVerses()));
    const QString query =
        QStringLiteral("patience in hardship and kindness to parents and patience in hardship and kindness");
    for (auto _ : state) benchmark::DoNotOptimize(waitFor(searcher->search(query, 50)));
    searcher->dispose();
    // Waits for the worker to end so that it does not run on into the next benchmark, but for ten
    // seconds at most, so that a stuck worker cannot hang the run.
    QDeadlineTimer deadline(10000);
    while (MeaningWorker::alive() > 0 && !deadline.hasExpired()) QCoreApplication::processEvents();
}
// Wall-clock time, because the main thread's CPU time leaves out the work done on the worker's
// thread.
BENCHMARK(SemanticSearcherQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

// The documents of every commentary edition of the built content.db (empty when it is missing).
const QList<MeaningDocument>& benchDocuments() {
    static const QList<MeaningDocument> documents = [] {
        QList<MeaningDocument> out;
        if (!QFileInfo::exists(benchContentDatabasePath())) return out;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        QList<qint64> sources;
        for (const CommentaryEditionRow& edition : content::commentaryEditions(*db).result())
            sources.append(edition.sourceId);
        for (const CommentaryRow& row : content::sourceCommentaries(*db, sources).result())
            out.append({row.ayah, row.sourceId, row.surah, row.body});
        db->close().waitForFinished();
        return out;
    }();
    return documents;
}

void SemanticKeywordIndexBuild(benchmark::State& state) {
    if (benchDocuments().isEmpty()) return state.SkipWithError("no built content.db");
    for (auto _ : state) benchmark::DoNotOptimize(KeywordMeaningIndex(benchDocuments()));
    state.counters["documents"] = double(benchDocuments().size());
}
// A fixed three rounds, as each build goes through every commentary text.
BENCHMARK(SemanticKeywordIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void SemanticKeywordQuery(benchmark::State& state) {
    if (benchDocuments().isEmpty()) return state.SkipWithError("no built content.db");
    // The library may call this function several times with different iteration counts. Being
    // static, the index is built on the first call only, and outside the timed loop.
    static const KeywordMeaningIndex index(benchDocuments());
    const QStringList queries = {QStringLiteral("patience in hardship"), QStringLiteral("kindness to parents"),
                                 QStringLiteral("mercy"), QStringLiteral(u"الصبر على البلاء"), QStringLiteral("the"),
                                 // Two letters: the stem is a prefix of a great many words.
                                 QStringLiteral(u"ال"), QStringLiteral("co")};
    std::vector<double> micros;
    qsizetype hits = 0;
    int i = 0;
    for (auto _ : state) {
        // Each query is timed by itself, because a percentile needs the single times and the
        // library gives only the mean.
        const auto start = std::chrono::steady_clock::now();
        // Takes the queries in turn, so each gets an almost equal share of the rounds.
        const QList<MeaningHit> found = index.hits(queries[i++ % queries.size()], 50);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        hits += found.size();
        benchmark::DoNotOptimize(found);
    }
    std::sort(micros.begin(), micros.end());
    // Needs the sorted times: of 1,000 it takes index 990, and of a single one index 0.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["hits_per_query"] = double(hits) / double(micros.size());
}
BENCHMARK(SemanticKeywordQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
