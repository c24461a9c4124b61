#pragma once

// The main window's start-up size, place and minimum size, where the user left it and whether it
// was maximised, and close requests handed to whoever decides what closing means (the tray
// runtime installs the hooks; before that a close request ends the program).

#include "core/async/clock.h"
#include "core/platform/screen_info.h"
#include "core/platform/window_manager.h"
#include "core/prefs/preference_store.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

namespace window_keys {
inline const QString bounds = QStringLiteral("window.bounds");
inline const QString maximized = QStringLiteral("window.maximized");
}  // namespace window_keys

inline constexpr double kDefaultWindowWidth = 1280;
inline constexpr double kDefaultWindowHeight = 820;
inline constexpr double kMinimumWindowWidth = 900;
inline constexpr double kMinimumWindowHeight = 640;
inline constexpr qint64 kBoundsSaveDelayMs = 500;

// The saved rectangle, or none when "window.bounds" is not four numbers, is smaller than the
// minimum, starts more than half its width off the left edge or more than 40 above the top.
std::optional<QRectF> readSavedBounds(const PreferenceStore& prefs);

// The four texts stored for `bounds`: shortest round-trip decimals, whole numbers as "1280.0".
QStringList boundsTexts(const QRectF& bounds);

class DesktopWindow : public QObject {
    Q_OBJECT
public:
    // Process-wide hooks; empty until the tray runtime installs them.
    static std::function<void()> closeHook;
    static std::function<void()> minimizeHook;

    // Configures the window (saved bounds, else the default size centred; a saved rectangle
    // that lies on none of the current screens counts as none), maximises it when it was, shows
    // and focuses it unless `startHidden`, turns on close interception and starts listening.
    static std::unique_ptr<DesktopWindow> setUp(PreferenceStore& prefs, bool startHidden, WindowManager& window,
                                                const ScreenInfo& screens, Clock& clock = SystemClock::instance());

    DesktopWindow(PreferenceStore& prefs, WindowManager& window, Clock& clock);

private:
    void scheduleSave();
    void saveBounds();
    void onClose();

    PreferenceStore& prefs_;
    WindowManager& window_;
    std::unique_ptr<Timer> saveTimer_;
};

}  // namespace norvex
