/*
 * Checks MushafRepository against a small content database whose rows are all written by
 * makeDatabase, so expected ids, counts and orders can be worked out by hand. The fixture opens
 * that database and gives it to a repository without timing overrides or packs. The timing tests
 * build more repositories over the same database, with fakes for those two sources, to show which
 * source answers when several could. Futures go through settle before their values are compared.
 * The last test reads the built content database instead and checks known places in it.
 */
#include "features/mushaf/data/mushaf_repository.h"

#include "core/async/future_utils.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"
#include "fixtures/mushaf/settle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

using testing::fixtureAyah;
using testing::fixtureSurah;
using testing::settle;

// Keeps the order of the rows, so comparing its result with a list checks the order as well as the
// members.
QList<qint64> idsOfMushafRepository(const QList<AyahRow>& rows) {
    QList<qint64> ids;
    for (const AyahRow& r : rows) ids.append(r.id);
    return ids;
}

// Surah 1: ids 1..7 on page 1 (quarter 1); surah 2: ids 8..12, page 2 for 8..10 and page 3 for
// 11..12; id 11 opens quarter 2. Editions differ: 1405 pages are the 1441 page + 10; in
// shamarly id 10 runs from page 5 onto page 6 and id 11 starts on page 6.
std::shared_ptr<ContentDatabase> makeDatabase(testing::ContentFixture& f) {
    f.add(fixtureSurah(1, 7)).add(fixtureSurah(2, 5));
    QList<AyahRow> rows;
    for (qint64 id = 1; id <= 12; ++id) {
        const bool first = id <= 7;
        // Verses count from 1 in both surahs: id 9 becomes surah 2, verse 2 on page 2, and id 11
        // becomes surah 2, verse 4 on page 3.
        AyahRow row = fixtureAyah(id, first ? 1 : 2, first ? id : id - 7, id <= 7 ? 1 : id <= 10 ? 2 : 3);
        row.page1405 = row.page + 10;
        row.pageShamarly = id <= 9 ? 5 : 6;
        row.pageShamarlyEnd = id <= 9 ? 5 : 6;
        row.hizbQuarter = id >= 11 ? 2 : 1;
        if (id == 3) row.sajda = QStringLiteral("recommended");
        rows.append(row);
    }
    // The list counts from 0 and the ids from 1, so rows[9] is id 10. The loop gave it 6 as both
    // start and end; moving the start alone makes it the one verse that spans two pages.
    rows[9].pageShamarly = 5;  // id 10 starts on page 5 and ends on page 6
    rows[9].hizbQuarter = 2;   // and opens quarter 2 there
    rows[10].hizbQuarter = 2;
    rows[11].hizbQuarter = 2;
    f.add(rows);
    f.add(ReciterRow{
        .id = 1, .nameAr = "ق", .nameEn = "R", .style = "murattal", .folderUrl = "http://x/", .sourceId = 1});
    // The later word is inserted first, so a result in insertion order would fail the timing test.
    // The third row belongs to surah 2 and must stay out of the answers for surah 1.
    f.add(QList<WordTimingRow>{{1, 1, 1, 2, 500, 900}, {1, 1, 1, 1, 0, 500}, {1, 2, 1, 1, 0, 10}});
    // Again in reverse: verse 2 comes before verse 1.
    f.add(QList<AyahTimingRow>{{1, 1, 2, 900, 2000}, {1, 1, 1, 0, 900}});
    // The fields start with source, surah and ayah: source 5 covers two verses of surah 1 and one
    // of surah 2, source 6 a single verse.
    f.add(QList<CommentaryRow>{{5, 1, 1, "a", std::nullopt},
                               {5, 1, 2, "b", std::nullopt},
                               {6, 1, 1, "c", std::nullopt},
                               {5, 2, 1, "d", std::nullopt}});
    // Three notes, of which the second carries a text in its last field. That one is not counted,
    // so reviewNoteCount gives 2.
    f.add(ReviewNoteRow{1, 1, 1, "n", std::nullopt})
        .add(ReviewNoteRow{2, 1, 2, "n", QStringLiteral("kept")})
        .add(ReviewNoteRow{3, 1, 3, "n", std::nullopt});
    f.add(TajweedPageRow{"madina1441", 1, "data-of-1"});
    return f.open();
}

class MushafRepositoryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are built in the order they are declared: the folder, the fixture that writes into
    // it, the opened database, then the repository that refers to it. Reordering them would use a
    // member before it exists.
    testing::ContentFixture fixture{dir.filePath("content.db")};
    std::shared_ptr<ContentDatabase> db = makeDatabase(fixture);
    // The two null arguments are the timing overrides and the word-timing packs, so this
    // repository answers timings from the tables.
    MushafRepository repo{*db, nullptr, nullptr};
};

TEST_F(MushafRepositoryTest, VersesOfAPagePerEdition) {
    struct Case {
        MushafEdition edition;
        qint64 page;
        QList<qint64> ids;
    };
    // The 1405 cases show that the page number is read in the edition asked for: page 12 there
    // holds what page 2 holds in 1441, and page 2 holds nothing.
    for (const Case& c : std::vector<Case>{
             {MushafEdition::madina1441, 2, {8, 9, 10}},
             {MushafEdition::madina1405, 12, {8, 9, 10}},
             {MushafEdition::madina1405, 2, {}},
             {MushafEdition::shamarly, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // id 10 runs on
             {MushafEdition::shamarly, 6, {10, 11, 12}},
             {MushafEdition::warsh, 1, {}},  // no riwaya data
         }) {
        // All cases share one assertion, so the trace is what tells which edition and page failed.
        SCOPED_TRACE(toName(c.edition).toStdString() + " page " + std::to_string(c.page));
        EXPECT_EQ(idsOfMushafRepository(settle(repo.versesOnPage(c.page, c.edition))), c.ids);
    }
}

TEST_F(MushafRepositoryTest, QuarterStartsOnAPage) {
    struct Case {
        MushafEdition edition;
        qint64 page;
        QList<qint64> ids;
    };
    // A quarter opens at the verse whose quarter differs from that of the verse before. Id 9 is in
    // quarter 1 and id 10 in quarter 2, so id 10 opens it, while ids 11 and 12 on page 3 carry it
    // on and give an empty list.
    for (const Case& c : std::vector<Case>{
             {MushafEdition::madina1441, 1, {1}},  // the very first verse opens a quarter
             {MushafEdition::madina1441, 2, {10}},
             {MushafEdition::madina1441, 3, {}},
             {MushafEdition::madina1405, 12, {10}},
             {MushafEdition::shamarly, 5, {1, 10}},  // id 10 counts where it starts only
             {MushafEdition::shamarly, 6, {}},
         }) {
        SCOPED_TRACE(toName(c.edition).toStdString() + " page " + std::to_string(c.page));
        QList<qint64> ids = idsOfMushafRepository(settle(repo.quarterStartsOnPage(c.page, c.edition)));
        // Sorting here keeps the test independent of the order in which the starts are returned.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(MushafRepositoryTest, SingleVersesAndLists) {
    // Surah 2 begins at id 8, so its third verse is id 10.
    EXPECT_EQ(settle(repo.ayah(2, 3)).id, 10);
    EXPECT_EQ(settle(repo.ayahById(4)).number, 4);
    // A verse that does not exist fails the future with StateError instead of giving an empty row.
    EXPECT_THROW(settle(repo.ayah(2, 99)), StateError);
    EXPECT_THROW(settle(repo.ayahById(999)), StateError);
    EXPECT_EQ(idsOfMushafRepository(settle(repo.sajdahVerses())), QList<qint64>{3});
    EXPECT_EQ(settle(repo.surahVerses(2)).size(), 5);
    EXPECT_EQ(settle(repo.surahs()).size(), 2);
    const QList<JuzStart> juz = settle(repo.juzStarts());
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(juz.size(), 1);
    EXPECT_EQ(juz[0].ayah.id, 1);
}

TEST_F(MushafRepositoryTest, CommentariesNotesAndTajweed) {
    // The map is keyed by source and ayah without the surah. The row "d" of source 5 in surah 2 is
    // therefore kept out by the query, not by its key.
    const auto map = settle(repo.surahCommentaries(1, {5}));
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(map.value({5, 2}).body, "b");
    EXPECT_EQ(settle(repo.verseCommentaries(1, 1)).keys(), (QList<qint64>{5, 6}));
    EXPECT_TRUE(settle(repo.sourceCommentaries({})).isEmpty());
    EXPECT_EQ(settle(repo.sourceCommentaries({6})).size(), 1);
    EXPECT_EQ(settle(repo.reviewNoteCount()), 2);
    EXPECT_EQ(settle(repo.tajweedPageData(MushafEdition::madina1441, 1)), "data-of-1");
    // A page without a row gives an empty value, not a failure.
    EXPECT_EQ(settle(repo.tajweedPageData(MushafEdition::madina1441, 2)), "");

    // An empty source list runs no statement: it answers even over a closed database.
    settle(db->close().then([] { return 0; }));
    EXPECT_TRUE(settle(repo.surahCommentaries(1, {})).isEmpty());
    // The same call with one source has to reach the closed database and fails, which shows that
    // the empty list above did not come from a query.
    EXPECT_THROW(settle(repo.surahCommentaries(1, {5})), std::exception);
}

TEST(MushafRepositoryTables, MissingRawTablesAnswerEmpty) {
    QTemporaryDir dir;
    testing::ContentFixture fixture(dir.filePath("content.db"));
    fixture.add(fixtureSurah(1, 1));
    // Both tables are dropped before the database is opened for the repository, which must then
    // answer as if they were there without rows.
    fixture.connection().execute("DROP TABLE review_note");
    fixture.connection().execute("DROP TABLE tajweed_page");
    const auto db = fixture.open();
    const MushafRepository repo(*db, nullptr, nullptr);
    EXPECT_EQ(settle(repo.reviewNoteCount()), 0);
    EXPECT_EQ(settle(repo.tajweedPageData(MushafEdition::madina1441, 1)), "");
}

// ----- timings -----------------------------------------------------------------------------------

TimingPack packOf(qint64 reciter, qint64 surah) {
    TimingPack pack;
    pack.reciterId = reciter;
    // Two verses with three words in all. The table holds two word rows for surah 1, so a count of
    // 3 shows that the pack answered.
    pack.surahs[surah] = {TimedVerse{1, 0, 1000, {{1, 0, 400}, {2, 400, 1000}}},
                          TimedVerse{2, 1000, 2000, {{1, 1000, 2000}}}};
    return pack;
}

// Gives the same pack whatever reciter and surah are asked for, so a test can have an override
// that lacks the surah in question. While the pack is unset it answers that there is no override.
class FixedOverrides : public TimingOverrides {
public:
    std::optional<TimingPack> pack;
    QFuture<std::optional<TimingPack>> packFor(qint64, qint64) const override { return readyFuture(pack); }
};

// A pack store steered by its flags: whether the pack is published, whether it is present now, and
// whether a fetch succeeds. The number of fetches is kept so a test can prove that none was
// started.
class FakePacks : public WordTimingPacks {
public:
    std::optional<TimingPack> stored;
    bool present = false;
    bool published = true;
    bool arrives = true;
    mutable int ensured = 0;
    bool publishes(qint64) const override { return published; }
    bool has(qint64) const override { return present; }
    QFuture<std::optional<TimingPack>> load(qint64) const override {
        // A stored pack stays invisible until present is set, as it would be before its download.
        return readyFuture(present ? stored : std::nullopt);
    }
    QFuture<bool> ensure(qint64) const override {
        ++ensured;
        // The interface makes ensure const, yet a successful fetch must change what has and load
        // answer afterwards. The cast is valid because the tests create the object as non-const.
        auto* self = const_cast<FakePacks*>(this);
        if (arrives) self->present = true;
        return readyFuture(arrives);
    }
};

TEST_F(MushafRepositoryTest, TimingsFromOverridesPacksAndTable) {
    // Table only: by start time and by ayah.
    const QList<WordTimingRow> table = settle(repo.wordTimings(1, 1));
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0].word, 1);
    EXPECT_EQ(settle(repo.ayahTimings(1, 1))[0].ayah, 1);

    auto overrides = std::make_shared<FixedOverrides>();
    overrides->pack = packOf(1, 1);
    const MushafRepository overridden(*db, overrides, nullptr);
    EXPECT_EQ(settle(overridden.wordTimings(1, 1)).size(), 3);
    EXPECT_EQ(settle(overridden.ayahTimings(1, 1)), ayahTimingRowsOf(*overrides->pack, 1));
    // The table does have a word row for surah 2, so the empty answer shows that an override is
    // not filled up from the table.
    EXPECT_TRUE(settle(overridden.wordTimings(1, 2)).isEmpty());  // a pack without the surah

    // A loaded word-timing pack answers alone, even without the surah; verse timings never ask it.
    auto packs = std::make_shared<FakePacks>();
    packs->present = true;
    packs->stored = packOf(1, 7);
    const MushafRepository stored(*db, nullptr, packs);
    EXPECT_TRUE(settle(stored.wordTimings(1, 1)).isEmpty());
    EXPECT_EQ(settle(stored.wordTimings(1, 7)).size(), 3);
    // Two rows, as in the table, although a pack is present.
    EXPECT_EQ(settle(stored.ayahTimings(1, 1)).size(), 2);
}

