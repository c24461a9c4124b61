#pragma once

// The program's tray icon with its menu: shows or removes the icon, picks the light or the dark
// icon from the system's theme when it shows, and answers the icon and its menu (bring the window
// back, stop the adhan, quit). The desktop background runtime gives it its labels and tooltip in
// the interface language and the quit routine, and shows or removes it through `setTray`.

#include "core/platform/tray_icon.h"
#include "core/platform/window_manager.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace norvex {

class PrayerNative;

struct PrayerTrayLabels {
    QString quit = QStringLiteral("Quit");
    QString show = QStringLiteral("Show");
    QString stop = QStringLiteral("Stop");
    bool operator==(const PrayerTrayLabels&) const = default;
};

// The Windows query of the taskbar's theme, as a program and its arguments.
inline const QString kThemeQueryProgram = QStringLiteral("reg");
QStringList themeQueryArguments();

// Whether the query's output says the system uses the light theme ("0x0*1\b" after the value's
// name); no output, or another value, is not light.
bool systemUsesLightTheme(const QString& output);

// "assets/prayer/tray_light.ico" for a light system theme, else "assets/prayer/tray_dark.ico".
QString trayIconAsset(bool light);

// The four items, in order: show, stop, a separator, quit.
QList<TrayMenuItem> prayerTrayMenu(const PrayerTrayLabels& labels);

class PrayerDesktop : public QObject {
    Q_OBJECT
public:
    // Whether the system uses the light theme now; the default asks the system (the registry on
    // Windows, the palette's lightness elsewhere).
    using LightTheme = std::function<bool()>;
    // `iconPath` turns an asset key into the file the tray is given.
    PrayerDesktop(TrayIcon& tray, PrayerNative& native, WindowManager& window, std::function<void()> quit,
                  LightTheme lightTheme = {}, std::function<QString(const QString&)> iconPath = {});

    bool shown() const { return shown_; }
    bool listening() const { return listening_; }
    const PrayerTrayLabels& labels() const { return labels_; }
    void setLabels(PrayerTrayLabels labels) { labels_ = std::move(labels); }
    void setTooltip(QString tooltip) { tooltip_ = std::move(tooltip); }

    // Shows or removes the icon; an attempt that fails leaves it not shown, so the next call
    // with `on` tries again.
    void setTray(bool on);
    // Builds the menu again when the icon is shown (after the labels changed).
    void refreshMenu();

private:
    void listen();
    void onItem(const QString& key);

    TrayIcon& tray_;
    PrayerNative& native_;
    WindowManager& window_;
    std::function<void()> quit_;
    LightTheme lightTheme_;
    std::function<QString(const QString&)> iconPath_;
    bool shown_ = false;
    bool listening_ = false;
    PrayerTrayLabels labels_;
    QString tooltip_ = QStringLiteral("Norvex");
};

// Asks the system whether it uses the light theme (never fails: a failure is not light).
bool systemThemeIsLight();

}  // namespace norvex
