/*
 * Checks normalizeArabic(), which brings vowelled Quran text and plainly typed text to one
 * spelling so that they can be compared. The tests take its effects in turn: letter forms are
 * folded, marks are dropped, white space is collapsed and trimmed, and other code units pass
 * through. Tables of input and expected text go through expectAll(), while loops probe single code
 * points at the edges of the mark ranges and in the white-space class.
 */
#include "features/search/domain/arabic_normalizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

struct NormalizerCase {
    const char* what;
    QString input;
    QString expected;
};

void expectAll(const std::vector<NormalizerCase>& cases) {
    for (const NormalizerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The trace names the failing row, and the loop goes on to the rows after it.
        EXPECT_EQ(normalizeArabic(c.input), c.expected);
    }
}

QString codeUnits(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units) s.append(QChar(u));
    return s;
}

TEST(NormalizeArabicTest, VowelledQuranTextMeetsTypedText) {
    // The result is a key for comparing, not correct spelling: the alif maqsura of the fourth row
    // comes out as ya. A typed word with that letter changes the same way, so both sides must be
    // normalised before they are compared.
    expectAll({
        {"dagger alif vanishes without a full alif", QStringLiteral(u"ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَٰلَمِينَ"),
         QStringLiteral(u"الحمد لله رب العلمين")},
        {"hamza below and shadda", QStringLiteral(u"إِيَّاكَ نَعْبُدُ"), QStringLiteral(u"اياك نعبد")},
        {"waw with hamza", QStringLiteral(u"مُؤْمِنُونَ"), QStringLiteral(u"مومنون")},
        {"alif maqsura with tanwin", QStringLiteral(u"هُدًى"), QStringLiteral(u"هدي")},
        {"tatweel and hamza above", QStringLiteral(u"شَيْـًٔا"), QStringLiteral(u"شيا")},
        {"the script of the bundled text (small high marks, rub el hizb, sajda sign)",
         QStringLiteral(u"۞إِنَّ ٱللَّهَ لَا يَسۡتَحۡيِۦٓ أَن يَسۡجُدُونَۤ۩"), QStringLiteral(u"ان الله لا يستحي ان يسجدون")},
        {"typed text is already normal", QStringLiteral(u"اياك نعبد"), QStringLiteral(u"اياك نعبد")},
        {"empty", QString(), QString()},
    });
}

TEST(NormalizeArabicTest, FoldsLetterForms) {
    // The kept letters mark the limits of the folding: Persian ya and keheh do not become Arabic
    // ya and kaf, and a hamza standing alone is not removed.
    expectAll({
        {"alif forms and alif wasla", QStringLiteral(u"آ أ إ ٱ ا"), QStringLiteral(u"ا ا ا ا ا")},
        {"waw with hamza", QStringLiteral(u"ؤ"), QStringLiteral(u"و")},
        {"ya with hamza and alif maqsura", QStringLiteral(u"ئ ى ي"), QStringLiteral(u"ي ي ي")},
        {"ta marbuta", QStringLiteral(u"رحمة"), QStringLiteral(u"رحمه")},
        {"kept: lone hamza, wavy hamza alifs, Persian ya, keheh", codeUnits({0x0621, 0x0672, 0x0673, 0x06CC, 0x06A9}),
         codeUnits({0x0621, 0x0672, 0x0673, 0x06CC, 0x06A9})},
        {"kept: Latin case, digits, punctuation", QStringLiteral(u"Al-Baqarah 2:255, ٢٥٥؟"),
         QStringLiteral(u"Al-Baqarah 2:255, ٢٥٥؟")},
    });
}

TEST(NormalizeArabicTest, DropsExactlyTheMarkRanges) {
    const QString b = QStringLiteral(u"ب");
    // Each dropped code point between two letters leaves the two letters joined.
    for (char16_t mark : {u'\u064B', u'\u0650', u'\u065F', u'\u0670', u'\u06D6', u'\u06DD', u'\u06DE', u'\u06E5',
                          u'\u06E6', u'\u06E9', u'\u06ED', u'\u0640'}) {
        SCOPED_TRACE(int(mark));
        // With a letter on each side, a mark wrongly turned into a space would show as a gap
        // between them.
        EXPECT_EQ(normalizeArabic(b + QChar(mark) + b), b + b);
    }
    // Their neighbours stay.
    for (char16_t kept : {u'\u064A', u'\u0660', u'\u066F', u'\u06D5', u'\u06EE', u'\u063F', u'\u0641'}) {
        // U+0671, right after the dropped U+0670, is absent from this list because it is alif
        // wasla, which becomes a plain alif and so does not stay as it is.
        SCOPED_TRACE(int(kept));
        EXPECT_EQ(normalizeArabic(b + QChar(kept) + b), b + QChar(kept) + b);
    }
}

TEST(NormalizeArabicTest, CollapsesAndTrimsWhiteSpace) {
    // Marks must be gone before spaces are collapsed: removing a pause sign that stands between
    // two spaces brings those spaces together, and they have to count as one run.
    expectAll({
        {"leading, trailing and repeated spaces", QStringLiteral(u"  قُلْ   هُوَ ٱللَّهُ  "), QStringLiteral(u"قل هو الله")},
        {"a pause sign alone between two spaces leaves one space", QStringLiteral(u"لَا رَيْبَ ۛ فِيهِ"),
         QStringLiteral(u"لا ريب فيه")},
        {"a text of marks and spaces only", QStringLiteral(u" ۛ ۚ "), QString()},
        {"U+0085 stays inside but is trimmed at the ends", codeUnits({0x0085, u'a', u' ', 0x0085, u' ', u'b', 0x0085}),
         codeUnits({u'a', u' ', 0x0085, u' ', u'b'})},
        {"zero-width space is no white space", codeUnits({u'a', 0x200B, u'b'}), codeUnits({u'a', 0x200B, u'b'})},
    });
    // Every member of the class becomes one space between words.
    for (char16_t space : {u'\t', u'\n', u'\v', u'\f', u'\r', u' ', u'\u00A0', u'\u1680', u'\u2000', u'\u2009',
                           u'\u200A', u'\u2028', u'\u2029', u'\u202F', u'\u205F', u'\u3000', u'\uFEFF'}) {
        SCOPED_TRACE(int(space));
        EXPECT_TRUE(isEcmaSpace(space));
        // Two in a row check the change to a plain space and the collapsing at once.
        EXPECT_EQ(normalizeArabic(codeUnits({u'a', space, space, u'b'})), QStringLiteral("a b"));
        EXPECT_EQ(normalizeArabic(codeUnits({space, u'a', space})), QStringLiteral("a"));
    }
    // U+0085 is outside the class, which is why it survives between words, although the table
    // above shows it trimmed at the ends.
    EXPECT_FALSE(isEcmaSpace(0x0085));
    EXPECT_FALSE(isEcmaSpace(0x200B));
}

TEST(NormalizeArabicTest, PassesSurrogatesThrough) {
    // An unpaired surrogate keeps its place and value; it is neither dropped nor swapped for a
    // replacement character. In the first row only the vowel mark after the pair goes.
    expectAll({
        {"a pair", codeUnits({0xD83D, 0xDE00, 0x064E}), codeUnits({0xD83D, 0xDE00})},
        {"an unpaired high surrogate", codeUnits({u'a', 0xD800, u'b'}), codeUnits({u'a', 0xD800, u'b'})},
        {"an unpaired low surrogate at the end", codeUnits({u'a', 0xDC00}), codeUnits({u'a', 0xDC00})},
    });
}

}  // namespace
}  // namespace norvex
