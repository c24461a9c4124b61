/*
 * DownloadsHarness wires real providers to fakes and drives them by hand. Its constructor builds
 * the file downloader first, then a container whose overrides hand out that downloader and the
 * fakes, and finally starts the background downloads. From there a caller builds a task with
 * recitationTask() or modelTask() and pushes it through progress() or status(), which emit the
 * downloader's own signal and then run the event loop so that listeners catch up. Files and task
 * records live in one temporary directory that goes away with the harness. The fakes record
 * commands but do not change their own download states; the caller sets those and publishes them.
 */
#pragma once

// A provider container for the download rows, the running downloads list and the catalogue: the
// real background downloader over a client that never answers (so records change only through
// the updates a caller sends), fixture reciters, and fakes of the adhan downloads, the adhan
// player and the speech-model information. Free of the test framework: the catalogue harness
// and the benchmark use it too.

#include "core/async/future_utils.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/http_client.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/kit/kit_button.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/services/background_recitations.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/prayer/services/prayer_native.h"
#include "features/tafsir/data/tafsir_download_items.h"
#include "features/tasmee/services/model_download.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "features/tasmee/services/tasmee_model_download.h"
#include "support/await_future.h"
#include "support/canned_reply.h"
#include "support/recording_notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPromise>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

namespace norvex::testing {

// Every request stays unanswered.
class StalledClient final : public HttpClient {
public:
    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override {
        // Both lists grow together, so sent[i] is the request that pending[i] would answer.
        sent.append(request);
        auto promise = std::make_shared<QPromise<std::shared_ptr<HttpReply>>>();
        promise->start();
        // The promise has to be kept: a QPromise destroyed before it finishes cancels its future,
        // and the caller would then see a finished request instead of a stalled one.
        pending.append(promise);
        return promise->future();
    }
    void close() override {}
    QList<HttpRequest> sent;
    QList<std::shared_ptr<QPromise<std::shared_ptr<HttpReply>>>> pending;
};

// The adhan downloads with states and a catalogue a test sets; every call is recorded.
class FakeAdhanDownloads final : public AdhanDownloads {
public:
    // Changing catalogue, extras or states notifies nobody; call publish() afterwards to emit
    // changed().
    QList<Muezzin> catalogue;
    std::optional<Muezzin> extras;
    QHash<QString, AdhanState> states;
    QStringList calls;
    QSet<QString> failing;  // ids whose download fails

    QList<Muezzin> muezzins() const override { return catalogue; }
    std::optional<Muezzin> salawat() const override { return extras; }
    // An id without an entry yields a default-constructed AdhanState.
    AdhanState stateOf(const QString& id) const override { return states.value(id); }
    QFuture<bool> download(const QString& id, const QString& label, bool) override {
        // Recorded before the failure check, so a download listed in failing still appears in
        // calls. The entry is the word, the id and the label, for example "download x Label"; the
        // bool argument is left out. A successful result leaves states as it was.
        calls << QStringLiteral("download ") + id + QStringLiteral(" ") + label;
        if (failing.contains(id)) return failedFuture<bool>(std::runtime_error("checksums unavailable"));
        return QtFuture::makeReadyFuture(true);
    }
    QFuture<void> pause(const QString& id) override { return record(QStringLiteral("pause ") + id); }
    QFuture<void> resume(const QString& id) override { return record(QStringLiteral("resume ") + id); }
    // The entry reads "delete", not "remove", which matters when comparing calls.
    QFuture<void> remove(const QString& id) override { return record(QStringLiteral("delete ") + id); }
    // Only composes a path; no file is created there, and the query is not added to calls.
    QString fileFor(const QString& id, const QString& name) const override {
        return QStringLiteral("/adhan/") + id + u'/' + name;
    }
    void publish() { Q_EMIT changed(); }

private:
    QFuture<void> record(const QString& call) {
        calls << call;
        return QtFuture::makeReadyFuture();
    }
};

// An adhan player that plays until told to stop; every play is recorded.
class FakePrayerNative final : public PrayerNative {
public:
    struct Play {
        QStringList sources{};
        QString title{};
        bool preview = false;
    };
    QList<Play> plays;
    // Counts stop() calls, including those made while nothing plays. end() leaves it unchanged, so
    // the two ways of stopping can be told apart.
    int stops = 0;

