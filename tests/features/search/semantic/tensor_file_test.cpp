/*
 * Checks how a tensor file is decoded: a 12-byte preamble of magic, version and header length, a
 * JSON header, then data on a 16-byte boundary. Bytes built in memory go to TensorFile::fromBytes,
 * and often the same bytes are written to disk for TensorFile::open, so the two routes can be
 * compared. They agree on most results but differ for files too short for the preamble and for
 * tensors that run past the end. Other tests follow the loaded block, which spans the wanted
 * tensors, and the row reads that reach outside it.
 */
#include "features/search/semantic/tensor_file.h"

#include "features/search/semantic/semantic_errors.h"
#include "features/search/semantic/semantic_test_data.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

using testing::rawTensorFile;
using testing::TensorFileBuilder;
using testing::writeFile;

// Runs `action` and returns the message of the SemanticFormatError it throws ("" if none).
QString formatErrorOfTensorFile(const std::function<void()>& action) {
    // An exception that is not a SemanticFormatError passes through and fails the test, which is
    // why range errors are checked with EXPECT_THROW instead.
    try {
        action();
    } catch (const SemanticFormatError& e) {
        return e.message();
    }
    return {};
}

class TensorFileTest : public ::testing::Test {
protected:
    // With the default name, successive calls in one test target the same path, so a second file
    // that must exist beside the first needs its own name.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("t.bin")) {
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // GoogleTest builds a new fixture for each test, so the folder is private to it and is removed
    // when the fixture is destroyed.
    QTemporaryDir dir;
};

// Trailing blanks are legal JSON white space, so the header keeps its meaning while its length is
// tuned. A length below the JSON's own size adds nothing.
QByteArray spaced(const QByteArray& json, int length) {
    return json + QByteArray(length - json.size(), ' ');
}

TEST_F(TensorFileTest, DataRegionStartsAtTheNextMultipleOfSixteen) {
    struct Case {
        int headerLength;
        qint64 dataStart;
    };
    // The start is 12 plus the header length, rounded up to 16: length 4 ends at 16 and stays
    // there, length 5 ends at 17 and moves to 32, and length 300 ends at 312 and moves to 320.
    for (const Case c : {Case{4, 16}, Case{5, 32}, Case{20, 32}, Case{21, 48}, Case{300, 320}}) {
        const QByteArray bytes = rawTensorFile(spaced("{}", c.headerLength));
        EXPECT_EQ(TensorFile::fromBytes(bytes).dataStart(), c.dataStart) << c.headerLength;
        EXPECT_EQ(TensorFile::open(write(bytes)).dataStart(), c.dataStart) << c.headerLength;
    }
    // A tensor placed after a header whose end is already aligned (12 + 36 = 48).
    const QByteArray header = spaced(R"({"tensors":{"x":{"offset":4,"dtype":"f32","shape":[]}}})", 68);
    // Here 12 + 68 = 80, so no padding goes between header and data; a rule that always added some
    // would give 96.
    ASSERT_EQ((12 + header.size()) % 16, 0);
    QByteArray data(8, '\0');
    const float value = 2.5f;
    // The value sits at byte 4 of the data because header offsets count from the data start, not
    // from the start of the file.
    std::memcpy(data.data() + 4, &value, 4);
    const TensorFile file = TensorFile::fromBytes(rawTensorFile(header, data));
    EXPECT_EQ(file.dataStart(), 80);
    EXPECT_EQ(file.float32View("x").size(), 1u);  // an empty shape holds one element
    EXPECT_EQ(file.float32View("x")[0], 2.5f);
}

TEST_F(TensorFileTest, ViewsAndInfoFollowTheHeader) {
    TensorFileBuilder b;
    b.header()["dim"] = 3;
    // Six one-byte values fill offsets 0 to 5, which puts the next tensor at offset 6. The values
    // include both ends of the signed byte range, -128 and 127.
    b.addI8("passages", {2, 3}, {1, -2, 3, -128, 127, 0});
    b.addF32("passages.scale", {2}, {0.5f, -1.25f});
    for (const TensorFile& file : {TensorFile::fromBytes(b.build()), TensorFile::open(write(b.build()))}) {
        EXPECT_EQ(file.header()["dim"], 3);
        EXPECT_EQ(file.shape("passages"), (std::vector<qint64>{2, 3}));
        EXPECT_EQ(file.info("passages.scale").offset, 6);
        const auto p = file.int8View("passages");
        EXPECT_EQ(std::vector<std::int8_t>(p.begin(), p.end()), (std::vector<std::int8_t>{1, -2, 3, -128, 127, 0}));
        // Offset 6 is not 4-byte aligned: the values are copied and still read right.
        const auto s = file.float32View("passages.scale");
        EXPECT_EQ(std::vector<float>(s.begin(), s.end()), (std::vector<float>{0.5f, -1.25f}));
        EXPECT_EQ(file.float32View("passages.scale").data(), s.data());  // copied once
    }
}

