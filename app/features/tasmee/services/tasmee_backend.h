#pragma once

// The one object the program uses for the speech model: it fetches the manifest, finds the
// installed model and downloads a model, through the background download when it has one (the
// program always gives it one) or in the foreground otherwise.

#include "core/net/fallback_client.h"
#include "core/platform/desktop_shortcut.h"
#include "core/platform/method_channel.h"
#include "features/tasmee/audio/tasmee_capture.h"
#include "features/tasmee/data/model_downloader.h"
#include "features/tasmee/services/model_download.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

inline const QString kAppSettingsChannel = QStringLiteral("app.norvex/settings");

struct TasmeeBackend {
    std::shared_ptr<BackgroundModelDownload> background;
    // The root of the model store; empty: "recitation_models" in the application-support folder.
    QString storeRoot;
    // The client under the downloader's FallbackClient; none makes the default one.
    std::function<std::shared_ptr<HttpClient>()> makeClient;
    MirrorHosts hosts = defaultMirrorHosts();
    // The host's channels; none answers false to every host question.
    MethodChannelMessenger* messenger = nullptr;

    ModelStore modelStore() const;
    QFuture<ModelManifest> fetchManifest() const;
    QFuture<std::optional<InstalledModel>> installedModel() const;
    QFuture<InstalledModel> download(const ModelManifest& manifest, std::shared_ptr<ModelDownloadCancel> cancel,
                                     ModelProgressCallback progress) const;
    // The manifest of the running background download, or none.
    std::optional<ModelManifest> activeDownload() const;
    // A new capture over a new TasmeeAudioCapture each call, on `recorder` (none: the microphone).
    std::unique_ptr<TasmeeCapture> createCapture(std::unique_ptr<AudioRecorder> recorder = nullptr) const;
    // Asks the host to open the system's settings for the program (where the microphone is
    // allowed): true only when it says it did. No answer, an error answer or no handler give
    // false; it never fails. No desktop host answers it today.
    QFuture<bool> openAppSettings() const;

private:
    std::shared_ptr<ModelDownloader> makeDownloader() const;
};

inline const Provider<TasmeeBackend> tasmeeBackendProvider{
    "tasmeeBackendProvider", [](Ref& ref) {
        std::shared_ptr<BackgroundModelDownload> background = ref.watch(backgroundModelDownloadProvider);
        const QString storeRoot = background ? background->store().root() : QString();
        return TasmeeBackend{std::move(background), storeRoot, {}, defaultMirrorHosts(), hostMessenger()};
    }};

}  // namespace norvex
