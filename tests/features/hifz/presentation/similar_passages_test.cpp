/*
 * Checks pairs of similar passages from plain rows up to the sheet: the grouping around one verse,
 * the place texts in two languages, the repository reading a small content database, and the cards
 * built from it. Rows refer to verses by running position, so in the fixture position 8 is verse 1
 * of surah 2. The same row helper feeds the grouping test and the database, which is why similar
 * groups come back in the repository and sheet tests.
 */
#include "features/hifz/domain/similar_passages.h"
#include "features/hifz/data/similar_providers.h"
#include "features/hifz/presentation/hifz_display.h"
#include "features/hifz/presentation/similar_verses_sheet.h"
#include "l10n/app_localizations.h"

#include "features/hifz/presentation/hifz_screen_harness.h"

#include <QDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Brace pairs such as {8, 9} are inclusive ranges, so {8, 8} is a single verse. A context of 1
// marks the passage as running on into the verse after it; left out, it is 0.
MutashabihRow similarPair(qint64 id, PassageRange source, PassageRange similar, qint64 context = 0) {
    MutashabihRow row;
    row.id = id;
    row.srcFrom = source.first;
    row.srcTo = source.last;
    row.mutFrom = similar.first;
    row.mutTo = similar.last;
    row.context = context;
    return row;
}

TEST(SimilarPassagesTest, PairsCountOnceAndGroupByTheVersesOwnPassage) {
    // Rows 1 and 2 are one pair stored twice and differ only in context, so five rows count as 4
    // for verse 8.
    const QList<MutashabihRow> rows{similarPair(1, {8, 9}, {20, 21}), similarPair(2, {8, 9}, {20, 21}, 1),
                                    similarPair(3, {3, 3}, {8, 8}), similarPair(4, {8, 9}, {12, 13}),
                                    similarPair(5, {8, 12}, {9, 10})};
    // 8 lies in the similar range of row 3 and in both ranges of row 5 (where it counts as source).
    EXPECT_EQ(similarCountOf(rows, 8), 4);
    const QList<SimilarRanges> groups = similarRangesOf(rows, 8);
    // Rows 1, 2 and 4 share the own passage 8 to 9 and fall into one group. For row 3 the sides
    // swap: 8 is in its similar range, so 3 becomes the other passage.
    ASSERT_EQ(groups.size(), 3);
    // Own passages shortest first.
    EXPECT_EQ(groups[0].own, (PassageRange{8, 8}));
    EXPECT_EQ(groups[1].own, (PassageRange{8, 9}));
    EXPECT_EQ(groups[2].own, (PassageRange{8, 12}));
    // Others in mushaf order; the doubled pair once, flagged by either of its rows.
    const QList<std::pair<PassageRange, bool>> others{{{12, 13}, false}, {{20, 21}, true}};
    EXPECT_EQ(groups[1].others, others);
    // One row with context is enough: row 2 has it, rows 1 and 4 do not.
    EXPECT_TRUE(groups[1].ownWithNext);
    EXPECT_FALSE(groups[0].ownWithNext);
    EXPECT_EQ(groups[2].others.first().first, (PassageRange{9, 10}));
    EXPECT_EQ(similarCountOf({}, 8), 0);
    EXPECT_TRUE(similarRangesOf({}, 8).isEmpty());
}

TEST(SimilarPassagesTest, PlaceTextsOfOneVerseARunAndTwoSurahs) {
    SurahRow first;
    first.id = 1;
    first.nameEn = u"Al-Fatihah"_s;
    first.nameAr = u"الفاتحة"_s;
    SurahRow second;
    second.id = 2;
    second.nameEn = u"Al-Baqarah"_s;
    second.nameAr = u"البقرة"_s;
    const SurahRows surahs = QList<SurahRow>{first, second};
    const auto verse = [](qint64 surah, qint64 number) {
        AyahRow row;
        row.surah = surah;
        row.number = number;
        return row;
    };
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    // Three forms are fixed here: a lone verse, a run inside one surah that names it once, and a
    // run across surahs that names both ends. Arabic also changes the digits.
    const std::tuple<QList<AyahRow>, QString, QString> cases[] = {
        {{verse(2, 5)}, u"Al-Baqarah 5"_s, u"البقرة ٥"_s},
        {{verse(2, 5), verse(2, 6), verse(2, 7)}, u"Al-Baqarah 5–7"_s, u"البقرة ٥–٧"_s},
        {{verse(1, 7), verse(2, 1)}, u"Al-Fatihah 7 – Al-Baqarah 1"_s, u"الفاتحة ٧ – البقرة ١"_s},
    };
    for (const auto& [verses, english, arabic] : cases) {
        EXPECT_EQ(passagePlaceText(en, surahs, verses), english);
        EXPECT_EQ(passagePlaceText(ar, surahs, verses), arabic);
    }
    // Without a surah list the surah's number stands in for its name, so 2:5 reads as "2 5".
    EXPECT_EQ(passagePlaceText(en, std::nullopt, {verse(2, 5)}), u"2 5"_s);
}

