/*
 * Feeds JSON documents to the manifest reader, the credit reader and the version comparison, and
 * checks what they accept, normalise, refuse and write back. The manifest tests start from one
 * valid document, change a few fields and parse the result, so a failure points at the change.
 * Faults are compared by their exact message, which also pins the order of the checks. Credits
 * have a test of their own, since a bad credit is dropped where other bad fields fail the
 * manifest. The last two tests treat the version comparison as a sort order, first with a table of
 * pairs and then by its laws over triples.
 */
#include "features/tasmee/data/model_manifest.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace norvex {
namespace {

// Only the shape of a digest matters here, 64 hex digits, because these tests hash no file.
const std::string kSha(64, 'a');
// The largest total of file sizes that is accepted. Up to this value a double holds every whole
// number exactly.
constexpr qint64 kTwoTo53 = qint64(1) << 53;

// An entry with nothing wrong in it. The 12 bytes count in the totals below: two untouched entries
// make 24.
Json fileEntry(const std::string& name) {
    return Json{{"name", name}, {"url", "https://models.example/" + name}, {"sha256", kSha}, {"bytes", 12}};
}

// Builds a new document on each call, so a test may change its copy freely. The order of the files
// matters: the tests reach model.onnx as files[0] and tokens.txt as files[1], and the expected
// messages carry these names.
Json validDocumentModelManifest() {
    return Json{{"id", "nvidia-ar-fastconformer-ctc"},
                {"version", "1.2"},
                {"license", "CC-BY-4.0"},
                {"engine", "sherpa-onnx-nemo-ctc"},
                {"files", Json::array({fileEntry("model.onnx"), fileEntry("tokens.txt")})}};
}

// Catches FormatError alone. An exception of another type leaves the function and fails the test,
// so it can't pass for a refused document.
QString errorOf(const Json& document) {
    try {
        (void)ModelManifest::fromJson(document);
    } catch (const FormatError& e) {
        // The whole message is returned, so the rows below also pin the offending value that is
        // quoted in it.
        return e.message();
    }
    // A text that no row expects, so a document accepted by mistake shows up as a mismatch.
    return QStringLiteral("<no error>");
}

// One row of the fault table: `change` edits a valid document in place, and `message` is the
// complete text that parsing it must then fail with.
struct ErrorCase {
    const char* what;
    std::function<void(Json&)> change;
    QString message;
};

// Most rows break one thing. The rows that break two show which check runs first, so moving a
// check in the reader can fail this test even when each fault is still found.
TEST(ModelManifestTest, EachFaultFailsWithItsMessageInCheckOrder) {
    const std::vector<ErrorCase> cases = {
        {"empty id", [](Json& d) { d["id"] = ""; }, "Bad model id: "},
        {"missing id", [](Json& d) { d.erase("id"); }, "Bad model id: null"},
        {"numeric id", [](Json& d) { d["id"] = 7; }, "Bad model id: 7"},
        {"id with a capital", [](Json& d) { d["id"] = "Model"; }, "Bad model id: Model"},
        {"id with a final line break", [](Json& d) { d["id"] = "model\n"; }, "Bad model id: model\n"},
        {"id of 65 characters", [](Json& d) { d["id"] = std::string(65, 'a'); }, "Bad model id: " + QString(65, 'a')},
        {"version before licence",
         [](Json& d) {
             // Version and licence are both wrong now. The message names the version, so it has to
             // be checked before the licence.
             d["version"] = "v 1";
             d.erase("license");
         },
         "Bad model version: v 1"},
        {"blank licence", [](Json& d) { d["license"] = "   "; }, "A model manifest needs its licence"},
        {"licence not a string", [](Json& d) { d["license"] = 3; }, "A model manifest needs its licence"},
        {"engine in upper case", [](Json& d) { d["engine"] = "SHERPA"; }, "Bad model engine: SHERPA"},
        {"attribution a number", [](Json& d) { d["attribution"] = 1; }, "Bad attribution"},
        {"empty files", [](Json& d) { d["files"] = Json::array(); }, "A model manifest needs files"},
        {"files an object", [](Json& d) { d["files"] = Json::object(); }, "A model manifest needs files"},
        {"file entry a string", [](Json& d) { d["files"][1] = "tokens.txt"; }, "Bad file entry"},
        {"name ending .part", [](Json& d) { d["files"][0]["name"] = "model.onnx.part"; },
         "Bad model file name: model.onnx.part"},
        {"reserved name", [](Json& d) { d["files"][0]["name"] = "installed.json"; },
         "Bad model file name: installed.json"},
        {"reserved temporary name", [](Json& d) { d["files"][0]["name"] = "installed.json.tmp"; },
         "Bad model file name: installed.json.tmp"},
        {"leading full stop", [](Json& d) { d["files"][0]["name"] = ".hidden"; }, "Bad model file name: .hidden"},
        {"name with a slash", [](Json& d) { d["files"][0]["name"] = "../x"; }, "Bad model file name: ../x"},
        {"missing name", [](Json& d) { d["files"][0].erase("name"); }, "Bad model file name: null"},
        {"http url", [](Json& d) { d["files"][0]["url"] = "http://models.example/a"; },
         "Not an https URL: http://models.example/a"},
        {"https without host", [](Json& d) { d["files"][0]["url"] = "https:///a"; }, "Not an https URL: https:///a"},
        {"relative url", [](Json& d) { d["files"][0]["url"] = "/a"; }, "Not an https URL: /a"},
        {"63 hex digits", [](Json& d) { d["files"][0]["sha256"] = std::string(63, 'a'); }, "Bad sha256 for model.onnx"},
        {"non-hex digit", [](Json& d) { d["files"][0]["sha256"] = std::string(63, 'a') + "g"; },
         "Bad sha256 for model.onnx"},
        {"bytes 0", [](Json& d) { d["files"][0]["bytes"] = 0; }, "Bad size for model.onnx"},
        {"bytes -1", [](Json& d) { d["files"][0]["bytes"] = -1; }, "Bad size for model.onnx"},
        {"bytes 12.5", [](Json& d) { d["files"][0]["bytes"] = 12.5; }, "Bad size for model.onnx"},
        {"bytes as text", [](Json& d) { d["files"][0]["bytes"] = "12"; }, "Bad size for model.onnx"},
        {"bytes past 2^53", [](Json& d) { d["files"][0]["bytes"] = kTwoTo53 + 1; }, "Bad size for model.onnx"},
        {"bytes of the largest signed integer",
         [](Json& d) { d["files"][0]["bytes"] = std::numeric_limits<qint64>::max(); }, "Bad size for model.onnx"},
        {"bytes of the smallest signed integer",
         [](Json& d) { d["files"][0]["bytes"] = std::numeric_limits<qint64>::min(); }, "Bad size for model.onnx"},
        {"a total past 2^53, named at the file that passes it",
         [](Json& d) {
             // Each size is in range alone, but together they make 2^53 - 1 + 2 = 2^53 + 1. The
             // message names tokens.txt, so the total has to be checked as the entries are read in
             // turn, not against the manifest as a whole.
             d["files"][0]["bytes"] = kTwoTo53 - 1;
             d["files"][1]["bytes"] = 2;
         },
         "Bad size for tokens.txt"},
        {"sizes whose sum overflows a signed total",
         [](Json& d) {
             // The sizes add up to 1101 * 2^53 + 12, more than the 1024 * 2^53 at which a signed
             // 64-bit total overflows. The limit is already passed at the second file, with 2^53 +
             // 12, so reading must stop there, long before the sum could wrap round to a small or
             // negative number.
             d["files"][0]["bytes"] = kTwoTo53;
             for (int i = 0; i < 1100; ++i) d["files"].push_back(fileEntry("f" + std::to_string(i)));
             // Starts at 2 to leave tokens.txt at its 12 bytes; the 1100 added entries have the
             // indices 2 to 1101.
             for (int i = 2; i < 1102; ++i) d["files"][i]["bytes"] = kTwoTo53;
         },
         "Bad size for tokens.txt"},
        {"duplicates after a later bad entry",
         [](Json& d) {
             // The first two entries share a name and the third has a size of 0. The size is what
             // gets reported, so duplicates are looked for only after every entry has passed its
             // own checks.
             d["files"][1]["name"] = "model.onnx";
             d["files"].push_back(fileEntry("c.bin"));
             d["files"][2]["bytes"] = 0;
         },
         "Bad size for c.bin"},
        {"two tokens.txt", [](Json& d) { d["files"][0]["name"] = "tokens.txt"; }, "Duplicate file names"},
    };
    for (const ErrorCase& c : cases) {
        // A new document for each row, so that one row's damage doesn't reach the next.
        Json document = validDocumentModelManifest();
        c.change(document);
        EXPECT_EQ(errorOf(document), c.message) << c.what;
    }
}

TEST(ModelManifestTest, AWholeRealAsSizeIsRefusedAsWritten) {
    // The token 12.0 decodes to a real; only integer tokens are sizes.
    Json document = validDocumentModelManifest();
    // Parsed from text so that the size is a real token, as in a downloaded document. The other
    // fields are valid, which leaves the size as the only possible cause of the error.
    document["files"][0] = Json::parse(R"({"name":"model.onnx","url":"https://models.example/m","sha256":")" + kSha +
                                       R"(","bytes":12.0})");
    EXPECT_EQ(errorOf(document), "Bad size for model.onnx");
}

