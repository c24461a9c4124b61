/*
 * Checks the path from a tajweed rule to the colour it is drawn in: the rule's key is looked up in
 * the user's choices, the choice or the default gives a hue, and the hue with the light or dark
 * mode gives a colour. The reverse step, turning a picked hue into the value to store, is checked
 * too. Rules are known by key in the choices and by number in page data, so both forms are pinned
 * here.
 */
#include "features/mushaf/domain/tajweed_hue.h"
#include "core/quran/tajweed_rule.h"

#include <QSet>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// One row ties a rule to its key and to the hue it has when the user chose nothing.
struct RuleCase {
    TajweedRule rule;
    const char* key;
    TajweedHue defaultHue;
};

// In the order the settings and the colour key list them.
const RuleCase kRules[] = {
    {TajweedRule::madd6, "madd_6", TajweedHue::crimson},
    {TajweedRule::maddMuttasil, "madd_muttasil", TajweedHue::red},
    {TajweedRule::maddMunfasil, "madd_munfasil", TajweedHue::red},
    {TajweedRule::madd246, "madd_246", TajweedHue::orange},
    {TajweedRule::madd2, "madd_2", TajweedHue::amber},
    {TajweedRule::ghunnah, "ghunnah", TajweedHue::green},
    {TajweedRule::ikhfa, "ikhfa", TajweedHue::green},
    {TajweedRule::ikhfaShafawi, "ikhfa_shafawi", TajweedHue::green},
    {TajweedRule::iqlab, "iqlab", TajweedHue::green},
    {TajweedRule::idghaamGhunnah, "idghaam_ghunnah", TajweedHue::green},
    {TajweedRule::idghaamShafawi, "idghaam_shafawi", TajweedHue::green},
    {TajweedRule::idghaamNoGhunnah, "idghaam_no_ghunnah", TajweedHue::green},
    {TajweedRule::idghaamMutajanisayn, "idghaam_mutajanisayn", TajweedHue::violet},
    {TajweedRule::idghaamMutaqaribayn, "idghaam_mutaqaribayn", TajweedHue::violet},
    {TajweedRule::qalqalah, "qalqalah", TajweedHue::blue},
    {TajweedRule::hamzatWasl, "hamzat_wasl", TajweedHue::violet},
    {TajweedRule::lamShamsiyyah, "lam_shamsiyyah", TajweedHue::violet},
    {TajweedRule::silent, "silent", TajweedHue::violet},
};

TEST(TajweedRule, DisplayOrderKeysAndDefaultHues) {
    // Must hold before the loop, which reads both lists at the same index.
    ASSERT_EQ(std::size(kRules), kTajweedDisplayOrder.size());
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        const RuleCase& c = kRules[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(kTajweedDisplayOrder[i], c.rule);
        EXPECT_EQ(tajweedRuleKey(c.rule), QLatin1String(c.key));
        // The key has to lead back to the same rule, or a stored choice would land on another one.
        EXPECT_EQ(tryFromName<TajweedRule>(QString::fromLatin1(c.key)), c.rule);
        EXPECT_EQ(defaultTajweedHue(c.rule), c.defaultHue);
        // An empty map means no choice was made, so the default applies.
        EXPECT_EQ(tajweedHueOf(c.rule, {}), c.defaultHue);
    }
}

// The declaration order differs from the display order: madd6 is number 7 but is listed first.
// Moving an enumerator would change what the numbers in page data mean, while the display order
// can change without that effect.
TEST(TajweedRule, NumbersFollowTheDeclaration) {
    // Page data names rules by number: the first, a middle and the last of the 18.
    EXPECT_EQ(allValues<TajweedRule>().size(), 18u);
    EXPECT_EQ(allValues<TajweedRule>()[0], TajweedRule::hamzatWasl);
    EXPECT_EQ(allValues<TajweedRule>()[7], TajweedRule::madd6);
    EXPECT_EQ(allValues<TajweedRule>()[17], TajweedRule::qalqalah);
    EXPECT_EQ(tryFromName<TajweedRule>(u"madd6"), std::nullopt);  // the value name is not a key
}

