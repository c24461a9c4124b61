/*
 * Checks the folding that makes a fully marked Quran spelling and a recogniser's plain transcript
 * comparable as ordinary strings. Whole words go through normalizeForTasmee, while
 * applySpellingRules is also run alone, on the program's own rule list and on small lists made
 * here. The comparison helpers (joining, edit distance, similarity, prefix check) are given
 * strings that are already folded, and splitTasmeeWords is given raw phrases. Most tests are
 * tables walked by a loop, so a new case is one more row.
 */
#include "features/tasmee/domain/tasmee_normalizer.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(TasmeeNormalizerTest, BringsUthmaniAndPlainSpellingToOneSkeleton) {
    struct Case {
        const char* what;
        QString input;
        QString expected;
    };
    // The expected values are skeletons, not correct spelling: no marks, no spaces or digits, ta
    // marbuta as ha, final alif maqsura as yeh. Rows that come in pairs, such as ula'ika written
    // and heard, must reach the same skeleton, because a recited word is matched through it. Rows
    // that say a rule does not apply matter as much: أَوۡلَٰدَ begins like ula'ika but must keep
    // its second alif.
    const QList<Case> cases{
        {"empty", QString(), QString()},
        {"marks only", QStringLiteral(u"\u064E\u0651\u06E1\u06D6"), QString()},
        {"verse-number glyphs", QStringLiteral(u"٢٥٥"), QString()},
        {"a Latin word", QStringLiteral("Allah"), QString()},
        {"final alif maqsura with superscript alif (rule 12)", QStringLiteral(u"عَلَىٰ"), QStringLiteral(u"علي")},
        {"alif maqsura with superscript alif inside (rule 13)", QStringLiteral(u"ٱلتَّوۡرَىٰةَ"), QStringLiteral(u"التوراه")},
        {"waw with superscript alif, then a plain superscript alif", QStringLiteral(u"ٱلسَّمَٰوَٰتِ"),
         QStringLiteral(u"السماوات")},
        {"waw with superscript alif before ta marbuta (rule 1)", QStringLiteral(u"ٱلصَّلَوٰةَ"), QStringLiteral(u"الصلاه")},
        {"riba (rule 2)", QStringLiteral(u"ٱلرِّبَوٰاْ"), QStringLiteral(u"الربا")},
        {"hadha (rule 4)", QStringLiteral(u"هَٰذَا"), QStringLiteral(u"هذا")},
        {"ha'ula'i (rule 4, hamza letters dropped)", QStringLiteral(u"هَٰٓؤُلَآءِ"), QStringLiteral(u"هولا")},
        {"dhalika (rule 5)", QStringLiteral(u"ذَٰلِكَ"), QStringLiteral(u"ذلك")},
        {"lakinna (rule 6)", QStringLiteral(u"وَلَٰكِنَّ"), QStringLiteral(u"ولكن")},
        {"ilah (rule 7)", QStringLiteral(u"إِلَٰهَ"), QStringLiteral(u"اله")},
        {"rahman (rule 8)", QStringLiteral(u"ٱلرَّحۡمَٰنِ"), QStringLiteral(u"الرحمن")},
        {"ula'ika written (rule 9)", QStringLiteral(u"أُوْلَـٰٓئِكَ"), QStringLiteral(u"اولك")},
        {"ula'ika heard", QStringLiteral(u"أولئك"), QStringLiteral(u"اولك")},
        {"awlad is not rule 9", QStringLiteral(u"أَوۡلَٰدَ"), QStringLiteral(u"اولاد")},
        {"al-layl (rule 10)", QStringLiteral(u"ٱلَّيۡلَ"), QStringLiteral(u"الليل")},
        {"al-lati (rule 11)", QStringLiteral(u"ٱلَّٰتِي"), QStringLiteral(u"اللاتي")},
        {"yuhyi (rule 14)", QStringLiteral(u"يُحۡيِ"), QStringLiteral(u"يحيي")},
        {"wa-nuhyi (rule 14 with a leading waw)", QStringLiteral(u"وَنُحۡيِ"), QStringLiteral(u"ونحيي")},
        {"yastahyi (rule 14 with يست)", QStringLiteral(u"يَسۡتَحۡيِ"), QStringLiteral(u"يستحيي")},
        {"a final hay after a longer stem is left", QStringLiteral(u"يَمۡحي"), QStringLiteral(u"يمحي")},
        {"ra'a (rule 15)", QStringLiteral(u"رَءَا"), QStringLiteral(u"راي")},
        {"sad read as seen", QStringLiteral(u"وَيَبۡصُۜطُ"), QStringLiteral(u"ويبسط")},
        {"hamza with fatha on a tatweel after yeh", QStringLiteral(u"سَيِّـَٔةٗ"), QStringLiteral(u"سيه")},
        {"hamza with fatha", QStringLiteral(u"ءَأَنذَرۡتَهُمۡ"), QStringLiteral(u"انذرتهم")},
        {"small waw after ha is silent", QStringLiteral(u"لَهُۥ"), QStringLiteral(u"له")},
        {"small yeh after ha is silent", QStringLiteral(u"بِهِۦ"), QStringLiteral(u"به")},
        {"small waw elsewhere is a waw", QStringLiteral(u"دَاوُۥدَ"), QStringLiteral(u"داوود")},
        {"small high noon", QStringLiteral(u"نُـۨجِي"), QStringLiteral(u"ننجي")},
        {"alif forms and ta marbuta fold", QStringLiteral(u"آمنة إلى"), QStringLiteral(u"امنهالي")},
        {"Persian and Urdu letters fold", QStringLiteral(u"کیے"), QStringLiteral(u"كيي")},
        {"plural waw's silent alif, written", QStringLiteral(u"قَالُوٓاْ"), QStringLiteral(u"قالو")},
        {"plural waw's silent alif, heard", QStringLiteral(u"قالوا"), QStringLiteral(u"قالو")},
        {"the alif after a final waw goes", QStringLiteral(u"دعوا"), QStringLiteral(u"دعو")},
        {"exactly two letters ending in waw alif", QStringLiteral(u"وا"), QStringLiteral(u"وا")},
        {"alif runs collapse", QStringLiteral(u"ءَآمَنتُم"), QStringLiteral(u"امنتم")},
        {"phrase: spaces and digits go", QStringLiteral(u"بسم الله 12"), QStringLiteral(u"بسمالله")},
    };
    // EXPECT_EQ lets the loop go on after a failing row, and the trace names that row. The raw
    // input is printed as well, since some rows share an expected value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(normalizeForTasmee(c.input), c.expected) << c.input.toStdString();
    }
}

