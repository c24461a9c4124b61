/*
 * Checks how recitation ranges are validated, described, compared and resolved to verses, and how
 * verse texts become the list of expected words. The range tests move from validate() alone
 * through equality and hashing to versesIn() over an index built from the fixture verses. The word
 * tests start with the splitting and spelling helpers and end with buildExpectedWords(), fed with
 * fixture texts and hand-made page lists. The fixture holds only part of the text, so an expected
 * list such as the two verses for surah 42 depends on it.
 */
#include "features/tasmee/domain/recitation_range.h"
#include "features/tasmee/domain/expected_words.h"

#include "features/tasmee/tasmee_test_verses.h"

#include <QSet>

#include <gtest/gtest.h>

#include <unordered_set>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;

// Entries keep the order of the fixture, and the expected key lists below are compared in order.
QList<VerseIndexEntry> fixtureIndex() {
    QList<VerseIndexEntry> index;
    for (const testing::TasmeeVerse& v : testing::tasmeeVerses())
        index.append(VerseIndexEntry{v.id, v.surah, v.number, v.juz, v.hizbQuarter, v.page});
    return index;
}

TEST(RecitationRangeTest, ValidateNamesTheFieldAndItsBounds) {
    struct Case {
        RecitationRange range;
        QString field;  // empty: a failure without a field
        qint64 min, max;
        QString message;  // checked when not empty
    };
    // The lower bound of an end field follows the start: pages 7 to 6 report "to" with 7..604, and
    // quarters 3 to 2 report 3..4. Two ayahs of one surah in the wrong order give no field, only a
    // message. The ayah limit is 286 for every surah here, the length of the longest one, so 1:287
    // is reported against 286 and not against the 7 verses of surah 1.
    const QList<Case> cases{
        {VerseRange{2, 5, 2, 4}, {}, 0, 0, u"The range ends before it starts"_s},
        {VerseRange{2, 1, 3, 0}, u"toAyah"_s, 1, 286, {}},
        {VerseRange{0, 1, 1, 1}, u"fromSurah"_s, 1, 114, {}},
        {VerseRange{5, 1, 4, 1}, u"toSurah"_s, 5, 114, {}},
        {VerseRange{1, 287, 1, 1}, u"fromAyah"_s, 1, 286, {}},
        {PageRange{0, 3}, u"from"_s, 1, 604, {}},
        {PageRange{7, 6}, u"to"_s, 7, 604, {}},
        {HizbPartRange{61, 1, 4}, u"hizb"_s, 1, 60, {}},
        {HizbPartRange{3, 0, 4}, u"fromQuarter"_s, 1, 4, {}},
        {HizbPartRange{3, 3, 2}, u"toQuarter"_s, 3, 4, {}},
        {JuzRange{31}, u"juz"_s, 1, 30, {}},
        {SurahRange{0}, u"surah"_s, 1, 114, {}},
    };
    for (const Case& c : cases) {
        // text() is called on ranges that are not valid, so it must work without validating first.
        SCOPED_TRACE(c.range.text().toStdString());
        try {
            c.range.validate();
            ADD_FAILURE() << "no failure";
        } catch (const TasmeeRangeError& e) {
            EXPECT_EQ(e.field(), c.field);
            if (!c.field.isEmpty()) {
                EXPECT_EQ(e.min(), c.min);
                EXPECT_EQ(e.max(), c.max);
                EXPECT_TRUE(e.message().contains(c.field));
            }
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            }
        }
    }
    // These ranges touch the upper limits: ayah 286, page 604, the last quarter of hizb 60, juz 30
    // and surah 114. A range whose start and end are equal is allowed.
    for (const RecitationRange& ok :
         {RecitationRange(VerseRange{2, 280, 2, 286}), RecitationRange(PageRange{604, 604}),
          RecitationRange(HizbPartRange{60, 4, 4}), RecitationRange(JuzRange{30}), RecitationRange(SurahRange{114})})
        EXPECT_NO_THROW(ok.validate()) << ok.text().toStdString();
}

