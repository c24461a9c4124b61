/*
 * Turns the stored desktop choices into behaviour of the tray icon and the main window. The
 * controller reads the preferences once when it is built, then changes its state in memory and
 * writes through. The runtime reads that state again at each event, so a close or minimise follows
 * the latest choice. start() connects it to the two providers and to the static window hooks, and
 * quit() is the common way out for the tray menu and the close button.
 */
#include "features/settings/services/desktop_background.h"

#include "core/settings/settings_controller.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/services/prayer_native.h"

namespace norvex {

DesktopBackground desktopBackgroundFromPrefs(const PreferenceStore& prefs) {
    DesktopBackground d;
    d.minimizeToTray = prefs.getBool(desktop_keys::minimize).value_or(false);
    const std::optional<QString> close = prefs.getString(desktop_keys::close);
    // The stored close action decides where both fields come from. Without it, prayer settings
    // with tray on and login off give `background` and no launch at login; the desktop login key
    // is not consulted. Once a close action is stored, the prayer settings no longer count.
    if (!close) {
        const PrayerSettings prayer = PrayerSettings::decode(prefs.getString(QStringLiteral("prayer.settings.v1")));
        if (prayer.tray) {
            d.closeAction = CloseAction::background;
            d.launchAtLogin = prayer.login;
        } else {
            d.closeAction = CloseAction::ask;
            d.launchAtLogin = false;
        }
        return d;
    }
    d.closeAction = fromName(*close, CloseAction::ask);
    d.launchAtLogin = prefs.getBool(desktop_keys::login).value_or(false);
    return d;
}

DesktopBackgroundController::DesktopBackgroundController(Ref& ref)
    : prefs_(readPrefs(ref)), state_(desktopBackgroundFromPrefs(prefs_)) {}

QFuture<void> DesktopBackgroundController::setCloseAction(CloseAction action) {
    state_.closeAction = action;
    // `ask` leaves launch at login as it was, in memory and in the store. Both fields are set
    // before changed() goes out, so a slot that reads state() sees a matching pair.
    if (action != CloseAction::ask) state_.launchAtLogin = action == CloseAction::background;
    Q_EMIT changed();
    QFuture<void> written = prefs_.setString(desktop_keys::close, toName(action));
    if (action != CloseAction::ask) written = prefs_.setBool(desktop_keys::login, state_.launchAtLogin);
    return written;
}

void bringWindowForward(WindowManager& window) {
    // A window that is hidden but not minimised skips the restore and is only shown and focused.
    if (window.isMinimized()) window.restore();
    window.show();
    window.focus();
}

DesktopBackgroundRuntime::DesktopBackgroundRuntime(ProviderContainer& container, WindowManager& window, TrayIcon& tray)
    : container_(container),
      window_(window),
      tray_(tray),
      desktop_(
          std::make_unique<PrayerDesktop>(tray, container.read(prayerNativeProvider), window, [this] { quit(); })) {}

DesktopBackgroundRuntime::~DesktopBackgroundRuntime() {
    // The hooks are static and capture this runtime, so they would outlive it and call into a
    // destroyed object.
    DesktopWindow::closeHook = nullptr;
    DesktopWindow::minimizeHook = nullptr;
}

void DesktopBackgroundRuntime::start() {
    applyTray();
    choices_ = container_.listen(desktopBackgroundProvider, this, [this] { applyTray(); });
    language_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return s.state().language; }, this,
        std::function<void(const LanguageSetting&)>([this](const LanguageSetting&) { refreshTray(); }));
    DesktopWindow::closeHook = [this] { onClose(); };
    DesktopWindow::minimizeHook = [this] { onMinimize(); };
}

// Any language other than `en` gets the Arabic texts.
void DesktopBackgroundRuntime::applyTrayTexts() {
    const bool english = container_.read(settingsProvider).state().language == LanguageSetting::en;
    desktop_->setTooltip(english ? QStringLiteral("Norvex") : QStringLiteral("نورفكس"));
    desktop_->setLabels({.quit = english ? QStringLiteral("Quit") : QStringLiteral("إنهاء"),
                         .show = english ? QStringLiteral("Open Norvex") : QStringLiteral("فتح نورفكس"),
                         .stop = english ? QStringLiteral("Stop the adhan") : QStringLiteral("إيقاف الأذان")});
}

// A language change replaces the texts and rebuilds the menu, but leaves the icon's visibility
// alone.
void DesktopBackgroundRuntime::refreshTray() {
    applyTrayTexts();
    desktop_->refreshMenu();
}

void DesktopBackgroundRuntime::applyTray() {
    applyTrayTexts();
    const DesktopBackground& d = container_.read(desktopBackgroundProvider).state();
    // Either choice can hide the window, so either one needs the icon as the way back: `ask` with
    // minimise to tray on still shows it, `quit` with it off does not.
    desktop_->setTray(d.closeAction == CloseAction::background || d.minimizeToTray);
}

void DesktopBackgroundRuntime::onMinimize() {
    if (!container_.read(desktopBackgroundProvider).state().minimizeToTray) return;
    // The icon is put up before the window hides, so the user is not left without a way to reach
    // the program.
    desktop_->setTray(true);
    window_.hide();
}

void DesktopBackgroundRuntime::onClose() {
    // Destroying the window can raise another close; once quit() has begun it must not start
    // again.
    if (quitting_) return;
    switch (container_.read(desktopBackgroundProvider).state().closeAction) {
        case CloseAction::quit:
            quit();
            return;
        case CloseAction::background:
            desktop_->setTray(true);
            window_.hide();
            return;
        case CloseAction::ask:
            // Nothing needs the program alive until the prayer alerts and remembrance reminders
            // arrive with their features (they bring the close dialog): quit.
            quit();
            return;
    }
}

void DesktopBackgroundRuntime::quit() {
    // The flag comes first so that onClose() ignores closes raised by the steps below. Close
    // prevention is lifted before destroy(), so it cannot hold the window open.
    quitting_ = true;
    desktop_->setTray(false);
    tray_.remove();
    window_.setPreventClose(false);
    window_.destroy();
}

}  // namespace norvex
