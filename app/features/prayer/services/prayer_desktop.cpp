/*
 * Puts one tray icon on the desktop and turns its clicks into calls on the window, the adhan
 * player and the quit routine. The setters only store labels and tooltip; setTray(true) hands them
 * to the tray, and refreshMenu hands them over again while the icon is shown. The theme is read
 * when the icon is shown, so a later theme change is picked up at the next showing.
 */
#include "features/prayer/services/prayer_desktop.h"

#include "core/assets/asset_bundle.h"
#include "features/prayer/services/prayer_native.h"
#include "features/settings/services/desktop_background.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>

namespace norvex {

QStringList themeQueryArguments() {
    return {QStringLiteral("query"),
            QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QStringLiteral("/v"), QStringLiteral("SystemUsesLightTheme")};
}

bool systemUsesLightTheme(const QString& output) {
    // The word boundary ends the number right after its 1: 0x1 and 0x00000001 match, while 0x0 and
    // 0x10 do not.
    static const QRegularExpression light(QStringLiteral("0x0*1\\b"));
    return light.match(output).hasMatch();
}

QString trayIconAsset(bool light) {
    return light ? QStringLiteral("assets/prayer/tray_light.ico") : QStringLiteral("assets/prayer/tray_dark.ico");
}

// The keys are what onItem compares, so a key changed here must change there too; the labels are
// display text.
QList<TrayMenuItem> prayerTrayMenu(const PrayerTrayLabels& labels) {
    return {{QStringLiteral("show"), labels.show},
            {QStringLiteral("stop"), labels.stop},
            {},
            {QStringLiteral("quit"), labels.quit}};
}

bool systemThemeIsLight() {
#ifdef Q_OS_WIN
    // An argument list, never one command line: nothing in it is parsed by a shell.
    QProcess query;
    query.start(kThemeQueryProgram, themeQueryArguments());
    // Blocks the caller for up to five seconds; a program that does not start, hangs or crashes
    // counts as not light.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) return false;
    return systemUsesLightTheme(QString::fromLocal8Bit(query.readAllStandardOutput()));
#else
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() > 0.5;
#endif
}

// Tray, player and window are held by reference and must outlive this object. An empty lightTheme
// or iconPath gets a default; an empty quit is kept and tested before it is called.
PrayerDesktop::PrayerDesktop(TrayIcon& tray, PrayerNative& native, WindowManager& window, std::function<void()> quit,
                             LightTheme lightTheme, std::function<QString(const QString&)> iconPath)
    : tray_(tray),
      native_(native),
      window_(window),
      quit_(std::move(quit)),
      lightTheme_(lightTheme ? std::move(lightTheme) : LightTheme(&systemThemeIsLight)),
      iconPath_(iconPath ? std::move(iconPath)
                         : [](const QString& key) { return AssetBundle::forApplication().filePath(key); }) {}

void PrayerDesktop::setTray(bool on) {
    if (on == shown_) return;
    shown_ = on;
    try {
        if (!on) {
            tray_.remove();
            return;
        }
        if (!tray_.isAvailable()) throw StateError(QStringLiteral("The desktop has no tray"));
        tray_.setIcon(iconPath_(trayIconAsset(lightTheme_())));
        tray_.setToolTip(tooltip_);
        tray_.setMenu(prayerTrayMenu(labels_));
        tray_.show();
        if (!tray_.isShown()) throw StateError(QStringLiteral("The tray did not take the icon"));
        // Connected only once the icon is really up; a failed attempt leaves through the catch
        // before reaching this.
        listen();
    } catch (const std::exception& e) {
        // Nothing is told to the user; the next call with `on` tries again.
        qWarning().noquote() << "Tray:" << e.what();
        shown_ = false;
    }
}

void PrayerDesktop::refreshMenu() {
    if (!shown_) return;
    tray_.setToolTip(tooltip_);
    tray_.setMenu(prayerTrayMenu(labels_));
}

void PrayerDesktop::listen() {
    // Without this guard, each removal and new showing would connect again, and one click would be
    // answered twice.
    if (listening_) return;
    listening_ = true;
    connect(&tray_, &TrayIcon::activated, this, [this] { bringWindowForward(window_); });
    connect(&tray_, &TrayIcon::menuItemActivated, this, [this](const QString& key) { onItem(key); });
}

void PrayerDesktop::onItem(const QString& key) {
    if (key == u"show") bringWindowForward(window_);
    if (key == u"stop") native_.stop();
    if (key == u"quit" && quit_) quit_();
}

}  // namespace norvex