TEST(RecitationRangeTest, ValuesTextsAndHizbConstructors) {
    // Quarters are numbered from 1 through all 60 hizbs, four to each. Quarter 7 is 6 / 4 + 1 =
    // hizb 2 and 6 % 4 + 1 = its third quarter; 240 gives hizb 60, quarter 4.
    EXPECT_EQ(HizbPartRange::quarter(240), (HizbPartRange{60, 4, 4}));
    EXPECT_EQ(HizbPartRange::quarter(1), (HizbPartRange{1, 1, 1}));
    EXPECT_EQ(HizbPartRange::quarter(7), (HizbPartRange{2, 3, 3}));
    // The second half of a hizb is its quarters 3 and 4, the first half its quarters 1 and 2.
    EXPECT_EQ(HizbPartRange::half(7, 2), (HizbPartRange{7, 3, 4}));
    EXPECT_EQ(HizbPartRange::half(7, 1), (HizbPartRange{7, 1, 2}));

    EXPECT_EQ(RecitationRange(VerseRange{2, 1, 2, 5}).text(), u"VerseRange(2:1..2:5)"_s);
    EXPECT_EQ(RecitationRange(PageRange{3, 4}).text(), u"PageRange(3..4)"_s);
    EXPECT_EQ(RecitationRange(HizbPartRange{7, 3, 4}).text(), u"HizbPartRange(7, 3..4)"_s);
    EXPECT_EQ(RecitationRange(JuzRange{30}).text(), u"JuzRange(30)"_s);
    EXPECT_EQ(RecitationRange(SurahRange{18}).text(), u"SurahRange(18)"_s);

    const RecitationRange a = VerseRange{2, 1, 2, 5};
    const RecitationRange b = VerseRange{2, 1, 2, 5};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    // Equal ranges must hash alike under the same seed, or a QSet would keep both.
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    // The kind is part of the value: juz 1 and surah 1 carry the same number but must differ.
    EXPECT_NE(RecitationRange(JuzRange{1}), RecitationRange(SurahRange{1}));
    EXPECT_NE(RecitationRange(JuzRange{1}).hash(), RecitationRange(SurahRange{1}).hash());
    // Six ranges go in and a equals b, so five remain. Pages 2 to 1 run backwards and are still
    // stored, so building and hashing a range does not validate it.
    const QSet<RecitationRange> set{a, b, JuzRange{1}, SurahRange{1}, PageRange{1, 2}, PageRange{2, 1}};
    EXPECT_EQ(set.size(), 5);
    const std::unordered_set<RecitationRange> stdSet{a, b, JuzRange{1}};
    EXPECT_EQ(stdSet.size(), 2u);
}

TEST(RecitationRangeTest, VersesInSelectsByKind) {
    const QList<VerseIndexEntry> index = fixtureIndex();
    auto keys = [&](const RecitationRange& range) {
        QStringList out;
        for (const VerseIndexEntry& e : range.versesIn(index)) out.append(u"%1:%2"_s.arg(e.surah).arg(e.number));
        return out.join(u' ');
    };
    // The range crosses a surah boundary: it runs to the end of surah 1 and goes on in surah 2.
    EXPECT_EQ(keys(VerseRange{1, 6, 2, 2}), u"1:6 1:7 2:1 2:2"_s);
    EXPECT_EQ(keys(SurahRange{42}), u"42:1 42:2"_s);
    EXPECT_EQ(keys(JuzRange{29}), u"68:1"_s);
    EXPECT_EQ(keys(HizbPartRange{44, 4, 4}), u"36:1"_s);  // quarter 176
    // These are quarters 173 to 175, in which the fixture has no verse. For this kind of range
    // that is an empty result, not an error.
    EXPECT_EQ(keys(HizbPartRange{44, 1, 3}), QString());
    // The verse that begins on the page before is included: its last words may be on the page.
    EXPECT_EQ(keys(PageRange{4, 4}), u"2:6 2:7 2:8 2:9 2:10 2:11 2:12 2:13 2:14 2:15 2:16 2:17 2:18 2:19 2:20"_s);

    // 1:8 is within the general bounds, but surah 1 ends at verse 7. A verse range whose verse is
    // not in the index throws, unlike the empty hizb range above.
    try {
        (void)RecitationRange(VerseRange{1, 8, 1, 8}).versesIn(index);
        ADD_FAILURE() << "no failure";
    } catch (const TasmeeRangeError& e) {
        EXPECT_EQ(e.message(), u"No such verse: VerseRange(1:8..1:8)"_s);
    }
    // versesIn() rejects a backward range too, so a caller that skipped validate() still gets the
    // error.
    EXPECT_THROW(RecitationRange(VerseRange{2, 5, 2, 4}).versesIn(index), TasmeeRangeError);
}

