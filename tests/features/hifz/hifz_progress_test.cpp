/*
 * Checks how stored strengths and recitation results turn into progress figures, first through the
 * pure functions on literal maps and then through the providers over temporary databases. The pure
 * tests work on a seven-verse index, small enough to count each total by hand. The provider tests
 * write to the user database, run the event loop until a listened provider shows the new value,
 * and then compare. Strengths are keyed by "surah:verse" text while results are keyed by the
 * verse's running position, so the fixtures have to keep the two in step.
 */
#include "features/hifz/domain/hifz_progress.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/data/recitation_store.h"
#include "features/hifz/hifz_test_support.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::await;

// Two surahs: 1:1..1:3 on page 1 in juz 1, 2:1..2:4 on page 2 (2:1..2:2) and 3, juz 1 then 2.
QuranIndex smallIndex() {
    QList<AyahFacts> facts;
    // The juz changes in the middle of page 2: ids 4 and 5 share that page but lie in juz 1 and
    // juz 2. Page counts and juz counts therefore cannot stand in for each other.
    const int pages[] = {1, 1, 1, 2, 2, 3, 3};
    const int juz[] = {1, 1, 1, 1, 2, 2, 2};
    for (int id = 1; id <= 7; ++id) {
        AyahFacts f;
        f.id = id;
        f.surah = id <= 3 ? 1 : 2;
        // Ids run on across surahs while verse numbers restart, so id 5 becomes verse 5 - 3 = 2 of
        // surah 2.
        f.ayah = id <= 3 ? id : id - 3;
        f.page = pages[id - 1];
        f.juz = juz[id - 1];
        f.letters = 10;
        facts.append(f);
    }
    return QuranIndex::fromFacts(facts);
}

TEST(HifzProgressTest, NothingStoredGivesZeroParts) {
    const HifzProgress progress = hifzProgressOf(smallIndex(), {}, {}, {});
    EXPECT_TRUE(progress.states.isEmpty());
    EXPECT_EQ(progress.total.verses, 7);
    EXPECT_EQ(progress.total.memorized, 0);
    ASSERT_EQ(progress.surahs.size(), 2);
    EXPECT_EQ(progress.surahs[1].verses, 4);
    // There is a slot for each of the 30 juz even though the index reaches two of them. Slots are
    // the juz number minus one, so juzs[1] is juz 2 with ids 5, 6 and 7.
    ASSERT_EQ(progress.juzs.size(), 30);
    EXPECT_EQ(progress.juzs[1].verses, 3);
    EXPECT_EQ(progress.fullPages, 0);
    EXPECT_EQ(progress.fullJuz, 0);
    // Without results the accuracy is absent, not zero, which would read as a failed recitation.
    EXPECT_EQ(progress.recentAccuracy, std::nullopt);
    EXPECT_EQ(juzLadderOf({}, {}, {}), JuzLadder{});
    EXPECT_EQ(journeyOf({}, {}), Journey{});
}

