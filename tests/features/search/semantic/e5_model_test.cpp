/*
 * Checks that the encoder turns a list of token ids into the same unit vector, bit for bit, on
 * each of its computing paths, and that it refuses files and ids it cannot handle. Tests build a
 * tiny model file with TinyModelOptions or a TensorFileBuilder, write it to a temporary directory,
 * load it and call embed. Exact results are compared with a separate Python encoder run on the
 * same file, while grouped tokens, single tokens, two threads and portable kernels must all agree
 * with it. The failure tests spoil one thing at a time and compare the exact error text.
 */
#include "features/search/semantic/e5_model.h"

#include "features/search/semantic/semantic_errors.h"
#include "features/search/semantic/semantic_test_data.h"
#include "features/search/semantic/sentence_piece.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

using Ids = std::vector<int>;
using testing::TinyModelOptions;

// An action that does not throw gives an empty string, which never equals a real message, so a
// load that wrongly succeeds fails the comparison. Exceptions of other types pass through to the
// test framework.
QString formatErrorOfE5Model(const std::function<void()>& action) {
    try {
        action();
    } catch (const SemanticFormatError& e) {
        return e.message();
    }
    return {};
}

// Comparing floats with == would accept 0.0 for -0.0 and reject a NaN equal to itself. The raw
// bits make "the same result" exact.
std::vector<std::uint32_t> bitsOf(const std::vector<float>& v) {
    std::vector<std::uint32_t> bits;
    for (float f : v) bits.push_back(std::bit_cast<std::uint32_t>(f));
    return bits;
}

// Summed in double so that the check against 1e-6 measures the vector and not the rounding of this
// sum.
double lengthOf(const std::vector<float>& v) {
    double s = 0;
    for (float f : v) s += double(f) * double(f);
    return std::sqrt(s);
}

// Runs the independent Python encoder on `model` and returns the bits of each vector.
std::vector<std::vector<std::uint32_t>> referenceBits(const QString& model, const std::vector<Ids>& lists) {
    Json input = Json::array();
    for (const Ids& ids : lists) input.push_back(ids);
    QProcess python;
    const QString program = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                              : QStringLiteral("python3");
    python.start(program, {QStringLiteral(NORVEX_SOURCE_DIR "/tests/features/search/semantic/e5_reference.py"), model});
    // An empty answer makes the callers' size check fail, which stops the test before it indexes
    // into the missing results.
    if (!python.waitForStarted(10000)) return {};
    python.write(QByteArray::fromStdString(input.dump()));
    // Closing the channel marks the end of the input. A script that reads its input to the end
    // would otherwise wait until the timeout.
    python.closeWriteChannel();
    python.waitForFinished(120000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<std::vector<std::uint32_t>> out;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        // The newline after the last vector leaves an empty piece when the output is split.
        if (line.isEmpty()) continue;
        std::vector<std::uint32_t> bits;
        // Each word is the hexadecimal pattern of one float: 3f800000 stands for 1.0. Text that is
        // not hexadecimal becomes 0 and shows up as a mismatch.
        for (const QByteArray& word : line.split(' ')) bits.push_back(word.toUInt(nullptr, 16));
        out.push_back(bits);
    }
    return out;
}

// The test framework builds a new fixture for each test, so model files never carry over from one
// to the next. Within a test, writing under the same name replaces the earlier file.
class E5ModelTest : public ::testing::Test {
protected:
    QString write(const testing::TensorFileBuilder& builder, const QString& name = QStringLiteral("model.bin")) {
        const QString path = dir.filePath(name);
        testing::writeFile(path, builder.build());
        return path;
    }
    QString writeTiny(const TinyModelOptions& options = {}, const QString& name = QStringLiteral("model.bin")) {
        return write(testing::tinyModel(options), name);
    }
    // The word table is read from the file during embed, so the directory has to outlive the
    // models. It does, because models are locals of the test body and the fixture is destroyed
    // after them.
    QTemporaryDir dir;
};

