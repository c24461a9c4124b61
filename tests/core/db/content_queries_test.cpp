/*
 * Builds one small content database and checks the content queries, the schema and the derived
 * values of verse rows against it. The suite fixture fills a temporary file once, opens it and
 * hands the same read-only reference to every database test, so an expected list depends on the
 * rows in fillFixture and a changed row can break several tests. Rows are often inserted out of
 * order, or beside near misses from another page, reciter, riwaya or edition, so that both sorting
 * and filtering show in the results. The last database tests run raw SQL to check column names and
 * index use. The AyahRowTest cases need no database and set row fields directly.
 */
#include "core/db/content/content_queries.h"
#include "fixtures/db/content_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::await;
using testing::fixtureAyah;

// Keeps the order of the rows, so comparing its result with a list checks sorting as well as
// membership.
QList<qint64> idsOf(const QList<AyahRow>& rows) {
    QList<qint64> ids;
    for (const AyahRow& row : rows) ids.append(row.id);
    return ids;
}

// Surah 1: verses 1-7 on page 1, quarter 1. Surah 2: verses 8-12; 8-9 on page 2 (quarter 1),
// 10-12 on page 3 (10-11 quarter 2, 12 quarter 5 and juz 2); all of 8-12 on 1405 page 2;
// in shamarly 8 on page 2, 9 runs from page 2 to 3, 10-12 on page 3. Verse 10 is a prostration.
void fillFixture(testing::ContentFixture& f) {
    f.add(SurahRow{testing::fixtureSurah(1, 7)});
    // The surah row states 286 verses while the loop below adds five, so a query for 2:99 finds a
    // surah but no verse.
    f.add(SurahRow{testing::fixtureSurah(2, 286)});
    for (qint64 id = 1; id <= 12; ++id) {
        // The arguments after the id are surah, verse number and page. Id 10, for example, becomes
        // surah 2, verse 3 (10 - 7), page 3.
        AyahRow row = fixtureAyah(id, id <= 7 ? 1 : 2, id <= 7 ? id : id - 7, id <= 7 ? 1 : id <= 9 ? 2 : 3);
        if (id >= 8) row.page1405 = 2;
        if (id == 8) row.pageShamarly = row.pageShamarlyEnd = 2;
        // Verse 9 is the one row whose first and last shamarly pages differ, so it must turn up on
        // page 2 and on page 3.
        if (id == 9) row.pageShamarly = 2, row.pageShamarlyEnd = 3;
        if (id >= 10) row.hizbQuarter = 2;
        // Jumping from quarter 2 to 5 puts verse 12 into the second hizb, since (5 - 1) / 4 is 1
        // while quarters 1 and 2 both give 0.
        if (id == 12) row.hizbQuarter = 5, row.juz = 2;
        if (id == 10) row.sajda = QStringLiteral("");
        f.add(row);
    }
    auto source = [](qint64 id) {
        return SourceRow{id,           QStringLiteral("k%1").arg(id), QStringLiteral("T"),   QStringLiteral("P"),
                         std::nullopt, QStringLiteral("L"),           QStringLiteral("U"),   QStringLiteral("A"),
                         std::nullopt, QStringLiteral("00"),          QStringLiteral("2024")};
    };
    // Id 2 goes in before id 1, here and for the reciters, so the expected order 1, 2 is not the
    // insertion order.
    f.add(source(2)).add(source(1));
    auto reciter = [](qint64 id) {
        return ReciterRow{id,
                          QStringLiteral("ق"),
                          QStringLiteral("R"),
                          QStringLiteral("s"),
                          QStringLiteral("https://r/%1/").arg(id),
                          1,
                          QStringLiteral("hafs")};
    };
    f.add(reciter(2)).add(reciter(1));
    // The verses of reciter 1 are added as 3, 1, 2 and must come back sorted. The row of reciter 2
    // has the same surah and verse and must be filtered out.
    f.add(QList<AyahTimingRow>{{1, 1, 3, 2000, 3000}, {1, 1, 1, 0, 1000}, {1, 1, 2, 1000, 2000}, {2, 1, 1, 0, 9}});
    f.add(QList<WordTimingRow>{{1, 1, 1, 2, 500, 900}, {1, 1, 1, 1, 0, 500}, {1, 1, 2, 1, 900, 1500}});
    f.add(QList<AyahSpeechRow>{{1, 1, 2, 1100, 1900}, {1, 1, 1, 100, 900}});
    // One version is a number, one is not, one key differs from the prefix in a single character,
    // and one key has no such prefix at all.
    f.add(QList<MetaRow>{{QStringLiteral("timing_version:alafasy"), QStringLiteral("3")},
                         {QStringLiteral("timing_version:bad"), QStringLiteral("x")},
                         {QStringLiteral("timingXversion:fake"), QStringLiteral("9")},
                         {QStringLiteral("schema"), QStringLiteral("1")}});
    f.add(TajweedPageRow{QStringLiteral("madina1441"), 1, QStringLiteral("page-one")});
    // The fields start with surah, ayah, word and letter. The last row repeats the rule madd2 for
    // the riwaya warsh, and the tajweed expectations leave it out.
    f.add(QList<TajweedLetterRow>{
        {1, 1, 1, 2, QStringLiteral("letter"), QStringLiteral("madd2"), QStringLiteral("hafs")},
        {1, 1, 2, 1, QStringLiteral("marks"), QStringLiteral("ghunnah"), QStringLiteral("hafs")},
        {1, 2, 1, 1, QStringLiteral("letter"), QStringLiteral("madd2"), QStringLiteral("hafs")},
        {1, 1, 1, 1, QStringLiteral("letter"), QStringLiteral("madd2"), QStringLiteral("warsh")},
    });
    // Notes 1 and 3 have no decision and note 2 has one, hence the expected count of 2.
    f.add(QList<ReviewNoteRow>{{1, 2, 1, QStringLiteral("a"), std::nullopt},
                               {2, 2, 2, QStringLiteral("b"), QStringLiteral("accepted")},
                               {3, 2, 3, QStringLiteral("c"), std::nullopt}});
    // The fields start with surah, ayah, word and page. Verse 1:2 has word 1 on page 1 and word 2
    // on page 2, so it covers a verse that crosses a page break.
    f.add(QList<WordBoxRow>{{1, 2, 2, 2, 1, 1, 2, 2, 1},
                            {1, 1, 2, 1, 1, 1, 2, 2, 1},
                            {1, 1, 1, 1, 1234, 5678, 2, 2, 1},
                            {1, 2, 1, 1, 1, 1, 2, 2, 0},
                            {2, 1, 1, 2, 1, 1, 2, 2, 1}});
    f.add(QList<AyahPolygonRow>{{1, 1, 1, QStringLiteral("10,20 30,20 30,40"), 10.0, 20.0},
                                {1, 1, 2, QStringLiteral("M 1 2 L 3 4 Z"), std::nullopt, std::nullopt},
                                {2, 2, 1, QStringLiteral("1,1 2,2 3,3"), 1.0, 1.0}});
    // Page 1 is added in the line order 9, 3, 5. The rows for page 4 and for madina1405 lie just
    // outside what the range query over pages 1 to 2 may return.
    f.add(QList<LineCutRow>{{QStringLiteral("madina1441"), 1, 9, 30.0},
                            {QStringLiteral("madina1441"), 1, 3, 10.0},
                            {QStringLiteral("madina1441"), 1, 5, 20.0},
                            {QStringLiteral("madina1441"), 2, 1, 5.0},
                            {QStringLiteral("madina1441"), 4, 1, 7.0},
                            {QStringLiteral("madina1405"), 1, 1, 99.0}});
    f.add(QList<LineOverflowRow>{
        {1, 0, QStringLiteral("M 0 0 L 1 1 Z")}, {1, 3, QStringLiteral("1,1 2,2")}, {2, 0, QStringLiteral("x")}});
    f.add(QList<OldOverflowRow>{{1, 2, 10, 20, 30, 40}, {2, 2, 1, 1, 1, 1}});
    // The last field decides the order of the editions: its values 2, 1, 3 for the sources 10, 11,
    // 12 give 11, 10, 12.
    f.add(QList<CommentaryEditionRow>{{10, QStringLiteral("tafsir"), QStringLiteral("ar"), QStringLiteral("rtl"),
                                       QStringLiteral("م"), QStringLiteral("M"), 2},
                                      {11, QStringLiteral("translation"), QStringLiteral("en"), QStringLiteral("ltr"),
                                       QStringLiteral("ت"), QStringLiteral("T"), 1},
                                      {12, QStringLiteral("tafsir"), QStringLiteral("en"), QStringLiteral("ltr"),
                                       QStringLiteral("ت"), QStringLiteral("E"), 3}});
    f.add(QList<CommentaryRow>{{10, 1, 1, QStringLiteral("t10"), std::nullopt},
                               {11, 1, 1, QStringLiteral("t11"), QStringLiteral("fn")},
                               {10, 1, 2, QStringLiteral("t10b"), std::nullopt},
                               {12, 2, 1, QStringLiteral("t12"), std::nullopt}});
    // The second row exists but has a null root, and the third spells the root without spaces,
    // which counts as a different root from the spaced form.
    f.add(QList<WordRootRow>{{1, 1, 1, QStringLiteral("س م و"), QStringLiteral("اسم"), QStringLiteral("N")},
                             {1, 1, 2, std::nullopt, std::nullopt, QStringLiteral("P")},
                             {1, 2, 1, QStringLiteral("سمو"), std::nullopt, QStringLiteral("N")},
                             {2, 1, 3, QStringLiteral("س م و"), std::nullopt, QStringLiteral("N")}});
    // The third field orders the entries within a verse, and entry 2 is added first. Entry 1 has
    // no word range.
    f.add(QList<GharibRow>{{1, 1, 2, 3, 5, QStringLiteral("p2"), QStringLiteral("b2")},
                           {1, 1, 1, std::nullopt, std::nullopt, QStringLiteral("p1"), QStringLiteral("b1")}});
    // After the id come two inclusive verse id ranges, the source and its counterpart. Pair 1
    // links verses 1-2 with 8-9, and pair 2 links verse 8 with verse 12.
    f.add(QList<MutashabihRow>{{1, 1, 2, 8, 9, 1, 1}, {2, 8, 8, 12, 12, 0, 1}, {3, 5, 5, 6, 6, 0, 1}});
    f.add(QList<ShamarlyPageRow>{{3, QStringLiteral("text"), 15, std::nullopt, 40.0},
                                 {2, QStringLiteral("ornate"), 15, 1.0, 2.0}});
    // Lines are added as 2, 0, 1, and line numbers start at 0 on this page.
    f.add(QList<ShamarlyLineRow>{{3, 2, QStringLiteral("text"), std::nullopt, 50, 60},
                                 {3, 0, QStringLiteral("header"), 2, 0, 20},
                                 {3, 1, QStringLiteral("basmala"), std::nullopt, 20, 50}});
    f.add(QList<ShamarlyOverflowRow>{{3, 1, 5, 5, 9, 9}, {4, 1, 5, 5, 9, 9}});
    f.add(QList<ShamarlyHeaderRow>{{2, 3, std::nullopt, 0, 0, 886, 40}, {3, 5, 0, 0, 0, 1, 1}});
    f.add(QList<ShamarlyMarkerRow>{{2, 3, 3, 2, 1, 1, 9, 9}, {2, 1, 2, 14, 1, 1, 9, 9}});
    // The fields start with surah, ayah, part, page and line. Verse 2:3 has two parts on page 3,
    // added in reverse.
    f.add(QList<ShamarlyVerseBoxRow>{{2, 3, 2, 3, 2, 0, 0, 5, 5},
                                     {2, 3, 1, 3, 1, 0, 0, 5, 5},
                                     {2, 2, 1, 3, 0, 0, 0, 5, 5},
                                     {2, 1, 1, 2, 14, 0, 0, 5, 5}});
    // The fourth field is the page and the last is the level. Word 2 has level 1, which the word
    // box queries leave out.
    f.add(QList<ShamarlyWordBoxRow>{
        {2, 2, 1, 3, 0, 1, 1, 2, 2, 2}, {2, 2, 2, 3, 0, 1, 1, 2, 2, 1}, {2, 2, 3, 4, 0, 1, 1, 2, 2, 3}});
    f.add(ShamarlyCatchwordRow{3, 10, 20, 30, 40, 1, QStringLiteral("1,2,3,4  5,6,7,8")});
}