// An empty optional means that there is nothing to fetch; a future means that a fetch was started.
// The flags are changed step by step on one store, so the order of the blocks matters.
TEST_F(MushafRepositoryTest, FetchingWordTimings) {
    EXPECT_FALSE(repo.fetchWordTimings(1, 1).has_value());  // no store

    auto packs = std::make_shared<FakePacks>();
    const MushafRepository withPacks(*db, nullptr, packs);
    packs->published = false;
    EXPECT_FALSE(withPacks.fetchWordTimings(1, 1).has_value());
    packs->published = true;
    packs->present = true;
    EXPECT_FALSE(withPacks.fetchWordTimings(1, 1).has_value());  // already there

    packs->present = false;
    packs->arrives = false;
    auto failed = withPacks.fetchWordTimings(1, 1);
    ASSERT_TRUE(failed.has_value());
    // A fetch that does not succeed ends with an empty list instead of an exception, even though
    // the table has rows for this surah.
    EXPECT_TRUE(settle(*failed).isEmpty());

    packs->arrives = true;
    packs->stored = packOf(1, 1);
    auto fetched = withPacks.fetchWordTimings(1, 1);
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(settle(*fetched).size(), 3);
    // Just the two calls that returned a future reached ensure; the unpublished and the already
    // present pack were turned down before it.
    EXPECT_EQ(packs->ensured, 2);
}