// 64 ids drawn from the tiny vocabulary, opening with 0 and closing with 2.
Ids longSequence() {
    // The fixed seed makes every call return the same ids, so separate tests and both encoders see
    // one sequence.
    testing::SplitMix64 rng(7);
    Ids ids{0};
    while (ids.size() < 63) ids.push_back(int(rng.next() % 40));
    // The loop stops at 63 ids and this one makes 64, the longest input the tiny model accepts.
    ids.push_back(2);
    return ids;
}

// Widths that are not multiples of four (the row and token remainders of the linear maps) and an
// uneven head split: width 11, 5 heads of 2, one column outside every head.
TinyModelOptions wideModel() {
    TinyModelOptions wide;
    // 11 = 2 × 4 + 3 and the inner width 21 = 5 × 4 + 1, so groups of four leave remainders of 3
    // and 1. Five heads over 11 columns get 2 each, which uses 10.
    wide.hidden = 11;
    wide.heads = 5;
    wide.layers = 3;
    wide.ffn = 21;
    wide.seed = 99;
    return wide;
}

TEST_F(E5ModelTest, LoadsTheHeaderAndLayers) {
    const E5Model model = E5Model::load(writeTiny());
    // These are the default sizes of the tiny model. Other tests count on them, such as vectors of
    // 8 floats and 40 as the first id outside the vocabulary.
    EXPECT_EQ(model.hidden(), 8);
    EXPECT_EQ(model.heads(), 2);
    EXPECT_EQ(model.layerCount(), 2);
    EXPECT_EQ(model.vocabularySize(), 40);
}

TEST_F(E5ModelTest, OpeningAndClosingIdsAloneGiveAUnitVector) {
    const std::vector<float> v = E5Model::load(writeTiny()).embed({0, 2});
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(lengthOf(v), 1.0, 1e-6);
}

TEST_F(E5ModelTest, SameIdsGiveTheSameBits) {
    const QString path = writeTiny();
    const E5Model model = E5Model::load(path);
    const Ids ids{0, 6, 13, 28, 2};
    const std::vector<float> first = model.embed(ids);
    EXPECT_EQ(bitsOf(model.embed(ids)), bitsOf(first));
    // Loading again as well as embedding again shows that the result depends on neither an earlier
    // query nor a particular load.
    EXPECT_EQ(bitsOf(E5Model::load(path).embed(ids)), bitsOf(first));
    EXPECT_NEAR(lengthOf(first), 1.0, 1e-6);
}

TEST_F(E5ModelTest, FourTokensAtATimeEqualsOneAtATime) {
    E5Model model = E5Model::load(writeTiny());
    const Ids full = longSequence();
    // The counts surround the group size of four: 1 to 3 are remainder only, 4, 8 and 64 are whole
    // groups, and 5 and 13 are groups with one token left over.
    for (const std::size_t count : {1u, 2u, 3u, 4u, 5u, 8u, 13u, 64u}) {
        const Ids ids(full.begin(), full.begin() + std::ptrdiff_t(count));
        model.setOneTokenAtATime(false);
        const std::vector<float> grouped = model.embed(ids);
        model.setOneTokenAtATime(true);
        EXPECT_EQ(bitsOf(model.embed(ids)), bitsOf(grouped)) << count;
    }
}

TEST_F(E5ModelTest, QueryAndKeyRolesAreNotInterchangeable) {
    const Ids ids{0, 6, 13, 20, 2};
    const std::vector<float> normal = E5Model::load(writeTiny({}, QStringLiteral("a.bin"))).embed(ids);
    TinyModelOptions swapped;
    swapped.swapQueryAndKey = true;
    const std::vector<float> other = E5Model::load(writeTiny(swapped, QStringLiteral("b.bin"))).embed(ids);
    // Attention scores are normalized over the keys, so exchanging queries and keys transposes the
    // score table and changes the result. A model that confused the two would still return a
    // plausible unit vector, which a length check cannot notice.
    EXPECT_NE(bitsOf(normal), bitsOf(other));
}