// Shares one database among all tests of the suite, which works because they only read. A test
// that wrote rows would change what the tests after it see.
class ContentQueriesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        // The fixture object is local to the setup. What stays alive afterwards is the shared
        // pointer returned by open(), held through db_.
        testing::ContentFixture fixture(dir_->filePath(QStringLiteral("content.db")));
        fillFixture(fixture);
        db_ = new std::shared_ptr<ContentDatabase>(fixture.open());
    }
    static void TearDownTestSuite() {
        // The database goes first, because deleting the QTemporaryDir removes the directory with
        // the file in it, and some platforms refuse to remove a file that is still open.
        delete db_;
        delete dir_;
    }
    // Goes through the raw pointer and then the shared pointer, so it may be called only between
    // suite setup and teardown. Outside that span db_ is null or dangling.
    static const ContentDatabase& db() { return **db_; }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline std::shared_ptr<ContentDatabase>* db_ = nullptr;
};

TEST_F(ContentQueriesTest, AccessorsReturnTheSameTableObject) {
    // Comparing addresses shows that a second call hands back the same object instead of building
    // an equal one.
    EXPECT_EQ(&db().ayah(), &db().ayah());
    EXPECT_EQ(db().ayah(), db().ayah());
    EXPECT_EQ(db().ayah().database(), &db());
    EXPECT_EQ(db().lineOverflow1405().actualTableName(), QLatin1String("line_overflow_1405"));
    EXPECT_EQ(db().ayahTiming().primaryKey(), (QStringList{"reciter", "surah", "ayah"}));
    // An alias takes part in equality, so the same table under another name counts as a different
    // table.
    EXPECT_FALSE(db().ayah() == db().ayah().aliased(QStringLiteral("a")));
    // The count and the position 14 below are tied to the schema list. Adding a table, or moving
    // one across that position, means changing these numbers.
    EXPECT_EQ(db().allSchemaEntities().size(), 25);
    EXPECT_EQ(db().allSchemaEntities()[14]->sqlName, QLatin1String("shamarly_page"));
}