TEST(ModelManifestTest, SizesUpToATotalOf2To53AreAccepted) {
    Json document = validDocumentModelManifest();
    // tokens.txt keeps its 12 bytes, so the total is exactly 2^53. With the refused total of 2^53
    // + 1 above, this fixes the limit from both sides.
    document["files"][0]["bytes"] = kTwoTo53 - 12;
    EXPECT_EQ(ModelManifest::fromJson(document).totalBytes(), kTwoTo53);
}

TEST(ModelManifestTest, ReadsDefaultsTrimsAndLowercases) {
    Json document = validDocumentModelManifest();
    // The valid document names another engine than the default, so the value expected below can
    // only come from the missing key.
    document.erase("engine");
    document["license"] = "  MIT  ";
    document["attribution"] = " Someone ";
    // Upper-case digits are accepted but kept in lower case, the form in which QByteArray::toHex
    // writes a digest.
    document["files"][0]["sha256"] = std::string(64, 'A');
    ModelManifest manifest = ModelManifest::fromJson(document);
    EXPECT_EQ(manifest.engine, "sherpa-onnx-whisper");
    EXPECT_EQ(manifest.license, "MIT");
    EXPECT_EQ(manifest.attribution, "Someone");
    EXPECT_EQ(manifest.files[0].sha256, QString(64, 'a'));
    EXPECT_EQ(manifest.totalBytes(), 24);

    // A null counts as a missing key for these two optional fields, whereas a required field such
    // as the id fails without a value.
    document["engine"] = nullptr;
    document["attribution"] = nullptr;
    manifest = ModelManifest::fromJson(document);
    EXPECT_EQ(manifest.engine, "sherpa-onnx-whisper");
    EXPECT_FALSE(manifest.attribution);
}