TEST(TimingPackTest, RowsInTheirOrders) {
    TimingPack pack;
    pack.reciterId = 4;
    // Verses and words are both given out of order, so the two expected lists below differ: word
    // rows come out sorted by verse and word, verse rows keep the order of the pack.
    pack.surahs[2] = {TimedVerse{2, 50, 60, {{1, 55, 60}}}, TimedVerse{1, 0, 50, {{2, 20, 50}, {1, 0, 20}}}};
    EXPECT_EQ(pack.wordRows(2),
              (QList<WordTimingRow>{{4, 2, 1, 1, 0, 20}, {4, 2, 1, 2, 20, 50}, {4, 2, 2, 1, 55, 60}}));
    EXPECT_EQ(ayahTimingRowsOf(pack, 2), (QList<AyahTimingRow>{{4, 2, 2, 50, 60}, {4, 2, 1, 0, 50}}));
    // A surah the pack lacks gives empty lists from both functions.
    EXPECT_TRUE(pack.wordRows(3).isEmpty());
    EXPECT_TRUE(ayahTimingRowsOf(pack, 3).isEmpty());
}

TEST(MushafRepositoryReal, StartsAndPagesOfTheBuiltDatabase) {
    const auto db = testing::openBuiltContentDatabase();
    const MushafRepository repo(*db, nullptr, nullptr);
    const QList<AyahRow> hizbs = settle(repo.hizbStarts());
    ASSERT_EQ(hizbs.size(), 60);
    EXPECT_EQ(hizbs[0].id, 1);
    // The starts must come in the order of the verses, since callers can then take the index as
    // the number of the hizb.
    EXPECT_TRUE(std::is_sorted(hizbs.begin(), hizbs.end(), [](auto& a, auto& b) { return a.id < b.id; }));
    const QList<JuzStart> juz = settle(repo.juzStarts());
    ASSERT_EQ(juz.size(), 30);
    // Index 29 is the thirtieth juz, which begins with surah 78.
    EXPECT_EQ(juz[29].ayah.juz, 30);
    EXPECT_EQ(juz[29].ayah.surah, 78);
    const QList<AyahRow> page293 = settle(repo.versesOnPage(293, MushafEdition::madina1441));
    // Surah 18 begins on page 293, so its first verse must be among the verses of that page.
    EXPECT_TRUE(
        std::any_of(page293.begin(), page293.end(), [](const AyahRow& r) { return r.surah == 18 && r.number == 1; }));
    const QList<AyahRow> q = settle(repo.quarterStartsOnPage(42, MushafEdition::madina1441));
    EXPECT_FALSE(q.isEmpty());
}

}  // namespace
}  // namespace norvex
