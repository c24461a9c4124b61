/*
 * Stands in for the real window, screens and tray with plain public fields that tests both set and
 * read. Window commands change their field, if they have one, and add a line to one ordered list;
 * queries only return fields and leave no trace. The window commands emit no signals, so a test
 * that needs one emits it itself.
 */
#pragma once

// A window manager that records what it is asked, for the window and tray tests.

#include "core/platform/screen_info.h"
#include "core/platform/tray_icon.h"
#include "core/platform/window_manager.h"

#include <QStringList>

namespace norvex::test {

class FakeWindowManager final : public WindowManager {
public:
    QStringList calls;
    ShowOptions options;
    QRectF rect{0, 0, 1280, 820};
    bool visible = false, maximizedState = false, minimizedState = false, fullScreen = false, preventClose = false;

    // Runs the callback before returning, after the options and the call are recorded, so whatever
    // the callback asks for is listed behind this entry.
    void waitUntilReadyToShow(const ShowOptions& o, std::function<void()> ready) override {
        options = o;
        calls << QStringLiteral("waitUntilReadyToShow");
        ready();
    }
    QRectF bounds() const override { return rect; }
    void setBounds(const QRectF& b) override {
        rect = b;
        calls << QStringLiteral("setBounds");
    }
    // Leaves rect as it was, so it still holds the bounds set before.
    void maximize() override {
        maximizedState = true;
        calls << QStringLiteral("maximize");
    }
    // Clears only the minimised state; a maximised window stays maximised.
    void restore() override {
        minimizedState = false;
        calls << QStringLiteral("restore");
    }
    void show() override {
        visible = true;
        calls << QStringLiteral("show");
    }
    void hide() override {
        visible = false;
        calls << QStringLiteral("hide");
    }
    void focus() override { calls << QStringLiteral("focus"); }
    bool isVisible() const override { return visible; }
    bool isMaximized() const override { return maximizedState; }
    bool isMinimized() const override { return minimizedState; }
    bool isFullScreen() const override { return fullScreen; }
    void setPreventClose(bool on) override {
        preventClose = on;
        calls << (on ? QStringLiteral("preventClose:on") : QStringLiteral("preventClose:off"));
    }
    bool isPreventClose() const override { return preventClose; }
    // Only recorded: the fake stays usable and keeps its visible state.
    void destroy() override { calls << QStringLiteral("destroy"); }
};

class FakeScreens final : public ScreenInfo {
public:
    QList<QRectF> screens{QRectF(0, 0, 1920, 1080)};
    QList<QRectF> availableGeometries() const override { return screens; }
};

class FakeTray final : public TrayIcon {
public:
    bool shown = false;
    QString toolTip;
    QList<TrayMenuItem> menu;
    bool isAvailable() const override { return true; }
    void setToolTip(const QString& t) override { toolTip = t; }
    void setMenu(const QList<TrayMenuItem>& items) override { menu = items; }
    void show() override { shown = true; }
    void remove() override { shown = false; }
    bool isShown() const override { return shown; }
    // Emits the key whether or not the menu has such an item or the icon is shown.
    void click(const QString& key) { Q_EMIT menuItemActivated(key); }
};

}  // namespace norvex::test
