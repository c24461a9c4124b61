/*
 * Turns a pack folder into a ready searcher and answers queries with it. load() checks the
 * manifest against the verse list, then reads the embeddings, vocabulary and encoder, and confirms
 * that the vocabulary fits the encoder before it builds the ranker. search() then runs the query
 * through the tokenizer, encoder and ranker in that order. Any failure in load() leaves as an
 * exception, so a partly loaded object is never returned.
 */
#include "features/search/semantic/semantic_pack_data.h"

#include "core/json/json.h"
#include "features/search/semantic/semantic_errors.h"

#include <QDir>
#include <QFile>

namespace norvex {

namespace {

const QString kDefaultQueryPrefix = QStringLiteral("query: ");

[[noreturn]] void badManifest(const QString& detail) {
    throw SemanticFormatError(QStringLiteral("manifest.json: ") + detail);
}

QByteArray readWholePack(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SemanticFileError(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll() does not throw and returns whatever it got before an error, so without this check
    // a partial read would pass for the whole file.
    if (file.error() != QFileDevice::NoError)
        throw SemanticFileError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

struct Manifest {
    QList<qint64> sourceIds;
    QString queryPrefix;
};

qint64 integerMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !isInteger(*it))
        badManifest(QStringLiteral("a source has no integer \"%1\"").arg(QLatin1String(key)));
    return it->get<qint64>();
}

Manifest readManifest(const QByteArray& bytes, qsizetype verseCount) {
    Json manifest;
    try {
        manifest = Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::exception&) {
        badManifest(QStringLiteral("not JSON"));
    }
    if (!manifest.is_object()) badManifest(QStringLiteral("not an object"));
    const auto sources = manifest.find("sources");
    if (sources == manifest.end() || !sources->is_array()) badManifest(QStringLiteral("\"sources\" is not a list"));
    Manifest out;
    for (const Json& source : *sources) {
        if (!source.is_object()) badManifest(QStringLiteral("a source is not an object"));
        out.sourceIds.append(integerMember(source, "source_id"));
        // Each source needs exactly one row per verse: with 100 verses, a source of 99 or 101 rows
        // refuses the whole pack.
        if (integerMember(source, "rows") != verseCount)
            throw SemanticFormatError(QStringLiteral("The pack does not match the verses"));
    }
    const auto model = manifest.find("model");
    if (model == manifest.end() || !model->is_object()) badManifest(QStringLiteral("\"model\" is not an object"));
    const auto prefix = model->find("query_prefix");
    if (prefix == model->end() || prefix->is_null())
        out.queryPrefix = kDefaultQueryPrefix;
    else if (prefix->is_string())
        out.queryPrefix = jsonString(*prefix);
    else
        badManifest(QStringLiteral("\"query_prefix\" is not a text"));
    return out;
}

}  // namespace

SemanticPackData SemanticPackData::load(const QString& directory, const QList<VerseKey>& verses, int threads) {
    const QDir dir(directory);
    // The manifest comes first, so a pack made for another verse list is refused before the other
    // files are read.
    const Manifest manifest = readManifest(readWholePack(dir.filePath(QStringLiteral("manifest.json"))), verses.size());
    TensorFile embeddings = TensorFile::fromBytes(readWholePack(dir.filePath(QStringLiteral("embeddings.bin"))));
    SemanticPackData data;
    data.tokenizer_.emplace(
        SentencePiece::parse(QString::fromUtf8(readWholePack(dir.filePath(QStringLiteral("vocab.tsv"))))));
    data.model_.emplace(E5Model::load(dir.filePath(QStringLiteral("model.bin"))));
    // Token ids index the word table: a vocabulary larger than the table (or an unknown id or a
    // fixed id outside it) would make queries read rows that do not exist.
    const int rows = data.model_->vocabularySize();
    const int unknown = data.tokenizer_->unknownId();
    // Piece ids run from 0 to size - 1, so 100 pieces fit a table of 100 rows (highest id 99) and
    // 101 do not. The unknown id comes from the vocabulary file as any integer, hence the check at
    // both ends.
    if (data.tokenizer_->size() > rows || unknown < 0 || unknown >= rows || SentencePiece::kEndId >= rows ||
        SentencePiece::kBeginId >= rows)
        throw SemanticFormatError(QStringLiteral("The vocabulary does not match the encoder's word table"));
    // The encoder and the ranker share one helper. With a single thread split_ stays null, and the
    // ranker is given that null pointer.
    if (threads >= 2) {
        data.split_ = std::make_shared<WorkSplit>(threads);
        data.model_->setWorkSplit(data.split_);
    }
    data.ranker_.emplace(std::move(embeddings), manifest.sourceIds, verses, data.model_->hidden(), data.split_);
    data.queryPrefix_ = manifest.queryPrefix;
    return data;
}

QList<MeaningHit> SemanticPackData::search(const QString& query, int limit,
                                           const std::function<bool()>& stopped) const {
    if (query.trimmed().isEmpty()) return {};
    // The prefix is joined on before tokenizing, so "patience" is encoded as "query: patience"
    // under the default prefix. The tokenizer trims the ends and collapses runs of spaces, so
    // extra spaces around the query do not change the ids.
    const std::vector<float> vector = model_->embed(tokenizer_->encode(queryPrefix_ + query), stopped);
    return ranker_->rank(vector, limit);
}

}  // namespace norvex
