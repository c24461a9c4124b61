/*
 * Checks what is known of a tajweed rule's places: the text that lists a verse's letters, the
 * counts and places read from a content database, and the colour a rule is painted in.
 * parseTajweedLetters is tried alone first; the provider tests then run over a small database put
 * in place of the real one, where a bad letter must surface as the same FormatError. The colour
 * test joins a saved hue choice with the theme mode of a window.
 */
#include "features/mushaf/data/tajweed/tajweed_places.h"

#include "core/errors/errors.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/mushaf/domain/tajweed_hue.h"
#include "fixtures/db/tajweed_rule_content.h"
#include "fixtures/mushaf/settle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace norvex {
namespace {

// A mark holds the word, the letter and whether only the marks are meant, so "3:2:marks" reads as
// {3, 2, true}.
struct LettersCase {
    const char* text;
    QList<TajweedLetterMark> marks;
};

TEST(TajweedPlaces, ReadsTheLettersText) {
    // Items are split at each blank and then at colons, and one without exactly three parts is
    // skipped. Two blanks in a row leave an empty item, which has one part and falls under the
    // same rule. The third part is compared exactly, so "0" and "Marks" both mean the whole
    // letter.
    const LettersCase cases[] = {
        {"3:2:marks 4:1:0", {{3, 2, true}, {4, 1, false}}},
        {"3:2:marks 5:2 4:1:0", {{3, 2, true}, {4, 1, false}}},  // two parts: skipped
        {"1:1:letter:x 2:0:letter", {{2, 0, false}}},            // four parts: skipped
        {"", {}},
        {"7:3:Marks", {{7, 3, false}}},  // only "marks" is mark-only
        {"9223372036854775807:0:letter", {{std::numeric_limits<qint64>::max(), 0, false}}},
        {"1:2:letter  2:3:marks", {{1, 2, false}, {2, 3, true}}},  // an empty item between two blanks
    };
    for (const LettersCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseTajweedLetters(QString::fromLatin1(c.text)), c.marks);
    }
}

// An item with three parts is held to its numbers: it is not skipped, and one bad number fails the
// complete text. The reading is stricter than QString::toLongLong, which would take "+1" and a
// number with a tab beside it. 9223372036854775808 is one more than the largest qint64, which the
// table above accepts.
TEST(TajweedPlaces, ANumberThatIsNoIntegerFailsTheText) {
    for (const char* text :
         {"x:1:letter", "1:y:letter", "1::letter", "1.5:1:letter", "1:1\t:letter", "\u0663:1:letter", "+1:1:letter",
          "1:9223372036854775808:letter", "99999999999999999999:1:marks", "\t1:1:letter"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseTajweedLetters(QString::fromUtf8(text)), FormatError);
    }
}

class TajweedPlacesProviders : public ::testing::Test {
protected:
    // Only the database is replaced, so the counts and places providers run their own queries on
    // it.
    std::unique_ptr<ProviderContainer> containerOver(std::shared_ptr<ContentDatabase> db) {
        return std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{overrideValue(contentDatabaseProvider, std::move(db))});
    }
    QTemporaryDir dir;
};

TEST_F(TajweedPlacesProviders, GiveCountsAndPlacesInMushafOrder) {
    auto container = containerOver(testing::ruleContent(dir));
    const TajweedRuleCounts counts = testing::settle(container->read(tajweedRuleCountsProvider));
    // The second number agrees with the places: three for madd_6 below, and one for qalqalah in
    // the next test.
    EXPECT_EQ(counts.value(QStringLiteral("madd_6")), (content::TajweedRuleCount{4, 3}));
    EXPECT_EQ(counts.value(QStringLiteral("qalqalah")), (content::TajweedRuleCount{2, 1}));
    // A rule without letters has no entry in the counts, and its places are an empty list, not an
    // error.
    EXPECT_FALSE(counts.contains(QStringLiteral("ghunnah")));

    const QList<TajweedPlace> places =
        testing::settle(container->read(tajweedPlacesProvider(QStringLiteral("madd_6"))));
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[0].surah, 1);
    EXPECT_EQ(places[0].ayah, 1);
    EXPECT_EQ(places[1].ayah, 7);
    EXPECT_EQ(places[2].surah, 2);
    EXPECT_EQ(places[2].ayah, 1);
    EXPECT_EQ(places[2].text, QString::fromUtf16(testing::tasmeeVerse(2, 1).displayText));
    EXPECT_EQ(places[2].p1441, testing::tasmeeVerse(2, 1).page);
    // The page numbers lie 100 apart, so a mix-up between the three editions' fields would show.
    EXPECT_EQ(places[2].p1405, places[2].p1441 + 100);
    EXPECT_EQ(places[2].psh, places[2].p1441 + 200);
    QList<TajweedLetterMark> letters = places[2].letters;
    // The test relies on the order of the places but not on that of the letters within one.
    // Sorting by letter is enough, as both marks are in word 1.
    std::sort(letters.begin(), letters.end(), [](const auto& a, const auto& b) { return a.letter < b.letter; });
    EXPECT_EQ(letters, (QList<TajweedLetterMark>{{1, 1, false}, {1, 2, false}}));

    EXPECT_TRUE(testing::settle(container->read(tajweedPlacesProvider(QStringLiteral("ghunnah")))).isEmpty());
}