TEST(ExpectedWordsTest, SplittingDisplayTexts) {
    struct Case {
        const char* what;
        QString text;
        QStringList words;
    };
    const QList<Case> cases{
        {"the verse-number glyphs go", u"الٓمٓ ١"_s, {u"الٓمٓ"_s}},
        {"a standalone pause sign and the quarter sign go", u"۞ قُلۡ ۚ هُوَ ٢"_s, {u"قُلۡ"_s, u"هُوَ"_s}},
        {"marks stay with their word", u"نٓۚ وَٱلۡقَلَمِ ١"_s, {u"نٓۚ"_s, u"وَٱلۡقَلَمِ"_s}},
        {"every white space separates", u" قُلۡ\u00A0هُوَ\u2009ٱللَّهُ\t\n"_s, {u"قُلۡ"_s, u"هُوَ"_s, u"ٱللَّهُ"_s}},
        {"an alif wasla alone is a letter", u"ٱ"_s, {u"ٱ"_s}},
        {"nothing", u"   "_s, {}},
    };
    // Pieces without a letter are dropped, such as the number glyphs or a pause sign standing
    // alone. The same pause sign stays when it is attached to a word.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(splitExpectedWords(c.text), c.words);
    }

    // The names of the letters are joined without spaces, so alif, lam and mim become one string.
    // The numbers are the ayah and the position of the word in it.
    EXPECT_EQ(spelledLetterForms(u"الم"_s, 1, 1), QStringList{u"الفلامميم"_s});
    EXPECT_EQ(spelledLetterForms(u"يس"_s, 1, 1), QStringList{u"ياسين"_s});
    EXPECT_EQ(spelledLetterForms(u"ن"_s, 1, 1), QStringList{u"نون"_s});
    EXPECT_EQ(spelledLetterForms(u"عسق"_s, 2, 1), QStringList{u"عينسينقاف"_s});
    // No spelling is given for the right letters in another ayah or as a second word, nor for an
    // ordinary word in the right place.
    EXPECT_TRUE(spelledLetterForms(u"الم"_s, 3, 1).isEmpty());
    EXPECT_TRUE(spelledLetterForms(u"الم"_s, 1, 2).isEmpty());
    EXPECT_TRUE(spelledLetterForms(u"ذلك"_s, 1, 1).isEmpty());
}

