#pragma once

// The application module's entry point, called by the host once the Qt application and the
// main window exist, and the start-up sequence it runs.

#include "core/platform/platform_plugins.h"

#include <QStringList>

#include <optional>

class QWidget;

namespace norvex {

class MethodChannelMessenger;
class ProviderContainer;
struct DesktopBackground;

struct HostContext {
    QWidget* mainWindow = nullptr;                // owned by the host; the application fills it
    QStringList arguments;                        // command-line arguments without the program name
    MethodChannelMessenger* messenger = nullptr;  // channels the host answers
    QString assetsRoot;                           // folder that holds "assets/"
    PlatformPlugins plugins{};                    // what the host registered
};

enum class StartupOutcome {
    running,    // the root view is shown and the background services are started
    exitAtOnce  // started into the tray while launch at login is off: end with exit code 0
};

// The steps of start-up, in the order they run. The steps up to buildContainer and
// applyCrashReporting are awaited one after the other and a failure in any of them stops
// start-up before the root view; from showRootView on, each step starts its work without
// waiting for it and catches its own errors.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    virtual void prepareUiBindings() = 0;
    virtual void initialiseAudioEngine() = 0;
    virtual void loadThemeRegistry() = 0;
    virtual void loadFeatureFlags() = 0;
    virtual void openPreferences() = 0;
    // Only for a start with "--tray".
    virtual DesktopBackground readDesktopBackground() = 0;
    virtual void setUpWindow(bool startHidden) = 0;
    virtual void openContentDatabase() = 0;
    virtual void resolvePackRoot() = 0;
    virtual void createTimingStores() = 0;
    virtual void createReminderScheduler() = 0;
    virtual void createUserDatabase() = 0;
    virtual void buildContainer() = 0;
    virtual void applyCrashReporting() = 0;
    virtual void setDownloadNotificationTexts() = 0;
    virtual void createDownloadHandlers() = 0;
    virtual void startBackgroundDownloader() = 0;
    virtual void cleanTafsirPacks() = 0;
    virtual void flushProblemReports() = 0;
    virtual void showRootView() = 0;
    virtual void warmReciterHost() = 0;
    virtual void loadTimingOverrides() = 0;
    // Once the background downloader has started (the shipped packs are in place).
    virtual void fillWordTimingPacks() = 0;
    virtual void reconcilePacks() = 0;
    virtual void startBackgroundServices() = 0;
    virtual void startPrayerRuntime() = 0;
    virtual void startDesktopBackgroundRuntime() = 0;
    virtual void startUpdater() = 0;
};

// Runs `steps` for the command line `arguments`.
StartupOutcome runStartup(const QStringList& arguments, StartupSteps& steps);

// Deletes the commentary pack folders ("tafsir-qp-…", direct entries of `packsDir`) that are
// not in `knownIds`. With no known pack nothing is deleted, and links are never followed.
void cleanTafsirPacks(const QString& packsDir, const QStringList& knownIds);

// Whether the verse-of-the-day series is to be written again for the stored stamp
// ("<locale>|<day key>"), the interface's locale name and today.
bool verseOfDayDue(const std::optional<QString>& stamp, const QString& localeName, const QDate& today);

// Runs the start-up steps and shows the root view in the main window. A failure before the root
// view propagates as an exception; the engine shows it and the host exits with code 1. A start
// into the tray with launch at login off ends the process with exit code 0.
void appMain(const HostContext& host);

// The preference store's file, in the application's support folder.
QString preferencesFilePath();

// The container the running program's start-up built, for development tools that drive the
// program (tools/screens); null before start-up has built it.
ProviderContainer* runningContainer();

}  // namespace norvex
