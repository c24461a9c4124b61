/*
 * Checks in tables how the interface language is decided. An explicit choice wins; without one the
 * system's languages are tried in order, and Arabic is the answer when none is supported. Language
 * tags are first reduced to a canonical code, and a stored setting is turned into an optional
 * locale that feeds the same decision.
 */
#include "l10n/app_locale.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// An empty chosen means the user made no choice; system is in order of preference, so its order
// matters.
struct ResolveCase {
    const char* name;
    std::optional<AppLocale> chosen;
    QStringList system;
    AppLocale expected;
};

TEST(LocaleResolutionTest, ChoiceElseFirstSupportedSystemLanguageElseArabic) {
    const ResolveCase cases[] = {
        {"chosen Arabic on an English system", AppLocale::ar, {"en-US"}, AppLocale::ar},
        {"chosen English on an Arabic system", AppLocale::en, {"ar-SA"}, AppLocale::en},
        {"French then English", std::nullopt, {"fr-FR", "en-US"}, AppLocale::en},
        {"French then Arabic then English", std::nullopt, {"fr", "ar", "en"}, AppLocale::ar},
        {"French only", std::nullopt, {"fr"}, AppLocale::ar},
        {"no system languages", std::nullopt, {}, AppLocale::ar},
        {"legacy Hebrew code is neither", std::nullopt, {"iw-IL", "en-GB"}, AppLocale::en},
        {"POSIX names", std::nullopt, {"C", "EN_gb.UTF-8"}, AppLocale::en},
        {"region and script do not count", std::nullopt, {"ar-Latn-EG"}, AppLocale::ar},
    };
    for (const auto& c : cases) {
        // Names the failing row, since the expectation is the same line for each case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolveAppLocale(c.chosen, c.system), c.expected);
    }
}

TEST(LocaleResolutionTest, LanguageCodesAreCanonical) {
    // Case is folded, and region, script, encoding or modifier is cut off. Withdrawn codes map to
    // their successors, so "iw" gives "he".
    const std::pair<const char*, const char*> cases[] = {
        {"ar-EG", "ar"}, {"EN_us", "en"}, {"iw", "he"},       {"in_ID", "id"},      {"ji", "yi"},
        {"jw", "jv"},    {"mo", "ro"},    {"sr@latin", "sr"}, {"zh-Hant-TW", "zh"}, {"", ""},
    };
    for (const auto& [locale, code] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(canonicalLanguageCode(QString::fromLatin1(locale)), QString::fromLatin1(code));
    }
}

TEST(LocaleResolutionTest, LanguageSettingNamesItsLocale) {
    // The system setting has no locale of its own, which is what sends the decision on to the
    // system's list.
    EXPECT_EQ(localeOfLanguageSetting(LanguageSetting::system), std::nullopt);
    EXPECT_EQ(localeOfLanguageSetting(LanguageSetting::ar), AppLocale::ar);
    EXPECT_EQ(localeOfLanguageSetting(LanguageSetting::en), AppLocale::en);

    // With "fr" then "en" the unsupported first entry is skipped; with "fr" alone the list runs
    // out and Arabic is used.
    EXPECT_EQ(resolveLanguageSetting(LanguageSetting::system, {"fr", "en"}), AppLocale::en);
    EXPECT_EQ(resolveLanguageSetting(LanguageSetting::system, {"fr"}), AppLocale::ar);
    // A fixed language ignores the list, even when the list names the other supported one.
    EXPECT_EQ(resolveLanguageSetting(LanguageSetting::ar, {"en"}), AppLocale::ar);
    EXPECT_EQ(resolveLanguageSetting(LanguageSetting::en, {"ar"}), AppLocale::en);
    EXPECT_EQ(localeName(AppLocale::ar), "ar");
    EXPECT_EQ(localeName(AppLocale::en), "en");
}

}  // namespace
}  // namespace norvex
