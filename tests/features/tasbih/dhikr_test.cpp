/*
 * Checks how the JSON document of built-in adhkar is parsed, how the after-prayer pair is derived
 * from a list of items, and how items compare and map from database rows. The parse cases feed
 * parseAdhkar small inline documents, while the pair cases build Dhikr values directly and pass
 * them to afterPrayerTasbih. The last cases work on real data: the bundled asset is held against
 * the package's records and database, so they need that asset and the NORVEX_MONAJAT_DB path.
 */
#include "features/tasbih/domain/dhikr.h"
#include "core/assets/asset_bundle.h"
#include "remembrance_assets/remembrance_assets.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// The items are spliced in as raw JSON, so a caller may pass several objects separated by commas.
// The sources block is valid, which leaves the items as the sole reason for a failure.
QByteArray documentWithItems(const QByteArray& items) {
    return R"({"sources": [{"id": "s", "url": "u", "commit": "c", "license": "l"}], "items": [)" + items + "]}";
}

// Uses EXPECT because ASSERT needs a function returning void. value(0) then gives a default Dhikr
// for an empty list, where operator[] would be out of range.
Dhikr onlyItem(const QByteArray& item) {
    const BuiltInAdhkar read = parseAdhkar(documentWithItems(item));
    EXPECT_EQ(read.adhkar.size(), 1);
    return read.adhkar.value(0);
}

TEST(DhikrParse, ReadsItemsAndSourcesInOrder) {
    const BuiltInAdhkar read = parseAdhkar(
        documentWithItems(R"({"id": "x", "text": "a", "reference": "r"}, {"id": 7, "text": "b", "reference": null})"));
    ASSERT_EQ(read.adhkar.size(), 2);
    EXPECT_EQ(read.adhkar[0].id, "app:x");
    EXPECT_EQ(read.adhkar[0].reference, std::optional<QString>("r"));
    // A numeric id is accepted and written out as text behind the same prefix, so 7 gives "app:7".
    EXPECT_EQ(read.adhkar[1].id, "app:7");
    EXPECT_EQ(read.adhkar[1].reference, std::nullopt);
    EXPECT_FALSE(read.adhkar[0].mine);
    ASSERT_EQ(read.sources.size(), 1);
    EXPECT_EQ(read.sources[0], (DhikrSource{"s", "u", "c", "l"}));
}

TEST(DhikrParse, ItemWithoutCountOrStagesHasNeither) {
    const Dhikr plain = onlyItem(R"({"id": 1, "text": "a"})");
    EXPECT_EQ(plain.count, std::nullopt);
    EXPECT_TRUE(plain.stages.isEmpty());
    // No stages gives nullopt rather than an empty list, so callers can tell "not staged" from a
    // list of counts.
    EXPECT_EQ(plain.stageCounts(), std::nullopt);
}

TEST(DhikrParse, CountIsTruncatedTowardZero) {
    // Rounding to nearest would give 34 here.
    EXPECT_EQ(onlyItem(R"({"id": 1, "text": "a", "count": 33.9})").count, 33);
}

TEST(DhikrParse, EmptyStagesMeanNoStages) {
    const Dhikr dhikr = onlyItem(R"({"id": 1, "text": "a", "stages": []})");
    EXPECT_TRUE(dhikr.stages.isEmpty());
    EXPECT_EQ(dhikr.stageCounts(), std::nullopt);
}

TEST(DhikrParse, StagesAreReadInOrder) {
    // The end 2.7 is truncated to 2, so the first stage covers "ab" and the second takes over at
    // "cd" with no overlap.
    const Dhikr dhikr = onlyItem(
        R"({"id": 1, "text": "abcd", "stages": [{"start": 0, "end": 2.7, "count": 3}, {"start": 2, "end": 4, "count": 1}]})");
    EXPECT_EQ(dhikr.stages, (QList<DhikrStage>{{0, 2, 3}, {2, 4, 1}}));
    EXPECT_EQ(dhikr.stageCounts(), (QList<int>{3, 1}));
}

