#include "features/settings/services/desktop_background.h"

#include "core/settings/settings_controller.h"
#include "features/prayer/domain/prayer_settings.h"

namespace norvex {

DesktopBackground desktopBackgroundFromPrefs(const PreferenceStore& prefs) {
    DesktopBackground d;
    d.minimizeToTray = prefs.getBool(desktop_keys::minimize).value_or(false);
    const std::optional<QString> close = prefs.getString(desktop_keys::close);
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
    if (action != CloseAction::ask) state_.launchAtLogin = action == CloseAction::background;
    Q_EMIT changed();
    QFuture<void> written = prefs_.setString(desktop_keys::close, toName(action));
    if (action != CloseAction::ask) written = prefs_.setBool(desktop_keys::login, state_.launchAtLogin);
    return written;
}

void bringWindowForward(WindowManager& window) {
    if (window.isMinimized()) window.restore();
    window.show();
    window.focus();
}

DesktopBackgroundRuntime::DesktopBackgroundRuntime(ProviderContainer& container, WindowManager& window, TrayIcon& tray)
    : container_(container), window_(window), tray_(tray) {
    connect(&tray_, &TrayIcon::activated, this, [this] { bringWindowForward(window_); });
    connect(&tray_, &TrayIcon::menuItemActivated, this, [this](const QString& key) {
        if (key == u"show") bringWindowForward(window_);
        if (key == u"quit") quit();
    });
}

DesktopBackgroundRuntime::~DesktopBackgroundRuntime() {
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

void DesktopBackgroundRuntime::refreshTray() {
    const bool english = container_.read(settingsProvider).state().language == LanguageSetting::en;
    tray_.setToolTip(english ? QStringLiteral("Norvex") : QStringLiteral("نورفكس"));
    tray_.setMenu({{QStringLiteral("show"), english ? QStringLiteral("Show Norvex") : QStringLiteral("إظهار نورفكس")},
                   {},
                   {QStringLiteral("quit"), english ? QStringLiteral("Quit") : QStringLiteral("خروج")}});
}

void DesktopBackgroundRuntime::applyTray() {
    refreshTray();
    const DesktopBackground& d = container_.read(desktopBackgroundProvider).state();
    if (d.closeAction == CloseAction::background || d.minimizeToTray)
        tray_.show();
    else
        tray_.remove();
}

void DesktopBackgroundRuntime::onMinimize() {
    if (!container_.read(desktopBackgroundProvider).state().minimizeToTray) return;
    tray_.show();
    window_.hide();
}

void DesktopBackgroundRuntime::onClose() {
    if (quitting_) return;
    switch (container_.read(desktopBackgroundProvider).state().closeAction) {
        case CloseAction::quit:
            quit();
            return;
        case CloseAction::background:
            tray_.show();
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
    quitting_ = true;
    tray_.remove();
    window_.setPreventClose(false);
    window_.destroy();
}

}  // namespace norvex
