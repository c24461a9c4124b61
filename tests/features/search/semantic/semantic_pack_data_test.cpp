/*
 * Loads small generated packs from disk and checks what the loader accepts, how it refuses the
 * rest, and how a loaded pack answers a query. Refusals come in two kinds, a format error for
 * contents that disagree and a file error for a file that is absent. For searches, the expected
 * hits are rebuilt by hand from the pack's own tokenizer, model and ranker.
 */
#include "features/search/semantic/semantic_pack_data.h"

#include "features/search/semantic/semantic_errors.h"
#include "features/search/semantic/semantic_test_data.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

using testing::SemanticPackOptions;

// Twelve verses in three sources make 36 passage rows, the number the altered packs below deviate
// from. The writer does not empty an existing folder, so a test that writes several packs must
// name them differently, or leftovers of one could complete another.
class SemanticPackDataTest : public ::testing::Test {
protected:
    QString write(const SemanticPackOptions& options = {}, const QString& name = QStringLiteral("pack")) {
        return testing::writeSemanticPack(dir.filePath(name), verses, sources, options).directory;
    }
    QTemporaryDir dir;
    const QList<VerseKey> verses = testing::versesOf({{1, 7}, {2, 5}});
    const QList<qint64> sources = {3, 9, 12};
};

TEST_F(SemanticPackDataTest, TheQueryPrefixIsTheManifestsOrQueryColonSpace) {
    EXPECT_EQ(SemanticPackData::load(write(), verses).queryPrefix(), QStringLiteral("query: "));
    SemanticPackOptions own;
    own.queryPrefix = QStringLiteral("question: ");
    EXPECT_EQ(SemanticPackData::load(write(own, QStringLiteral("own")), verses).queryPrefix(),
              QStringLiteral("question: "));
    // A null prefix counts as absent.
    const testing::SemanticPackFiles files =
        testing::writeSemanticPack(dir.filePath(QStringLiteral("null")), verses, sources);
    Json manifest = files.manifest;
    // Only the manifest is rewritten; the other files stay as generated. The key is now present
    // but null, unlike in the first pack, where it is missing.
    manifest["model"]["query_prefix"] = nullptr;
    testing::writeFile(files.directory + QStringLiteral("/manifest.json"), QByteArray::fromStdString(manifest.dump()));
    EXPECT_EQ(SemanticPackData::load(files.directory, verses).queryPrefix(), QStringLiteral("query: "));
}

TEST_F(SemanticPackDataTest, PacksThatDoNotFitAreRefusedWithAFormatError) {
    struct Case {
        std::function<void(SemanticPackOptions&)> change;
        const char* message;
    };
    // Each case breaks one agreement between files. Row offsets 1 and -12 make a source claim 13
    // or 0 rows instead of 12; passage offsets give 35 or 39 rows instead of 36. A width of 9 is
    // consistent inside the embeddings file and fails only against the encoder's 8, as 41 pieces
    // do against its 40 word rows.
    const Case cases[] = {
        {[](auto& o) { o.rowsOffset = 1; }, "The pack does not match the verses"},
        {[](auto& o) { o.rowsOffset = -12; }, "The pack does not match the verses"},
        {[](auto& o) { o.withModel = false; }, "manifest.json: \"model\" is not an object"},
        {[](auto& o) { o.passageRowsOffset = -1; }, "passages has the wrong shape"},
        {[](auto& o) { o.passageRowsOffset = 3; }, "passages has the wrong shape"},
        {[](auto& o) { o.scaleOffset = -1; }, "passages.scale has the wrong shape"},
        {[](auto& o) { o.dimOffset = 1; }, "The passages do not match the encoder's width"},
        {[](auto& o) { o.vocabularyPieces = 41; }, "The vocabulary does not match the encoder's word table"},
        {[](auto& o) { o.model.withoutTensor = "layer.1.o"; }, "Missing tensor layer.1.o"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SemanticPackOptions o;
        c.change(o);
        const QString path = write(o, QStringLiteral("case%1").arg(i++));
        // Stays unset when loading succeeds, so a pack that is wrongly accepted fails the
        // comparison below.
        QString message;
        try {
            SemanticPackData::load(path, verses);
        } catch (const SemanticFormatError& e) {
            message = e.message();
        }
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(SemanticPackDataTest, AMissingFileIsAFileError) {
    for (const char* name : {"manifest.json", "embeddings.bin", "vocab.tsv", "model.bin"}) {
        SemanticPackOptions o;
        o.withoutFile = QString::fromLatin1(name);
        // The suffix keeps the pack folder's name apart from the name of the file left out.
        const QString path = write(o, QString::fromLatin1(name) + QStringLiteral(".pack"));
        EXPECT_THROW(SemanticPackData::load(path, verses), SemanticFileError) << name;
    }
}

TEST_F(SemanticPackDataTest, AQueryIsRankedAfterItsPrefixAndABlankOneIsNotEncoded) {
    const SemanticPackData data = SemanticPackData::load(write(), verses);
    const QList<MeaningHit> hits = data.search(QStringLiteral("the heart"), 50);
    ASSERT_EQ(hits.size(), verses.size());
    // Repeats the search by hand, prefix included, to show that search() is just encode, embed and
    // rank.
    const auto vector = data.model().embed(data.tokenizer().encode(QStringLiteral("query: the heart")));
    EXPECT_EQ(hits, data.ranker().rank(vector, 50));
    // Without the prefix the hits must differ; otherwise the previous check could not tell whether
    // it was added.
    EXPECT_NE(hits, data.ranker().rank(data.model().embed(data.tokenizer().encode(QStringLiteral("the heart"))), 50));
    EXPECT_EQ(data.search(QStringLiteral("the heart"), 4).size(), 4);

    // A blank query never reaches the encoder, which would fail here.
    int asked = 0;
    // Asks for a stop at once and counts how often it is consulted, which shows whether the
    // encoder was reached.
    const auto stop = [&] {
        ++asked;
        return true;
    };
    EXPECT_TRUE(data.search(QStringLiteral(" \t\n "), 50, stop).isEmpty());
    EXPECT_EQ(asked, 0);
    EXPECT_THROW(data.search(QStringLiteral("heart"), 50, stop), SemanticStopped);
    // One call is enough: the encoder gives up on the first request instead of finishing the work.
    EXPECT_EQ(asked, 1);
}

TEST_F(SemanticPackDataTest, TwoThreadsGiveTheHitsOfOne) {
    const QString path = write();
    const SemanticPackData one = SemanticPackData::load(path, verses, 1);
    const SemanticPackData two = SemanticPackData::load(path, verses, 2);
    EXPECT_EQ(one.model().threadCount(), 1);
    EXPECT_EQ(two.model().threadCount(), 2);
    // The comparison includes the scores, so dividing the work between threads must not alter even
    // their last bits. The queries range from one letter to a whole phrase.
    for (const char* query : {"the heart", "بسم الله الرحمن الرحيم", "a"})
        EXPECT_EQ(two.search(QString::fromUtf8(query), 50), one.search(QString::fromUtf8(query), 50)) << query;
}

}  // namespace
}  // namespace norvex
