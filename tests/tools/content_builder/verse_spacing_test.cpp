/*
 * Pins down which odd space characters may be taken out of verse text. fixVerseSpacing() edits the
 * list it is given and returns the changes made together with the known cases it did not meet. A
 * space it does not know makes it throw, and then the list has to be exactly as it was. Ordinary
 * and no-break spaces are not its business and pass through.
 */
#include "content_builder/verse_spacing.h"

#include "core/errors/errors.h"

#include <gtest/gtest.h>

namespace norvex::content_builder {
namespace {

// 2:72 as the pinned quran-json has it: a thin space inside فادّارأتم.
const QString kVerse2_72 = QStringLiteral(u"وَإِذۡ قَتَلۡتُمۡ نَفۡسٗا فَٱدَّـٰرَ\u2009ٰٔتُمۡ فِيهَاۖ");

// Sets only the fields the spacing tests need; the others keep their defaults, so two verses made
// from the same arguments compare equal.
InputVerse verse(qint64 surah, qint64 number, const QString& text) {
    InputVerse v;
    v.surah = surah;
    v.number = number;
    v.text = text;
    return v;
}

TEST(VerseSpacingTest, RemovesTheKnownThinSpaceOf2_72AndReportsIt) {
    // 2:71 is there as a neighbour that has to come through unchanged.
    QList<InputVerse> verses{verse(2, 71, QStringLiteral(u"قَالُواْ ٱلۡـَٰٔنَ")), verse(2, 72, kVerse2_72)};
    const SpacingResult result = fixVerseSpacing(verses, knownSpacingCases());

    ASSERT_EQ(result.changes.size(), 1);
    const SpacingChange& change = result.changes.first();
    EXPECT_EQ(change.surah, 2);
    EXPECT_EQ(change.ayah, 72);
    EXPECT_EQ(change.character, u'\u2009');
    // The offset counts UTF-16 units in the text before the removal, so it points into the
    // package's own text and not into the corrected one.
    EXPECT_EQ(change.offset, kVerse2_72.indexOf(QChar(0x2009)));
    EXPECT_EQ(change.wordBefore, QStringLiteral(u"فَٱدَّـٰرَ\u2009ٰٔتُمۡ"));
    EXPECT_EQ(change.wordAfter, QStringLiteral(u"فَٱدَّـٰرَٰٔتُمۡ"));
    EXPECT_TRUE(change.describe().startsWith(QStringLiteral("2:72 removed U+2009 at offset")));
    EXPECT_TRUE(result.unused.isEmpty());

    EXPECT_EQ(verses[1].text, QStringLiteral(u"وَإِذۡ قَتَلۡتُمۡ نَفۡسٗا فَٱدَّـٰرَٰٔتُمۡ فِيهَاۖ"));
    EXPECT_EQ(verses[0].text, QStringLiteral(u"قَالُواْ ٱلۡـَٰٔنَ"));
    // The thin space is taken out, not replaced by a plain one; a plain space would split the word
    // and give six pieces.
    EXPECT_EQ(verses[1].text.split(QLatin1Char(' ')).size(), 5);
}

TEST(VerseSpacingTest, FailsOnEverySpacingItDoesNotKnowAndChangesNothing) {
    struct Case {
        const char* what;
        InputVerse verse;
    };
    // A known case needs the right verse, the right character and a place inside a word. The first
    // three entries each miss one of these; the others are different characters in a verse that
    // has no known case.
    const QList<Case> cases{
        {"the known character in another verse", verse(2, 73, QStringLiteral(u"فَقُلۡنَا ٱضۡرِ\u2009بُوهُ"))},
        {"another character in the known verse", verse(2, 72, QStringLiteral(u"فَٱدَّـٰرَ\u200Aٰٔتُمۡ"))},
        {"the known character between words", verse(2, 72, QStringLiteral(u"فَٱدَّـٰرَ \u2009ٰٔتُمۡ"))},
        {"a tab", verse(1, 1, QStringLiteral(u"بِسۡمِ\tٱللَّهِ"))},
        {"a line feed", verse(1, 1, QStringLiteral(u"بِسۡمِ\nٱللَّهِ"))},
        {"an ideographic space", verse(1, 1, QStringLiteral(u"بِسۡمِ\u3000ٱللَّهِ"))},
        {"a narrow no-break space", verse(1, 1, QStringLiteral(u"بِسۡمِ\u202Fٱللَّهِ"))},
        {"a byte order mark", verse(1, 1, QStringLiteral(u"بِسۡمِ\uFEFFٱللَّهِ"))},
        {"a next-line character", verse(1, 1, QStringLiteral(u"بِسۡمِ\u0085ٱللَّهِ"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The known verse stands first on purpose. A fixer that edited while it was still checking
        // would already have changed it by the time it met the bad verse, and the comparison at
        // the end would show that.
        QList<InputVerse> verses{verse(2, 72, kVerse2_72), c.verse};
        const QList<InputVerse> before = verses;
        try {
            fixVerseSpacing(verses, knownSpacingCases());
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const FormatError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("verse %1:%2").arg(c.verse.surah).arg(c.verse.number)))
                << e.what();
        }
        EXPECT_EQ(verses, before);  // not even the known case was removed
    }
}

TEST(VerseSpacingTest, LeavesAgreedSpacesAloneAndNotesAKnownCaseTheDataNoLongerHas) {
    // A no-break space and a doubled plain space both stay here; composeDisplayText() is what
    // evens them out.
    QList<InputVerse> verses{verse(2, 72, QStringLiteral(u"وَإِذۡ\u00A0قَتَلۡتُمۡ  نَفۡسٗا"))};
    const QList<InputVerse> before = verses;
    const SpacingResult result = fixVerseSpacing(verses, knownSpacingCases());
    EXPECT_TRUE(result.changes.isEmpty());
    // A known case that matched nothing is handed back, so an entry that has outlived its data
    // gets noticed.
    EXPECT_EQ(result.unused, knownSpacingCases());
    EXPECT_EQ(verses, before);

    EXPECT_FALSE(isDisagreeingSpace(u' '));
    EXPECT_FALSE(isDisagreeingSpace(u'\u00A0'));
    EXPECT_FALSE(isDisagreeingSpace(u'\u200B'));  // zero-width space: no rule splits there
    EXPECT_TRUE(isDisagreeingSpace(u'\u2009'));
}

}  // namespace
}  // namespace norvex::content_builder
