#include "plugin_registrant.h"

#include "plugins.h"

#include <iterator>

void RegisterNativePlugins(NorvexEngineRef engine) {
    struct Plugin {
        const char* name;
        void (*register_with)(NorvexPluginRegistrarRef);  // null: the registrar is only requested
    };
    static const Plugin kPlugins[] = {
        {"AppLinksPlugin", &AppLinksPluginRegister},
        {"ConnectivityPlugin", &ConnectivityPluginRegister},
        {"FileSelectorPlugin", &FileSelectorPluginRegister},
        {"LocalTimeZonePlugin", &LocalTimeZonePluginRegister},
        {"AudioLibsPlugin", &AudioLibsPluginRegister},
        {"AudioRecorderPlugin", &AudioRecorderPluginRegister},
        {"ScreenRetrieverPlugin", &ScreenRetrieverPluginRegister},
        {"CrashReportingPlugin", nullptr},
        {"SharePlugin", &SharePluginRegister},
        {"TrayManagerPlugin", &TrayManagerPluginRegister},
        {"UrlLauncherPlugin", &UrlLauncherPluginRegister},
        {"WindowManagerPlugin", &WindowManagerPluginRegister},
    };
    for (const Plugin& plugin : kPlugins) {
        NorvexPluginRegistrarRef registrar = NorvexEngineGetPluginRegistrar(engine, plugin.name);
        if (plugin.register_with) plugin.register_with(registrar);
    }
}
