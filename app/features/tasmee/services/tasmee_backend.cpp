/*
 * Joins the model store, the foreground downloader, the optional background download, the
 * microphone capture and the host's settings channel behind one small value. Foreground work runs
 * on a downloader made for that one call, and closingAfter keeps it alive and closes it when the
 * work ends. The methods are const and keep nothing between calls.
 */
#include "features/tasmee/services/tasmee_backend.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/async/when_finished.h"
#include "core/db/content/content_install.h"
#include "features/tasmee/audio/qt_audio_recorder.h"

#include <QCoreApplication>
#include <QPromise>

namespace norvex {

namespace {

// Follows `work` and closes the downloader when it ends, whatever the outcome; the downloader
// lives until then.
template <typename T>
QFuture<T> closingAfter(std::shared_ptr<ModelDownloader> downloader, QFuture<T> work) {
    // The copy of `downloader` in the callback keeps it alive after the caller has returned. A
    // failure of `work` is thrown by done.result() and passed on to the returned future.
    auto out = std::make_shared<QPromise<T>>();
    out->start();
    whenFinished(work, QCoreApplication::instance(), [out, downloader](QFuture<T> done) {
        // Closed before the outcome is published, so whoever waits on the returned future finds
        // the downloader closed already.
        downloader->close();
        try {
            out->addResult(done.result());
        } catch (...) {
            out->setException(std::current_exception());
        }
        out->finish();
    });
    return out->future();
}

}  // namespace

ModelStore TasmeeBackend::modelStore() const {
    return storeRoot.isEmpty() ? ModelStore::inSupportDir(applicationSupportDir()) : ModelStore(storeRoot);
}

std::shared_ptr<ModelDownloader> TasmeeBackend::makeDownloader() const {
    return std::make_shared<ModelDownloader>(modelStore(), makeClient ? makeClient() : nullptr, hosts);
}

QFuture<ModelManifest> TasmeeBackend::fetchManifest() const {
    const std::shared_ptr<ModelDownloader> downloader = makeDownloader();
    return closingAfter(downloader, downloader->fetchManifest());
}

QFuture<std::optional<InstalledModel>> TasmeeBackend::installedModel() const {
    return modelStore().installed();
}

QFuture<InstalledModel> TasmeeBackend::download(const ModelManifest& manifest,
                                                std::shared_ptr<ModelDownloadCancel> cancel,
                                                ModelProgressCallback progress) const {
    if (background) return background->download(manifest, std::move(cancel), std::move(progress));
    const std::shared_ptr<ModelDownloader> downloader = makeDownloader();
    const ModelStore store = modelStore();
    // Legacy models are removed only after the new one is installed, so a failed download leaves
    // them in place. The removal is itself a future, which unwrap flattens; the downloader is
    // therefore closed after the removal, not before it.
    QFuture<InstalledModel> installed = (downloader->download(manifest, std::move(cancel), std::move(progress)) |
                                         thenOn(downloader.get(), [store](const InstalledModel& model) {
                                             return runAsync(nullptr, [store, model] {
                                                 // The id just installed may itself be listed as
                                                 // legacy; without the test the new model would be
                                                 // deleted.
                                                 for (const QString& legacy : legacyModelIds)
                                                     if (legacy != model.manifest.id) store.removeNow(legacy);
                                                 return model;
                                             });
                                         })).unwrap();
    return closingAfter(downloader, installed);
}

std::optional<ModelManifest> TasmeeBackend::activeDownload() const {
    return background ? background->active() : std::nullopt;
}

std::unique_ptr<TasmeeCapture> TasmeeBackend::createCapture(std::unique_ptr<AudioRecorder> recorder) const {
    if (!recorder) recorder = makeMicrophoneRecorder();
    return std::make_unique<BackendCapture>(std::make_unique<TasmeeAudioCapture>(std::move(recorder)));
}

QFuture<bool> TasmeeBackend::openAppSettings() const {
    if (!messenger) return readyFuture(false);
    // The type is checked because QVariant would also turn the text "true" or the number 1 into
    // true.
    return messenger->invoke(kAppSettingsChannel, QStringLiteral("openAppSettings"))
        .then([](const QVariant& answer) { return answer.typeId() == QMetaType::Bool && answer.toBool(); })
        .onFailed([] { return false; });
}

}  // namespace norvex