// A QString is a sequence of UTF-16 units and can hold half of a surrogate pair. The last three
// rows stop exactly where a rule that looks at the next character would find none.
TEST(TasmeeNormalizerTest, InvalidTextFromARecogniserIsDroppedNotReadPast) {
    const QChar lone = QChar(char16_t(0xD800));
    const QChar low = QChar(char16_t(0xDC00));
    struct Case {
        const char* what;
        QString input;
        QString expected;
    };
    // Two rows together fix the order of work: a stray surrogate is still in the text while the
    // spelling rules run and is dropped later. For riba the rule applies all the same, but after
    // يُحۡيِ the surrogate stands behind the hay, so the end-of-text rule misses and the result is
    // يحي instead of يحيي.
    const QList<Case> cases{
        {"a lone high surrogate inside a word", QStringLiteral(u"كت") + lone + QStringLiteral(u"ب"),
         QStringLiteral(u"كتب")},
        {"a lone high surrogate at the end", QStringLiteral(u"كتب") + lone, QStringLiteral(u"كتب")},
        {"a lone low surrogate at the start", low + QStringLiteral(u"كتب"), QStringLiteral(u"كتب")},
        {"a surrogate pair (an emoji)", QStringLiteral(u"كتب😀"), QStringLiteral(u"كتب")},
        {"a lone surrogate where a spelling rule applies", QStringLiteral(u"ٱلرِّبَوٰاْ") + lone, QStringLiteral(u"الربا")},
        {"a lone surrogate after the final hay: it is no longer final", QStringLiteral(u"يُحۡيِ") + lone,
         QStringLiteral(u"يحي")},
        {"a tatweel at the very end", QStringLiteral(u"ـ"), QString()},
        {"a hamza at the very end", QStringLiteral(u"ء"), QString()},
        {"a yeh-tatweel-fatha cut short", QStringLiteral(u"يـَ"), QStringLiteral(u"ي")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(normalizeForTasmee(c.input), c.expected);
    }
}

TEST(TasmeeNormalizerTest, SpellingRulesAreFifteenAndEndOfTextMeansTheWholeText) {
    // The labels in the first table refer to rules by number, so a change in the count has to be
    // noticed there too.
    ASSERT_EQ(spellingRules().size(), 15);
    // `$` is the end of the whole text: a line feed after the final alif maqsura stops rule 12,
    // so rule 13 turns it into an alif.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"علىٰ\n"), spellingRules()), QStringLiteral(u"علا\n"));
    // Rule 12 only removes the superscript alif and leaves ى as it is. Turning ى into ي is a later
    // step of normalizeForTasmee, which is why the first table expects علي for the same word.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"علىٰ"), spellingRules()), QStringLiteral(u"على"));
    // Rule 14 is anchored at the start too: at most two of و ف ل before the stem.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"فلنحي"), spellingRules()), QStringLiteral(u"فلنحيي"));
    // Here three letters, و ف ل, stand before the stem نحي, one more than rule 14 accepts, so the
    // yeh is not doubled.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"وفلنحي"), spellingRules()), QStringLiteral(u"وفلنحي"));
    // With no letter before the hay there is no stem for rule 14 to match.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"حي"), spellingRules()), QStringLiteral(u"حي"));

    // Another rule list is compiled for itself, not confused with the program's.
    const QList<SpellingRule> own{{QStringLiteral(u"ك(?=ت)"), QStringLiteral(u"ق"), QString()}};
    // The lookahead needs a ت after the ك without consuming it, so only the first ك changes; the
    // last one has nothing after it.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"كتك"), own), QStringLiteral(u"قتك"));
    // Same input straight after the other list: rules kept from the previous call would give قتك.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"كتك"), spellingRules()), QStringLiteral(u"كتك"));
    const QList<SpellingRule> counted{{QStringLiteral(u"ا{2}ل"), QStringLiteral(u"ال"), QString()}};
    // The braces are a repeat count inside the pattern: two alifs and a lam become one alif and a
    // lam.
    EXPECT_EQ(applySpellingRules(QStringLiteral(u"اال"), counted), QStringLiteral(u"ال"));
}

TEST(TasmeeNormalizerTest, ComparisonsOfSkeletons) {
    EXPECT_EQ(joinNormalized({QStringLiteral(u"ال"), QStringLiteral(u"ارض")}), QStringLiteral(u"الارض"));
    // Joining can bring two alifs together at the seam, and that run collapses as it does inside
    // one word: ما and ا give ما, not ماا.
    EXPECT_EQ(joinNormalized({QStringLiteral(u"ما"), QStringLiteral(u"ا")}), QStringLiteral(u"ما"));
    EXPECT_EQ(joinNormalized({}), QString());

    struct Distance {
        QString a, b;
        int distance;
        double similarity;
    };
    // Similarity is 1 minus the distance divided by the longer length: كتاب and كتب differ by one
    // letter out of four, giving 0.75. Two empty strings have no length to divide by and count as
    // identical. سبت and تبس cost 2, one replacement at each end.
    const QList<Distance> distances{
        {QStringLiteral(u"كتاب"), QStringLiteral(u"كتب"), 1, 0.75},
        {QString(), QString(), 0, 1.0},
        {QString(), QStringLiteral(u"قل"), 2, 0.0},
        {QStringLiteral(u"قال"), QStringLiteral(u"قيل"), 1, 2.0 / 3.0},
        {QStringLiteral(u"سبت"), QStringLiteral(u"تبس"), 2, 1.0 / 3.0},
        {QStringLiteral(u"الرحمن"), QStringLiteral(u"الرحمن"), 0, 1.0},
    };
    for (const Distance& d : distances) {
        SCOPED_TRACE(d.a.toStdString() + " / " + d.b.toStdString());
        EXPECT_EQ(editDistance(d.a, d.b), d.distance);
        // The distance must not depend on which string is the expected one.
        EXPECT_EQ(editDistance(d.b, d.a), d.distance);
        EXPECT_DOUBLE_EQ(textSimilarity(d.a, d.b), d.similarity);
    }
    // Counted in UTF-16 code units: an emoji is two.
    EXPECT_EQ(editDistance(u"😀", u""), 2);

    struct Prefix {
        QString a, b;
        bool differs;
    };
    // The longer string may be on either side. A row is true when the difference is an accepted
    // leading particle such as و, ف, ب or ال; ك is not accepted, equal strings do not count, and
    // وقالو fails because its ending differs as well. A lone و left after the prefix is not enough
    // either.
    const QList<Prefix> prefixes{
        {QStringLiteral(u"والله"), QStringLiteral(u"الله"), true},
        {QStringLiteral(u"الله"), QStringLiteral(u"والله"), true},
        {QStringLiteral(u"بها"), QStringLiteral(u"ها"), true},
        {QStringLiteral(u"وو"), QStringLiteral(u"و"), false},
        {QStringLiteral(u"الكتاب"), QStringLiteral(u"كتاب"), true},
        {QStringLiteral(u"فقال"), QStringLiteral(u"قال"), true},
        {QStringLiteral(u"كقال"), QStringLiteral(u"قال"), false},
        {QStringLiteral(u"قال"), QStringLiteral(u"قال"), false},
        {QStringLiteral(u"وقالو"), QStringLiteral(u"قال"), false},
    };
    for (const Prefix& p : prefixes) {
        SCOPED_TRACE(p.a.toStdString() + " / " + p.b.toStdString());
        EXPECT_EQ(differsOnlyByPrefix(p.a, p.b), p.differs);
    }
}

TEST(TasmeeNormalizerTest, PhrasesSplitAtEveryKindOfWhiteSpace) {
    // The zero-width non-joiner and the right-to-left mark separate words here, although Unicode
    // classes them as format characters. Spaces at either end must not produce empty words.
    EXPECT_EQ(splitTasmeeWords(u"  بسم\u00A0الله\u200Cالرحمن\u2009\u3000الرحيم\u200F"),
              (QStringList{QStringLiteral(u"بسم"), QStringLiteral(u"الله"), QStringLiteral(u"الرحمن"),
                           QStringLiteral(u"الرحيم")}));
    EXPECT_TRUE(splitTasmeeWords(u" \t\n").isEmpty());
    // The zero-width space is not a separator, despite its name.
    EXPECT_FALSE(isTasmeeSpace(u'\u200B'));
}

}  // namespace
}  // namespace norvex