TEST_F(TajweedPlacesProviders, AMalformedLetterFailsThePlaces) {
    // SQLite keeps a text in the integer column as it is; the places of that rule cannot be read.
    auto container =
        containerOver(testing::ruleContent(dir, testing::ruleLetters(),
                                           "INSERT INTO tajweed_letter (surah, ayah, word, letter, part, rule, riwaya) "
                                           "VALUES (1, 2, 'two', 1, 'letter', 'madd_6', 'hafs')"));
    EXPECT_THROW(testing::settle(container->read(tajweedPlacesProvider(QStringLiteral("madd_6")))), FormatError);
    // The bad row belongs to madd_6 alone, so the same database still gives the places of another
    // rule.
    EXPECT_EQ(testing::settle(container->read(tajweedPlacesProvider(QStringLiteral("qalqalah")))).size(), 1);
}

// Hues maps a rule's key to the name of a hue. An empty map leaves the default, and a colour of
// nullopt means that the rule gets none.
struct ColourCase {
    const char* name;
    TajweedHueMap hues;
    ThemeModeId mode;
    std::optional<QColor> colour;
};

TEST(TajweedPlaces, RuleColourFollowsTheChoiceAndTheMode) {
    // Light and white share one shade of a hue, night and black the other. A choice for qalqalah
    // leaves madd_6 at its default crimson, but an unknown name chosen for madd_6 itself gives no
    // colour and does not fall back to crimson.
    const ColourCase cases[] = {
        {"default, light", {}, ThemeModeId::light, tajweedHueColour(TajweedHue::crimson, false)},
        {"default, white", {}, ThemeModeId::white, tajweedHueColour(TajweedHue::crimson, false)},
        {"default, night", {}, ThemeModeId::night, tajweedHueColour(TajweedHue::crimson, true)},
        {"teal, black",
         {{QStringLiteral("madd_6"), QStringLiteral("teal")}},
         ThemeModeId::black,
         tajweedHueColour(TajweedHue::teal, true)},
        {"teal, light",
         {{QStringLiteral("madd_6"), QStringLiteral("teal")}},
         ThemeModeId::light,
         tajweedHueColour(TajweedHue::teal, false)},
        {"a name that is no hue",
         {{QStringLiteral("madd_6"), QStringLiteral("nosuch")}},
         ThemeModeId::light,
         std::nullopt},
        {"another rule's choice",
         {{QStringLiteral("qalqalah"), QStringLiteral("teal")}},
         ThemeModeId::night,
         tajweedHueColour(TajweedHue::crimson, true)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store and container for each row keep one row's choice out of the next.
        auto prefs = std::make_shared<PreferenceStore>();
        ProviderContainer container({overrideValue(sharedPreferencesProvider, prefs),
                                     overrideValue(themeRegistryProvider, testing::standardRegistry())});
        (void)container.read(settingsProvider).setTajweedHues(c.hues);
        // The colour has two sources: the mode comes from this window, the hue from the settings
        // in the container.
        auto w = test::kitWindow({.mode = c.mode});
        EXPECT_EQ(tajweedRuleColor(w.get(), container, TajweedRule::madd6), c.colour);
    }
}

}  // namespace
}  // namespace norvex
