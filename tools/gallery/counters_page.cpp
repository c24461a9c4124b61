/*
 * Draws the electronic counter, the big button and the counter's settings controls, each in a
 * window of its own, and saves what the windows show. For each mode the writer builds one theme
 * and passes it to writeLooks and writeSettings, which get their windows from lookWindow. The held
 * pictures depend on an order: show, settle, press, settle again, grab, then let go while the
 * widgets still exist. Each helper returns the number of files saved, and the writer adds them up.
 */
#include "counters_page.h"

#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/tasbih/presentation/styles/counter_styles_button.h"
#include "features/tasbih/presentation/styles/counter_styles_keys.h"
#include "features/tasbih/presentation/styles/counter_styles_lcd.h"
#include "features/tasbih/presentation/tasbih_settings_tiles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <memory>

namespace norvex {

namespace {

void settleCounters() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    // The window's first focus is no keyboard's: no row is drawn focused.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// A window in the look and language given, its background the look's ground.
std::unique_ptr<QWidget> lookWindow(const Theme& theme, bool arabic, QSize size) {
    auto window = std::make_unique<QWidget>();
    window->setLocale(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    window->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeScope::install(window.get(), theme);
    // Together with animate = false on the views, this keeps a grab from catching a control
    // halfway through a movement.
    ThemeScope::setReduceMotion(window.get(), true);
    window->setAutoFillBackground(true);
    QPalette palette = toPalette(theme);
    palette.setColor(QPalette::Window, UiLook::of(theme).bg);
    window->setPalette(palette);
    window->resize(size);
    return window;
}

// Holds `key` down, as a press that has not been let go.
void hold(QWidget* key) {
    // Uses the key's present size, so the window must have been shown and laid out before; that is
    // why the callers settle first.
    const QPointF at = QRectF(key->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, key->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent straight to the widget and handled before the call returns, without a search for what
    // lies under the pointer.
    QApplication::sendEvent(key, &press);
}

void letGo(QWidget* key) {
    // A point outside the key, so the release does not land on it as the end of a click would.
    const QPointF outside(-100, -100);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, key->mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(key, &release);
}

int writeLooks(const QString& out, const Theme& theme, const QString& suffix) {
    int written = 0;
    // Each state gets fresh windows, so nothing of the rest picture carries over into the held
    // one.
    for (const bool pressed : {false, true}) {
        const QString state = pressed ? QStringLiteral("-pressed") : QString();
        {
            auto window = lookWindow(theme, false, QSize(360, 440));
            auto* layout = new QVBoxLayout(window.get());
            layout->setContentsMargins(0, 0, 0, 0);
            // Animations off: the held key stands where its travel ends at once.
            auto* lcd = new LcdCounterView({.count = 27, .rounds = 3, .animate = false}, window.get());
            layout->addWidget(lcd);
            window->show();
            settleCounters();
            if (pressed) {
                // Both keys are held in one picture, which works because each press is sent to its
                // own widget.
                hold(lcd->countKey());
                hold(lcd->resetKey());
            }
            settleCounters();
            written += window->grab().save(QStringLiteral("%1/counters-lcd%2%3.png").arg(out, state, suffix)) ? 1 : 0;
            if (pressed) {
                // Done before the block ends, because the window then goes and takes the keys with
                // it.
                letGo(lcd->countKey());
                letGo(lcd->resetKey());
            }
        }
        {
            auto window = lookWindow(theme, false, QSize(360, 360));
            auto* layout = new QVBoxLayout(window.get());
            layout->setContentsMargins(0, 0, 0, 0);
            auto* button = new PressButtonView({.progress = 0.62, .animate = false}, window.get());
            layout->addWidget(button);
            window->show();
            settleCounters();
            if (pressed) hold(button->button());
            settleCounters();
            written +=
                window->grab().save(QStringLiteral("%1/counters-button%2%3.png").arg(out, state, suffix)) ? 1 : 0;
            if (pressed) letGo(button->button());
        }
    }
    return written;
}

int writeSettings(const QString& out, const Theme& theme, const QString& suffix) {
    int written = 0;
    for (const bool arabic : {true, false}) {
        // A new store for each language, so no choice carries over. The container is declared
        // before the window and so outlives the controls that were given a reference to it.
        ProviderContainer container({overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>())});
        (void)container.read(tasbihSettingsProvider).setStyle(TasbihStyle::lcd);
        auto window = lookWindow(theme, arabic, QSize(460, 900));
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(8);
        column->addWidget(new TasbihStylePicker(container));
        column->addWidget(new TasbihRenderPicker(container));
        column->addWidget(new BeadMaterialPicker(container));
        for (const TasbihSwitchRow& row : offeredTasbihSwitchRows())
            column->addWidget(new TasbihSwitch(container, row));
        // Takes up the spare height, so the rows keep their own heights at the top.
        column->addStretch(1);
        window->show();
        settleCounters();
        written += window->grab().save(QStringLiteral("%1/tasbih-settings-%2%3.png")
                                           .arg(out, arabic ? QStringLiteral("ar") : QStringLiteral("en"), suffix))
                       ? 1
                       : 0;
    }
    return written;
}

}  // namespace

int writeCountersPictures(const QString& out, const NorvexStyle& style) {
    // When all saves succeed the sum is 12: four looks and two settings pictures in each of the
    // two modes.
    int written = 0;
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        const Theme theme = appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex);
        const QString suffix = mode == ThemeModeId::night ? QStringLiteral("-night") : QString();
        written += writeLooks(out, theme, suffix);
        written += writeSettings(out, theme, suffix);
    }
    return written;
}

}  // namespace norvex
