#pragma once

// The observable state of the model download started from the first-run step and the downloads
// centre, and the model information the settings and the model sheet show.

#include "core/downloads/download_task.h"
#include "core/providers/provider_container.h"
#include "features/tasmee/services/tasmee_backend.h"

#include <QObject>

#include <optional>
#include <utility>

namespace norvex {

struct TasmeeModelDownloadState {
    double fraction = 0.0;  // 0.0 to 1.0
    bool failed = false;
    // Why a failed download failed, for the sentence the rows show.
    DownloadFailureKind failure = DownloadFailureKind::unknown;
    bool operator==(const TasmeeModelDownloadState&) const = default;
};

class TasmeeModelDownload : public QObject {
    Q_OBJECT
public:
    explicit TasmeeModelDownload(Ref& ref) : ref_(ref) {}

    // None until a download is started.
    const std::optional<TasmeeModelDownloadState>& state() const { return state_; }

    // Starts a download when none has started or the last one failed; otherwise does nothing.
    void ensureStarted(const ModelManifest& manifest);
    QFuture<void> start(const ModelManifest& manifest);
    // Fetches the manifest and then ensureStarted with it. A manifest that cannot be had (no
    // connection, a server error) ends as a failed download with its reason, like a failed
    // transfer, so the row that was pressed says why.
    void fetchAndStart();

Q_SIGNALS:
    void changed();

private:
    void setState(TasmeeModelDownloadState state);
    void setFailed(const std::exception_ptr& error);

    Ref& ref_;
    std::optional<TasmeeModelDownloadState> state_;
    bool fetching_ = false;  // a manifest fetch is under way: further presses wait for it
};

inline const NotifierProvider<TasmeeModelDownload> tasmeeModelDownloadProvider{
    "tasmeeModelDownloadProvider", [](Ref& ref) { return std::make_shared<TasmeeModelDownload>(ref); }};

// The installed model (or none) and the bytes the model store uses.
using TasmeeModelInfo = std::pair<std::optional<InstalledModel>, qint64>;

QFuture<TasmeeModelInfo> tasmeeModelInfoOf(Ref& ref);
inline const FutureProvider<TasmeeModelInfo> tasmeeModelInfoProvider{"tasmeeModelInfoProvider", &tasmeeModelInfoOf,
                                                                     Lifetime::autoDispose};

// The manifest of the installed speech model, or none when no model is installed.
QFuture<std::optional<ModelManifest>> installedRecitationModelOf(Ref& ref);
inline const FutureProvider<std::optional<ModelManifest>> installedRecitationModelProvider{
    "installedRecitationModelProvider", &installedRecitationModelOf, Lifetime::autoDispose};

}  // namespace norvex