TEST(HifzProgressTest, StatesComeFromTheLatestResultBeforeTheStoredStrength) {
    const QDateTime at(QDate(2024, 3, 1), QTime(8, 0));
    const VerseStrengthMap strengths{{"1:1", 1}, {"1:2", 2}, {"1:3", 0}, {"2:1", 1},
                                     {"2:2", 4}, {"2:3", 3}, {"2:4", 3}};
    // Positions 4 and 5 are 2:1 and 2:2. Their results contradict the stored strengths on purpose:
    // 2:1 is stored weak but scored 0.95, 2:2 is stored strong but scored 0.5.
    const VerseLatestMap latest{{4, {0.95, at}}, {5, {0.5, at.addDays(1)}}};
    const HifzProgress progress = hifzProgressOf(smallIndex(), strengths, latest, {0.8, 0.9});
    // Verses 4 and 5 follow their results. The others fall back to the strength: 1 gives
    // needsReview, 2 and 3 give memorized, and verse 3 with strength 0 gets no entry at all.
    const QHash<qint64, VerseState> expected{{1, VerseState::needsReview}, {2, VerseState::memorized},
                                             {4, VerseState::mastered},    {5, VerseState::needsReview},
                                             {6, VerseState::memorized},   {7, VerseState::memorized}};
    EXPECT_EQ(progress.states, expected);
    // Each verse with a state counts here, so mastered and needsReview verses are part of the 6
    // and not added to it.
    EXPECT_EQ(progress.total.memorized, 6);
    EXPECT_EQ(progress.total.mastered, 1);
    EXPECT_EQ(progress.total.needsReview, 2);
    EXPECT_EQ(progress.total.latest, at.addDays(1));
    EXPECT_DOUBLE_EQ(progress.total.accuracySum, 1.45);
    EXPECT_EQ(progress.total.accuracyCount, 2);
    EXPECT_EQ(progress.surahs[0].memorized, 2);
    // The three are 1:2, 2:3 and 2:4. 1:1 has no result either, but its weak strength already puts
    // it among the verses to review.
    EXPECT_EQ(progress.unrecited, 3);
    EXPECT_EQ(progress.fullPages, 2);  // page 1 holds 1:3, whose stored strength is none
    EXPECT_EQ(progress.fullJuz, 1);    // juz 2 whole; juz 1 short by 1:3
    // The mean of the two accuracies in the last argument, (0.8 + 0.9) / 2. It is independent of
    // the accuracySum above, which comes from the latest results.
    EXPECT_NEAR(*progress.recentAccuracy, 0.85, 1e-12);

    // The last entry names juz 31, one past the last real juz, and must leave the shares of the
    // others untouched.
    const QList<VerseJuzEntry> juz{{"1:1", 1, 1}, {"1:2", 2, 1}, {"1:3", 3, 1}, {"2:1", 4, 1},
                                   {"2:2", 5, 2}, {"2:3", 6, 2}, {"2:4", 7, 2}, {"9:9", 8, 31}};
    const JuzLadder ladder = juzLadderOf(strengths, latest, juz);
    EXPECT_DOUBLE_EQ(ladder.memorized[0], 1.0);  // 1:3 is stored, though as none
    // Juz 1 has four entries, and of these 2:1 alone has a mastering result, hence 1/4.
    EXPECT_DOUBLE_EQ(ladder.mastered[0], 0.25);
    EXPECT_DOUBLE_EQ(ladder.memorized[1], 1.0);
    // Juz 3 has no entries, so its share must come out as 0 and not as a division by zero.
    EXPECT_DOUBLE_EQ(ladder.mastered[2], 0.0);
    // Mastered comes first and counts results, where 0.95 passes and 0.3 does not. Memorized
    // counts the one stored strength, not the two recited verses.
    EXPECT_EQ(journeyOf({{"1:1", 2}}, {{4, {0.95, at}}, {5, {0.3, at}}}), (Journey{1, 1}));
}

TEST(HifzProgressTest, ShortDateInBothLanguages) {
    const QDate day(2024, 3, 14);
    EXPECT_EQ(shortDateText(lookupAppLocalizations(AppLocale::en), day), QStringLiteral("Thu, Mar 14"));
    const QString arabic = shortDateText(lookupAppLocalizations(AppLocale::ar), day);
    // The Arabic text is checked for the month and weekday names alone, which leaves word order
    // and punctuation open.
    EXPECT_TRUE(arabic.contains(QStringLiteral("مارس"))) << arabic.toStdString();
    EXPECT_TRUE(arabic.contains(QStringLiteral("الخميس"))) << arabic.toStdString();
}

class HifzProvidersTest : public ::testing::Test {
protected:
    testing::HifzDatabases dbs;
    // Must be declared after dbs: the overrides take its database pointers, and the reverse order
    // of destruction ends the container before the databases.
    ProviderContainer container{
        {overrideValue(userDatabaseProvider, dbs.userShared()), overrideValue(contentDatabaseProvider, dbs.content())}};
};

