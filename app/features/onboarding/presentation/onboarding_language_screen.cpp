/*
 * Builds the language step as a card of three radio tiles and keeps their marks in line with the
 * stored setting. A click writes the setting, and the listener set up in the constructor then
 * moves the marks to match. Listener and builder share options_ and rely on the same tile order.
 */
#include "features/onboarding/presentation/onboarding_language_screen.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/theme.h"
#include "features/onboarding/presentation/onboarding_texts.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace norvex {

OnboardingLanguageScreen::OnboardingLanguageScreen(ProviderContainer& container, QWidget* parent)
    : OnboardingStepScreen(container, OnboardingStep::language, parent) {
    // The choice itself: the marks follow it even when the language in force stays the same
    // (the device's language may be the one chosen).
    language_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& c) { return c.state().language; }, this,
        std::function<void(const LanguageSetting&)>([this](const LanguageSetting& language) {
            // Must list the languages in the order of choices in buildFields, since tiles are
            // matched by position: with en stored, only i = 1 gets the mark. A tile added there
            // needs an entry here, or order is read past its end.
            static constexpr std::array<LanguageSetting, 3> order{LanguageSetting::ar, LanguageSetting::en,
                                                                  LanguageSetting::system};
            for (int i = 0; i < options_.size(); ++i) options_[i]->setChecked(order[i] == language);
        }));
}

OnboardingFrameFields OnboardingLanguageScreen::buildFields() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const LanguageSetting current = container_.read(settingsProvider).state().language;
    const QList<std::pair<LanguageSetting, QString>> choices{
        {LanguageSetting::ar, l10n.pick(onboarding_texts::arabic)},
        {LanguageSetting::en, l10n.pick(onboarding_texts::english)},
        {LanguageSetting::system, l10n.pick(onboarding_texts::deviceLanguage)}};

    auto* card = new OnboardingCard;
    card->setObjectName(QStringLiteral("onboarding-language-card"));
    // The option labels at 18 in the look's text colour.
    ThemeScope::installDerived(card, [](const Theme& base) {
        Theme t = base;
        t.text.bodyLarge = t.text.bodyLarge.withSize(18);
        t.listTile.textColour = UiLook::of(base).ink;
        return t;
    });
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(0);
    // Drops the tiles of an earlier build; if they stayed, the listener would run i beyond the
    // three entries of order.
    options_.clear();
    for (const auto& [value, label] : choices) {
        auto* tile = new RadioTile(label, {}, card);
        tile->setObjectName(QStringLiteral("onboarding-language-") + toName(value));
        tile->setChecked(value == current);
        // Copied because value refers into the local choices, which is gone by the time of a
        // click.
        const LanguageSetting chosen = value;
        // setChecked does not emit clicked, so marking a tile from the listener does not write the
        // setting again.
        connect(tile, &QAbstractButton::clicked, this, [this, chosen] {
            // Choosing the option already selected changes nothing.
            SettingsController& settings = container_.read(settingsProvider);
            if (settings.state().language != chosen) (void)settings.setLanguage(chosen);
        });
        column->addWidget(tile);
        options_.append(tile);
    }
    return {.step = OnboardingStep::language, .title = l10n.pick(onboarding_texts::languageTitle), .body = card};
}

}  // namespace norvex