TEST(TajweedHue, NamesRoundTripAndOnlyExactNamesAreHues) {
    for (const TajweedHue hue : allValues<TajweedHue>()) EXPECT_EQ(tajweedHueByName(toName(hue)), hue);
    EXPECT_EQ(toName(TajweedHue::lightGreen), QStringLiteral("lightGreen"));
    // No trimming and no case folding: a trailing blank is enough to make a name unknown.
    for (const char16_t* name : {u"", u"Blue", u"light_green", u"blue "})
        EXPECT_EQ(tajweedHueByName(QStringView(name)), std::nullopt) << QString::fromUtf16(name).toStdString();
}

TEST(TajweedHue, ChoicesResolveToTheirHueOrToNoColour) {
    // Keys are rule keys and values are hue names. An empty value means the user wants no colour,
    // and an unknown name such as "nosuch" also ends in no colour, not in the default. Only a
    // missing key, as for ikhfa, gives the default hue.
    const TajweedHueMap hues{{QStringLiteral("qalqalah"), QString()},
                             {QStringLiteral("ghunnah"), QStringLiteral("pink")},
                             {QStringLiteral("madd_6"), QStringLiteral("nosuch")}};
    EXPECT_EQ(tajweedHueOf(TajweedRule::qalqalah, hues), std::nullopt);
    EXPECT_EQ(tajweedHueOf(TajweedRule::ghunnah, hues), TajweedHue::pink);
    EXPECT_EQ(tajweedHueOf(TajweedRule::madd6, hues), std::nullopt);
    EXPECT_EQ(tajweedHueOf(TajweedRule::ikhfa, hues), TajweedHue::green);
    // A rule without a hue has no colour either; the caller must handle nullopt.
    EXPECT_EQ(tajweedRuleColour(TajweedRule::qalqalah, hues, false), std::nullopt);
}

TEST(TajweedHue, ColourFamilyFollowsTheMode) {
    // With no choices, madd6 goes through its default crimson, which has one colour for each mode.
    EXPECT_EQ(tajweedRuleColour(TajweedRule::madd6, {}, false), QColor(0x8E, 0x1B, 0x1B));
    EXPECT_EQ(tajweedRuleColour(TajweedRule::madd6, {}, true), QColor(0xFF, 0xAA, 0xAA));
    EXPECT_EQ(tajweedRuleColour(TajweedRule::qalqalah, {}, false), QColor(0x15, 0x65, 0xC0));
    EXPECT_EQ(tajweedRuleColour(TajweedRule::qalqalah, {}, true), QColor(0x7F, 0xB2, 0xFF));
    // Sets drop equal values, so a size of 13 shows 13 different colours in a family; two hues
    // sharing one would make it smaller.
    QSet<QRgb> light, dark;
    for (const TajweedHue hue : allValues<TajweedHue>()) {
        light.insert(tajweedHueColour(hue, false).rgb());
        dark.insert(tajweedHueColour(hue, true).rgb());
        // The dark family is the lighter one, to read on dark paper.
        EXPECT_GT(tajweedHueColour(hue, true).lightness(), tajweedHueColour(hue, false).lightness())
            << toName(hue).toStdString();
    }
    EXPECT_EQ(light.size(), 13);
    EXPECT_EQ(dark.size(), 13);
}

TEST(TajweedHue, ChoiceOfTheDefaultRemovesTheEntry) {
    // The result is what to do with the stored entry: nullopt removes it, a name is written, and
    // an empty string records "no colour", which tajweedHueOf reads back as nullopt.
    EXPECT_EQ(tajweedHueChoice(TajweedRule::ghunnah, TajweedHue::green), std::nullopt);
    EXPECT_EQ(tajweedHueChoice(TajweedRule::ghunnah, TajweedHue::blue), QStringLiteral("blue"));
    EXPECT_EQ(tajweedHueChoice(TajweedRule::qalqalah, std::nullopt), QString());
}

}  // namespace
}  // namespace norvex