TEST(ExpectedWordsTest, BuildsTheWordsOfTheRealVerses) {
    const QList<ExpectedWord> words = testing::tasmeeWords(VerseRange{1, 7, 2, 2});
    // Verse 1:7 has nine words, 2:1 has one and 2:2 has seven, so index 9 is the single word of
    // 2:1. The index counts from 0 over the whole range, wordNumber from 1 within each verse.
    ASSERT_EQ(words.size(), 9 + 1 + 7);
    const ExpectedWord& alm = words.at(9);
    EXPECT_EQ(alm.toText(), u"ExpectedWord(2:1:1 الٓمٓ)"_s);
    EXPECT_EQ(alm.index, 9);
    EXPECT_EQ(alm.verseId, 8);
    EXPECT_EQ(alm.normalized, u"الم"_s);
    EXPECT_EQ(alm.alternatives, QStringList{u"الفلامميم"_s});
    EXPECT_TRUE(alm.basmalaBefore);
    EXPECT_TRUE(alm.lastInVerse);
    EXPECT_EQ(alm.page, 2);
    EXPECT_FALSE(words.at(0).basmalaBefore);  // 1:7
    EXPECT_TRUE(words.at(8).lastInVerse);
    EXPECT_FALSE(words.at(7).lastInVerse);
    EXPECT_EQ(words.at(8).wordNumber, 9);

    // In surah 1 the basmala is itself the first verse, and surah 9 has none, so neither opening
    // word is marked. Surah 36 shows the usual case.
    EXPECT_FALSE(testing::tasmeeWords(VerseRange{1, 1, 1, 1}).first().basmalaBefore);
    EXPECT_FALSE(testing::tasmeeWords(VerseRange{9, 1, 9, 1}).first().basmalaBefore);
    EXPECT_TRUE(testing::tasmeeWords(VerseRange{36, 1, 36, 1}).first().basmalaBefore);
    EXPECT_EQ(testing::tasmeeWords(VerseRange{36, 1, 36, 1}).first().alternatives, QStringList{u"ياسين"_s});
    const QList<ExpectedWord> shura = testing::tasmeeWords(VerseRange{42, 1, 42, 2});
    // 42:1 is a single word, so index 1 is the first word of 42:2, where a second group of letters
    // stands.
    EXPECT_EQ(shura.at(1).alternatives, QStringList{u"عينسينقاف"_s});
    EXPECT_EQ(testing::tasmeeWords(VerseRange{68, 1, 68, 1}).first().alternatives, QStringList{u"نون"_s});
}

TEST(ExpectedWordsTest, PagesAndWordCounts) {
    const testing::TasmeeVerse& v = testing::tasmeeVerse(2, 5);
    const VerseIndexEntry entry{v.id, v.surah, v.number, v.juz, v.hizbQuarter, 2};
    const QString text = QString::fromUtf16(v.displayText);  // 8 words
    // The page list has one entry per word. The first three words are on page 2, so only words 4
    // to 8 belong to page 3.
    const VerseSource begunBefore{entry, text, {2, 2, 2, 3, 3, 3, 3, 3}};
    const VerseSource leaves{VerseIndexEntry{99, 2, 99, 1, 1, 3}, text, {3, 3, 3, 3, 4, 4, 4, 4}};
    const QList<ExpectedWord> words = buildExpectedWords(PageRange{3, 3}, {begunBefore, leaves});
    QList<qint64> numbers;
    QList<bool> last;
    for (const ExpectedWord& w : words) {
        numbers.append(w.wordNumber);
        last.append(w.lastInVerse);
        EXPECT_EQ(w.page, 3);
    }
    // Five words of the first verse and four of the second are kept. They retain their numbers
    // within the verse, while the index starts at 0 with the first kept word and so ends at 8.
    EXPECT_EQ(numbers, (QList<qint64>{4, 5, 6, 7, 8, 1, 2, 3, 4}));
    // Only word 8 of the first verse closes a verse. Word 4 of the second is the last one on the
    // page, but its verse goes on.
    EXPECT_EQ(last, (QList<bool>{false, false, false, false, true, false, false, false, false}));
    EXPECT_EQ(words.last().index, 8);

    try {
        // Two pages for eight words cannot be matched up, so building stops with an error that
        // names the verse and both counts.
        buildExpectedWords(SurahRange{2}, {VerseSource{entry, text, {2, 2}}});
        ADD_FAILURE() << "no failure";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), u"2:5 has 8 words and 2 word pages"_s);
    }
    // A verse the range does not contain is passed over, even with a bad page list.
    EXPECT_TRUE(buildExpectedWords(SurahRange{3}, {VerseSource{entry, text, {}}}).isEmpty());
}

}  // namespace
}  // namespace norvex