// Surahs 1 (1..7) and 2 (8..27) and the last six verses (6231..6236), with pairs around 8 and
// one ending at the last verse of the mushaf; the data set's attribution among the sources.
std::shared_ptr<ContentDatabase> similarPassagesContent(const QString& path) {
    testing::ContentFixture fixture(path);
    fixture.addSurahWithVerses(1, 7, 1, 1);
    fixture.addSurahWithVerses(2, 20, 8, 2);
    fixture.addSurahWithVerses(114, 6, 6231, 604);
    // Positions 8 and 9 are 2:1 and 2:2, 20 and 21 are 2:13 and 2:14, and 6235 and 6236 are 114:5
    // and 114:6.
    fixture.add(QList<MutashabihRow>{similarPair(1, {8, 9}, {20, 21}), similarPair(2, {8, 9}, {20, 21}, 1),
                                     similarPair(3, {3, 3}, {8, 8}), similarPair(4, {6235, 6236}, {6231, 6232}, 1)});
    SourceRow source;
    source.id = 7;
    source.key = kSimilarPassagesSourceKey;
    source.title = u"Similar passages"_s;
    source.attribution = u"Pairs of similar passages: a test data set."_s;
    fixture.add(source);
    return fixture.open();
}

TEST(SimilarPassagesTest, TheRepositoryReadsPassagesWithTheVerseAfterThemButNeverPastTheEnd) {
    QTemporaryDir dir;
    const auto content = similarPassagesContent(dir.filePath(u"content.db"_s));
    const HifzRepository repository(*content);
    // Verse 2:1 is position 8: the doubled pair counts once and the pair with 1:3 once. No pair
    // touches 1:1, which gives 0, while 2:99 names no verse and makes the future fail instead.
    EXPECT_EQ(testing::awaitFuture(repository.similarCount(2, 1)), 2);
    EXPECT_EQ(testing::awaitFuture(repository.similarCount(1, 1)), 0);
    EXPECT_ANY_THROW(testing::awaitFuture(repository.similarCount(2, 99)));

    const QList<SimilarGroup> groups = testing::awaitFuture(repository.similarGroups(2, 1));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].own.verses.size(), 1);    // (8, 8), paired with 1:3
    ASSERT_TRUE(groups[1].own.next.has_value());  // (8, 9) runs on into 2:3
    EXPECT_EQ(groups[1].own.next->id, 10);
    ASSERT_EQ(groups[1].others.size(), 1);
    EXPECT_EQ(groups[1].others[0].verses.first().id, 20);
    EXPECT_EQ(groups[1].others[0].next->id, 22);

    const QList<SimilarGroup> last = testing::awaitFuture(repository.similarGroups(114, 6));
    ASSERT_EQ(last.size(), 1);
    EXPECT_FALSE(last[0].own.next.has_value());  // ends at 6236: no verse after it
    EXPECT_EQ(last[0].others[0].next->id, 6233);
}

TEST(SimilarPassagesTest, TheSheetShowsTheCardsAndTheAttribution) {
    for (const LanguageSetting language : {LanguageSetting::en, LanguageSetting::ar}) {
        QTemporaryDir dir;
        testing::HifzScreenHarness h(
            {.language = language, .window = {900, 900}, .content = similarPassagesContent(dir.filePath(u"c.db"_s))});
        h.go(u"/hifz"_s);
        EXPECT_EQ(testing::awaitFuture(h.container->read(similarCountProvider(VerseKey{2, 1}))), 2);
        BottomSheet* sheet = nullptr;
        (void)showSimilarVersesSheet(h.screen(), *h.container, 2, 1, &sheet);
        ASSERT_NE(sheet, nullptr);
        auto* view = sheet->findChild<SimilarVersesView*>();
        ASSERT_NE(view, nullptr);
        // The end of loading does not by itself mean that the attribution is there, so the wait
        // asks for both.
        ASSERT_TRUE(h.waitFor([&] { return !view->loading() && view->attribution(); }));
        h.settle();
        // Group (8,8): own and 1:3; group (8,9): own and (20,21).
        EXPECT_EQ(view->cards().size(), 4);
        EXPECT_EQ(view->cards()[0]->objectName(), u"similar-own"_s);
        EXPECT_EQ(view->cards()[1]->objectName(), u"similar-other"_s);
        EXPECT_DOUBLE_EQ(sheet->currentSize(), 0.7);
        const QString pictures = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        // An unset variable reads as empty, so pictures are written only when a folder is named.
        if (!pictures.isEmpty()) {
            QDir().mkpath(pictures);
            h.window->grab().save(QDir(pictures).filePath(
                u"similar-verses-%1.png"_s.arg(language == LanguageSetting::en ? u"en"_s : u"ar"_s)));
        }
        sheet->close();
    }
}

}  // namespace
}  // namespace norvex