TEST_F(E5ModelTest, VectorsEqualTheIndependentReferenceBitForBit) {
    const QString path = writeTiny();
    // The ids this vocabulary produces have to stay below the 40 rows of the model's word table,
    // since embed throws for larger ones.
    const SentencePiece vocabulary = SentencePiece::parse(testing::tinyVocabulary());
    const std::vector<Ids> lists = {
        {0, 2},
        {5},
        {0, 7, 2},
        {0, 6, 13, 28, 31, 2},
        vocabulary.encode(QStringLiteral("بسم الله الرحمن الرحيم")),
        vocabulary.encode(QStringLiteral("The heart of the matter")),
        longSequence(),
    };
    const auto expected = referenceBits(path, lists);
    // Must stop the test on a mismatch, because the loop below indexes expected by list number.
    ASSERT_EQ(expected.size(), lists.size()) << "the Python reference did not answer";
    E5Model model = E5Model::load(path);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(bitsOf(model.embed(lists[i])), expected[i]) << "list " << i;
        model.setOneTokenAtATime(true);
        EXPECT_EQ(bitsOf(model.embed(lists[i])), expected[i]) << "list " << i << ", one token at a time";
        // Back to grouped tokens, so the first comparison for the next list runs on the grouped
        // path again.
        model.setOneTokenAtATime(false);
    }

    const TinyModelOptions wide = wideModel();
    const QString widePath = writeTiny(wide, QStringLiteral("wide.bin"));
    // The lengths are 2, 5, 7 and 64, which leave 2, 1, 3 and 0 tokens after groups of four.
    const std::vector<Ids> wideLists = {{0, 2}, {0, 9, 17, 33, 2}, {0, 9, 17, 33, 5, 6, 2}, longSequence()};
    const auto wideExpected = referenceBits(widePath, wideLists);
    ASSERT_EQ(wideExpected.size(), wideLists.size());
    E5Model wideEncoder = E5Model::load(widePath);
    for (std::size_t i = 0; i < wideLists.size(); ++i) {
        EXPECT_EQ(bitsOf(wideEncoder.embed(wideLists[i])), wideExpected[i]) << "wide list " << i;
        wideEncoder.setOneTokenAtATime(true);
        EXPECT_EQ(bitsOf(wideEncoder.embed(wideLists[i])), wideExpected[i]) << "wide list " << i << ", one at a time";
        wideEncoder.setOneTokenAtATime(false);
    }
}

TEST_F(E5ModelTest, TwoThreadsGiveTheBitsOfOneAndOfTheReference) {
    // The narrow model and one of odd widths with five heads (rows, heads and tokens that do not
    // split evenly between the two threads).
    const TinyModelOptions wide = wideModel();
    for (const TinyModelOptions& options : {TinyModelOptions{}, wide}) {
        // The width goes into the name, giving each of the two models its own file.
        const QString path = writeTiny(options, QStringLiteral("model%1.bin").arg(options.hidden));
        const std::vector<Ids> lists = {{5}, {0, 2}, {0, 6, 13, 28, 31, 2}, {0, 9, 17, 33, 5, 6, 7, 2}, longSequence()};
        const auto expected = referenceBits(path, lists);
        ASSERT_EQ(expected.size(), lists.size()) << "the Python reference did not answer";
        // One thread on the portable SSE2 walk; two threads on the processor's widest one.
        E5Model one = E5Model::load(path);
        one.setPortableKernels(true);
        E5Model two = E5Model::load(path);
        two.setThreadCount(2);
        // Without this check, a thread count that did not take effect would turn the test into a
        // comparison of one thread with itself.
        ASSERT_EQ(two.threadCount(), 2);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            // Both models are held against the reference and not against each other, so an error
            // they share cannot pass.
            EXPECT_EQ(bitsOf(two.embed(lists[i])), expected[i]) << options.hidden << " list " << i;
            EXPECT_EQ(bitsOf(one.embed(lists[i])), expected[i]) << options.hidden << " list " << i;
            two.setOneTokenAtATime(true);
            EXPECT_EQ(bitsOf(two.embed(lists[i])), expected[i]) << options.hidden << " list " << i << ", one at a time";
            two.setOneTokenAtATime(false);
        }
    }
}

