/*
 * Carries an update from the feed to a launched installer. check() wraps runCheck(), which fetches
 * the feed, compares versions and, for a newer one, goes through downloadInstaller() to the
 * UpdateReady state that install() acts on. The steps are chained futures, and an exception thrown
 * in one step of a check passes over the rest and ends in fail(). Progress and results are
 * published through setState(), which keeps state_ and the `changed` signal together. The
 * constructor fills the empty fields of setup_, and the other methods use them without checking
 * again.
 */
#include "core/update/windows_updater.h"

#include "core/archive/file_digest.h"
#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/json/json.h"
#include "core/net/fallback_client.h"
#include "core/update/installer_download.h"
#include "core/update/update_requests.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>

#include <algorithm>
#include <filesystem>

namespace norvex {

namespace {

// The text of the failure being handled (called inside a failure handler).
QString currentErrorText() {
    // The bare `throw` raises the current exception again so that its type can be sorted out here.
    // With no exception being handled it would end the program through std::terminate.
    try {
        throw;
    } catch (const NorvexError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

std::filesystem::path fsPath(const QString& path) {
#ifdef _WIN32
    // The wide form keeps characters that the narrow code page of Windows could not represent.
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The part file replaces the installer; a rename that fails leaves the part file for the next try.
void moveIntoPlace(const QString& part, const QString& target) {
    // The rename overwrites the result of the removal, so a target that was not there is no
    // failure; only the rename decides.
    std::error_code error;
    std::filesystem::remove(fsPath(target), error);
    std::filesystem::rename(fsPath(part), fsPath(target), error);
    if (error)
        throw NorvexError(QStringLiteral("cannot rename ") + part + QStringLiteral(": ") +
                          QString::fromStdString(error.message()));
}

}  // namespace

QFuture<QString> fileSha256(const QString& path) {
    return sha256OfFileAsync(path);
}

WindowsUpdater::WindowsUpdater(WindowsUpdaterSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), state_(updateIdle()) {
    // The default client and the default feed address both come from setup_.hosts, so setting
    // other hosts alone redirects both.
    if (!setup_.client)
        setup_.client =
            std::make_shared<FallbackClient>(nullptr, MirrorHosts{setup_.hosts.primary, setup_.hosts.secondary});
    if (setup_.feedAddress.isEmpty()) setup_.feedAddress = updateFeedAddress(setup_.hosts);
    // Stored as a function, so the installed version is read when a check asks for it and not
    // during construction.
    if (!setup_.packageVersion)
        setup_.packageVersion = [] { return splitProductVersion(installedProductVersionText()); };
    if (!setup_.launcher) setup_.launcher = platformInstallerLauncher();
    if (setup_.folder.isEmpty()) setup_.folder = QDir(QDir::tempPath()).filePath(QStringLiteral("norvex-update"));
    // The clock is a plain pointer that is not owned here, so a clock passed in must outlive the
    // updater.
    if (!setup_.clock) setup_.clock = &SystemClock::instance();
}

WindowsUpdater::~WindowsUpdater() = default;

void WindowsUpdater::start() {
    // first_ doubles as the "started" mark: it stays set after its single shot has fired, so a
    // second start() arms nothing.
    if (first_) return;
    first_ = setup_.clock->createTimer();
    first_->start(kFirstCheckMs, false, [this] { (void)check(); });
    periodic_ = setup_.clock->createTimer();
    periodic_->start(kPeriodMs, true, [this] { (void)check(); });
}

QFuture<void> WindowsUpdater::check() {
    // A verified installer ends the checking: later periodic ticks return here and leave the
    // UpdateReady state in place.
    if (updateStateAs<UpdateReady>(state_)) return readyFuture();
    if (inFlight_) return *inFlight_;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> done = promise->future();
    // Set before runCheck(), which emits `changed` at once through setState(). A listener that
    // calls check() from that signal then gets this future and does not begin a second check.
    inFlight_ = done;
    (void)(runCheck() | thenOn(this, [this, promise] {
               // Cleared before the promise finishes, so whoever continues on the finished future
               // can begin a new check.
               inFlight_.reset();
               promise->finish();
           }));
    return done;
}

QFuture<void> WindowsUpdater::install() {
    const auto* ready = updateStateAs<UpdateReady>(state_);
    if (!ready) return readyFuture();
    // `ready` points into state_, which may be replaced while the file is being hashed, so the
    // later steps work on a copy.
    const UpdateReady chosen = *ready;
    const std::shared_ptr<InstallerLauncher> launcher = setup_.launcher;
    // A file that can no longer be read has changed as much as one with other bytes.
    return fileSha256(chosen.installer) | onFailedOn(this, [] { return QString(); }) |
           thenOn(this, [this, chosen, launcher](const QString& digest) {
               if (digest != chosen.feed.sha256) {
                   // Leaving UpdateReady also lets check() run again, and its download step then
                   // replaces the changed file.
                   fail(QStringLiteral("sha256 mismatch"));
                   return;
               }
               // No failure handler follows this step, so an exception from the launcher reaches
               // the caller through the returned future.
               launcher->launchSilent(chosen.installer);
           });
}

void WindowsUpdater::dispose() {
    first_.reset();
    periodic_.reset();
    setup_.client->close();
    disconnect(this, &WindowsUpdater::changed, nullptr, nullptr);
}

ProductVersion WindowsUpdater::packageVersion() const {
    return setup_.packageVersion();
}

QFuture<void> WindowsUpdater::runCheck() {
    setState(updateChecking());
    // The step returns a future of its own; unwrap() flattens the two, so the failure handler at
    // the end also receives errors from the download and not just from the feed.
    return (fetchFeed() | thenOn(this,
                                 [this](const HttpResponse& response) {
                                     if (response.status != 200)
                                         throw NorvexError(QStringLiteral("feed ") + QString::number(response.status));
                                     const Json document =
                                         parseJson(bodyAsUtf8(response), QStringLiteral("update feed"));
                                     const auto feed = parseUpdateFeed(document, setup_.hosts);
                                     if (!feed) throw NorvexError(QStringLiteral("bad feed"));
                                     const ProductVersion installed = packageVersion();
                                     // Both the version and the build number of the installed
                                     // program take part in the comparison.
                                     if (!isNewerUpdate(*feed, installed.version, buildNumberOf(installed))) {
                                         setState(updateUpToDate());
                                         return readyFuture();
                                     }
                                     return downloadInstaller(*feed) |
                                            thenOn(this, [this, offered = *feed](const QString& installer) {
                                                // `offered` is a copy because the local `feed` is
                                                // gone by the time the download completes.
                                                setState(updateReady(offered, installer));
                                            });
                                 }))
               .unwrap() |
           onFailedOn(this, [this] { fail(currentErrorText()); });
}

// The answer and the deadline race for one promise. `settled` lets the first of them win, since
// the promise may be finished only once; the loser finds the flag set and does nothing.
QFuture<HttpResponse> WindowsUpdater::fetchFeed() {
    struct Pending {
        QPromise<HttpResponse> promise;
        std::unique_ptr<Timer> deadline;
        // Weak, so that this record does not keep the reply alive; it is needed only for aborting
        // a reply that still exists.
        std::weak_ptr<HttpReply> reply;
        bool settled = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->promise.start();
    const QFuture<HttpResponse> result = pending->promise.future();
    const auto settle = [pending](const std::function<void(QPromise<HttpResponse>&)>& how) {
        if (pending->settled) return;
        pending->settled = true;
        pending->deadline.reset();
        how(pending->promise);
        pending->promise.finish();
    };

    pending->deadline = setup_.clock->createTimer();
    // The record owns the timer, so a strong pointer in the timer's callback would form a cycle
    // and keep both alive.
    pending->deadline->start(kFeedDeadlineMs, false, [weak = std::weak_ptr<Pending>(pending)] {
        const auto held = weak.lock();
        if (!held || held->settled) return;
        // Marked before the abort, because aborting can make the answer chain fail, and its call
        // to settle() must then find the race decided.
        held->settled = true;
        if (const auto reply = held->reply.lock()) reply->abort();
        held->promise.setException(std::make_exception_ptr(HttpError(
            HttpFailureKind::timeout, QStringLiteral("no answer within %1 seconds").arg(kFeedDeadlineMs / 1000))));
        held->promise.finish();
        // The timer is not stopped from inside its own call; it is single-shot.
    });

    HttpRequest request;
    request.url = setup_.feedAddress;
    // Asks caches on the way to check with the server before they answer with a stored feed.
    request.setHeader("Cache-Control", "no-cache");
    const QFuture<HttpResponse> answered =
        (sendWithinOrigin(*setup_.client, request, this) | thenOn(this, [pending](std::shared_ptr<HttpReply> reply) {
             // The deadline may pass before there is a reply to abort; a reply that arrives
             // afterwards is aborted here.
             if (pending->settled) reply->abort();
             pending->reply = reply;
             return collectBody(std::move(reply));
         })).unwrap();
    (void)(answered |
           thenOn(this,
                  [settle](const HttpResponse& response) {
                      settle([&](QPromise<HttpResponse>& promise) { promise.addResult(response); });
                  }) |
           onFailedOn(this, [settle] {
               const std::exception_ptr failure = std::current_exception();
               settle([&](QPromise<HttpResponse>& promise) { promise.setException(failure); });
           }));
    return result;
}

QFuture<QString> WindowsUpdater::downloadInstaller(const UpdateFeed& feed) {
    if (!QDir().mkpath(setup_.folder))
        return failedFuture<QString>(NorvexError(QStringLiteral("cannot create ") + setup_.folder));
    const QString target = QDir(setup_.folder).filePath(installerFileName(feed.url));
    if (!QFileInfo::exists(target)) return fetchInstaller(feed, target);
    // A file left by an earlier run is hashed first. A match goes on to UpdateReady without any
    // downloading state; a mismatch downloads again and replaces the file.
    return (fileSha256(target) | thenOn(this,
                                        [this, feed, target](const QString& digest) {
                                            return digest == feed.sha256 ? readyFuture(target)
                                                                         : fetchInstaller(feed, target);
                                        }))
        .unwrap();
}

// The bytes go to a ".part" file that gets the target name only after its digest matches, so an
// interrupted download never stands under the installer's name.
QFuture<QString> WindowsUpdater::fetchInstaller(const UpdateFeed& feed, const QString& target) {
    const QString part = target + QStringLiteral(".part");
    // Without a size in the feed the fraction starts as unknown, not as 0.
    setState(updateDownloading(feed, feed.size >= 1 ? std::optional<double>(0.0) : std::nullopt));
    HttpRequest request;
    request.url = QUrl(feed.url, QUrl::TolerantMode);
    request.readsAsItArrives = true;
    Clock* clock = setup_.clock;
    const auto stream = [this, feed, part, clock](std::shared_ptr<HttpReply> reply) {
        if (reply->status() != 200) {
            const int status = reply->status();
            reply->abort();
            throw NorvexError(QStringLiteral("download ") + QString::number(status));
        }
        // The feed's size goes before the reply's content length; a negative length becomes 0,
        // which stands for an unknown total.
        const qint64 total = feed.size >= 1 ? feed.size : std::max<qint64>(0, reply->contentLength());
        const auto fractionOf = [total](qint64 received) {
            // Callers make sure that `total` is at least 1. With a total of 200, 50 received bytes
            // give 0.25, and 250 are held at 1.0.
            return std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0);
        };
        auto gate = std::make_shared<ProgressGate>(clock->monotonic());
        // Shared because the chunk callback writes it and the closing step reads it, both after
        // this lambda has returned. `bytes` is the running total, so it is assigned and not added.
        auto received = std::make_shared<qint64>(0);
        const auto onChunk = [this, feed, total, gate, received, clock, fractionOf](qint64 bytes) {
            *received = bytes;
            if (total < 1) return;
            const double fraction = fractionOf(bytes);
            // The gate decides which fractions are published, so not every chunk has to emit
            // `changed`.
            if (gate->admit(fraction, clock->monotonic())) setState(updateDownloading(feed, fraction));
        };
        // The last value always arrives, however soon after the one before.
        return streamBodyToFile(std::move(reply), part, this, onChunk) |
               thenOn(this, [this, feed, total, gate, received, fractionOf] {
                   if (total >= 1 && fractionOf(*received) != gate->last())
                       setState(updateDownloading(feed, fractionOf(*received)));
               });
    };
    const QFuture<void> written = (sendWithinOrigin(*setup_.client, request, this) | thenOn(this, stream)).unwrap();
    const QFuture<QString> partDigest = (written | thenOn(this, [part] { return fileSha256(part); })).unwrap();
    return partDigest | thenOn(this, [feed, part, target](const QString& digest) {
               if (digest != feed.sha256) {
                   // Wrong bytes are of no use to a later try, so the part file goes before the
                   // check fails.
                   QFile::remove(part);
                   throw NorvexError(QStringLiteral("sha256 mismatch"));
               }
               moveIntoPlace(part, target);
               return target;
           });
}

void WindowsUpdater::setState(UpdateState state) {
    // Setting an equal state emits nothing. Otherwise state_ is replaced before the signal, so
    // listeners that call state() see the new value.
    if (state == state_) return;
    state_ = std::move(state);
    Q_EMIT changed();
}

void WindowsUpdater::fail(const QString& error) {
    qDebug().noquote() << QStringLiteral("windows update: ") + error;
    setState(updateFailed(error));
}

bool selfUpdateAvailable() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

void startSelfUpdater(const std::function<WindowsUpdater&()>& updater) {
    // `updater` is called only inside the condition, because calling it is what creates the
    // object.
    if (selfUpdateAvailable()) updater().start();
}

WindowsUpdater& windowsUpdater() {
    // Made on first use and kept for the whole run: its HTTP client must outlive every answer.
    static WindowsUpdater* const updater = new WindowsUpdater();
    return *updater;
}

}  // namespace norvex