// Any one fault fails the whole read: no partial list reaches the counter.
TEST(DhikrParse, MalformedDocumentsFailWhole) {
    // The first entries break the structure: a root that is not an object, text that is not JSON,
    // a missing sources list, a source without its license, items lacking text or id, and values
    // of the wrong type. The later ones are well formed but out of range; 4294967297 is 2^32 + 1
    // and would wrap to a believable count of 1.
    const QList<QByteArray> bad{
        "[]",
        "not json",
        R"({"items": []})",
        R"({"sources": [], "items": [{"id": 1}]})",
        R"({"sources": [{"id": "s", "url": "u", "commit": "c"}], "items": []})",
        R"({"sources": [], "items": [{"text": "a"}]})",
        R"({"sources": [], "items": [{"id": 1, "text": 5}]})",
        R"({"sources": [], "items": [{"id": 1, "text": "a", "count": "3"}]})",
        R"({"sources": [], "items": [{"id": 1, "text": "a", "stages": {}}]})",
        R"({"sources": [], "items": [{"id": 1, "text": "a", "stages": [{"start": 0, "end": 1}]}]})",
        R"({"sources": [], "items": [7]})",
        // A stage must lie inside its text (UTF-16 offsets) and not run backwards.
        R"({"sources": [], "items": [{"id": 1, "text": "abc", "stages": [{"start": 0, "end": 4, "count": 1}]}]})",
        R"({"sources": [], "items": [{"id": 1, "text": "abc", "stages": [{"start": 2, "end": 1, "count": 1}]}]})",
        R"({"sources": [], "items": [{"id": 1, "text": "abc", "stages": [{"start": -1, "end": 1, "count": 1}]}]})",
        // Numbers beyond 32 bits would wrap.
        R"({"sources": [], "items": [{"id": 1, "text": "a", "count": 4294967297}]})",
        R"({"sources": [], "items": [{"id": 1, "text": "a", "stages": [{"start": 0, "end": 1, "count": 1e12}]}]})",
    };
    // Any exception type passes. The document is streamed so that a failure names the entry that
    // was accepted.
    for (const QByteArray& document : bad) EXPECT_ANY_THROW(parseAdhkar(document)) << document.toStdString();
}

TEST(DhikrParse, StageEndsCountUtf16Units) {
    // U+1D400 takes two UTF-16 units: a stage over it ends at 2.
    const Dhikr dhikr =
        onlyItem("{\"id\": 1, \"text\": \"\xF0\x9D\x90\x80\", \"stages\": [{\"start\": 0, \"end\": 2, \"count\": 1}]}");
    // Counted in code points the text would have length 1, and the end of 2 would be refused as
    // outside it, so getting this far already proves the unit.
    EXPECT_EQ(dhikr.stages.first().end, 2);
}

// Gives each count a stage one character wide: counts {33, 1} with length 5 make {0, 1, 33} and
// {1, 2, 1}. Only the end is clamped to the text, so length should be at least the number of
// counts.
Dhikr withStages(const QString& id, const QList<int>& counts, int length, bool mine = false) {
    Dhikr dhikr;
    dhikr.id = id;
    dhikr.text = QString(length, QLatin1Char('x'));
    dhikr.mine = mine;
    int at = 0;
    for (int count : counts) {
        dhikr.stages.append(DhikrStage{at, std::min(at + 1, length), count});
        ++at;
    }
    return dhikr;
}

