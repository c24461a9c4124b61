/*
 * Checks how the translation audio setting is worked out: a stored choice decides, and without one
 * the interface language does, or the platform's languages under the system setting. Most cases go
 * through a provider container with prepared preferences, while the platform cases build the
 * object directly so they can supply the language list. The last test changes the language on a
 * live container, once after a choice and once without any.
 */
#include "features/audio/services/translation_audio_choice.h"

#include "../../../core/settings/settings_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// The preferences are filled before the container is built, so the first read of the provider
// already sees the language and any stored choice.
struct Choice {
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::unique_ptr<ProviderContainer> container;

    Choice(LanguageSetting language, std::optional<bool> stored) {
        prefs->setString(QStringLiteral("settings.language"), toName(language));
        // Without a value the key stays absent, which differs from a stored false: English with no
        // value gives true, English with false gives false.
        if (stored) prefs->setBool(TranslationAudioChoice::key, *stored);
        container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{overrideValue(sharedPreferencesProvider, prefs),
                                          overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())});
    }
    bool state() { return container->read(translationAudioChoiceProvider).state(); }
};

TEST(TranslationAudioChoice, FollowsTheInterfaceLanguageUntilChosen) {
    struct Case {
        LanguageSetting language;
        std::optional<bool> stored;
        bool expected;
    };
    const Case cases[] = {
        {LanguageSetting::en, std::nullopt, true},
        {LanguageSetting::ar, std::nullopt, false},
        {LanguageSetting::en, false, false},  // a stored value wins
        {LanguageSetting::ar, true, true},
    };
    for (const Case& c : cases) {
        Choice choice(c.language, c.stored);
        EXPECT_EQ(choice.state(), c.expected) << toName(c.language).toStdString() << ' ' << c.stored.value_or(-1);
    }
}

TEST(TranslationAudioChoice, UnderTheSystemSettingThePlatformLanguageDecides) {
    struct Case {
        QStringList platform;
        bool expected;
    };
    // Of these lists only the English one turns the audio on. An empty platform list counts as not
    // English and gives false.
    const Case cases[] = {{{"fr-FR"}, false}, {{"en-GB"}, true}, {{"ar-SA"}, false}, {{}, false}};
    for (const Case& c : cases) {
        PreferenceStore prefs;
        // The language list is passed in as a callable, so the result does not depend on the
        // machine running the test.
        const TranslationAudioChoice choice(&prefs, LanguageSetting::system, [&] { return c.platform; });
        EXPECT_EQ(choice.state(), c.expected) << c.platform.join(u',').toStdString();
    }
}

TEST(TranslationAudioChoice, AChoiceIsStoredAndOutlivesALanguageChange) {
    Choice choice(LanguageSetting::en, std::nullopt);
    TranslationAudioChoice& notifier = choice.container->read(translationAudioChoiceProvider);
    int changes = 0;
    auto listening = choice.container->listen(translationAudioChoiceProvider, nullptr, [&] { ++changes; });
    // English already gives true here, so this choice leaves the value as it was. It must be
    // stored all the same, or the switch to Arabic below would turn it off.
    notifier.set(true);
    EXPECT_EQ(choice.prefs->getBool(TranslationAudioChoice::key), true);
    (void)choice.container->read(settingsProvider).setLanguage(LanguageSetting::ar);
    EXPECT_TRUE(choice.state());
    // Counts both steps together: the choice and the language change cause one notification
    // between them.
    EXPECT_EQ(changes, 1);

    // Before any choice, a language change works the state out again.
    Choice unchosen(LanguageSetting::en, std::nullopt);
    // Reading before the change makes sure the state was first worked out under English, so the
    // later false shows that it was worked out again.
    EXPECT_TRUE(unchosen.state());
    (void)unchosen.container->read(settingsProvider).setLanguage(LanguageSetting::ar);
    EXPECT_FALSE(unchosen.state());
}

}  // namespace
}  // namespace norvex
