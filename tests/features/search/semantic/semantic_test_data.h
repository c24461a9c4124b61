#pragma once

// Builders of meaning-search pack files for tests: tensor files assembled tensor by tensor, and a
// tiny encoder model with weights from a fixed-seed generator of our own (the standard library's
// distributions differ between implementations, the files must not).

#include "core/json/json.h"
#include "core/quran/verse_key.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvex::testing {

// splitmix64: small, fast and the same everywhere.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [low, high), rounded to float.
    float uniform(double low, double high) { return float(low + (high - low) * unit()); }
    std::int8_t weight() { return std::int8_t(int(next() % 255) - 127); }

private:
    std::uint64_t state_;
};

// Assembles a tensor file: the preamble, the compact JSON header, zero padding to 16 and the
// tensors in the order they were added (each at the current end of the data region).
class TensorFileBuilder {
public:
    void addF32(const std::string& name, const std::vector<qint64>& shape, const std::vector<float>& values);
    void addI8(const std::string& name, const std::vector<qint64>& shape, const std::vector<std::int8_t>& values);
    // Inserts `count` zero bytes into the data region (to misalign the next tensor).
    void pad(int count) { data_.append(QByteArray(count, '\0')); }
    Json& header() { return header_; }
    Json& entry(const std::string& name) { return header_["tensors"][name]; }
    QByteArray build(quint32 version = 1) const;

private:
    Json header_ = Json{{"tensors", Json::object()}};
    QByteArray data_;
};

// Preamble + header text (exactly as given) + padding + data: for hostile and edge-case files.
QByteArray rawTensorFile(const QByteArray& headerText, const QByteArray& data = {}, quint32 version = 1);

struct TinyModelOptions {
    int hidden = 8;
    int heads = 2;
    int layers = 2;
    int ffn = 16;
    int positions = 64;
    int types = 2;
    int vocabulary = 40;
    std::uint64_t seed = 20261216;
    bool swapQueryAndKey = false;  // writes the q weights as k and the k weights as q
    // Leaves one tensor out, or gives one header key another value (empty: none).
    std::string withoutTensor;
    std::string withoutHeaderKey;
};

// The tensors and header of a complete encoder, ready to build or to alter.
TensorFileBuilder tinyModel(const TinyModelOptions& options = {});
void writeFile(const QString& path, const QByteArray& bytes);

// A vocabulary of the tiny model's size: unknown id 3, the special pieces at 0..4, then Latin and
// Arabic pieces (with and without the word start U+2581).
QString tinyVocabulary(int vocabulary = 40);

// A meaning pack as the installer leaves it, each option breaking one thing.
struct SemanticPackOptions {
    TinyModelOptions model;
    int vocabularyPieces = 40;           // lines of "vocab.tsv"; more than the model's rows breaks it
    std::optional<QString> queryPrefix;  // absent: the manifest's "model" has no "query_prefix"
    bool withModel = true;               // false: no "model" object in the manifest
    qint64 rowsOffset = 0;               // every "rows" is the verse count plus this
    qint64 passageRowsOffset = 0;        // "passages" gets this many rows more
    qint64 scaleOffset = 0;              // "passages.scale" gets this many values more
    int dimOffset = 0;                   // "dim" (and the passages' width) is the encoder's width plus this
    QString withoutFile;                 // one of the four files left out of the folder and the zip
    bool wordTableOutsideFile = false;   // the pack loads, but every query fails reading its rows
    std::uint64_t seed = 11;
};

struct SemanticPackFiles {
    QString directory;  // the pack folder with the four files
    QString zip;        // beside it: "<folder>.zip" holding the same four files
    Json manifest;
};

// Writes "manifest.json" ("sources" with "source_id" and "rows", "model", the "files" list with the
// SHA-256 of each file as the installer checks them), a tiny "model.bin", "embeddings.bin" ("dim",
// i8 "passages" of sources × verses rows, "passages.scale") and "vocab.tsv" into `directory`
// (made when missing), and their zip.
SemanticPackFiles writeSemanticPack(const QString& directory, const QList<VerseKey>& verses,
                                    const QList<qint64>& sources, const SemanticPackOptions& options = {});

// The verses 1..count of the given surahs, in order.
QList<VerseKey> versesOf(const QList<std::pair<qint64, qint64>>& surahCounts);

}  // namespace norvex::testing
