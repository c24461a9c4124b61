#pragma once

// A window for benchmarks of single views: Arabic, right to left, 1280 x 820, with a theme of a
// plain style (default tokens in every mode) installed.

#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"

#include <QLocale>
#include <QWidget>

#include <memory>

namespace norvex {

inline std::unique_ptr<QWidget> benchWindow() {
    NorvexStyle style;
    style.id = QStringLiteral("bench");
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
    auto window = std::make_unique<QWidget>();
    window->setLocale(QLocale(QLocale::Arabic));
    window->setLayoutDirection(Qt::RightToLeft);
    ThemeScope::install(window.get(),
                        appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
    window->resize(1280, 820);
    window->show();
    return window;
}

}  // namespace norvex
