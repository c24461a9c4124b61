// Speed of a look picker following a settings change: the brightness picker (a heading and five
// radio rows) rebuilt after the mode changes, offscreen, the store in memory.
//
//   norvex_bench --benchmark_filter=LookPicker

#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/settings/presentation/look_pickers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

void LookPickerRebuildAfterModeChange(benchmark::State& state) {
    NorvexStyle style;
    style.id = QStringLiteral("bench");
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
    ProviderContainer container({overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
                                 overrideValue(themeRegistryProvider, ThemeRegistry(style.id, {style}))});
    QWidget window;
    window.setLocale(QLocale(QLocale::English));
    ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
    auto* picker = new LightModePicker(container, &window);
    picker->resize(420, 420);
    window.show();
    QCoreApplication::processEvents();
    SettingsController& settings = container.read(settingsProvider);
    bool night = false;
    for (auto _ : state) {
        night = !night;
        (void)settings.setMode(night ? ModeSetting::night : ModeSetting::light);
        QCoreApplication::processEvents();  // the queued rebuild
    }
}
BENCHMARK(LookPickerRebuildAfterModeChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
