/*
 * Checks how a verse's raw text becomes the text shown and the text searched. composeDisplayText()
 * joins the words with single spaces and adds the verse number, and an AyahRow has to be able to
 * take that apart again. The basmala prefix is first measured in the raw text and then carried
 * over to the search text, where the same words are shorter.
 */
#include "content_builder/verse_text.h"

#include "core/db/content/content_tables.h"
#include "core/errors/errors.h"

#include <gtest/gtest.h>

namespace norvex::content_builder {
namespace {

const QString kBasmala = QStringLiteral(u"بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ");

TEST(VerseTextTest, DisplayTextIsTheWordsThenOneSpaceAndTheVerseNumberGlyphs) {
    EXPECT_EQ(arabicIndicNumber(1), QStringLiteral(u"١"));
    EXPECT_EQ(arabicIndicNumber(255), QStringLiteral(u"٢٥٥"));
    // Runs through all ten digits, with the zero last.
    EXPECT_EQ(arabicIndicNumber(1234567890), QStringLiteral(u"١٢٣٤٥٦٧٨٩٠"));

    struct Case {
        const char* what;
        QString text;
        QStringList words;
    };
    // The quarter sign belongs to its word when joined to it, but standing alone it is not counted
    // as a word: the last case has three pieces and two words.
    const QList<Case> cases{
        {"single spaces",
         QStringLiteral(u"قُلۡ هُوَ ٱللَّهُ أَحَدٌ"),
         {QStringLiteral(u"قُلۡ"), QStringLiteral(u"هُوَ"), QStringLiteral(u"ٱللَّهُ"), QStringLiteral(u"أَحَدٌ")}},
        {"doubled, leading and trailing spaces",
         QStringLiteral(u"  ٱللَّهُ   ٱلصَّمَدُ "),
         {QStringLiteral(u"ٱللَّهُ"), QStringLiteral(u"ٱلصَّمَدُ")}},
        {"no-break spaces", QStringLiteral(u"لَمۡ\u00A0يَلِدۡ"), {QStringLiteral(u"لَمۡ"), QStringLiteral(u"يَلِدۡ")}},
        {"the sign opening a quarter, joined and alone",
         QStringLiteral(u"۞إِنَّ ۞ ٱللَّهَ"),
         {QStringLiteral(u"۞إِنَّ"), QStringLiteral(u"ٱللَّهَ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AyahRow row;
        // A number of two digits shows that the marker is read as a whole and not as the last
        // character only.
        row.displayText = composeDisplayText(c.text, 12);
        EXPECT_EQ(row.verseMarker(), QStringLiteral(u"١٢"));
        EXPECT_EQ(row.displayWords(), c.words);
        EXPECT_FALSE(row.textWithoutMarker().endsWith(QLatin1Char(' ')));
        EXPECT_FALSE(row.displayText.contains(QStringLiteral("  ")));
        EXPECT_FALSE(row.displayText.contains(QChar(0x00A0)));
    }
    // Text without a single word is refused, since it would leave a verse number with nothing
    // before it.
    EXPECT_THROW(composeDisplayText(QStringLiteral("   "), 1), FormatError);
    // A thin space is not treated as a word break. It has to be removed before this step, or
    // composing fails.
    EXPECT_THROW(composeDisplayText(QStringLiteral(u"فَٱدَّـٰرَ\u2009ٰٔتُمۡ"), 72), FormatError);
}

TEST(VerseTextTest, BasmalaPrefixOnlyOnAFirstVerseThatStartsWithIt) {
    const QString opening = kBasmala + QStringLiteral(u" ٱلۡحَمۡدُ لِلَّهِ");
    struct Case {
        const char* what;
        qint64 surah, number;
        QString text;
        qint64 prefix;
    };
    // The prefix includes the space after the basmala, hence size() + 1, so that cutting it off
    // lands on the next word. The last case is exactly that long, and a prefix there would leave
    // nothing of the verse, so it is 0.
    const QList<Case> cases{
        {"the first verse of the first surah is the basmala itself", 1, 1, kBasmala, 0},
        {"a first verse that opens with it", 27, 1, opening, kBasmala.size() + 1},
        {"a later verse that opens with it", 27, 30, opening, 0},
        {"a first verse without it", 2, 1, QStringLiteral(u"الٓمٓ"), 0},
        {"a first verse that is only the basmala", 27, 1, kBasmala + QLatin1Char(' '), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 prefix = basmalaPrefixOf(c.surah, c.number, c.text, kBasmala);
        EXPECT_EQ(prefix, c.prefix);
        const QString search = composeSearchText(c.text);
        // The raw prefix cannot be used on the search text: with the vowel signs gone it would
        // reach too far and cut into the verse's own words.
        const qint64 searchPrefix = searchBasmalaPrefixOf(c.text, prefix);
        // What search keeps is the verse's own normalised words, without the basmala.
        EXPECT_EQ(search.mid(searchPrefix), composeSearchText(c.text.mid(prefix)));
    }
    EXPECT_EQ(composeSearchText(opening), QStringLiteral(u"بسم الله الرحمن الرحيم الحمد لله"));
    // 3 + 4 + 6 + 6 bare letters and 4 spaces make 23, fewer than the prefix in the vowelled text.
    EXPECT_EQ(searchBasmalaPrefixOf(opening, kBasmala.size() + 1), QStringLiteral(u"بسم الله الرحمن الرحيم ").size());
}

}  // namespace
}  // namespace norvex::content_builder