TEST_F(TensorFileTest, PreambleFailures) {
    // The explicit size is needed because the literal contains zero bytes. Seven bytes hold the
    // right magic but not the whole preamble: open reports truncation, while fromBytes rejects
    // them as a foreign file.
    const QByteArray shortBytes("NVE5\1\0\0", 7);
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::open(write(shortBytes)); }), "Truncated file");
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::fromBytes(shortBytes); }), "Not a Norvex tensor file");
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::fromBytes(QByteArray()); }), "Not a Norvex tensor file");

    QByteArray wrongMagic = rawTensorFile("{}");
    wrongMagic[3] = '4';
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::fromBytes(wrongMagic); }), "Not a Norvex tensor file");
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::open(write(wrongMagic)); }), "Not a Norvex tensor file");

    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::fromBytes(rawTensorFile("{}", {}, 2)); }), "Unknown version 2");
    // This version is stored as the bytes 00 00 00 01; read in the opposite order it would come
    // out as 1.
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::open(write(rawTensorFile("{}", {}, 0x01000000))); }),
              "Unknown version 16777216");  // read little-endian
}

TEST_F(TensorFileTest, HeaderLengthBeyondTheFileIsTruncated) {
    // The last two lengths are the largest signed 32-bit value and one that is -1 when read as
    // signed. Adding 12 to 0xFFFFFFFF in 32 bits wraps to 11, so the bounds check has to be done
    // in a wider type.
    for (const quint32 length : {quint32(100), quint32(0x7FFFFFFF), quint32(0xFFFFFFFF)}) {
        QByteArray bytes = rawTensorFile("{}");
        // Patches the length field at bytes 8 to 11, low byte first, and leaves the two-byte
        // header as it was.
        for (int i = 0; i < 4; ++i) bytes[8 + i] = char((length >> (8 * i)) & 0xFF);
        EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::fromBytes(bytes); }), "Truncated file") << length;
        EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::open(write(bytes)); }), "Truncated file") << length;
    }
}

TEST_F(TensorFileTest, MalformedHeadersFailCleanly) {
    struct Case {
        const char* header;
        const char* message;
    };
    // The big numbers each break a different sum in 64 bits: 2^32 times 2^32 wraps to 0, 2^61
    // floats of 4 bytes need 2^63 bytes, an offset 7 below the signed maximum cannot take 100
    // more, and 2^64 - 1 does not fit a signed offset. Numbers such as 12.0 are refused because
    // they are not written as integers.
    const Case cases[] = {
        {"{\"tensors\":", "Invalid header"},
        {"[1,2]", "Invalid header"},
        {"\xff\xfe", "Invalid header"},
        {R"({"tensors":[]})", "Invalid header"},
        {R"({"tensors":{"x":7}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":12.0,"dtype":"f32","shape":[1]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":-4,"dtype":"f32","shape":[1]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"dtype":"f32","shape":[1]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":0,"dtype":"f16","shape":[1]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":0,"dtype":"f32","shape":[2.0]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":0,"dtype":"f32","shape":[-1]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":0,"dtype":"f32","shape":3}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":0,"dtype":"i8","shape":[4294967296,4294967296]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":0,"dtype":"f32","shape":[2305843009213693952]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":9223372036854775800,"dtype":"i8","shape":[100]}}})", "Invalid tensor entry x"},
        {R"({"tensors":{"x":{"offset":18446744073709551615,"dtype":"i8","shape":[1]}}})", "Invalid tensor entry x"},
    };
    for (const Case& c : cases) {
        // The 64 data bytes have room for the small tensors in the table, so their failures come
        // from the entry itself and not from missing data.
        const QByteArray bytes = rawTensorFile(c.header, QByteArray(64, '\0'));
        EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::fromBytes(bytes); }), c.message) << c.header;
        EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::open(write(bytes)); }), c.message) << c.header;
    }
}