TEST_F(ContentQueriesTest, WholeTablesComeOrdered) {
    const auto surahs = await(content::surahs(db()));
    ASSERT_EQ(surahs.size(), 2);
    EXPECT_EQ(surahs[0], testing::fixtureSurah(1, 7));
    const auto sources = await(content::sources(db()));
    EXPECT_EQ((QList<qint64>{sources[0].id, sources[1].id}), (QList<qint64>{1, 2}));
    const auto reciters = await(content::reciters(db()));
    EXPECT_EQ((QList<qint64>{reciters[0].id, reciters[1].id}), (QList<qint64>{1, 2}));
    EXPECT_EQ(idsOf(await(content::allVerses(db()))), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ContentQueriesTest, OneVerseByKeyOrId) {
    // Verse 2:3 is id 10, as surah 1 takes the first seven ids. Two empty optionals would also
    // compare equal, so the next line pins the id itself.
    EXPECT_EQ(await(content::ayah(db(), 2, 3)), await(content::ayahById(db(), 10)));
    EXPECT_EQ(await(content::ayah(db(), 2, 3))->id, 10);
    // A key without a row gives an empty optional rather than an exception.
    EXPECT_EQ(await(content::ayah(db(), 2, 99)), std::nullopt);
    EXPECT_EQ(await(content::ayahById(db(), 7))->number, 7);
    EXPECT_EQ(await(content::ayahById(db(), 6236)), std::nullopt);
}

TEST_F(ContentQueriesTest, VersesOfAPageFollowTheEditionsPageRule) {
    // The two madina editions match a single page column each, while shamarly matches a range from
    // first to last page, which is why verse 9 is listed for both pages 2 and 3. An edition name
    // the query does not know, such as warsh, gives no verses instead of falling back to another
    // edition's pages.
    const struct {
        const char* edition;
        qint64 page;
        QList<qint64> ids;
    } cases[] = {
        {"madina1441", 1, {1, 2, 3, 4, 5, 6, 7}},
        {"madina1441", 3, {10, 11, 12}},
        {"madina1405", 2, {8, 9, 10, 11, 12}},
        {"shamarly", 2, {8, 9}},
        {"shamarly", 3, {9, 10, 11, 12}},
        {"warsh", 1, {}},
        {"madina1441", 604, {}},
    };
    for (const auto& c : cases) {
        // Adds the edition and page to a failure message, as all cases share the one expectation
        // below.
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.page));
        EXPECT_EQ(idsOf(await(content::hafsVersesOnPage(db(), QString::fromLatin1(c.edition), c.page))), c.ids);
    }
}

