/*
 * Feeds gzipped JSON documents to parseTimingPack and checks either the pack that comes out or the
 * message of the FormatError. The cases start from one valid document and change a single thing in
 * it, so a message can be traced to that change. The failure cases go from the outside in: the
 * compressed file, the header, then surah, verse and word.
 */
#include "features/audio/data/timing_pack_parser.h"

#include "features/audio/support/timing_pack_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace norvex {
namespace {

using testing::gzipped;
using testing::timingPackFile;

// Surah 2 with verses 254 and 255, as the cases below change them.
Json validDocument() {
    // A verse is [ayah, start, end, words] and a word is [number, start, end]. Verse 254 sits at
    // index 0 and 255 at index 1 of surah 2, which the changes below rely on. The "note" member
    // shows that unknown members do no harm.
    return Json::parse(R"({
        "format": 1, "slug": "r-main", "reciter_id": 3, "version": 4, "folder_url": "http://127.0.0.1:9/r/",
        "note": "other members are ignored",
        "surahs": {"2": [[254, 0, 5000, [[1, 0, 400], [2, 400, 900]]],
                         [255, 5000, 9000, [[1, 5000, 5600]]]]}
    })");
}

// Turns the outcome into text so that one comparison covers all failure cases. Only a FormatError
// is caught; any other exception goes on to the test framework and fails the test.
QString failureOfTimingPackParser(const QByteArray& bytes) {
    try {
        (void)parseTimingPack(bytes);
    } catch (const FormatError& error) {
        return error.message();
    }
    // A document that was wrongly accepted shows up as this text in place of the expected message.
    return QStringLiteral("(parsed)");
}

TEST(ParseTimingPack, ReadsTheHeaderAndSurahsInFileOrder) {
    Json document = validDocument();
    // A verse without words is valid and must come out with an empty word list.
    document["surahs"]["114"] = Json::parse("[[1, 0, 10, []]]");
    const TimingPack pack = parseTimingPack(timingPackFile(document));
    EXPECT_EQ(pack.slug, "r-main");
    EXPECT_EQ(pack.reciterId, 3);
    EXPECT_EQ(pack.version, 4);
    EXPECT_EQ(pack.folderUrl, "http://127.0.0.1:9/r/");
    // The keys are numbers with 2 before 114; sorted as text, "114" would come first.
    EXPECT_EQ(pack.surahs.keys(), (QList<qint64>{2, 114}));
    EXPECT_EQ(pack.surahs[2],
              (QList<TimedVerse>{{254, 0, 5000, {{1, 0, 400}, {2, 400, 900}}}, {255, 5000, 9000, {{1, 5000, 5600}}}}));
    EXPECT_EQ(pack.surahs[114], (QList<TimedVerse>{{1, 0, 10, {}}}));
}

TEST(ParseTimingPack, WordsInAnyOrderComeOutByStartTime) {
    Json document = validDocument();
    // Index 0 is verse 254 and index 3 its word list; word 3 now stands first although it starts
    // last.
    document["surahs"]["2"][0][3] = Json::parse("[[3, 800, 900], [1, 0, 400], [2, 400, 800]]");
    const TimingPack pack = parseTimingPack(timingPackFile(document));
    // The pack itself keeps the words as the file has them; sorting by start time is left to
    // wordRows.
    EXPECT_EQ(pack.surahs[2][0].words, (QList<TimedWord>{{3, 800, 900}, {1, 0, 400}, {2, 400, 800}}));
    QList<qint64> words;
    // Packs ayah and word into one number for the comparison: ayah 254, word 1 gives 2541. The
    // starts 0, 400, 800 and 5000 set the expected order.
    for (const WordTimingRow& row : pack.wordRows(2)) words.append(row.ayah * 10 + row.word);
    EXPECT_EQ(words, (QList<qint64>{2541, 2542, 2543, 2551}));
}

// The bytes come from a function, so a payload is built when its own test runs and not when the
// table is set up; one of them expands to over 64 MiB. The name becomes part of the test's name,
// so it has to be unique and limited to letters and digits.
struct BadPack {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* message;
};

// Starts from a fresh valid document, so the change is the sole reason for a failure and cannot
// reach another case.
QByteArray with(const std::function<void(Json&)>& change) {
    Json document = validDocument();
    change(document);
    return timingPackFile(document);
}

// A test class without a fixture of its own: the parser needs nothing but the bytes.
class ParseTimingPackFailures : public ::testing::TestWithParam<BadPack> {};

TEST_P(ParseTimingPackFailures, NamesWhatIsWrong) {
    EXPECT_EQ(failureOfTimingPackParser(GetParam().bytes()), QString::fromUtf8(GetParam().message));
}

