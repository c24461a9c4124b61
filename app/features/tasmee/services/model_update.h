#pragma once

// Keeping the speech model up to date. ModelUpdateChecker tells whether the mirror has a newer
// version than the installed one, fetching its manifest at most once a day and caching it in the
// preference store; ModelAutoUpdater fetches such a version's files over Wi-Fi only, into the
// newer version's own folder, and commits it once no recitation session screen holds it;
// BackgroundWifiFetcher downloads one file through the background downloader with the Wi-Fi
// condition and no group handler.
//
// Stored values are outside input: the cached manifest is validated on every read, and a check
// time of another type counts as absent.

#include "core/async/clock.h"
#include "core/downloads/file_downloader.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "features/tasmee/data/model_store.h"

#include <QFuture>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

namespace tasmee_model_keys {
inline const QString latest = QStringLiteral("tasmee.modelLatest");
inline const QString checkedAt = QStringLiteral("tasmee.modelCheckedAt");
inline const QString updatedNotice = QStringLiteral("tasmee.modelUpdatedNotice");
}  // namespace tasmee_model_keys

inline const QSet<QString> kUpdatableModelEngines{QStringLiteral("sherpa-onnx-nemo-ctc"),
                                                  QStringLiteral("sherpa-onnx-whisper")};

// Same id, an engine updates can use, and a greater version.
bool isNewerModel(const ModelManifest& candidate, const ModelManifest& installed);

class ModelUpdateChecker final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kIntervalMs = 24LL * 60 * 60 * 1000;

    using Installed = std::function<QFuture<std::optional<InstalledModel>>()>;
    using Fetch = std::function<QFuture<ModelManifest>()>;

    // Made anew for each check; deleted once the check is over.
    static std::shared_ptr<ModelUpdateChecker> make(PreferenceStore& prefs, Installed installed, Fetch fetch,
                                                    Clock& clock = SystemClock::instance());

    // The newer manifest, or none; never fails.
    QFuture<std::optional<ModelManifest>> check();
    bool isDue() const;
    // The cached manifest, or none when absent or malformed.
    std::optional<ModelManifest> cached() const;

private:
    ModelUpdateChecker(PreferenceStore& prefs, Installed installed, Fetch fetch, Clock& clock);
    void decide(const std::shared_ptr<QPromise<std::optional<ModelManifest>>>& done, const InstalledModel& installed,
                const std::optional<ModelManifest>& latest);

    PreferenceStore& prefs_;
    Installed installed_;
    Fetch fetch_;
    Clock& clock_;
};

// The available update, or none.
QFuture<std::optional<ModelManifest>> tasmeeModelUpdateOf(Ref& ref);
inline const FutureProvider<std::optional<ModelManifest>> tasmeeModelUpdateProvider{
    "tasmeeModelUpdateProvider", &tasmeeModelUpdateOf, Lifetime::autoDispose};

class BackgroundWifiFetcher {
public:
    static inline const QString kGroup = QStringLiteral("tasmee-model");

    explicit BackgroundWifiFetcher(std::shared_ptr<FileDownloader> downloader) : downloader_(std::move(downloader)) {}

    // True when the file was downloaded completely to `stagingFile`; false at once when a task of
    // this id is still waiting or running from earlier.
    QFuture<bool> fetch(const QString& stagingFile, const QString& taskId, const QUrl& url) const;
    FileDownloader& downloader() const { return *downloader_; }

private:
    std::shared_ptr<FileDownloader> downloader_;
};

class ModelAutoUpdater final : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::function<ModelStore()> openStore;
        std::function<QFuture<std::optional<ModelManifest>>()> availableUpdate;
        std::function<bool()> autoUpdateOn;
        std::function<void()> afterInstall;
    };
    static inline const QString kStagingSuffix = QStringLiteral(".wifi");

    ModelAutoUpdater(PreferenceStore& prefs, BackgroundWifiFetcher fetcher, Services services,
                     QObject* parent = nullptr);

    // An open session screen holds the updater; the last release commits a staged update.
    void hold();
    QFuture<void> release();
    // The version installed, or none; never fails.
    QFuture<std::optional<QString>> run();
    QFuture<bool> stage(const ModelStore& store, const ModelManifest& manifest);
    QFuture<QString> install(const ModelManifest& manifest);
    // The version installed and not yet announced; removed as it is read.
    std::optional<QString> takeNotice();

    int holdCount() const { return holds_; }
    bool running() const { return running_; }
    const std::optional<ModelManifest>& pending() const { return pending_; }

    static QString taskIdOf(const ModelManifest& manifest, const ModelFileSpec& file);

Q_SIGNALS:
    // A version was committed.
    void changed();

private:
    void stageFile(std::shared_ptr<QPromise<bool>> done, QString versionDir, ModelManifest manifest, int index);
    void endRun(const std::shared_ptr<QPromise<std::optional<QString>>>& done, std::optional<QString> version);

    PreferenceStore& prefs_;
    BackgroundWifiFetcher fetcher_;
    Services services_;
    int holds_ = 0;
    bool running_ = false;
    std::optional<ModelManifest> pending_;
};

// One for the life of the program: the holds and a staged update last one run.
std::shared_ptr<ModelAutoUpdater> makeTasmeeModelAutoUpdater(Ref& ref);
inline const NotifierProvider<ModelAutoUpdater> tasmeeModelAutoUpdaterProvider{"tasmeeModelAutoUpdaterProvider",
                                                                               &makeTasmeeModelAutoUpdater};

}  // namespace norvex