    QFuture<void> play(const QStringList& sources, const QString& title, const QString&, bool preview,
                       double) override {
        // Only the sources, the title and the preview flag are kept; the other string and the
        // number are dropped.
        plays.append({sources, title, preview});
        setPlaying(true);
        // The future is ready as soon as playback has begun, not when it ends. The playing state
        // lasts until stop() or end().
        return QtFuture::makeReadyFuture();
    }
    void stop() override {
        ++stops;
        PrayerNative::stop();
    }
    // The player stopping by itself (the file ended).
    void end() { setPlaying(false); }
};

inline ReciterRow fixtureReciter(qint64 id, QString nameAr, QString nameEn) {
    ReciterRow reciter;
    reciter.id = id;
    reciter.nameAr = std::move(nameAr);
    reciter.nameEn = std::move(nameEn);
    // The trailing slash is needed because recitationTask() appends the file name directly.
    reciter.folderUrl = QStringLiteral("https://source.test/%1/").arg(id);
    return reciter;
}

// A model of files with the given sizes (no real address is ever fetched).
inline ModelManifest fixtureModel(const QList<qint64>& sizes) {
    // Names count from 1 while indexes count from 0: sizes {10, 20} give part1.bin with 10 bytes
    // at index 0 and part2.bin with 20 bytes at index 1. Empty sizes give a manifest without
    // files.
    ModelManifest manifest;
    manifest.id = QStringLiteral("fixture-model");
    manifest.version = QStringLiteral("1");
    manifest.license = QStringLiteral("test");
    for (int i = 0; i < sizes.size(); ++i)
        manifest.files.append(ModelFileSpec{.name = QStringLiteral("part%1.bin").arg(i + 1),
                                            .url = QUrl(QStringLiteral("https://mirror.test/part%1.bin").arg(i + 1)),
                                            .sha256 = QString(64, u'0'),
                                            .bytes = sizes[i]});
    return manifest;
}

class DownloadsHarness {
public:
    struct Options {
        // An empty list means loaded with no reciters, which differs from no value at all.
        std::optional<QList<ReciterRow>> reciters = QList<ReciterRow>{};  // none: still loading
        std::optional<TasmeeModelInfo> modelInfo = TasmeeModelInfo{std::nullopt, 0};
        QString interfaceLanguage = QStringLiteral("en");
        QList<TafsirDownloadItem> tafsirItems{};
    };

    DownloadsHarness(Options o, ThemeRegistry registry) : options_(std::move(o)), registry_(std::move(registry)) {
        // A retry waits just 10 ms and the progress interval is zero, which keeps delays in tests
        // short.
        DownloaderOptions downloaderOptions;
        downloaderOptions.retryDelayMs = 10;
        downloaderOptions.progressIntervalMs = 0;
        const QString support = QDir(root.path()).filePath(QStringLiteral("support"));
        downloader =
            std::make_shared<FileDownloader>(client, support, QDir(support).filePath(QStringLiteral("tasks.json")),
                                             SystemClock::instance(), downloaderOptions);
        downloader->setNotifier(&notifier);
        // The downloader must exist by now, since overrides() passes the pointer on as it stands;
        // built earlier, the container would be given a null one.
        container = std::make_unique<ProviderContainer>(overrides());
        (void)container->read(settingsProvider).completeOnboarding();
        (void)container->read(backgroundPacksProvider);
        (void)container->read(backgroundRecitationsProvider);
        (void)container->read(backgroundModelDownloadProvider);
        // The three background providers read above are created before start() runs, and the
        // constructor returns only after waiting for it, so a test begins with the downloads
        // started.
        awaitFuture(container->read(backgroundDownloadsProvider).start());
    }
    ~DownloadsHarness() {
        // The container goes before the downloader its providers work with. The client and the
        // notifier, which the downloader was given, are members and outlive both resets.
        container.reset();
        downloader.reset();
    }

    // Sends an update as the downloader would.
    void send(const TaskUpdate& update) {
        // Emitting the signal directly bypasses the transfer code: listeners see the update
        // although no request has moved. settle() then lets queued reactions run before the caller
        // checks anything.
        Q_EMIT downloader->updated(update);
        settle();
    }
    void progress(const DownloadTask& task, double fraction) { send(TaskUpdate::ofProgress(task, fraction, -1)); }
    void status(const DownloadTask& task, TaskStatus status) {
        // Only a failed status carries a failure, with the text "boom"; every other status is sent
        // with none.
        send(TaskUpdate::ofStatus(
            task, status,
            status == TaskStatus::failed ? std::optional(DownloadFailure{QStringLiteral("boom")}) : std::nullopt));
    }

    DownloadTask recitationTask(const ReciterRow& reciter, qint64 surah) const {
        // The surah number is not padded: surah 2 becomes 2.mp3 after the reciter's folder
        // address.
        return BackgroundRecitations::taskFor(reciter.nameEn + QStringLiteral(" – Murattal"), reciter.id, 0, surah,
                                              {reciter.folderUrl + QStringLiteral("%1.mp3").arg(surah)});
    }
    static DownloadTask modelTask(const ModelManifest& manifest, int file) {
        // The file argument is a zero-based index into manifest.files and must be in range; it is
        // not checked here.
        return BackgroundModelDownload::taskFor(manifest, manifest.files[file]);
    }