// Gives back its argument. Its use is the parameter type, which turns a braced list of key and
// value pairs into one JSON object, so the rows below can nest credits inside arrays.
Json credit(const Json& fields) {
    return fields;
}

// Lists the keys in the order the object iterates over them. The expected lists below aren't
// alphabetical, so they hold only while Json keeps its keys in the order of insertion.
std::vector<std::string> keysOfModelManifest(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(ModelManifestTest, CreditsSkipWhatIsInvalidAndNeverFail) {
    const std::string ar201(201, 'x');
    // `expected` holds the credits that survive; an empty list means that all were dropped without
    // an exception.
    struct Case {
        const char* what;
        Json value;
        QList<ModelCredit> expected;
    };
    // Five more than are kept: of a0 to a24, the credits a0 to a19 remain.
    Json many = Json::array();
    for (int i = 0; i < 25; ++i) many.push_back(credit({{"ar", "a" + std::to_string(i)}, {"en", "e"}}));
    QList<ModelCredit> first20;
    for (int i = 0; i < 20; ++i) first20.append(ModelCredit{QString("a%1").arg(i), "e", {}, {}});
    // Three elements that give no credit: a plain string, a blank name and a name one character
    // over the 200 allowed. Twenty valid ones follow, but only the first 20 elements are looked
    // at, which leaves 20 - 3 = 17.
    Json skipped = Json::array({"text", credit({{"en", "  "}}), credit({{"ar", ar201}})});
    for (int i = 0; i < 20; ++i) skipped.push_back(credit({{"en", "late"}}));
    // A credit with a name in one language uses it for both, hence "late" twice.
    QList<ModelCredit> seventeen(17, ModelCredit{"late", "late", {}, {}});

    // A bad role or url costs only that field, while a credit left without a usable name is
    // dropped whole. The url rule is looser than the one for files: "https:/path" has no host and
    // is still kept, after trimming.
    const std::vector<Case> cases = {
        {"a string", Json("credits"), {}},
        {"25 valid credits", many, first20},
        {"invalid elements count toward 20", skipped, seventeen},
        {"only en", Json::array({credit({{"en", " Team "}})}), {ModelCredit{"Team", "Team", {}, {}}}},
        {"only ar", Json::array({credit({{"ar", "فريق"}})}), {ModelCredit{"فريق", "فريق", {}, {}}}},
        {"201-character ar alone", Json::array({credit({{"ar", ar201}})}), {}},
        {"http url dropped, text kept",
         Json::array({credit({{"ar", "ع"}, {"en", "E"}, {"role", " data "}, {"url", "http://x.example"}})}),
         {ModelCredit{"ع", "E", "data", {}}}},
        {"https url kept without host",
         Json::array({credit({{"en", "E"}, {"url", " https:/path "}})}),
         {ModelCredit{"E", "E", {}, "https:/path"}}},
        {"over-long role dropped",
         Json::array({credit({{"en", "E"}, {"role", std::string(65, 'r')}})}),
         {ModelCredit{"E", "E", {}, {}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(readModelCredits(c.value), c.expected) << c.what;

    Json document = validDocumentModelManifest();
    // Even a value of the wrong type leaves the manifest readable, just without credits.
    document["credits"] = 5;
    EXPECT_TRUE(ModelManifest::fromJson(document).credits.isEmpty());
    EXPECT_EQ(ModelCredit({"ع", "E", {}, {}}).name("ar"), "ع");
    // A language that is neither of the two, here "fr", gets the English name.
    EXPECT_EQ(ModelCredit({"ع", "E", {}, {}}).name("fr"), "E");
}

TEST(ModelManifestTest, WritesKeysInOrderAndReadsBackEqual) {
    const ModelManifest plain = ModelManifest::fromJson(validDocumentModelManifest());
    const Json written = plain.toJson();
    // The optional attribution and credits aren't set here, and their keys are left out rather
    // than written as null.
    EXPECT_EQ(keysOfModelManifest(written), (std::vector<std::string>{"id", "version", "license", "engine", "files"}));
    EXPECT_EQ(ModelManifest::fromJson(written), plain);
    EXPECT_EQ(keysOfModelManifest(written["files"][0]), (std::vector<std::string>{"name", "url", "sha256", "bytes"}));

    // Sets the optional fields too, so that the round trip covers them and shows their place
    // between engine and files.
    Json full = validDocumentModelManifest();
    full["attribution"] = "A";
    full["credits"] = Json::array({credit({{"ar", "ع"}, {"en", "E"}, {"role", "r"}, {"url", "https://x.example/"}})});
    const ModelManifest rich = ModelManifest::fromJson(full);
    EXPECT_EQ(keysOfModelManifest(rich.toJson()),
              (std::vector<std::string>{"id", "version", "license", "engine", "attribution", "credits", "files"}));
    EXPECT_EQ(ModelManifest::fromJson(rich.toJson()), rich);
}

// Reduces the result to -1, 0 or 1, since only its sign matters: 5 gives 1 - 0 = 1 and -3 gives 0
// - 1 = -1. The tests can then swap the arguments and expect the negated value.
int signOfVersionOrder(const char* a, const char* b) {
    const int order = compareModelVersions(a, b);
    return (order > 0) - (order < 0);
}

// Numbers compare as numbers, texts as texts, a number before a text where the two meet, and a
// version before a longer one it begins; the last rows are the ones that once went round in a
// circle ("9" < "10" < "1a" < "9").
TEST(ModelManifestTest, VersionsCompareByNumberThenTextThenLength) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // "1.10" is newer than "1.9" because 10 > 9, and "1.02" equals "1.2" because both parts are
    // the number 2. "9" beats "1a" at the first number, before the text counts. The last pair is
    // past 64 bits, so the numbers can't be compared by converting them to a built-in integer.
    const std::vector<Case> cases = {
        {"1.10", "1.9", 1}, {"1.2.1", "1.2", 1},     {"1.b", "1.a", 1},
        {"2", "1.10", 1},   {"1.2", "1.2", 0},       {"1.a", "1.10", 1},
        {"1.02", "1.2", 0}, {"0.9", "1", -1},        {"10", "9", 1},
        {"10", "1a", 1},    {"9", "1a", 1},          {"1a", "1", 1},
        {"2a10", "2a9", 1}, {"1-rc2", "1-rc10", -1}, {"100000000000000000000", "99999999999999999999", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signOfVersionOrder(c.a, c.b), c.sign) << c.a << " vs " << c.b;
        // The swapped pair must give the opposite sign, or 0 again for equal versions.
        EXPECT_EQ(signOfVersionOrder(c.b, c.a), -c.sign) << c.b << " vs " << c.a;
    }
}

// The installed versions are sorted by this order, so it must be a strict weak order over any
// set of names: checked for every triple of awkward ones (mixed runs, leading zeros, numbers
// past 64 bits, empty parts, other separators).
TEST(ModelManifestTest, VersionOrderIsConsistentOverEveryTriple) {
    // 25 names make 25 * 25 * 25 = 15,625 triples, including those that repeat a name. A new name
    // costs little and is tried against all the others in each position.
    const std::vector<const char*> versions = {"1",
                                               "1a",
                                               "9",
                                               "10",
                                               "1.a",
                                               "1.10",
                                               "1.9",
                                               "1.02",
                                               "1.2",
                                               "1.2.1",
                                               "a",
                                               "b1",
                                               "1-rc1",
                                               "1_",
                                               "0.9",
                                               "01",
                                               "2a9",
                                               "2a10",
                                               "1..2",
                                               "",
                                               "1.",
                                               "-1",
                                               "1a.2",
                                               "99999999999999999999",
                                               "100000000000000000000"};
    for (const char* a : versions) {
        // No version may come before itself; std::sort has undefined behaviour with an order that
        // breaks this.
        EXPECT_EQ(signOfVersionOrder(a, a), 0) << a;
        for (const char* b : versions) {
            const int ab = signOfVersionOrder(a, b);
            EXPECT_EQ(signOfVersionOrder(b, a), -ab) << a << " vs " << b;
            for (const char* c : versions) {
                const int bc = signOfVersionOrder(b, c);
                const int ac = signOfVersionOrder(a, c);
                // Older-than and same-as both carry over from a to c through b.
                if (ab < 0 && bc < 0) {
                    EXPECT_LT(ac, 0) << a << " < " << b << " < " << c;
                }
                // Versions can be equal without being the same text, such as "1.02" and "1.2".
                // Both must then stand in the same relation to every third version, or their place
                // in a sorted list would depend on the order they came in.
                if (ab == 0) {
                    EXPECT_EQ(ac, bc) << a << " = " << b << ", then " << c;
                }
            }
        }
    }
}

}  // namespace
}  // namespace norvex