TEST_F(ContentQueriesTest, QuarterStartsAreTheVersesWhosePredecessorIsInAnotherQuarter) {
    // The predecessor counts even when it is on another page: verse 10 opens madina1441 page 3 and
    // is compared with verse 9 on page 2 (quarter 2 against 1). Verse 11 shares quarter 2 with
    // verse 10 and is left out, and verse 12 starts quarter 5. Verse 1 has no predecessor and
    // still counts as a start.
    const struct {
        const char* edition;
        qint64 page;
        QList<qint64> ids;
    } cases[] = {
        {"madina1441", 1, {1}},      {"madina1441", 2, {}},     {"madina1441", 3, {10, 12}},
        {"madina1405", 2, {10, 12}}, {"shamarly", 3, {10, 12}}, {"qalun", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.page));
        EXPECT_EQ(idsOf(await(content::quarterStartsOnPage(db(), QString::fromLatin1(c.edition), c.page))), c.ids);
    }
}

TEST_F(ContentQueriesTest, VerseSelections) {
    EXPECT_EQ(idsOf(await(content::juzStarts(db()))), (QList<qint64>{1, 12}));
    // Four quarters make one hizb, so verse 10 starts a quarter but no hizb. Quarters 1 and 2 fall
    // in the first hizb and quarter 5 in the second.
    EXPECT_EQ(idsOf(await(content::hizbStarts(db()))), (QList<qint64>{1, 12}));
    EXPECT_EQ(idsOf(await(content::surahVerses(db(), 2))), (QList<qint64>{8, 9, 10, 11, 12}));
    // Both ends of the range are included.
    EXPECT_EQ(idsOf(await(content::versesBetween(db(), 6, 9))), (QList<qint64>{6, 7, 8, 9}));
    // The result follows the verse ids, not the order of the request, and the unknown id 99 is
    // skipped without an error.
    EXPECT_EQ(idsOf(await(content::versesWithIds(db(), {12, 3, 99}))), (QList<qint64>{3, 12}));
    // An empty id list selects nothing; it does not mean no filter.
    EXPECT_EQ(idsOf(await(content::versesWithIds(db(), {}))), QList<qint64>{});
    EXPECT_EQ(idsOf(await(content::hizbQuarterVerses(db(), 2))), (QList<qint64>{10, 11}));
    // An empty sajda text still marks a verse of prostration.
    EXPECT_EQ(idsOf(await(content::sajdahVerses(db()))), (QList<qint64>{10}));
}

TEST_F(ContentQueriesTest, TimingsOfOneReciterAndSurahComeOrdered) {
    const auto ayahs = await(content::ayahTimings(db(), 1, 1));
    EXPECT_EQ(ayahs, (QList<AyahTimingRow>{{1, 1, 1, 0, 1000}, {1, 1, 2, 1000, 2000}, {1, 1, 3, 2000, 3000}}));
    // Reciter 1 has no rows for surah 2, which gives an empty list rather than an error.
    EXPECT_TRUE(await(content::ayahTimings(db(), 1, 2)).isEmpty());
    const auto words = await(content::wordTimings(db(), 1, 1));
    ASSERT_EQ(words.size(), 3);
    // Sorted by verse and then by word: the two words of verse 1 start at 0 and 500, and the word
    // of verse 2 at 900.
    EXPECT_EQ((QList<qint64>{words[0].startMs, words[1].startMs, words[2].startMs}), (QList<qint64>{0, 500, 900}));
    EXPECT_EQ(await(content::ayahSpeech(db(), 1, 1)),
              (QList<AyahSpeechRow>{{1, 1, 1, 100, 900}, {1, 1, 2, 1100, 1900}}));
}

// The keys come back without their prefix. A value that is not a number keeps its key and reads as
// version 0, as "bad" does.
TEST_F(ContentQueriesTest, TimingVersionsMatchThePrefixExactly) {
    // "timingXversion:fake" would match LIKE 'timing_version:%'.
    EXPECT_EQ(await(content::timingVersions(db())),
              (QMap<QString, qint64>{{QStringLiteral("alafasy"), 3}, {QStringLiteral("bad"), 0}}));
}