    static void settle() {
        // Several passes, because handling one event can queue another. Nothing here waits for
        // time to pass, so a timer that is not yet due, such as a 10 ms retry, may still be
        // outstanding afterwards.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // Puts `count` surah files of `bytes` each on the device for the reciter.
    void storeSurahs(qint64 reciterId, int count, qint64 bytes = 1000) {
        // Fills surahs 1 to count: a count of 3 with the default size writes three files of 1000
        // bytes. Opening for writing truncates, so a second call replaces contents rather than
        // adding to them. The folder is made first because QFile does not create missing
        // directories.
        AudioFiles& files = container->read(audioFilesProvider);
        for (int surah = 1; surah <= count; ++surah) {
            const QString path = files.fileFor(reciterId, surah);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(bytes, 'a'));
        }
        // Announced once after the loop, when the files are in place. Unlike send(), this does not
        // settle, so queued reactions are left to the caller.
        files.notifyChanged();
    }

    // The casts here and in player() are unchecked and hold only while overrides() makes these
    // exact fake types; change both places together.
    FakeAdhanDownloads& adhan() { return static_cast<FakeAdhanDownloads&>(container->read(adhanDownloadsProvider)); }
    FakePrayerNative& player() { return static_cast<FakePrayerNative&>(container->read(prayerNativeProvider)); }
    BackgroundDownloads& downloads() { return container->read(backgroundDownloadsProvider); }

    // Declared first so that it is destroyed last, after everything that keeps files in it. It
    // serves as the pack root and holds the downloader's support folder.
    QTemporaryDir root;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    StalledClient client;
    RecordingNotifier notifier;
    std::shared_ptr<FileDownloader> downloader;
    // Used only when Options has no reciters. A test can add a result and finish it to end the
    // loading state.
    QPromise<QList<ReciterRow>> recitersLoading;
    std::unique_ptr<ProviderContainer> container;

private:
    // Meant to run once per harness: it also starts recitersLoading and writes the language
    // preference.
    std::vector<ProviderOverride> overrides() {
        QFuture<QList<ReciterRow>> reciters;
        if (options_.reciters) {
            reciters = QtFuture::makeReadyFuture(*options_.reciters);
        } else {
            // Started but never finished here, so the future handed to the provider stays pending.
            recitersLoading.start();
            reciters = recitersLoading.future();
        }
        // Without a model info this stays a default-constructed QFuture, which Qt treats as
        // cancelled and finished with no result, unlike the pending reciters future.
        QFuture<TasmeeModelInfo> info;
        if (options_.modelInfo) info = QtFuture::makeReadyFuture(*options_.modelInfo);
        // Stored before the container exists, because the constructor reads the settings as soon
        // as it is built.
        prefs->setString(QStringLiteral("settings.language"), options_.interfaceLanguage);
        return {overrideValue(sharedPreferencesProvider, prefs), overrideValue(themeRegistryProvider, registry_),
                overrideValue(packRootProvider, root.path()), overrideValue(fileDownloaderProvider, downloader),
                overrideValue(recitersProvider, reciters), overrideValue(tasmeeModelInfoProvider, info),
                overrideValue(tafsirDownloadItemsProvider, options_.tafsirItems),
                // The model's manifest is never found: no request leaves the test.
                overrideFactory(tasmeeBackendProvider,
                                [](Ref& ref) {
                                    // The backend shares the background download that the
                                    // constructor already read, and takes its root folder from
                                    // that object's store.
                                    std::shared_ptr<BackgroundModelDownload> background =
                                        ref.watch(backgroundModelDownloadProvider);
                                    return TasmeeBackend{
                                        background, background->store().root(),
                                        [] {
                                            // Each call makes a new client that answers 404 with
                                            // an empty body, so these requests do get a reply,
                                            // while those of the file downloader stay stalled.
                                            return std::make_shared<CannedClient>(
                                                std::make_shared<CannedReply>(404, HttpHeaders{}, QByteArray()));
                                        },
                                        defaultMirrorHosts()};
                                }),
                overrideFactory(
                    adhanDownloadsProvider,
                    [](Ref&) { return std::shared_ptr<AdhanDownloads>(std::make_shared<FakeAdhanDownloads>()); }),
                overrideFactory(prayerNativeProvider, [](Ref&) {
                    // Converted to the base pointer so that the factory returns the interface
                    // type; player() casts back down.
                    return std::shared_ptr<PrayerNative>(std::make_shared<FakePrayerNative>());
                })};
    }

    Options options_;
    ThemeRegistry registry_;
};

}  // namespace norvex::testing