// The messages narrow with the depth of the fault: "not a timing pack" for the file and its
// format, "timing pack header" for the members beside it, then the surah, verse or word by number.
// Numbers must be JSON integers, so 4.0 is refused as a version. Start and end may not be equal: a
// verse from 9000 to 9000 fails. An ayah equal to the one before fails too, as with 254 after 254.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTimingPackFailures,
    ::testing::Values(
        BadPack{"formatTwo", [] { return with([](Json& d) { d["format"] = 2; }); }, "not a timing pack"},
        BadPack{"formatWithAFraction", [] { return with([](Json& d) { d["format"] = 1.0; }); }, "not a timing pack"},
        BadPack{"noFormat", [] { return with([](Json& d) { d.erase("format"); }); }, "not a timing pack"},
        BadPack{"notAnObject", [] { return timingPackFile(Json::array({1})); }, "not a timing pack"},
        BadPack{"notGzip", [] { return dumpJson(validDocument()); }, "not a timing pack"},
        BadPack{"xzInsteadOfGzip", [] { return testing::compressStream(dumpJson(validDocument())); },
                "not a timing pack"},
        BadPack{"damagedGzip", [] { return timingPackFile(validDocument()).left(30); }, "not a timing pack"},
        BadPack{"notJson", [] { return gzipped("{\"format\": 1,"); }, "not a timing pack"},
        BadPack{"invalidUtf8",
                [] { return gzipped(QByteArray(R"({"format": 1, "slug": "r-)") + "\xC3\x28" + R"("})"); },
                "not a timing pack"},
        // Beyond the 64 MiB that one document may expand to, however small it is compressed.
        BadPack{"expandsBeyondTheCap",
                [] {
                    QByteArray text = dumpJson(validDocument());
                    // Position 1 is just after the opening brace, where JSON allows blanks. The
                    // text therefore stays a valid pack and is refused for its size alone: 65 MiB
                    // of blanks against a cap of 64.
                    text.insert(1, QByteArray(65 * 1024 * 1024, ' '));
                    return gzipped(text);
                },
                "not a timing pack"},
        BadPack{"noVersion", [] { return with([](Json& d) { d.erase("version"); }); }, "timing pack header"},
        BadPack{"versionWithAFraction", [] { return with([](Json& d) { d["version"] = 4.0; }); }, "timing pack header"},
        BadPack{"reciterAsText", [] { return with([](Json& d) { d["reciter_id"] = "3"; }); }, "timing pack header"},
        BadPack{"slugNotText", [] { return with([](Json& d) { d["slug"] = 7; }); }, "timing pack header"},
        BadPack{"folderMissing", [] { return with([](Json& d) { d.erase("folder_url"); }); }, "timing pack header"},
        BadPack{"surahsAList", [] { return with([](Json& d) { d["surahs"] = Json::array(); }); }, "timing pack header"},
        BadPack{"surah115", [] { return with([](Json& d) { d["surahs"]["115"] = Json::array(); }); }, "surah 115"},
        BadPack{"surah0", [] { return with([](Json& d) { d["surahs"]["0"] = Json::array(); }); }, "surah 0"},
        BadPack{"surahNotANumber", [] { return with([](Json& d) { d["surahs"]["2a"] = Json::array(); }); }, "surah 2a"},
        BadPack{"surahNotAList", [] { return with([](Json& d) { d["surahs"]["2"] = Json::object(); }); }, "surah 2"},
        BadPack{"verseOfThree", [] { return with([](Json& d) { d["surahs"]["2"][0] = Json::parse("[254, 0, 10]"); }); },
                "verse in 2"},
        BadPack{"verseWordsNotAList",
                [] { return with([](Json& d) { d["surahs"]["2"][0] = Json::parse("[254, 0, 10, {}]"); }); },
                "verse in 2"},
        BadPack{"verseNotAList", [] { return with([](Json& d) { d["surahs"]["2"][0] = 254; }); }, "verse in 2"},
        BadPack{"ayahNotAbovePrevious", [] { return with([](Json& d) { d["surahs"]["2"][1][0] = 254; }); },
                "verse 254 in 2"},
        BadPack{"verseStartNotBelowEnd", [] { return with([](Json& d) { d["surahs"]["2"][1][1] = 9000; }); },
                "verse 255 in 2"},
        BadPack{"verseTimeWithAFraction", [] { return with([](Json& d) { d["surahs"]["2"][1][2] = 9000.0; }); },
                "verse 255 in 2"},
        BadPack{"wordOfTwo", [] { return with([](Json& d) { d["surahs"]["2"][1][3][0] = Json::parse("[1, 5000]"); }); },
                "word in 2:255"},
        BadPack{"wordStartNotBelowEnd",
                [] { return with([](Json& d) { d["surahs"]["2"][1][3][0] = Json::parse("[1, 5600, 5600]"); }); },
                "word 1 in 2:255"},
        BadPack{"wordNumberWithAFraction",
                [] { return with([](Json& d) { d["surahs"]["2"][1][3][0] = Json::parse("[1.0, 5000, 5600]"); }); },
                "word 1.0 in 2:255"}),
    [](const auto& tpi) { return std::string(tpi.param.name); });

}  // namespace
}  // namespace norvex
