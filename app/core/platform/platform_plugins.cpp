#include "core/platform/platform_plugins.h"

#include "core/async/future_utils.h"

namespace norvex {

namespace {

// A window manager with no window behind it: it remembers what it is told, so the start-up
// steps run the same way on a host that registered none.
class DetachedWindowManager final : public WindowManager {
public:
    // `ready` runs before this returns. Only the size is taken from the options and the place is
    // the origin: a size of 800 by 600 gives bounds (0, 0, 800, 600).
    void waitUntilReadyToShow(const ShowOptions& options, std::function<void()> ready) override {
        bounds_ = QRectF(QPointF(), options.size);
        if (ready) ready();
    }
    QRectF bounds() const override { return bounds_; }
    void setBounds(const QRectF& bounds) override { bounds_ = bounds; }
    void maximize() override { maximized_ = true; }
    void restore() override { maximized_ = false; }
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    void focus() override {}
    bool isVisible() const override { return visible_; }
    bool isMaximized() const override { return maximized_; }
    bool isMinimized() const override { return false; }
    bool isFullScreen() const override { return false; }
    void setPreventClose(bool on) override { preventClose_ = on; }
    bool isPreventClose() const override { return preventClose_; }
    void destroy() override { visible_ = false; }

private:
    QRectF bounds_;
    bool visible_ = false;
    bool maximized_ = false;
    bool preventClose_ = false;
};

class NoTray final : public TrayIcon {
public:
    bool isAvailable() const override { return false; }
    void setToolTip(const QString&) override {}
    void setMenu(const QList<TrayMenuItem>&) override {}
    void show() override {}
    void remove() override {}
    bool isShown() const override { return false; }
};

class NoScreens final : public ScreenInfo {
public:
    QList<QRectF> availableGeometries() const override { return {}; }
};

class NoUrlLauncher final : public UrlLauncher {
public:
    bool launch(const QUrl&) override { return false; }
};

class NoFileSelector final : public FileSelector {
public:
    QFuture<std::optional<QString>> openFile(const QString&, const QStringList&) override {
        // A finished future holding no path is the same answer as a cancelled dialog, so callers
        // need no extra case.
        return readyFuture(std::optional<QString>());
    }
    QFuture<std::optional<QString>> saveFile(const QString&, const QString&, const QStringList&) override {
        return readyFuture(std::optional<QString>());
    }
};

// The base answers stay in force: medium() is unknown and metered() false, so allowsWiFiOnly()
// gives true and Wi-Fi-only transfers may run.
class UnknownConnectivity final : public Connectivity {
public:
    State state() const override { return State::unknown; }
};

class UtcTimeZone final : public LocalTimeZone {
public:
    QString identifier() const override { return QStringLiteral("UTC"); }
};

class NoAudioOutput final : public AudioOutput {
public:
    QStringList devices() const override { return {}; }
};

class NoAppLinks final : public AppLinks {
public:
    std::optional<QUrl> initialLink() const override { return std::nullopt; }
};

PlatformPlugins& current() {
    static PlatformPlugins plugins = PlatformPlugins{}.completed();
    return plugins;
}

}  // namespace

std::shared_ptr<WindowManager> makeDetachedWindowManager() {
    return std::make_shared<DetachedWindowManager>();
}

std::shared_ptr<TrayIcon> makeNoTray() {
    return std::make_shared<NoTray>();
}

PlatformPlugins PlatformPlugins::completed() const {
    PlatformPlugins p = *this;
    if (!p.windowManager) p.windowManager = makeDetachedWindowManager();
    if (!p.tray) p.tray = makeNoTray();
    if (!p.screens) p.screens = std::make_shared<NoScreens>();
    if (!p.urlLauncher) p.urlLauncher = std::make_shared<NoUrlLauncher>();
    if (!p.fileSelector) p.fileSelector = std::make_shared<NoFileSelector>();
    if (!p.connectivity) p.connectivity = std::make_shared<UnknownConnectivity>();
    if (!p.localTimeZone) p.localTimeZone = std::make_shared<UtcTimeZone>();
    if (!p.audioOutput) p.audioOutput = std::make_shared<NoAudioOutput>();
    if (!p.appLinks) p.appLinks = std::make_shared<NoAppLinks>();
    if (!p.mediaSession) p.mediaSession = makeNoMediaSession();
    if (!p.displayKeepAwake) p.displayKeepAwake = makeNoDisplayKeepAwake();
    if (!p.notifier) p.notifier = makeNoDesktopNotifier();
    return p;
}

const PlatformPlugins& currentPlatformPlugins() {
    return current();
}

void setCurrentPlatformPlugins(const PlatformPlugins& plugins) {
    // Assigned in place: a reference from currentPlatformPlugins() sees the new set, while a copy,
    // such as the one platformPluginsProvider builds, keeps the old services.
    current() = plugins.completed();
}

}  // namespace norvex