TEST_F(HifzProvidersTest, LiveProvidersFollowWritesAndDerivedOnesFollowThem) {
    int journeyChanges = 0;
    auto sub = container.listen(journeyProvider, nullptr, [&] { ++journeyChanges; });
    auto progressSub = container.listen(hifzProgressProvider, nullptr, [] {});
    testing::processUntil([&] { return container.read(hifzProgressProvider).has_value(); });
    ASSERT_TRUE(container.read(hifzProgressProvider));
    // 7 verses of surah 1 and 20 of surah 2.
    EXPECT_EQ(container.read(hifzProgressProvider)->total.verses, 27);
    EXPECT_EQ(container.read(journeyProvider), Journey{});

    await(writeVerseStrengths(dbs.user(), {{"2:1", 3}, {"2:2", 2}}));
    testing::processUntil([&] { return container.read(journeyProvider).memorized == 2; });
    EXPECT_EQ(container.read(journeyProvider), (Journey{0, 2}));
    // A lower bound, because the number of notifications one write causes is not part of the
    // contract.
    EXPECT_GE(journeyChanges, 1);
    // Needs its own wait: the journey having caught up does not show that the progress has been
    // recomputed too.
    testing::processUntil([&] { return container.read(hifzProgressProvider)->total.memorized == 2; });
    EXPECT_EQ(container.read(hifzProgressProvider)->total.memorized, 2);

    // A weak verse recited at 0.95 is mastered; a session of 31 days ago is not recent.
    RecitationRecord old;
    old.kind = RecitationKind::touch;
    old.endedAt = dbs.clock().now().addDays(-31);
    old.startedAt = old.endedAt;
    // Position 9 is 2:2, since surah 2 starts after seven verses. This result is too old for the
    // recent accuracy but still decides the verse's state below.
    old.verses = {VerseResultRecord{.verse = 9, .accuracy = 0.2}};
    await(saveRecitationRecord(dbs.user(), old));
    RecitationRecord recent = old;
    // Only the end time and the verses change. The copied start still lies 31 days back, so the
    // session counts as recent by its end.
    recent.endedAt = dbs.clock().now().addDays(-29);
    recent.verses = {VerseResultRecord{.verse = 8, .accuracy = 0.95}};
    await(saveRecitationRecord(dbs.user(), recent));
    testing::processUntil([&] { return container.read(journeyProvider).mastered == 1; });
    testing::processUntil([&] { return container.read(hifzProgressProvider)->recentAccuracy.has_value(); });
    const HifzProgress progress = *container.read(hifzProgressProvider);
    EXPECT_EQ(progress.states.value(8), VerseState::mastered);
    EXPECT_EQ(progress.states.value(9), VerseState::needsReview);
    // Had the older session been included, the mean would be (0.95 + 0.2) / 2 = 0.575.
    EXPECT_DOUBLE_EQ(*progress.recentAccuracy, 0.95);

    testing::processUntil([&] { return container.read(juzLadderProvider).mastered[0] > 0; });
    EXPECT_DOUBLE_EQ(container.read(juzLadderProvider).mastered[0], 1.0 / 22.0);  // juz 1: 7 + 15 verses
}

TEST_F(HifzProvidersTest, ListsAreReadOnceAndAgainAfterARestore) {
    int changes = 0;
    auto sub = container.listen(verseCellsProvider, nullptr, [&] { ++changes; });
    testing::processUntil([&] { return container.read(verseCellsProvider).value().has_value(); });
    const QList<VerseCell>& cells = *container.read(verseCellsProvider).value();
    ASSERT_EQ(cells.size(), 27);
    // Index 16 is the 17th verse, 7 + 10. The closing 3 is the page on which the fixture lets 2:10
    // end in one edition.
    EXPECT_EQ(cells[16], (VerseCell{"2:10", 2, 2, 2, 2, 3}));
    // Taken after the first load, whose own notifications must not satisfy the wait below.
    const int seen = changes;
    container.invalidate(verseCellsProvider);  // what a backup restore does
    // Both halves are needed: a value may still be there from before the invalidation, and a
    // change may announce a state without a value.
    testing::processUntil([&] { return changes > seen && container.read(verseCellsProvider).value().has_value(); });
    EXPECT_GT(changes, seen);
    EXPECT_EQ(container.read(verseCellsProvider).value()->size(), 27);
    auto juzSub = container.listen(verseJuzProvider, nullptr, [] {});
    testing::processUntil([&] { return container.read(verseJuzProvider).value().has_value(); });
    EXPECT_EQ(container.read(verseJuzProvider).value()->last(), (VerseJuzEntry{"2:20", 27, 2}));
}

}  // namespace
}  // namespace norvex
