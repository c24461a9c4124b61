#pragma once

// What the page view benchmarks share: a page interaction that answers every gesture and shows
// the verse-end markers in the traditional look of a mode, and the page ground of that mode
// (its paper, the style's theme installed) at a size.

#include "core/quran/verse_key.h"  // before the provider container

#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <memory>

namespace norvex::bench {

inline PageInteraction pageInteraction(const ModeTokens& tokens) {
    PageInteraction interaction;
    interaction.onPageTap = [] {};
    interaction.onVerseLongPress = [](VerseKey) {};
    interaction.onMarkerTap = [](VerseKey) {};
    interaction.verseLabel = [](VerseKey k) { return QStringLiteral("%1:%2").arg(k.surah).arg(k.ayah); };
    MarkerLook look;
    look.style = MarkerStyle::traditional;
    look.paper = tokens.paper;
    look.ink = tokens.ink;
    interaction.markerLook = look;
    return interaction;
}

inline std::unique_ptr<PageGround> pageGround(const NorvexStyle& style, ThemeModeId mode, QSize size) {
    auto ground = std::make_unique<PageGround>(style.modes[mode].paper);
    ground->resize(size);
    ThemeScope::install(ground.get(), appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex));
    return ground;
}

}  // namespace norvex::bench
