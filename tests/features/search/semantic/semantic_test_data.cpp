/*
 * Generates complete meaning packs, small enough for tests and identical on each run with the same
 * options. Numbers come from a seeded generator, go into tensor files made of a JSON header and a
 * data region, and are joined by a vocabulary and a manifest with digests. The pack writer ties
 * these parts together and also zips the result. Values depend on the order of the draws, so
 * adding or moving a draw changes what follows it.
 */
#include "features/search/semantic/semantic_test_data.h"

#include "core/archive/test_archive_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <stdexcept>

namespace norvex::testing {

namespace {

// Shifting makes the byte order independent of the host: 258 is written as 02 01 00 00.
void appendUint32Le(QByteArray& out, quint32 value) {
    for (int i = 0; i < 4; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

std::vector<float> uniformValues(SplitMix64& rng, std::size_t count, double low, double high) {
    std::vector<float> values(count);
    for (float& v : values) v = rng.uniform(low, high);
    return values;
}

// The values span -127 to 127. Leaving out -128 keeps the range symmetric around zero.
std::vector<std::int8_t> weights(SplitMix64& rng, std::size_t count) {
    std::vector<std::int8_t> values(count);
    for (auto& v : values) v = rng.weight();
    return values;
}

}  // namespace

// The state only moves by a constant step; the mixing is done on a copy. Sums and products wrap
// modulo 2^64, which unsigned arithmetic guarantees on any platform.
std::uint64_t SplitMix64::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void TensorFileBuilder::addF32(const std::string& name, const std::vector<qint64>& shape,
                               const std::vector<float>& values) {
    // The offset is taken before the bytes are appended and counts from the start of the data
    // region, so a growing header does not shift it. The shape is not compared with the number of
    // values, and no alignment is added: after an i8 tensor of 5 bytes this one would start at 5.
    header_["tensors"][name] = Json{{"offset", data_.size()}, {"dtype", "f32"}, {"shape", shape}};
    for (float v : values) {
        char bytes[4];
        std::memcpy(bytes, &v, 4);  // little-endian host
        data_.append(bytes, 4);
    }
}

void TensorFileBuilder::addI8(const std::string& name, const std::vector<qint64>& shape,
                              const std::vector<std::int8_t>& values) {
    header_["tensors"][name] = Json{{"offset", data_.size()}, {"dtype", "i8"}, {"shape", shape}};
    data_.append(reinterpret_cast<const char*>(values.data()), qsizetype(values.size()));
}

// The header is serialised only now, so changes made through header() or entry() count up to this
// call. The builder is left unchanged and can be built again.
QByteArray TensorFileBuilder::build(quint32 version) const {
    const std::string text = header_.dump();
    return rawTensorFile(QByteArray(text.data(), qsizetype(text.size())), data_, version);
}

QByteArray rawTensorFile(const QByteArray& headerText, const QByteArray& data, quint32 version) {
    QByteArray out("NVE5");
    appendUint32Le(out, version);
    // The stored length excludes the padding. The preamble takes 12 bytes, so a header of 100
    // bytes ends at 112 and needs none, while one of 101 ends at 113 and gets 15 bytes up to 128.
    appendUint32Le(out, quint32(headerText.size()));
    out.append(headerText);
    while (out.size() % 16 != 0) out.append('\xAB');  // padding is never read
    out.append(data);
    return out;
}

TensorFileBuilder tinyModel(const TinyModelOptions& o) {
    SplitMix64 rng(o.seed);
    TensorFileBuilder b;
    const auto h = std::size_t(o.hidden);
    // The feed-forward width, the vocabulary size and the number of types are not written here;
    // they show only in the tensor shapes.
    b.header()["hidden"] = o.hidden;
    b.header()["heads"] = o.heads;
    b.header()["eps"] = 1e-6;
    b.header()["max_positions"] = o.positions;
    b.header()["layers"] = o.layers;

    // The values are drawn by the caller before the name is compared, so leaving one tensor out
    // does not change the numbers in the others.
    const auto add32 = [&](const std::string& name, const std::vector<qint64>& shape, std::vector<float> values) {
        if (name != o.withoutTensor) b.addF32(name, shape, values);
    };
    const auto add8 = [&](const std::string& name, const std::vector<qint64>& shape, std::vector<std::int8_t> values) {
        if (name != o.withoutTensor) b.addI8(name, shape, values);
    };
    // Scales near 1 and offsets near 0 keep the normalised values close to what they were.
    const auto addNorm = [&](const std::string& name) {
        add32(name + ".weight", {o.hidden}, uniformValues(rng, h, 0.8, 1.2));
        add32(name + ".bias", {o.hidden}, uniformValues(rng, h, -0.1, 0.1));
    };
    // Holds the drawn numbers of one layer before they get a name, which lets the query and key
    // layers trade places later.
    struct LinearData {
        std::vector<std::int8_t> weight;
        std::vector<float> scale, bias;
        int out, in;
    };
    const auto makeLinear = [&](int out, int in) {
        // Braced initialisers are evaluated from left to right, so the draws happen as weight,
        // scale, bias with any compiler. Function arguments would not promise that order.
        LinearData d{weights(rng, std::size_t(out) * std::size_t(in)),
                     uniformValues(rng, std::size_t(out), 0.004, 0.02),
                     uniformValues(rng, std::size_t(out), -0.05, 0.05), out, in};
        return d;
    };
    const auto addLinear = [&](const std::string& name, const LinearData& d) {
        // The weight is stored as output rows by input columns, with one scale and one bias per
        // row. Naming just "layer.1.o" as the tensor to omit removes the weight but leaves its
        // scale and bias.
        add8(name, {d.out, d.in}, d.weight);
        add32(name + ".scale", {d.out}, d.scale);
        add32(name + ".bias", {d.out}, d.bias);
    };

    // The word table first, as in a real pack, so that skipping it moves the block's start.
    const auto v = std::size_t(o.vocabulary);
    add8("embeddings.word", {o.vocabulary, o.hidden}, weights(rng, v * h));
    add32("embeddings.word.scale", {o.vocabulary}, uniformValues(rng, v, 0.005, 0.02));
    add32("embeddings.position", {o.positions, o.hidden}, uniformValues(rng, std::size_t(o.positions) * h, -0.1, 0.1));
    add32("embeddings.type", {o.types, o.hidden}, uniformValues(rng, std::size_t(o.types) * h, -0.1, 0.1));
    addNorm("embeddings.norm");
    for (int i = 0; i < o.layers; ++i) {
        const std::string p = "layer." + std::to_string(i);
        // Both are drawn before either is stored, so swapping exchanges only the names and leaves
        // the later layers with the same numbers.
        const LinearData query = makeLinear(o.hidden, o.hidden);
        const LinearData key = makeLinear(o.hidden, o.hidden);
        addLinear(p + ".q", o.swapQueryAndKey ? key : query);
        addLinear(p + ".k", o.swapQueryAndKey ? query : key);
        addLinear(p + ".v", makeLinear(o.hidden, o.hidden));
        addLinear(p + ".o", makeLinear(o.hidden, o.hidden));
        addLinear(p + ".ffn_in", makeLinear(o.ffn, o.hidden));
        addLinear(p + ".ffn_out", makeLinear(o.hidden, o.ffn));
        addNorm(p + ".norm1");
        addNorm(p + ".norm2");
    }
    // Done last, because the assignments at the top would otherwise put the key back.
    if (!o.withoutHeaderKey.empty()) b.header().erase(o.withoutHeaderKey);
    return b;
}

// Replaces an existing file. The folder must already exist, and a failed open or a short write
// throws, so a test does not go on with half a pack.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString tinyVocabulary(int vocabulary) {
    // id: piece (score). 0..4 are the special pieces; 3 is the unknown id.
    const QStringList pieces = {
        QStringLiteral("<s>"),     QStringLiteral("<pad>"), QStringLiteral("</s>"), QStringLiteral("<unk>"),
        QStringLiteral("<mask>"),  QStringLiteral("▁"),     QStringLiteral("▁the"), QStringLiteral("t"),
        QStringLiteral("h"),       QStringLiteral("e"),     QStringLiteral("th"),   QStringLiteral("▁t"),
        QStringLiteral("a"),       QStringLiteral("▁a"),    QStringLiteral("T"),    QStringLiteral("▁T"),
        QStringLiteral("he"),      QStringLiteral("r"),     QStringLiteral("s"),    QStringLiteral("▁s"),
        QStringLiteral("▁ال"),     QStringLiteral("ا"),     QStringLiteral("ل"),    QStringLiteral("ر"),
        QStringLiteral("ح"),       QStringLiteral("م"),     QStringLiteral("ن"),    QStringLiteral("رحم"),
        QStringLiteral("▁الرحمن"), QStringLiteral("▁ب"),    QStringLiteral("س"),    QStringLiteral("▁بسم"),
        QStringLiteral("ي"),       QStringLiteral("▁الله"), QStringLiteral("ه"),    QStringLiteral("ك"),
        QStringLiteral("ت"),       QStringLiteral("ب"),     QStringLiteral("o"),    QStringLiteral("n"),
    };
    // The first line gives the unknown id; the pieces follow, and a piece's id is its position
    // among them.
    QString text = QStringLiteral("3\n");
    for (int id = 0; id < vocabulary; ++id) {
        // The list has 40 entries. Further ids get made-up pieces, so asking for 41 adds "x40",
        // and a smaller number cuts the list.
        const QString piece = id < pieces.size() ? pieces[id] : QStringLiteral("x%1").arg(id);
        // Longer pieces score higher per piece, so whole words beat their letters.
        const double score = id < 5 ? 0.0 : -8.0 + 1.25 * double(piece.size()) - 0.01 * id;
        // "▁the" has id 6 and four characters, so it scores -8 + 5 - 0.06 = -3.06, better than
        // "▁t" and "he" with -5.61 and -5.66 together. Seventeen digits let the double be read
        // back exactly.
        text += QString::number(score, 'g', 17) + QLatin1Char('\t') + piece + QLatin1Char('\n');
    }
    return text;
}

SemanticPackFiles writeSemanticPack(const QString& directory, const QList<VerseKey>& verses,
                                    const QList<qint64>& sources, const SemanticPackOptions& o) {
    QDir().mkpath(directory);
    // The passages have their own seed, apart from the model's, so either can change without the
    // other.
    SplitMix64 rng(o.seed);
    const qint64 rows = qint64(sources.size()) * qint64(verses.size());
    const int dim = o.model.hidden + o.dimOffset;

    TensorFileBuilder embeddings;
    embeddings.header()["dim"] = dim;
    // The shape and the data grow or shrink together, so the tensor stays consistent in itself and
    // disagrees only with the manifest. Offsets must not push a count below zero, since it is cast
    // to an unsigned size.
    const qint64 passageRows = rows + o.passageRowsOffset;
    embeddings.addI8("passages", {passageRows, dim}, weights(rng, std::size_t(passageRows * dim)));
    embeddings.addF32("passages.scale", {rows + o.scaleOffset},
                      uniformValues(rng, std::size_t(rows + o.scaleOffset), 0.001, 0.01));

    Json manifest = Json::object();
    Json list = Json::array();
    for (const qint64 source : sources)
        list.push_back(Json{{"source_id", source}, {"rows", qint64(verses.size()) + o.rowsOffset}, {"name", "test"}});
    manifest["sources"] = list;
    if (o.withModel) {
        manifest["model"] = Json{{"name", "tiny"}};
        if (o.queryPrefix) manifest["model"]["query_prefix"] = o.queryPrefix->toStdString();
    }

    TensorFileBuilder model = tinyModel(o.model);
    // Only the header entry moves, to an offset of 1 TiB; the data stays in place. It has to
    // happen before build() serialises the header.
    if (o.wordTableOutsideFile) model.entry("embeddings.word")["offset"] = qint64(1) << 40;
    const QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("model.bin"), model.build()},
        {QStringLiteral("embeddings.bin"), embeddings.build()},
        {QStringLiteral("vocab.tsv"), tinyVocabulary(o.vocabularyPieces).toUtf8()},
    };
    Json digests = Json::array();
    QList<ZipEntry> entries;
    for (const auto& [name, bytes] : files) {
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        // The digest is listed before the skip below, so a file left out is still named in the
        // manifest, as in a damaged installation.
        digests.push_back(Json{{"file", name.toStdString()}, {"sha256", digest.toStdString()}});
        if (name == o.withoutFile) continue;
        writeFile(QDir(directory).filePath(name), bytes);
        entries.append(ZipEntry(name, bytes));
    }
    // The manifest cannot contain its own digest, so it is absent from this list and is written
    // after the other files.
    manifest["files"] = digests;
    const std::string text = manifest.dump(1);
    const QByteArray manifestBytes(text.data(), qsizetype(text.size()));
    if (o.withoutFile != QLatin1String("manifest.json")) {
        writeFile(QDir(directory).filePath(QStringLiteral("manifest.json")), manifestBytes);
        entries.prepend(ZipEntry(QStringLiteral("manifest.json"), manifestBytes));
    }
    // Cleaning the path removes a trailing slash; "pack/" would otherwise give "pack/.zip" inside
    // the folder instead of "pack.zip" beside it.
    const QString zip = QDir::cleanPath(directory) + QStringLiteral(".zip");
    writeZip(zip, entries);
    // The manifest is returned even when its file was left out, so a caller can alter it and write
    // it again.
    return {directory, zip, manifest};
}

// {{1, 7}, {2, 5}} gives 1:1 to 1:7 and then 2:1 to 2:5, twelve keys in the order given. A count
// of zero adds nothing.
QList<VerseKey> versesOf(const QList<std::pair<qint64, qint64>>& surahCounts) {
    QList<VerseKey> verses;
    for (const auto& [surah, count] : surahCounts)
        for (qint64 ayah = 1; ayah <= count; ++ayah) verses.append({surah, ayah});
    return verses;
}

}  // namespace norvex::testing
