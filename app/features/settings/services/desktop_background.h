#pragma once

// What the program does in the background on the desktop: the close action, launch at login
// and minimise to tray, and the runtime that applies them to the tray icon and the main window.

#include "core/platform/desktop_window.h"
#include "core/platform/tray_icon.h"
#include "core/platform/window_manager.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/util/enum_names.h"
#include "features/prayer/services/prayer_desktop.h"

#include <QObject>

#include <memory>

namespace norvex {

enum class CloseAction { ask, background, quit };
constexpr auto enumNames(CloseAction) {
    return std::to_array<EnumName<CloseAction>>(
        {{CloseAction::ask, "ask"}, {CloseAction::background, "background"}, {CloseAction::quit, "quit"}});
}

struct DesktopBackground {
    CloseAction closeAction = CloseAction::ask;
    bool launchAtLogin = false;
    bool minimizeToTray = false;
    bool operator==(const DesktopBackground&) const = default;
};

namespace desktop_keys {
inline const QString close = QStringLiteral("desktop.close.v1");
inline const QString login = QStringLiteral("desktop.login.v1");
inline const QString minimize = QStringLiteral("desktop.minimize.v1");
}  // namespace desktop_keys

// The stored choices. Without a stored close action: background with the prayer settings' login
// choice when their tray choice is on, else ask and no login.
DesktopBackground desktopBackgroundFromPrefs(const PreferenceStore& prefs);

class DesktopBackgroundController : public QObject {
    Q_OBJECT
public:
    explicit DesktopBackgroundController(Ref& ref);
    const DesktopBackground& state() const { return state_; }
    // Stores the close action under "desktop.close.v1"; `background` also switches launch at login
    // on, `quit` switches it off. Completes when the writes are done.
    QFuture<void> setCloseAction(CloseAction action);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore& prefs_;
    DesktopBackground state_;
};

inline const NotifierProvider<DesktopBackgroundController> desktopBackgroundProvider{
    "desktopBackgroundProvider", [](Ref& ref) { return std::make_shared<DesktopBackgroundController>(ref); }};

// Shows the window from the tray or a notification: restored when minimised, shown, focused.
void bringWindowForward(WindowManager& window);

class DesktopBackgroundRuntime : public QObject {
    Q_OBJECT
public:
    DesktopBackgroundRuntime(ProviderContainer& container, WindowManager& window, TrayIcon& tray);
    ~DesktopBackgroundRuntime() override;

    // Applies the tray, follows the choices and the language, installs the window's hooks.
    void start();
    void applyTray();
    void refreshTray();
    // The tray icon with its menu, which the runtime shows, removes and labels.
    PrayerDesktop& prayerDesktop() { return *desktop_; }
    bool quitting() const { return quitting_; }

    void onClose();
    void onMinimize();

private:
    void quit();
    void applyTrayTexts();

    ProviderContainer& container_;
    WindowManager& window_;
    TrayIcon& tray_;
    std::unique_ptr<PrayerDesktop> desktop_;
    bool quitting_ = false;
    Subscription choices_;
    Subscription language_;
};

}  // namespace norvex