TEST_F(ContentQueriesTest, TajweedData) {
    EXPECT_EQ(await(content::tajweedPageData(db(), u"madina1441", 1)), QLatin1String("page-one"));
    // No row for this page, or for this edition in the next line, gives an empty string, so a
    // caller needs no separate check for a missing page.
    EXPECT_EQ(await(content::tajweedPageData(db(), u"madina1441", 2)), QString());
    EXPECT_EQ(await(content::tajweedPageData(db(), u"madina1405", 1)), QString());
    const auto letters = await(content::tajweedLetters(db(), 1, 1, 1));
    // The rows read ayah, word, letter, kind and rule. Verse 2 is outside the request, and the
    // warsh row for word 1, letter 1 would otherwise have come first.
    EXPECT_EQ(letters, (QList<content::TajweedLetter>{{1, 1, 2, QStringLiteral("letter"), QStringLiteral("madd2")},
                                                      {1, 2, 1, QStringLiteral("marks"), QStringLiteral("ghunnah")}}));
    const auto counts = await(content::tajweedRuleCounts(db()));
    // Three rows carry madd2, but only the two hafs ones count, one in verse 1 and one in verse 2.
    EXPECT_EQ(counts.value(QStringLiteral("madd2")), (content::TajweedRuleCount{2, 2}));
    EXPECT_EQ(counts.value(QStringLiteral("ghunnah")), (content::TajweedRuleCount{1, 1}));
    const auto places = await(content::tajweedPlaces(db(), QStringLiteral("madd2")));
    ASSERT_EQ(places.size(), 2);
    // Word, letter and kind are joined with colons. A second entry for letter 1 would mean that
    // the warsh row had slipped in.
    EXPECT_EQ(places[0].letters, QLatin1String("1:2:letter"));
    // The text comes from the verse table, so the query has to join the letters with their verse.
    EXPECT_EQ(places[0].text, fixtureAyah(1, 1, 1, 1).displayText);
    EXPECT_EQ(places[1].ayah, 2);
}

TEST_F(ContentQueriesTest, ReviewNotesWithoutADecision) {
    EXPECT_EQ(await(content::reviewNoteCount(db())), 2);
}

TEST_F(ContentQueriesTest, VectorAndOldEditionGeometry) {
    const auto polygons = await(content::ayahPolygons(db(), 1));
    ASSERT_EQ(polygons.size(), 2);
    EXPECT_TRUE(await(content::ayahPolygons(db(), 9)).isEmpty());
    // One comparison covers both polygons: verse 1 must have a marker position and verse 2 must
    // not.
    for (const auto& polygon : polygons) EXPECT_EQ(polygon.markerX.has_value(), polygon.number == 1);

    const auto boxes = await(content::pageWordBoxes(db(), 1));
    QList<QList<qint64>> keys;
    for (const auto& box : boxes) keys.append({box.surah, box.ayah, box.word});
    EXPECT_EQ(keys, (QList<QList<qint64>>{{1, 1, 1}, {1, 1, 2}, {1, 2, 1}}));
    EXPECT_EQ(boxes[0].x0, 1234);
    // Surah 1, verses 2 to 5: both words of verse 2 are returned although they are on different
    // pages.
    EXPECT_EQ(await(content::wordBoxes(db(), 1, 2, 5)).size(), 2);
    // One ayah and page pair for each word box, without merging, so verse 1 appears twice. Verse 2
    // has a pair for page 1 and one for page 2, and the box of surah 2 is not included.
    EXPECT_EQ(await(content::wordPages(db(), 1, 2)), (QList<content::VerseWordPage>{{1, 1}, {1, 1}, {2, 1}, {2, 2}}));

    auto ys = [](const QList<LineCutRow>& rows) {
        QList<double> list;
        for (const auto& row : rows) list.append(row.y);
        return list;
    };
    EXPECT_EQ(ys(await(content::lineCuts(db(), u"madina1441", 1))), (QList<double>{10, 20, 30}));
    EXPECT_EQ(ys(await(content::lineCuts(db(), u"madina1405", 1))), (QList<double>{99}));
    // Sorted by page first and then by line, so the 5 of page 2 follows the 30 of page 1. The
    // value 99 is absent because this query reads the madina1441 cuts.
    EXPECT_EQ(ys(await(content::lineCutsOfPages(db(), 1, 2))), (QList<double>{10, 20, 30, 5}));
    EXPECT_EQ(await(content::lineOverflows(db(), 1)).size(), 2);
    EXPECT_EQ(await(content::oldLineOverflows(db(), 1)), (QList<OldOverflowRow>{{1, 2, 10, 20, 30, 40}}));
}