// {33, 33, 34} also adds up to 100, which shows that the sequence of counts decides and not their
// total.
TEST(DhikrAfterPrayer, OnlyExactly33_33_33_1Qualifies) {
    struct Case {
        QList<int> counts;
        bool qualifies;
    };
    const QList<Case> cases{{{33, 33, 33, 1}, true},
                            {{33, 33, 34}, false},
                            {{33, 33, 33, 1, 1}, false},
                            {{33, 33, 33}, false},
                            {{}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(afterPrayerTasbih({withStages("app:a", c.counts, 10)}).has_value(), c.qualifies) << c.counts.size();
}

// The user's own item comes first in the list and has the right counts, yet is passed over. The
// variant's id is the base id with ".99" added, which keeps the two apart.
TEST(DhikrAfterPrayer, TheFirstBuiltInQualifyingItemIsTheBase) {
    const Dhikr mine = withStages("user:m", {33, 33, 33, 1}, 10, true);
    const Dhikr first = withStages("app:first", {33, 33, 33, 1}, 10);
    const Dhikr second = withStages("app:second", {33, 33, 33, 1}, 10);
    const auto pair = afterPrayerTasbih({mine, first, second});
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first.id, "app:first");
    EXPECT_EQ(pair->second.id, "app:first.99");
}

TEST(DhikrAfterPrayer, VariantIsTheTextUpToTheThirdStage) {
    Dhikr base;
    base.id = "app:t";
    base.text = "abcdefg";
    base.reference = "ref";
    // The third stage ends at offset 5, so the variant keeps "abcde" and drops "fg" with the
    // single last count. Its count of 99 is 3 times 33.
    base.stages = {{0, 1, 33}, {1, 3, 33}, {3, 5, 33}, {5, 7, 1}};
    const auto pair = afterPrayerTasbih({base});
    ASSERT_TRUE(pair);
    const Dhikr& variant = pair->second;
    EXPECT_EQ(variant.text, "abcde");
    EXPECT_EQ(variant.count, 99);
    EXPECT_EQ(variant.reference, base.reference);
    EXPECT_FALSE(variant.mine);
    EXPECT_EQ(variant.stages, base.stages.mid(0, 3));
}

TEST(DhikrEquality, EveryFieldAndStageCounts) {
    Dhikr a = withStages("app:a", {33, 1}, 5);
    Dhikr b = a;
    EXPECT_EQ(a, b);
    // The end moves from 2 to 5 while the counts stay {33, 1}, so equality has to look at stage
    // bounds too.
    b.stages[1].end = 5;
    EXPECT_NE(a, b);

    TasbihDhikrRow row;
    row.uuid = "u";
    row.body = a.text;
    Dhikr user = Dhikr::fromRow(row);
    Dhikr builtIn = user;
    builtIn.id = "app:u";
    builtIn.mine = false;
    EXPECT_NE(user, builtIn);
}

// The row's target becomes the count, and its uuid gains a "user:" prefix that rowUuid takes off
// again. An "app:" id yields no uuid, so a built-in item cannot be mistaken for a stored row.
TEST(DhikrEquality, RowMapping) {
    TasbihDhikrRow row;
    row.uuid = "1234";
    row.body = "text";
    row.reference = "ref";
    row.target = 7;
    const Dhikr dhikr = Dhikr::fromRow(row);
    EXPECT_EQ(dhikr.id, "user:1234");
    EXPECT_EQ(dhikr.rowUuid(), std::optional<QString>("1234"));
    EXPECT_EQ(dhikr.count, 7);
    EXPECT_TRUE(dhikr.mine);
    EXPECT_TRUE(dhikr.stages.isEmpty());
    Dhikr builtIn;
    builtIn.id = "app:1234";
    EXPECT_EQ(builtIn.rowUuid(), std::nullopt);
}

// The document the build wrote from monajat-data.
TEST(DhikrShippedAsset, ParsesWithDistinctIdsSourcesAndPackageTexts) {
    const BuiltInAdhkar shipped = parseAdhkar(AssetBundle::forApplication().load(kAdhkarAssetKey));
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(shipped.adhkar.size(), remembrance_assets::countedRecords().size());
    QSet<QString> ids;
    for (const Dhikr& dhikr : shipped.adhkar) ids.insert(dhikr.id);
    // A set drops duplicates, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(ids.size(), shipped.adhkar.size());
    ASSERT_FALSE(shipped.sources.isEmpty());
    for (const DhikrSource& source : shipped.sources) {
        EXPECT_FALSE(source.license.isEmpty()) << source.id.toStdString();
        EXPECT_FALSE(source.url.isEmpty()) << source.id.toStdString();
    }
    // Item i has to match record i, so the order of the asset is checked along with its content.
    for (qsizetype i = 0; i < shipped.adhkar.size(); ++i) {
        const auto& record = remembrance_assets::countedRecords().at(i);
        EXPECT_EQ(shipped.adhkar[i].id, QStringLiteral("app:monajat-%1-%2").arg(record.ref).arg(record.number));
        EXPECT_EQ(shipped.adhkar[i].text,
                  remembrance_assets::recordText(QStringLiteral(NORVEX_MONAJAT_DB), record.ref, record.number));
        EXPECT_EQ(shipped.adhkar[i].count, record.count);
        EXPECT_TRUE(shipped.adhkar[i].stages.isEmpty());
    }
    EXPECT_EQ(shipped.adhkar[0].reference, std::optional<QString>(QString::fromUtf8("البخاري ٥٩٢٦")));
    // No package holds the after-prayer tasbih, so there is no pair.
    EXPECT_FALSE(afterPrayerTasbih(shipped.adhkar));
}

TEST(DhikrShippedAsset, RefusesAnotherDatabaseFile) {
    QTemporaryDir dir;
    const QString other = dir.filePath("data.db");
    QFile::copy(QStringLiteral(NORVEX_MONAJAT_DB), other);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The copy keeps all its original bytes and gains one at the end, so even a change that leaves
    // the earlier content intact has to be noticed.
    file.write("x");
    // Closing flushes the buffered byte to disk before adhkarDocument reads the file.
    file.close();
    EXPECT_THROW(remembrance_assets::adhkarDocument(other, "Source: https://example.org\n"), FormatError);
}

}  // namespace
}  // namespace norvex
