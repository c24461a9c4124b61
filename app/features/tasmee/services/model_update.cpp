/*
 * Finds out whether a newer model is available and brings it in over Wi-Fi. The checker compares
 * the installed model with a stored or freshly fetched manifest. The updater's run() asks for such
 * a manifest, stages its files one after the other and then commits them, unless a hold is in
 * force, in which case the manifest waits in pending_. The steps are chained continuations around
 * one shared promise, so each path has to settle that promise, and running_ must be cleared
 * through endRun().
 */
#include "features/tasmee/services/model_update.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "core/downloads/background_downloads.h"
#include "core/json/json.h"
#include "core/settings/settings_controller.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "features/tasmee/services/tasmee_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>

#include <filesystem>

namespace norvex {

namespace {

// QPromise cannot be copied, so it is shared: each continuation in a chain holds the same one. It
// is started here because results belong between start() and finish().
template <typename T>
std::shared_ptr<QPromise<T>> begunPromise() {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

// Settles the promise for good, so a path may call it only once. Returning void lets a
// continuation write `return give(...)` and leave in one statement.
template <typename T>
void give(const std::shared_ptr<QPromise<T>>& promise, T value) {
    promise->addResult(std::move(value));
    promise->finish();
}

}  // namespace

// The same model id, an engine from the updatable list and a strictly higher version are all
// required. An equal version compares as 0 and is not newer.
bool isNewerModel(const ModelManifest& candidate, const ModelManifest& installed) {
    return candidate.id == installed.id && kUpdatableModelEngines.contains(candidate.engine) &&
           compareModelVersions(candidate.version, installed.version) > 0;
}

// --- Checking ---

ModelUpdateChecker::ModelUpdateChecker(PreferenceStore& prefs, Installed installed, Fetch fetch, Clock& clock)
    : prefs_(prefs), installed_(std::move(installed)), fetch_(std::move(fetch)), clock_(clock) {}

std::shared_ptr<ModelUpdateChecker> ModelUpdateChecker::make(PreferenceStore& prefs, Installed installed, Fetch fetch,
                                                             Clock& clock) {
    // Deleted later: the last reference goes inside one of its own continuations.
    return std::shared_ptr<ModelUpdateChecker>(
        new ModelUpdateChecker(prefs, std::move(installed), std::move(fetch), clock),
        [](ModelUpdateChecker* checker) { checker->deleteLater(); });
}

// A check is due when no time is stored or the interval has fully passed.
bool ModelUpdateChecker::isDue() const {
    const std::optional<qint64> checkedAt = prefs_.getInt(tasmee_model_keys::checkedAt);
    if (!checkedAt) return true;
    const qint64 elapsed = clock_.now().toMSecsSinceEpoch() - *checkedAt;
    // A negative difference means the clock was set back, and it counts as due; otherwise a time
    // stored in the future would block checks until the clock caught up. Stored 10000 and now 9000
    // gives -1000, so the check runs.
    return !(elapsed >= 0 && elapsed < kIntervalMs);
}

// Stored text that cannot be parsed is treated like no text, so a damaged entry costs a fetch and
// not an error.
std::optional<ModelManifest> ModelUpdateChecker::cached() const {
    const std::optional<QString> text = prefs_.getString(tasmee_model_keys::latest);
    if (!text) return std::nullopt;
    try {
        return ModelManifest::fromJson(parseJson(text->toUtf8(), tasmee_model_keys::latest));
    } catch (...) {
        return std::nullopt;
    }
}

// The future ends with a newer manifest or with nothing; failed lookups and fetches are not passed
// on as exceptions.
QFuture<std::optional<ModelManifest>> ModelUpdateChecker::check() {
    auto done = begunPromise<std::optional<ModelManifest>>();
    QFuture<std::optional<ModelManifest>> future = done->future();
    QFuture<std::optional<InstalledModel>> installed;
    // The callback may throw before it returns a future, so this call needs its own handler beside
    // the one around result().
    try {
        installed = installed_();
    } catch (...) {
        give(done, std::optional<ModelManifest>());
        return future;
    }
    whenFinished(installed, this, [this, done](QFuture<std::optional<InstalledModel>> f) {
        std::optional<InstalledModel> model;
        try {
            model = f.result();
        } catch (...) {
        }
        // Without an installed model there is nothing to update, and no fetch is made.
        if (!model) return give(done, std::optional<ModelManifest>());
        const std::optional<ModelManifest> latest = cached();
        // Even a stored manifest is compared with the model installed now. A stored version 3 is
        // offered while version 2 is installed and no longer once 3 is.
        if (!isDue()) return decide(done, *model, latest);
        QFuture<ModelManifest> fetched;
        try {
            fetched = fetch_();
        } catch (...) {
            return decide(done, *model, latest);
        }
        whenFinished(fetched, this, [this, done, model = *model, latest](QFuture<ModelManifest> answer) {
            // Starts from the stored manifest, so when the fetch fails the decision still rests on
            // the last one known.
            std::optional<ModelManifest> best = latest;
            try {
                best = answer.result();
            } catch (...) {
                // A failed fetch stores no time: the next check tries again.
                return decide(done, model, best);
            }
            // Storing may fail; the fetched manifest still decides.
            (void)prefs_.setString(tasmee_model_keys::latest, QString::fromUtf8(dumpJson(best->toJson(), false)));
            (void)prefs_.setInt(tasmee_model_keys::checkedAt, clock_.now().toMSecsSinceEpoch());
            decide(done, model, best);
        });
    });
    return future;
}

// The common end of check(): a manifest that is absent or not newer becomes an empty answer.
void ModelUpdateChecker::decide(const std::shared_ptr<QPromise<std::optional<ModelManifest>>>& done,
                                const InstalledModel& installed, const std::optional<ModelManifest>& latest) {
    give(done, latest && isNewerModel(*latest, installed.manifest) ? latest : std::nullopt);
}

QFuture<std::optional<ModelManifest>> tasmeeModelUpdateOf(Ref& ref) {
    const TasmeeBackend backend = ref.watch(tasmeeBackendProvider);
    std::shared_ptr<ModelUpdateChecker> checker = ModelUpdateChecker::make(
        readPrefs(ref), [backend] { return backend.installedModel(); }, [backend] { return backend.fetchManifest(); });
    QFuture<std::optional<ModelManifest>> result = checker->check();
    // The checker lives until its answer is there.
    return result.then([checker](const std::optional<ModelManifest>& update) { return update; });
}

// --- Fetching over Wi-Fi ---

QFuture<bool> BackgroundWifiFetcher::fetch(const QString& stagingFile, const QString& taskId, const QUrl& url) const {
    // A task of the same id is already with the downloader, so this call reports false and starts
    // no second one. Once that task has left its staging file, a later run can pick it up.
    if (downloader_->taskForId(taskId)) return readyFuture(false);
    const QFileInfo staging(stagingFile);
    DownloadTask task;
    task.taskId = taskId;
    task.url = url;
    task.filename = staging.fileName();
    // The task takes its folder relative to the downloader's base. With base "/data" and staging
    // file "/data/models/m/a.bin.wifi", the directory is "models/m" and the file name
    // "a.bin.wifi".
    task.directory = QDir(downloader_->baseDirectory()).relativeFilePath(staging.absolutePath());
    task.group = kGroup;
    task.updates = TaskUpdates::status;
    task.requiresWiFi = true;
    task.allowPause = true;
    task.retries = 3;
    if (!downloader_->enqueue(task)) return readyFuture(false);
    // Only a complete task counts as fetched; any other final status gives false.
    return downloader_->whenFinal(taskId).then([](TaskStatus status) { return status == TaskStatus::complete; });
}

// --- The automatic update ---

ModelAutoUpdater::ModelAutoUpdater(PreferenceStore& prefs, BackgroundWifiFetcher fetcher, Services services,
                                   QObject* parent)
    : QObject(parent), prefs_(prefs), fetcher_(std::move(fetcher)), services_(std::move(services)) {}

// The prefix differs from the "tasmee-dl-" ids of BackgroundModelDownload, so the same file has
// separate tasks on the two routes.
QString ModelAutoUpdater::taskIdOf(const ModelManifest& manifest, const ModelFileSpec& file) {
    return QStringLiteral("tasmee-model-") + manifest.id + QLatin1Char('-') + manifest.version + QLatin1Char('-') +
           file.name;
}

// Holds are counted, so two calls need two releases before installing is allowed again.
void ModelAutoUpdater::hold() {
    ++holds_;
}

QFuture<void> ModelAutoUpdater::release() {
    // A release without a matching hold leaves the count at zero; a negative count would cancel
    // out the next hold.
    if (holds_ > 0) --holds_;
    if (holds_ != 0 || !pending_) return readyFuture();
    // The setting is not asked again: the files were staged while it was on.
    return install(*pending_).then([](const QString&) {});
}

// Hands the version out and removes it, so that a notice is shown once.
std::optional<QString> ModelAutoUpdater::takeNotice() {
    const std::optional<QString> version = prefs_.getString(tasmee_model_keys::updatedNotice);
    if (version) (void)prefs_.remove(tasmee_model_keys::updatedNotice);
    return version;
}

void ModelAutoUpdater::endRun(const std::shared_ptr<QPromise<std::optional<QString>>>& done,
                              std::optional<QString> version) {
    // Cleared before the promise is settled, so code that reacts to the result can start another
    // run at once.
    running_ = false;
    give(done, std::move(version));
}

QFuture<std::optional<QString>> ModelAutoUpdater::run() {
    // One run at a time, and none while a hold is in force. Both cases give an empty answer, the
    // same as when no update is found.
    if (running_ || holds_ >= 1) return readyFuture(std::optional<QString>());
    if (!services_.autoUpdateOn()) return readyFuture(std::optional<QString>());
    running_ = true;
    auto done = begunPromise<std::optional<QString>>();
    QFuture<std::optional<QString>> future = done->future();
    QFuture<std::optional<ModelManifest>> available;
    try {
        available = services_.availableUpdate();
    } catch (...) {
        endRun(done, std::nullopt);
        return future;
    }
    whenFinished(available, this, [this, done](QFuture<std::optional<ModelManifest>> f) {
        std::optional<ModelManifest> manifest;
        try {
            manifest = f.result();
        } catch (...) {
        }
        if (!manifest) return endRun(done, std::nullopt);
        ModelStore store(QString{});
        // A store that cannot be opened ends the run with an empty answer; returning without
        // endRun() would leave running_ set and block later runs.
        try {
            store = services_.openStore();
        } catch (...) {
            return endRun(done, std::nullopt);
        }
        whenFinished(stage(store, *manifest), this, [this, done, manifest = *manifest](QFuture<bool> staged) {
            bool ok = false;
            try {
                ok = staged.result();
            } catch (...) {
            }
            if (!ok) return endRun(done, std::nullopt);
            // Remembered before the hold is looked at, since a hold may have begun while the files
            // were being fetched.
            pending_ = manifest;
            // Both conditions were checked at the start, but staging can take long, so they are
            // asked again just before the installation.
            if (holds_ >= 1 || !services_.autoUpdateOn()) return endRun(done, std::nullopt);
            whenFinished(install(manifest), this, [this, done](QFuture<QString> installed) {
                try {
                    endRun(done, installed.result());
                } catch (...) {
                    endRun(done, std::nullopt);
                }
            });
        });
    });
    return future;
}

// Gives true once each file of the manifest is in place, and false at the first that cannot be.
// Files already moved stay, so a later run passes over them and carries on from there.
QFuture<bool> ModelAutoUpdater::stage(const ModelStore& store, const ModelManifest& manifest) {
    auto done = begunPromise<bool>();
    QFuture<bool> future = done->future();
    const QString versionDir = store.modelDir(manifest);
    if (!QDir().mkpath(versionDir)) {
        give(done, false);
        return future;
    }
    stageFile(done, versionDir, manifest, 0);
    return future;
}

// One file after the other: what is in place and sound stays; a sound ".wifi" from an earlier
// run is moved without a download; anything else is fetched, checked and moved.
void ModelAutoUpdater::stageFile(std::shared_ptr<QPromise<bool>> done, QString versionDir, ModelManifest manifest,
                                 int index) {
    // Past the last file, all of them are in place. An empty file list ends here at once with
    // true.
    if (index >= manifest.files.size()) return give(done, true);
    const ModelFileSpec file = manifest.files.at(index);
    const QString target = QDir(versionDir).filePath(file.name);
    const QString staging = target + kStagingSuffix;
    // The state travels as copies inside the continuations, because the call that created them has
    // returned by the time they run.
    const auto next = [this, done, versionDir, manifest, index] { stageFile(done, versionDir, manifest, index + 1); };
    // The staging file lies in the target's own folder, so the rename makes the whole file appear
    // under its final name in one step.
    const auto moveInPlace = [done, target, staging, next] {
        std::error_code error;
        std::filesystem::rename(staging.toStdString(), target.toStdString(), error);
        if (error) return give(done, false);
        next();
    };
    // A fetched file is verified before it may take the final name. An unsound one is deleted,
    // which makes the next run fetch it anew, and staging ends with false.
    const auto checkStaged = [this, done, file, staging, moveInPlace] {
        whenFinished(verifyModelFile(staging, file), this, [done, staging, moveInPlace](QFuture<bool> sound) {
            if (sound.result()) return moveInPlace();
            QFile::remove(staging);
            give(done, false);
        });
    };
    // The checks go from cheapest to dearest: the target first, then a leftover staging file, and
    // the network only if neither is sound.
    whenFinished(verifyModelFile(target, file), this,
                 [this, done, file, staging, manifest, next, moveInPlace, checkStaged](QFuture<bool> present) {
                     if (present.result()) return next();
                     whenFinished(verifyModelFile(staging, file), this,
                                  [this, done, file, staging, manifest, moveInPlace, checkStaged](QFuture<bool> ready) {
                                      if (ready.result()) return moveInPlace();
                                      whenFinished(fetcher_.fetch(staging, taskIdOf(manifest, file), file.url), this,
                                                   [done, checkStaged](QFuture<bool> fetched) {
                                                       if (!fetched.result()) return give(done, false);
                                                       checkStaged();
                                                   });
                                  });
                 });
}

// Commits files that stage() has already put in place; nothing is moved here. Failures reach the
// caller as exceptions in the future, and run() turns them into an empty answer.
QFuture<QString> ModelAutoUpdater::install(const ModelManifest& manifest) {
    pending_.reset();
    auto done = begunPromise<QString>();
    QFuture<QString> future = done->future();
    ModelStore store(QString{});
    try {
        store = services_.openStore();
    } catch (...) {
        done->setException(std::current_exception());
        done->finish();
        return future;
    }
    // The common end for a model found installed and one just marked. The notice is stored and the
    // update lookup refreshed before the signal goes out, so listeners see the new state, and the
    // future settles last.
    const auto finish = [this, done, version = manifest.version] {
        (void)prefs_.setString(tasmee_model_keys::updatedNotice, version);
        // This callback is optional, and calling an empty std::function would throw.
        if (services_.afterInstall) services_.afterInstall();
        Q_EMIT changed();
        give(done, version);
    };
    whenFinished(store.installedFor(manifest), this,
                 [this, done, store, manifest, finish](QFuture<std::optional<InstalledModel>> found) {
                     std::optional<InstalledModel> installed;
                     // A failed lookup counts as not installed, so the attempt to mark the model
                     // decides the outcome.
                     try {
                         installed = found.result();
                     } catch (...) {
                     }
                     if (installed) return finish();
                     whenFinished(store.markInstalled(manifest), this, [done, finish](QFuture<InstalledModel> marked) {
                         try {
                             // The future is already finished; the call is there because it
                             // rethrows a stored exception, while the model itself is not needed.
                             marked.waitForFinished();
                         } catch (...) {
                             done->setException(std::current_exception());
                             done->finish();
                             return;
                         }
                         finish();
                     });
                 });
    return future;
}

std::shared_ptr<ModelAutoUpdater> makeTasmeeModelAutoUpdater(Ref& ref) {
    // The callbacks run long after this function has returned, so they hold the container and not
    // `ref`. The container must outlive the updater.
    ProviderContainer* container = &ref.container();
    ModelAutoUpdater::Services services;
    services.openStore = [container] { return container->read(tasmeeBackendProvider).modelStore(); };
    services.availableUpdate = [container] { return container->read(tasmeeModelUpdateProvider); };
    services.autoUpdateOn = [container] { return container->read(tasmeeSettingsProvider).state().autoUpdateModel; };
    // Drops the answer worked out for the old model; the next read compares against the one just
    // installed.
    services.afterInstall = [container] { container->invalidate(tasmeeModelUpdateProvider); };
    return std::make_shared<ModelAutoUpdater>(readPrefs(ref), BackgroundWifiFetcher(ref.read(fileDownloaderProvider)),
                                              std::move(services));
}

}  // namespace norvex