TEST_F(ContentQueriesTest, CommentaryEditionsAndTexts) {
    const auto editions = await(content::commentaryEditions(db()));
    ASSERT_EQ(editions.size(), 3);
    EXPECT_EQ((QList<qint64>{editions[0].sourceId, editions[1].sourceId, editions[2].sourceId}),
              (QList<qint64>{11, 10, 12}));
    const auto verse = await(content::verseCommentaries(db(), 1, 1));
    ASSERT_EQ(verse.size(), 2);
    // Source 11 has footnotes and source 10 has none, and a missing footnote must stay an empty
    // optional.
    for (const auto& row : verse) EXPECT_EQ(row.footnotes.has_value(), row.sourceId == 11);
    EXPECT_EQ(await(content::surahCommentaries(db(), 1, {10})).size(), 2);
    // As with verse ids, an empty source list gives no rows instead of the texts of all sources.
    EXPECT_TRUE(await(content::surahCommentaries(db(), 1, {})).isEmpty());
    // Source 10 contributes two texts and source 12 one, across both surahs.
    EXPECT_EQ(await(content::sourceCommentaries(db(), {10, 12})).size(), 3);
    EXPECT_TRUE(await(content::sourceCommentaries(db(), {})).isEmpty());
}

TEST_F(ContentQueriesTest, WordStudyTables) {
    EXPECT_EQ(await(content::wordRoot(db(), 1, 1, 1))->lemma, QStringLiteral("اسم"));
    const auto noRoot = await(content::wordRoot(db(), 1, 1, 2));
    ASSERT_TRUE(noRoot.has_value());  // a row whose root is null differs from no row at all
    EXPECT_FALSE(noRoot->root.has_value());
    EXPECT_FALSE(await(content::wordRoot(db(), 1, 1, 3)).has_value());
    EXPECT_EQ(await(content::verseWordRoots(db(), 1, 1)).size(), 2);
    QStringList roots = await(content::distinctRoots(db()));
    // Sorted here because the test makes no demand on the order in which the query returns the
    // roots. The null root must not appear.
    roots.sort();
    EXPECT_EQ(roots, (QStringList{QStringLiteral("س م و"), QStringLiteral("سمو")}));
    // Each pair is a verse id and a word number. The row for 2:1, word 3 becomes {8, 3}, so the
    // query has to translate surah and ayah into the id.
    EXPECT_EQ(await(content::rootOccurrences(db(), QStringLiteral("س م و"))),
              (QList<content::RootOccurrence>{{1, 1}, {8, 3}}));
    const auto gharib = await(content::gharibOfVerse(db(), 1, 1));
    ASSERT_EQ(gharib.size(), 2);
    EXPECT_EQ(gharib[0].phrase, QLatin1String("p1"));
    EXPECT_FALSE(gharib[0].wordFrom.has_value());
    EXPECT_EQ(gharib[1].wordTo, 5);

    auto pairIds = [](const QList<MutashabihRow>& rows) {
        QList<qint64> ids;
        for (const auto& row : rows) ids.append(row.id);
        // Sorting by id leaves the order of the returned pairs open, so the checks below concern
        // only which pairs match.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Verse 8 is found on either side: it lies in the counterpart range 8-9 of pair 1 and is the
    // source of pair 2. Verse 3 lies just past the range 1-2 and matches nothing.
    EXPECT_EQ(pairIds(await(content::mutashabihOf(db(), 8))), (QList<qint64>{1, 2}));
    EXPECT_EQ(pairIds(await(content::mutashabihOf(db(), 12))), (QList<qint64>{2}));
    EXPECT_EQ(pairIds(await(content::mutashabihOf(db(), 3))), QList<qint64>{});
}

TEST_F(ContentQueriesTest, ImageEditionTables) {
    const auto page = await(content::shamarlyPage(db(), 3));
    ASSERT_TRUE(page.has_value());
    // A null grid top must come through as an empty optional, not as 0.
    EXPECT_FALSE(page->gridTop.has_value());
    EXPECT_EQ(page->pitch, 40.0);
    EXPECT_FALSE(await(content::shamarlyPage(db(), 522)).has_value());
    const auto lines = await(content::shamarlyLines(db(), 3));
    EXPECT_EQ((QList<qint64>{lines[0].line, lines[1].line, lines[2].line}), (QList<qint64>{0, 1, 2}));
    EXPECT_EQ(lines[0].surah, 2);
    EXPECT_EQ(await(content::shamarlyLineOverflows(db(), 3)).size(), 1);
    const auto headers = await(content::shamarlyHeaders(db(), 3));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_FALSE(headers[0].firstLine.has_value());
    EXPECT_EQ(await(content::shamarlyMarkers(db(), 3)).size(), 1);
    const auto verseBoxes = await(content::shamarlyVerseBoxes(db(), 3));
    QList<QList<qint64>> keys;
    for (const auto& box : verseBoxes) keys.append({box.ayah, box.part});
    // Sorted by ayah and then by part. The box of verse 2:1 is on page 2 and does not appear.
    EXPECT_EQ(keys, (QList<QList<qint64>>{{2, 1}, {3, 1}, {3, 2}}));
    const auto words = await(content::shamarlyPageWordBoxes(db(), 3));
    ASSERT_EQ(words.size(), 1);  // level 1 is never returned
    EXPECT_EQ(words[0].word, 1);
    // Maps each word of verse 2:2 to its page, here across pages 3 and 4. Word 2 has no entry
    // because its level is 1.
    EXPECT_EQ(await(content::shamarlyWordBoxes(db(), 2, 2)), (QMap<qint64, qint64>{{1, 3}, {3, 4}}));
    // The text must come back unchanged, including the double space between the two groups of
    // numbers.
    EXPECT_EQ(await(content::shamarlyCatchword(db(), 3))->erase, QLatin1String("1,2,3,4  5,6,7,8"));
    EXPECT_FALSE(await(content::shamarlyCatchword(db(), 4)).has_value());
}

TEST_F(ContentQueriesTest, RawStatementsOfTheReadersRunOnTheSchema) {
    // These statements name columns and tables as plain text, so the compiler cannot notice a
    // renamed column. Running them here does.
    const QStringList statements{
        QStringLiteral("SELECT id, surah, number, juz FROM ayah ORDER BY id"),
        QStringLiteral("SELECT id, surah, number, juz, hizb_quarter, page FROM ayah ORDER BY id"),
        QStringLiteral("SELECT surah, number, page, page_1405, page_shamarly, page_shamarly_end FROM ayah ORDER BY id"),
        QStringLiteral(
            "SELECT id, surah, number, page, page_1405, page_shamarly, page_shamarly_end, juz, hizb_quarter, "
            "text_search, search_basmala_prefix FROM ayah ORDER BY id"),
        QStringLiteral("SELECT MIN(id) AS id FROM ayah GROUP BY juz ORDER BY juz"),
        QStringLiteral("SELECT MIN(id) AS id FROM ayah GROUP BY (hizb_quarter - 1) / 4 ORDER BY 1"),
        QStringLiteral("SELECT key, value FROM meta WHERE key LIKE 'timing_version:%'"),
        QStringLiteral("SELECT DISTINCT root FROM word_root WHERE root IS NOT NULL"),
        QStringLiteral("SELECT COUNT(*) AS n FROM review_note WHERE decision IS NULL"),
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        // The fixture has at least one matching row for each statement, so an empty result is a
        // failure too, not just an SQL error.
        EXPECT_FALSE(await(db().customSelect(sql)).isEmpty());
    }
    const auto display =
        await(db().customSelect(QStringLiteral("SELECT id, display_text FROM ayah WHERE id BETWEEN ? AND ?"), {2, 3}));
    // BETWEEN includes both bound values, so ids 2 and 3 give two rows.
    EXPECT_EQ(display.size(), 2);
    const auto juz =
        await(db().customSelect(QStringLiteral("SELECT MIN(id) AS id FROM ayah GROUP BY juz ORDER BY juz")));
    // Index 1 is the second juz, whose lowest verse id is 12.
    EXPECT_EQ(juz[1].integer(u"id"), 12);
}

TEST_F(ContentQueriesTest, ReadsByPageAndKeyUseAnIndex) {
    // Each statement stands for a way of looking up rows by page or key. Dropping or reordering
    // the columns of an index that serves one of them should make this test fail.
    const QStringList reads{
        QStringLiteral("SELECT * FROM ayah WHERE page = 1"),
        QStringLiteral("SELECT * FROM ayah WHERE page_1405 = 1"),
        QStringLiteral("SELECT * FROM ayah WHERE page_shamarly <= 3 AND page_shamarly_end >= 3"),
        QStringLiteral("SELECT * FROM ayah WHERE surah = 2 AND number = 3"),
        QStringLiteral("SELECT * FROM ayah WHERE surah = 2 ORDER BY number"),
        QStringLiteral("SELECT * FROM ayah WHERE hizb_quarter = 2"),
        QStringLiteral("SELECT * FROM ayah WHERE id BETWEEN 2 AND 9"),
        QStringLiteral("SELECT * FROM word_box WHERE page = 1"),
        QStringLiteral("SELECT * FROM word_box WHERE surah = 1 AND ayah BETWEEN 1 AND 3"),
        QStringLiteral("SELECT * FROM ayah_polygon WHERE page = 1"),
        QStringLiteral("SELECT * FROM line_cut WHERE edition = 'madina1441' AND page = 1"),
        QStringLiteral("SELECT * FROM line_overflow WHERE page = 1"),
        QStringLiteral("SELECT * FROM line_overflow_1405 WHERE page = 1"),
        QStringLiteral("SELECT * FROM commentary WHERE surah = 1 AND ayah = 1"),
        QStringLiteral("SELECT * FROM ayah_timing WHERE reciter = 1 AND surah = 1"),
        QStringLiteral("SELECT * FROM word_timing WHERE reciter = 1 AND surah = 1"),
        QStringLiteral("SELECT * FROM ayah_speech WHERE reciter = 1 AND surah = 1"),
        QStringLiteral("SELECT * FROM word_root WHERE root = 'x'"),
        QStringLiteral("SELECT * FROM gharib WHERE surah = 1 AND ayah = 1"),
        QStringLiteral("SELECT * FROM shamarly_line WHERE page = 3"),
        QStringLiteral("SELECT * FROM shamarly_line_overflow WHERE page = 3"),
        QStringLiteral("SELECT * FROM shamarly_header WHERE page = 3"),
        QStringLiteral("SELECT * FROM shamarly_marker WHERE page = 3"),
        QStringLiteral("SELECT * FROM shamarly_verse_box WHERE page = 3"),
        QStringLiteral("SELECT * FROM shamarly_word_box WHERE page = 3"),
        QStringLiteral("SELECT * FROM shamarly_word_box WHERE surah = 2 AND ayah = 2"),
        QStringLiteral("SELECT * FROM tajweed_page WHERE edition = 'madina1441' AND page = 1"),
        QStringLiteral("SELECT * FROM tajweed_letter WHERE riwaya = 'hafs' AND surah = 1 AND ayah BETWEEN 1 AND 2"),
        QStringLiteral(
            "SELECT * FROM mutashabih WHERE (src_from <= 8 AND src_to >= 8) OR (mut_from <= 8 AND mut_to >= 8)"),
    };
    for (const QString& read : reads) {
        SCOPED_TRACE(read.toStdString());
        // SQLite describes the plan without running the read. A plan can have several steps, as
        // the OR over two ranges of mutashabih may, so each one is checked.
        for (const auto& step : await(db().customSelect(QStringLiteral("EXPLAIN QUERY PLAN ") + read))) {
            const QString detail = step.text(u"detail");
            // SQLite starts a step with SCAN when it walks a whole table or index and with SEARCH
            // when it goes straight to the matching rows. Other steps, such as a temporary sort,
            // pass this check.
            EXPECT_FALSE(detail.startsWith(QLatin1String("SCAN "))) << detail.toStdString();
        }
    }
}

// ----- derived values of a verse row ------------------------------------------------------------

TEST(AyahRowTest, DisplayTextSplitsIntoWordsAndMarker) {
    const QString nbsp(QChar(0x00A0));
    const QString hizb(QChar(0x06DE));
    // The marker index is the position of the last space or no-break space, and what follows it is
    // the verse marker. In "a bb c ١٢" that is position 6. Just this one separator is cut, so "a
    // b  ٤" leaves "a  b " with a trailing space. Without a space the index is -1, the whole text
    // is the marker and there are no words. A quarter sign standing alone is not a word, but one
    // attached to letters stays part of its word.
    const struct {
        const char* name;
        QString display;
        qsizetype markerIndex;
        QString withoutMarker;
        QString marker;
        QStringList words;
    } cases[] = {
        {"three words",
         QStringLiteral("a bb c ١٢"),
         6,
         QStringLiteral("a bb c"),
         QStringLiteral("١٢"),
         {QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("c")}},
        {"no-break space before the marker",
         QStringLiteral("a b") + nbsp + QStringLiteral("٣"),
         3,
         QStringLiteral("a b"),
         QStringLiteral("٣"),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"double spaces give no empty word",
         QStringLiteral("a  b  ٤"),
         5,
         QStringLiteral("a  b "),
         QStringLiteral("٤"),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"the quarter sign alone is dropped",
         hizb + QStringLiteral(" a ") + hizb + QStringLiteral("b ٥"),
         6,
         hizb + QStringLiteral(" a ") + hizb + QStringLiteral("b"),
         QStringLiteral("٥"),
         {QStringLiteral("a"), hizb + QStringLiteral("b")}},
        {"no space at all", QStringLiteral("abc"), -1, QString(), QStringLiteral("abc"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AyahRow row;
        row.displayText = c.display;
        EXPECT_EQ(row.markerIndex(), c.markerIndex);
        EXPECT_EQ(row.textWithoutMarker(), c.withoutMarker);
        EXPECT_EQ(row.verseMarker(), c.marker);
        EXPECT_EQ(row.displayWords(), c.words);
    }
}

// The prefix lengths count characters to cut from the start. For the verse text the cut applies
// only in verse 1 and only if the prefix is above 0 and below the text length; otherwise the full
// text is returned.
TEST(AyahRowTest, BasmalaAndLettersAndRevelation) {
    AyahRow row;
    row.number = 1;
    row.verseText = QStringLiteral("bismi text");
    row.basmalaPrefix = 6;
    // "bismi " has six characters, so cutting six leaves "text".
    EXPECT_EQ(row.textWithoutBasmala(), QLatin1String("text"));
    row.basmalaPrefix = 0;
    EXPECT_EQ(row.textWithoutBasmala(), QLatin1String("bismi text"));
    row.basmalaPrefix = 10;  // not smaller than the text
    EXPECT_EQ(row.textWithoutBasmala(), QLatin1String("bismi text"));
    row.basmalaPrefix = 6;
    // The same prefix of 6 that was cut in verse 1 is ignored in verse 2.
    row.number = 2;
    EXPECT_EQ(row.textWithoutBasmala(), QLatin1String("bismi text"));
    row.textSearch = QStringLiteral("bsm ab c\td");
    row.searchBasmalaPrefix = 4;
    // Cutting four characters removes "bsm ", then the remaining space and tab are dropped, which
    // joins "ab", "c" and "d". The row is verse 2 here, so this prefix does not depend on the
    // verse number.
    EXPECT_EQ(row.ownLetters(), QLatin1String("abcd"));
    row.searchBasmalaPrefix = 99;
    // A prefix longer than the text cuts nothing, and the whitespace is still removed.
    EXPECT_EQ(row.ownLetters(), QLatin1String("bsmabcd"));

    SurahRow surah;
    // The match is exact and case-sensitive, so "Meccan" and "MECCAN" do not count, nor does an
    // empty value.
    for (const char* medinan : {"medinan", "Meccan", "", "MECCAN"}) {
        surah.revelation = QLatin1String(medinan);
        EXPECT_FALSE(surah.isMeccan()) << medinan;
    }
    surah.revelation = QStringLiteral("meccan");
    EXPECT_TRUE(surah.isMeccan());
}

}  // namespace
}  // namespace norvex
