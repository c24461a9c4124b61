/*
 * Runs the model download that the interface watches, and answers which model is installed.
 * fetchAndStart hands its manifest to ensureStarted, which calls start; progress, success and
 * failure replace the whole state and signal changed, while a cancellation clears it. The two
 * queries at the end are computed again when the background download signals an installation.
 */
#include "features/tasmee/services/tasmee_model_download.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/downloads/download_failure_texts.h"

#include <QPointer>

namespace norvex {

void TasmeeModelDownload::setState(TasmeeModelDownloadState state) {
    state_ = state;
    Q_EMIT changed();
}

// Rethrows the error to tell a cancellation from a failure. A failure keeps the fraction reached:
// a transfer that broke at 0.42 is shown as failed at 0.42, and one with no state yet as failed at
// 0.0.
void TasmeeModelDownload::setFailed(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ModelDownloadCancelled&) {
        // Cancelled from a downloads list: nothing failed, and nothing is under way any more.
        state_.reset();
        Q_EMIT changed();
        return;
    } catch (...) {
    }
    setState({.fraction = state_ ? state_->fraction : 0.0, .failed = true, .failure = downloadFailureKindOf(error)});
}

void TasmeeModelDownload::ensureStarted(const ModelManifest& manifest) {
    if (state_ && !state_->failed) return;
    // Set before start, so that a second press finds a state that has not failed and returns.
    setState({0.0, false});
    (void)start(manifest);
}

void TasmeeModelDownload::fetchAndStart() {
    // While the manifest is on its way state_ is still empty or failed, so it alone would let a
    // second press through; fetching_ covers that gap.
    if ((state_ && !state_->failed) || fetching_) return;
    QFuture<ModelManifest> manifest;
    try {
        manifest = ref_.read(tasmeeBackendProvider).fetchManifest();
    } catch (...) {
        setFailed(std::current_exception());
        return;
    }
    fetching_ = true;
    (void)(manifest |
           thenOn(this,
                  [this](const ModelManifest& m) {
                      fetching_ = false;
                      ensureStarted(m);
                  }) |
           onFailedOn(this, [this] {
               fetching_ = false;
               setFailed(std::current_exception());
           }));
}

QFuture<void> TasmeeModelDownload::start(const ModelManifest& manifest) {
    // Nobody cancels this token: the download is cancelled through the downloads lists.
    auto cancel = std::make_shared<ModelDownloadCancel>();
    // The progress callback has no context object that would end it with this one, so it checks a
    // guarded pointer before each report.
    QPointer<TasmeeModelDownload> self(this);
    const TasmeeBackend& backend = ref_.read(tasmeeBackendProvider);
    return backend.download(manifest, cancel,
                            [self](const ModelDownloadProgress& p) {
                                if (!self) return;
                                // The cap keeps 1.0 for a finished installation: 500 of 500 bytes
                                // gives 0.99 until the download's future succeeds. A total of 0
                                // gives 0.0 instead of a division by zero.
                                const double fraction =
                                    p.total == 0 ? 0.0 : static_cast<double>(p.received) / static_cast<double>(p.total);
                                self->setState({qBound(0.0, fraction, 0.99), false});
                            }) |
           thenOn(this,
                  [this](const InstalledModel&) {
                      setState({1.0, false});
                      ref_.container().invalidate(tasmeeModelInfoProvider);
                  }) |
           onFailedOn(this, [this] { setFailed(std::current_exception()); });
}

namespace {

// Every committed installation makes `provider` read the store again.
template <typename T>
const TasmeeBackend& followInstalls(Ref& ref, const FutureProvider<T>& provider) {
    const TasmeeBackend& backend = ref.watch(tasmeeBackendProvider);
    // The callback holds a bare container pointer and a reference to `provider`, so onDispose has
    // to end the connection, and `provider` must be an object that lives as long as the program.
    if (backend.background) {
        ProviderContainer* container = &ref.container();
        const QMetaObject::Connection connection =
            QObject::connect(&backend.background->installs(), &ModelInstallCounter::changed, backend.background.get(),
                             [container, &provider] { container->invalidate(provider); });
        ref.onDispose([connection] { QObject::disconnect(connection); });
    }
    return backend;
}

}  // namespace

QFuture<std::optional<ModelManifest>> installedRecitationModelOf(Ref& ref) {
    const TasmeeBackend& backend = followInstalls(ref, installedRecitationModelProvider);
    return backend.installedModel().then([](const std::optional<InstalledModel>& installed) {
        return installed ? std::optional(installed->manifest) : std::nullopt;
    });
}

QFuture<TasmeeModelInfo> tasmeeModelInfoOf(Ref& ref) {
    const TasmeeBackend& backend = followInstalls(ref, tasmeeModelInfoProvider);
    // Taken by value, because the continuation runs after this function has returned; the size is
    // read there, once the installed model is known.
    const ModelStore store = backend.modelStore();
    return backend.installedModel().then([store](const std::optional<InstalledModel>& installed) {
        return TasmeeModelInfo{installed, store.sizeOnDiskNow()};
    });
}

}  // namespace norvex
