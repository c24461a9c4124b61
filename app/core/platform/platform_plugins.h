#pragma once

// The platform services the host registers, one object each. What the host does not register is
// a do-nothing stand-in, so the application runs (without that service) on any host. The set is
// process-wide, like the platform itself; screens reach it through platformPluginsProvider.

#include "core/platform/desktop_notifier.h"
#include "core/platform/display_keep_awake.h"
#include "core/platform/media_session.h"
#include "core/platform/platform_services.h"
#include "core/platform/screen_info.h"
#include "core/platform/tray_icon.h"
#include "core/platform/window_manager.h"
#include "core/providers/provider_container.h"

#include <memory>

namespace norvex {

struct PlatformPlugins {
    std::shared_ptr<WindowManager> windowManager;
    std::shared_ptr<TrayIcon> tray;
    std::shared_ptr<ScreenInfo> screens;
    std::shared_ptr<UrlLauncher> urlLauncher;
    std::shared_ptr<FileSelector> fileSelector;
    std::shared_ptr<Connectivity> connectivity;
    std::shared_ptr<LocalTimeZone> localTimeZone;
    std::shared_ptr<AudioOutput> audioOutput;
    std::shared_ptr<AppLinks> appLinks;
    std::shared_ptr<MediaSession> mediaSession;
    std::shared_ptr<DisplayKeepAwake> displayKeepAwake;
    std::shared_ptr<DesktopNotifier> notifier;

    // Every service present: the given ones, do-nothing stand-ins for the rest.
    PlatformPlugins completed() const;
};

// The do-nothing stand-ins, one per service.
std::shared_ptr<WindowManager> makeDetachedWindowManager();
std::shared_ptr<TrayIcon> makeNoTray();

// The process-wide set (completed); start-up installs what the host registered.
const PlatformPlugins& currentPlatformPlugins();
void setCurrentPlatformPlugins(const PlatformPlugins& plugins);

inline const Provider<PlatformPlugins> platformPluginsProvider{
    "platformPluginsProvider", [](Ref&) { return std::make_shared<PlatformPlugins>(currentPlatformPlugins()); }};

}  // namespace norvex
