#include "features/mushaf/domain/source_credits.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(SourceCredits, LinesByKeyLanguageAndVersion) {
    const QString en = sourceEntry(u"quran-meta", u"en")->credit;
    const QString ar = sourceEntry(u"quran-meta", u"ar")->credit;
    ASSERT_NE(en, ar);
    struct Case {
        QString key, language;
        std::optional<QString> version;
        QString expected;
    };
    const Case cases[] = {
        // A key without an entry is shown as itself, with a version still appended.
        {"no-such-source", "en", std::nullopt, "no-such-source"},
        {"no-such-source", "ar", "3.1", "no-such-source · الإصدار 3.1"},
        {"quran-meta", "en", std::nullopt, en},
        {"quran-meta", "en", "3.1", en + " · version 3.1"},
        {"quran-meta", "ar", "3.1", ar + " · الإصدار 3.1"},
        // Any language other than Arabic reads the English table.
        {"quran-meta", "fr", std::nullopt, en},
        // A version the credit already holds is not repeated; an empty one adds nothing.
        {"no-such-source-2", "en", "2", "no-such-source-2"},
        {"quran-meta", "en", "", en},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sourceCreditLine(c.key, c.language, c.version), c.expected) << c.key.toStdString();
    EXPECT_FALSE(sourceEntry(u"no-such-source", u"en"));
}

TEST(SourceCredits, EveryEntryHasBothLanguagesAndAFullRecord) {
    for (const char16_t* key : {u"quran-json", u"quran-meta", u"quran-json-en", u"norvex-pages-hafs-1441"}) {
        for (const char16_t* language : {u"ar", u"en"}) {
            const auto entry = sourceEntry(key, language);
            ASSERT_TRUE(entry) << QString::fromUtf16(key).toStdString();
            EXPECT_FALSE(entry->credit.isEmpty());
            EXPECT_FALSE(entry->title.isEmpty());
            EXPECT_FALSE(entry->publisher.isEmpty());
        }
        EXPECT_NE(sourceEntry(key, u"ar")->credit, sourceEntry(key, u"en")->credit);
    }
}

}  // namespace
}  // namespace norvex
