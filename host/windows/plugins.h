/*
 * Declares one C entry point per plugin library, each taking a registrar from which the plugin can
 * reach the engine's messenger. The same header serves both sides of the link: code that builds
 * the plugins exports these symbols, and code that includes it without the building macro imports
 * them.
 */
#pragma once

// The registration routines of the native plugin libraries the host links against.

#include "engine/engine_api.h"

#if defined(NORVEX_PLUGINS_BUILDING)
#define NORVEX_PLUGIN_EXPORT __declspec(dllexport)
#else
#define NORVEX_PLUGIN_EXPORT __declspec(dllimport)
#endif

extern "C" {
// C linkage keeps these names unmangled, so a definition elsewhere must match the spelling exactly
// to link.
NORVEX_PLUGIN_EXPORT void AppLinksPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void ConnectivityPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void FileSelectorPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void LocalTimeZonePluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void AudioLibsPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void AudioRecorderPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void ScreenRetrieverPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void SharePluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void TrayManagerPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void UrlLauncherPluginRegister(NorvexPluginRegistrarRef registrar);
NORVEX_PLUGIN_EXPORT void WindowManagerPluginRegister(NorvexPluginRegistrarRef registrar);
}
