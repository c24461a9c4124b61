#pragma once

// The platform services of this desktop, built on Qt: the main window, the tray, the screens,
// opening links, choosing files, the network state, the local time zone and links handed over
// by a second start. Audio output devices need Qt Multimedia, which this build does without;
// the application then uses its do-nothing stand-in.

#include "core/platform/platform_plugins.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace norvex::host {

// The window manager over the host's main window, which it watches for moves, resizes, state
// changes and close requests.
class QtWindowManager final : public WindowManager {
public:
    explicit QtWindowManager(QWidget* window);
    ~QtWindowManager() override;

    void waitUntilReadyToShow(const ShowOptions& options, std::function<void()> ready) override;
    QRectF bounds() const override;
    void setBounds(const QRectF& bounds) override;
    void maximize() override;
    void restore() override;
    void show() override;
    void hide() override;
    void focus() override;
    bool isVisible() const override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isFullScreen() const override;
    void setPreventClose(bool on) override;
    bool isPreventClose() const override { return preventClose_; }
    void destroy() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool preventClose_ = false;
    bool destroying_ = false;
    bool wasMaximized_ = false;
};

class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;
    bool isAvailable() const override;
    void setToolTip(const QString& text) override;
    void setIcon(const QString& path) override;
    void setMenu(const QList<TrayMenuItem>& items) override;
    void show() override;
    void remove() override;
    bool isShown() const override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<QMenu> menu_;
};

class QtScreenInfo final : public ScreenInfo {
public:
    QList<QRectF> availableGeometries() const override;
};

class QtUrlLauncher final : public UrlLauncher {
public:
    // Only links of the web and mail open; anything else (files, programs) is refused.
    bool launch(const QUrl& url) override;
};

class QtFileSelector final : public FileSelector {
public:
    explicit QtFileSelector(QWidget* parent) : parent_(parent) {}
    QFuture<std::optional<QString>> openFile(const QString& title, const QStringList& filters) override;
    QFuture<std::optional<QString>> saveFile(const QString& title, const QString& suggestedName,
                                             const QStringList& filters) override;

private:
    QPointer<QWidget> parent_;
};

class QtConnectivity final : public Connectivity {
public:
    QtConnectivity();
    State state() const override;
    Medium medium() const override;
    bool metered() const override;
};

class QtLocalTimeZone final : public LocalTimeZone {
public:
    QString identifier() const override;
};

// Links given on the command line, and those a second start hands over.
class CommandLineAppLinks final : public AppLinks {
public:
    explicit CommandLineAppLinks(const QStringList& arguments);
    std::optional<QUrl> initialLink() const override { return initial_; }
    // The arguments of a second start: each program link in them is announced.
    void handOver(const QStringList& arguments);

    // The first argument that is a "norvex:" link.
    static std::optional<QUrl> linkIn(const QStringList& arguments);

private:
    std::optional<QUrl> initial_;
};

}  // namespace norvex::host