TEST_F(E5ModelTest, AStopBetweenLayersEndsTheQuery) {
    E5Model model = E5Model::load(writeTiny());
    model.setThreadCount(2);
    int asked = 0;
    EXPECT_THROW(model.embed({0, 6, 2}, [&] { return ++asked == 2; }), SemanticStopped);
    EXPECT_EQ(asked, 2);  // asked before the first layer, stopped before the second
    asked = 0;
    // The condition would need a sixth question, so this query runs to its end. With two layers
    // the count stays at 2: one question before each layer and none after the last.
    EXPECT_EQ(model.embed({0, 6, 2}, [&] { return ++asked > 5; }).size(), 8u);
    EXPECT_EQ(asked, 2);
}

TEST_F(E5ModelTest, MissingHeaderKeysFailTheLoad) {
    // A missing key gives the same message as a key with an unusable value, which the second half
    // of the test covers.
    for (const char* key : {"hidden", "heads", "eps", "max_positions", "layers"}) {
        TinyModelOptions o;
        o.withoutHeaderKey = key;
        EXPECT_EQ(formatErrorOfE5Model([&] { E5Model::load(writeTiny(o)); }),
                  QStringLiteral("Invalid header key ") + key);
    }
    struct Case {
        const char* key;
        Json value;
    };
    // 8.0 is stored as a floating-point number and is refused although its value is whole. The
    // others are strings in place of numbers, counts below 1, and a null.
    const Case wrong[] = {{"hidden", 8.0}, {"heads", "2"}, {"heads", 0},
                          {"eps", "1e-6"}, {"layers", -1}, {"max_positions", nullptr}};
    for (const Case& c : wrong) {
        // A new builder for each case keeps one wrong key from hiding the next, since the message
        // names a single key.
        auto b = testing::tinyModel();
        b.header()[c.key] = c.value;
        EXPECT_EQ(formatErrorOfE5Model([&] { E5Model::load(write(b)); }), QStringLiteral("Invalid header key ") + c.key)
            << c.value.dump();
    }
}

TEST_F(E5ModelTest, MissingTensorsFailTheLoad) {
    for (const char* name :
         {"embeddings.word", "embeddings.word.scale", "embeddings.position", "embeddings.type",
          "embeddings.norm.weight", "embeddings.norm.bias", "layer.0.q", "layer.0.k.scale", "layer.1.v.bias",
          "layer.1.o", "layer.0.ffn_in", "layer.1.ffn_out.scale", "layer.0.norm1.weight", "layer.1.norm2.bias"}) {
        TinyModelOptions o;
        o.withoutTensor = name;
        EXPECT_EQ(formatErrorOfE5Model([&] { E5Model::load(writeTiny(o)); }), QStringLiteral("Missing tensor ") + name);
    }
}

