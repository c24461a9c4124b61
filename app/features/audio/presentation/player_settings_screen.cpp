#include "features/audio/presentation/player_settings_screen.h"

#include "core/router/screen_registry.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/player_options.h"
#include "l10n/app_localizations.h"

namespace norvex {

PlayerSettingsScreen::PlayerSettingsScreen(ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent) {}

QWidget* PlayerSettingsScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    options_ = new PlayerOptions(container_, false);
    // A plain scroll area: the page is as tall as the window and the list scrolls inside it.
    return titledPage(this, l10n.pick(audio_texts::listeningSettings), options_, {.scaffold = {.maxWidth = 760}});
}

void registerPlayerSettingsScreen() {
    if (ScreenRegistry::has(QStringLiteral("PlayerSettingsScreen"))) return;
    ScreenRegistry::add(QStringLiteral("PlayerSettingsScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new PlayerSettingsScreen(c); });
}

}  // namespace norvex
