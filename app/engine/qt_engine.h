#pragma once

// What the Qt engine offers beyond the C interface to code built with the same toolkit.

#include "core/platform/platform_plugins.h"
#include "engine/engine_api.h"

namespace norvex {

class MethodChannelMessenger;

// The messenger the application module calls its channels on; the host's C callbacks answer it.
MethodChannelMessenger* engineMessenger(NorvexEngineRef engine);

// The platform services of the engine, which a host built with the same toolkit fills through
// the registrar of each plugin, before it creates the view controller (the application's
// start-up uses them at once). What no host registers stays a do-nothing stand-in.
void registerWindowManager(NorvexPluginRegistrarRef registrar, std::shared_ptr<WindowManager> service);
void registerTray(NorvexPluginRegistrarRef registrar, std::shared_ptr<TrayIcon> service);
void registerScreenInfo(NorvexPluginRegistrarRef registrar, std::shared_ptr<ScreenInfo> service);
void registerUrlLauncher(NorvexPluginRegistrarRef registrar, std::shared_ptr<UrlLauncher> service);
void registerFileSelector(NorvexPluginRegistrarRef registrar, std::shared_ptr<FileSelector> service);
void registerConnectivity(NorvexPluginRegistrarRef registrar, std::shared_ptr<Connectivity> service);
void registerLocalTimeZone(NorvexPluginRegistrarRef registrar, std::shared_ptr<LocalTimeZone> service);
void registerAudioOutput(NorvexPluginRegistrarRef registrar, std::shared_ptr<AudioOutput> service);
void registerAppLinks(NorvexPluginRegistrarRef registrar, std::shared_ptr<AppLinks> service);
void registerMediaSession(NorvexPluginRegistrarRef registrar, std::shared_ptr<MediaSession> service);
void registerDisplayKeepAwake(NorvexPluginRegistrarRef registrar, std::shared_ptr<DisplayKeepAwake> service);
void registerDesktopNotifier(NorvexPluginRegistrarRef registrar, std::shared_ptr<DesktopNotifier> service);
// What the engine's registrars hold.
const PlatformPlugins& enginePlatformPlugins(NorvexEngineRef engine);

}  // namespace norvex
