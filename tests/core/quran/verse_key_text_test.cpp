#include "core/quran/verse_key_text.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Verse keys come from routes, links and stored records: only the plain written form names a
// verse; anything looser (signs, spaces, a third part, other digits) names none.
TEST(VerseKeyText, ParsesOnlyThePlainForm) {
    struct Case {
        const char16_t* text;
        std::optional<VerseKey> verse;
    };
    const Case cases[] = {
        {u"2:255", VerseKey{2, 255}},
        {u"1:1", VerseKey{1, 1}},
        {u"114:6", VerseKey{114, 6}},
        {u"02:007", VerseKey{2, 7}},
        {u"0:0", VerseKey{0, 0}},  // the form is right; whether the verse exists is asked apart
        {u"999999999:1", VerseKey{999999999, 1}},
        {u"", std::nullopt},
        {u"2", std::nullopt},
        {u"2:", std::nullopt},
        {u":3", std::nullopt},
        {u"a:1", std::nullopt},
        {u"x:1", std::nullopt},
        {u"2:x", std::nullopt},
        {u"2:3:4", std::nullopt},
        {u"2:5:1", std::nullopt},
        {u"+2:3", std::nullopt},
        {u"-1:2", std::nullopt},
        {u" 2:3", std::nullopt},
        {u"2:3 ", std::nullopt},
        {u"2\u00a0:3", std::nullopt},
        {u"\u0662:\u0663", std::nullopt},  // Arabic-Indic digits
        {u"1000000000:1", std::nullopt},   // past nine digits
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(parseVerseKey(text), c.verse) << text.toStdString();
    }
}

}  // namespace
}  // namespace norvex
