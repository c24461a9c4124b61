/*
 * Works out one boolean from a stored preference and the language setting, and signals when it
 * moves. The constructor and setLanguage both go through workOut, while set assigns the value
 * directly and then stores it. The factory ties an instance to the settings provider, so a
 * language change arrives as a call to setLanguage.
 */
#include "features/audio/services/translation_audio_choice.h"

#include "core/errors/errors.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "l10n/app_locale.h"

namespace norvex {

TranslationAudioChoice::TranslationAudioChoice(PreferenceStore* store, LanguageSetting language,
                                               std::function<QStringList()> systemLocales)
    : store_(store), language_(language), systemLocales_(std::move(systemLocales)) {
    state_ = workOut();
}

bool TranslationAudioChoice::workOut() const {
    // A stored value wins in both directions: a stored false stays false under English. The
    // language decides when the store is null or has no value for the key.
    if (store_)
        if (const std::optional<bool> stored = store_->getBool(key)) return *stored;
    return resolveLanguageSetting(language_, systemLocales_ ? systemLocales_() : QStringList()) == AppLocale::en;
}

void TranslationAudioChoice::set(bool value) {
    state_ = value;
    if (store_) (void)store_->setBool(key, value);
    Q_EMIT changed();
}

void TranslationAudioChoice::setLanguage(LanguageSetting language) {
    language_ = language;
    const bool next = workOut();
    // An unchanged result sends no signal, as when a stored choice outweighs the language.
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

std::shared_ptr<TranslationAudioChoice> makeTranslationAudioChoice(Ref& ref) {
    PreferenceStore* store = nullptr;
    try {
        store = &readPrefs(ref);
    } catch (const NorvexError&) {
        // No store: the choice is kept for this run only.
    }
    ProviderContainer& container = ref.container();
    auto choice = std::make_shared<TranslationAudioChoice>(store, container.read(settingsProvider).state().language,
                                                           systemPreferredLocales);
    // Only the language setting matters here, not every change of the settings record.
    auto subscription = std::make_shared<Subscription>(container.listenSelected(
        settingsProvider, [](const SettingsController& s) { return s.state().language; }, choice.get(),
        std::function<void(const LanguageSetting&)>(
            [raw = choice.get()](const LanguageSetting& language) { raw->setLanguage(language); })));
    // The holder is shared so that this callback, whose captures are const, can still empty it and
    // end the subscription.
    ref.onDispose([subscription] { *subscription = {}; });
    return choice;
}

}  // namespace norvex