TEST_F(E5ModelTest, ShapesAndTypesTheEncoderReliesOnAreChecked) {
    // One way to break a model file. The options act before the file is built and change acts on
    // the finished builder; none and keep fill the half that a case does not use.
    struct Case {
        std::function<void(TinyModelOptions&)> options;
        std::function<void(testing::TensorFileBuilder&)> change;
        const char* message;
    };
    const auto none = [](TinyModelOptions&) {};
    const auto keep = [](testing::TensorFileBuilder&) {};
    // The tensors put in here hold as many values as their shape declares, such as 7 × 8 = 56 and
    // 8 × 15 = 120. The shape check is therefore what refuses them, not a lack of data.
    const Case cases[] = {
        {[](TinyModelOptions& o) { o.positions = 63; }, keep, "embeddings.position has the wrong shape"},
        {[](TinyModelOptions& o) { o.types = 0; }, keep, "embeddings.type has the wrong shape"},
        {[](TinyModelOptions& o) { o.heads = 9; }, keep, "layer.0.q has the wrong shape"},
        {none, [](auto& b) { b.header()["hidden"] = 4; }, "embeddings.word has the wrong shape"},
        {none, [](auto& b) { b.addF32("embeddings.word.scale", {39}, std::vector<float>(39, 1.0f)); },
         "embeddings.word.scale has the wrong shape"},
        {none,
         [](auto& b) {
             b.addI8("layer.0.k", {7, 8}, std::vector<std::int8_t>(56, 1));
         },
         "layer.0.k has the wrong shape"},
        {none,
         [](auto& b) {
             b.addI8("layer.1.o", {8, 7}, std::vector<std::int8_t>(56, 1));
         },
         "layer.1.o has the wrong shape"},
        {none,
         [](auto& b) {
             b.addI8("layer.0.ffn_out", {8, 15}, std::vector<std::int8_t>(120, 1));
         },
         "layer.0.ffn_out has the wrong shape"},
        {none, [](auto& b) { b.addF32("layer.0.v.bias", {7}, std::vector<float>(7, 0.0f)); },
         "layer.0.v.bias has the wrong shape"},
        {none,
         [](auto& b) {
             // Eight values are the right number, but a table of 8 × 1 is not accepted where a
             // plain list of 8 is expected.
             b.addF32("layer.1.norm1.weight", {8, 1}, std::vector<float>(8, 1.0f));
         },
         "layer.1.norm1.weight has the wrong shape"},
        {none, [](auto& b) { b.entry("embeddings.word")["dtype"] = "f32"; }, "embeddings.word is not i8"},
        {none, [](auto& b) { b.entry("layer.0.q")["dtype"] = "f32"; }, "layer.0.q is not i8"},
        {none, [](auto& b) { b.entry("layer.0.q.scale")["dtype"] = "i8"; }, "layer.0.q.scale is not f32"},
    };
    for (const Case& c : cases) {
        TinyModelOptions o;
        c.options(o);
        auto b = testing::tinyModel(o);
        c.change(b);
        EXPECT_EQ(formatErrorOfE5Model([&] { E5Model::load(write(b)); }), c.message);
    }
}

TEST_F(E5ModelTest, IdsOutsideTheTablesFailTheQuery) {
    const E5Model model = E5Model::load(writeTiny());
    // Valid ids run from 0 to 39, so 40 and -1 are the nearest values outside. The third case has
    // valid ids but 65 of them, one more than there are positions; 64 still pass.
    EXPECT_THROW(model.embed({0, 40, 2}), SemanticRangeError);
    EXPECT_THROW(model.embed({0, -1, 2}), SemanticRangeError);
    EXPECT_THROW(model.embed(Ids(65, 5)), SemanticRangeError);
    EXPECT_EQ(model.embed(Ids(64, 5)).size(), 8u);

    // A word table that lies past the end of the file loads (it stays on disk) but its rows
    // cannot be read.
    auto b = testing::tinyModel();
    // Only the offset moves. Type and shape stay valid, so the checks at load time pass and the
    // failure waits for the first query that needs a row.
    b.entry("embeddings.word")["offset"] = qint64(1) << 40;
    const E5Model far = E5Model::load(write(b, QStringLiteral("far.bin")));
    EXPECT_EQ(formatErrorOfE5Model([&] { far.embed({0, 2}); }), "Truncated file");
}

TEST_F(E5ModelTest, AZeroSumGivesTheZeroVector) {
    // The last norm maps every token to zeros, so the pooled vector has length 0.
    auto b = testing::tinyModel();
    // These take the place of the tensors of the same name that tinyModel put in.
    b.addF32("layer.1.norm2.weight", {8}, std::vector<float>(8, 0.0f));
    b.addF32("layer.1.norm2.bias", {8}, std::vector<float>(8, 0.0f));
    // Dividing by a length of 0 would fill the vector with NaN, which equals nothing and would
    // fail here.
    EXPECT_EQ(E5Model::load(write(b)).embed({0, 6, 2}), std::vector<float>(8, 0.0f));
}

}  // namespace
}  // namespace norvex