TEST_F(TensorFileTest, ViewFailures) {
    TensorFileBuilder b;
    b.addI8("passages", {2}, {1, 2});
    b.addF32("scale", {1}, {1.0f});
    const TensorFile file = TensorFile::fromBytes(b.build());
    EXPECT_EQ(formatErrorOfTensorFile([&] { file.float32View("passages"); }), "passages is not f32");
    EXPECT_EQ(formatErrorOfTensorFile([&] { file.int8View("scale"); }), "scale is not i8");
    EXPECT_EQ(formatErrorOfTensorFile([&] { file.float32View("nope"); }), "Missing tensor nope");
    EXPECT_EQ(formatErrorOfTensorFile([&] { file.info("nope"); }), "Missing tensor nope");
    // A header without a "tensors" object still loads; the failure comes when a tensor is looked
    // up by name.
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::fromBytes(rawTensorFile("{}")).int8View("x"); }),
              "Missing tensor x");
}

TEST_F(TensorFileTest, TensorPastTheEndOfTheBytes) {
    TensorFileBuilder b;
    b.addF32("ok", {1}, {3.0f});
    // Adds a header entry with no data behind it: 1000 floats claim 4000 bytes, while the data
    // holds the 4 bytes of "ok".
    b.entry("long") = Json{{"offset", 0}, {"dtype", "f32"}, {"shape", {1000}}};
    // In memory the file loads; only the view that would leave the bytes fails.
    const TensorFile file = TensorFile::fromBytes(b.build());
    EXPECT_EQ(file.float32View("ok")[0], 3.0f);
    EXPECT_THROW(file.float32View("long"), SemanticRangeError);
    // From a path the wanted span cannot be read: the file is truncated.
    EXPECT_EQ(formatErrorOfTensorFile([&] { TensorFile::open(write(b.build())); }), "Truncated file");
    // Skipped, the long tensor is not read; a row read past the end of the file fails.
    const TensorFile opened = TensorFile::open(write(b.build()), {"long"});
    EXPECT_EQ(opened.float32View("ok")[0], 3.0f);
    char buffer[8];
    // The read starts inside the data but would end at byte 10, past the 4 that exist.
    EXPECT_EQ(formatErrorOfTensorFile([&] { opened.readAt(opened.dataStart() + 2, buffer, 8); }), "Truncated file");
    // A negative position fails with the same message in the in-memory form, which has no file
    // behind it.
    EXPECT_EQ(formatErrorOfTensorFile([&] { file.readAt(-1, buffer, 1); }), "Truncated file");
}

TEST_F(TensorFileTest, SkippedTensorsStayOnDisk) {
    TensorFileBuilder b;
    std::vector<std::int8_t> word(96);
    for (std::size_t i = 0; i < word.size(); ++i) word[i] = std::int8_t(i);
    b.addI8("embeddings.word", {12, 8}, word);  // bytes 0..95
    b.addF32("a", {2}, {1.0f, 2.0f});           // 96..103
    b.pad(8);
    b.addF32("b", {1}, {4.0f});  // 112..115
    const TensorFile file = TensorFile::open(write(b.build()), {"embeddings.word"});
    EXPECT_TRUE(file.hasHandle());
    // The block starts at the first wanted tensor, "a" at offset 96, and ends with "b" at 116.
    // That makes 20 bytes, including the 8 padding bytes between them.
    EXPECT_EQ(file.base(), file.dataStart() + 96);
    EXPECT_EQ(file.blockSize(), 20);
    EXPECT_THROW(file.int8View("embeddings.word"), SemanticRangeError);
    EXPECT_EQ(file.float32View("a")[1], 2.0f);
    EXPECT_EQ(file.float32View("b")[0], 4.0f);
    // Rows of the skipped table come through the handle.
    char row[8];
    // readAt takes a position in the whole file, so the data start and the tensor's offset are
    // added first. Row 5 of 8 columns begins at byte 40, and each byte equals its index, hence 40
    // to 47.
    file.readAt(file.dataStart() + file.info("embeddings.word").offset + 5 * 8, row, 8);
    EXPECT_EQ(row[0], 40);
    EXPECT_EQ(row[7], 47);

    const TensorFile everything = TensorFile::open(write(b.build()));
    EXPECT_EQ(everything.base(), everything.dataStart());
    EXPECT_EQ(everything.blockSize(), 116);
    EXPECT_EQ(everything.int8View("embeddings.word")[95], 95);

    // Nothing wanted: an empty block at the data region.
    const TensorFile none = TensorFile::open(write(b.build()), {"embeddings.word", "a", "b"});
    EXPECT_EQ(none.blockSize(), 0);
    EXPECT_EQ(none.base(), none.dataStart());
    // The in-memory form copies rows from its block.
    const TensorFile inMemory = TensorFile::fromBytes(b.build());
    EXPECT_FALSE(inMemory.hasHandle());
    inMemory.readAt(inMemory.dataStart() + 16, row, 8);
    EXPECT_EQ(row[0], 16);
}

}  // namespace
}  // namespace norvex
