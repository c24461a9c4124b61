#pragma once

// The self-updater of the Windows build. It reads the update feed, compares the offered version
// with the installed one, downloads a newer installer in the background into "norvex-update" of
// the temporary folder, verifies it by SHA-256 and, when asked, starts it silently and ends the
// program. Its value is an UpdateState; `changed` fires whenever the state object is replaced.
//
// It runs on the UI thread with asynchronous network and file work; at most one check runs at a
// time. Every failure of a check is logged as "windows update: " + the error and becomes
// UpdateFailed. On Linux start-up never starts it (no Linux feed exists), but it works the same.

#include "core/async/clock.h"
#include "core/net/http_client.h"
#include "core/update/installer_launcher.h"
#include "core/update/package_version.h"
#include "core/update/update_feed.h"
#include "core/update/update_state.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// What the updater works with; every empty field takes the program's own.
struct WindowsUpdaterSetup {
    std::shared_ptr<HttpClient> client;  // the fallback client over Qt Network, on the update hosts
    UpdateHosts hosts = defaultUpdateHosts();
    QUrl feedAddress;                                // updateFeedAddress(hosts)
    std::function<ProductVersion()> packageVersion;  // the installed product version
    std::shared_ptr<InstallerLauncher> launcher;     // platformInstallerLauncher()
    QString folder;                                  // <temp>/norvex-update
    Clock* clock = nullptr;                          // the system clock
};

class WindowsUpdater final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFirstCheckMs = 10'000;
    static constexpr qint64 kPeriodMs = 14'400'000;
    // The whole feed answer must arrive within this; the client's own time-out only measures
    // silence.
    static constexpr qint64 kFeedDeadlineMs = 20'000;

    explicit WindowsUpdater(WindowsUpdaterSetup setup = {}, QObject* parent = nullptr);
    ~WindowsUpdater() override;

    const UpdateState& state() const { return state_; }

    // Arms both timers once: the first check 10 s from now, then one every 4 hours from now.
    void start();
    bool isStarted() const { return first_ != nullptr; }
    // Completes when the check is over; never fails. Nothing happens in UpdateReady, and a check
    // in flight is handed out again.
    QFuture<void> check();
    // In UpdateReady: verifies the installer again and launches it (the program then ends). A
    // changed installer gives UpdateFailed "sha256 mismatch"; a launcher's failure fails the
    // future and leaves UpdateReady. In any other state nothing happens.
    QFuture<void> install();
    // Stops both timers, closes the HTTP client and drops the listeners.
    void dispose();

    // The installed version and build number.
    ProductVersion packageVersion() const;
    // The verified installer of `feed` in the update folder (at once when an intact one is there).
    QFuture<QString> downloadInstaller(const UpdateFeed& feed);
    const QString& folder() const { return setup_.folder; }

Q_SIGNALS:
    void changed();

private:
    QFuture<void> runCheck();
    QFuture<HttpResponse> fetchFeed();
    QFuture<QString> fetchInstaller(const UpdateFeed& feed, const QString& target);
    void setState(UpdateState state);
    void fail(const QString& error);

    WindowsUpdaterSetup setup_;
    UpdateState state_;
    std::unique_ptr<Timer> first_;
    std::unique_ptr<Timer> periodic_;
    std::optional<QFuture<void>> inFlight_;
};

// The one updater of the program, made on first use.
WindowsUpdater& windowsUpdater();

// Whether this build updates itself: only the Windows build has an update feed (and an update
// entry in the settings).
bool selfUpdateAvailable();
// Start-up's step: starts the updater `updater` gives where the build updates itself; elsewhere
// the updater is not even made, nothing is armed and nothing reaches the network.
void startSelfUpdater(const std::function<WindowsUpdater&()>& updater = windowsUpdater);

// The lower-case hexadecimal SHA-256 of the file's bytes, read as a stream off the UI thread.
QFuture<QString> fileSha256(const QString& path);

}  // namespace norvex
