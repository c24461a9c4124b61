#pragma once

// Downloads the speech model, or an update of it: its size, what it does, the progress with a
// cancel, and a retry after a failure. Opened while the background download of the same
// version runs, it joins that download and shows its progress at once.

#include "core/providers/provider_container.h"
#include "features/tasmee/data/model_download_types.h"
#include "features/tasmee/data/model_manifest.h"
#include "features/tasmee/data/model_store.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace norvex {

class KitButton;
class ProgressLine;
struct TasmeeBackend;

// What the sheet asks of the backend (tests hand in their own).
struct ModelSheetBackend {
    std::function<QFuture<ModelManifest>()> fetchManifest;
    std::function<QFuture<InstalledModel>(const ModelManifest&, std::shared_ptr<ModelDownloadCancel>,
                                          ModelProgressCallback)>
        download;
    std::function<std::optional<ModelManifest>()> activeDownload;

    static ModelSheetBackend of(const TasmeeBackend& backend);
};

struct ModelSheetInputs {
    ModelSheetBackend backend = {};
    std::function<void(const InstalledModel&)> onInstalled = {};
    std::optional<ModelManifest> update = {};  // none: a first download
    std::function<void()> onAbout = {};        // none: no sources link
    std::function<void()> onNotNow = {};       // closes the sheet
};

class ModelSheet final : public QWidget {
    Q_OBJECT
public:
    explicit ModelSheet(ModelSheetInputs inputs, QWidget* parent = nullptr);

    const std::optional<ModelManifest>& manifest() const { return manifest_; }
    const std::optional<ModelDownloadProgress>& progress() const { return progress_; }
    const std::optional<QString>& error() const { return error_; }
    bool downloading() const { return bool(cancel_); }

    // The controls as shown now (null when not shown).
    KitButton* downloadButton() const { return download_; }
    KitButton* notNowButton() const { return notNow_; }
    KitButton* cancelButton() const { return cancelButton_; }
    ProgressLine* progressBar() const { return bar_; }
    QLabel* progressText() const { return progressText_; }
    QLabel* errorText() const { return errorText_; }
    QLabel* metaText() const { return meta_; }

private:
    void fetch();
    void startDownload();
    void refresh();
    void rebuildButtons();
    QString megabytes(qint64 bytes) const;

    ModelSheetInputs inputs_;
    std::optional<ModelManifest> manifest_;
    std::optional<ModelDownloadProgress> progress_;
    std::shared_ptr<ModelDownloadCancel> cancel_;
    std::optional<QString> error_;
    QLabel* meta_ = nullptr;
    QWidget* progressBlock_ = nullptr;
    ProgressLine* bar_ = nullptr;
    QLabel* progressText_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* buttons_ = nullptr;
    KitButton* download_ = nullptr;
    KitButton* notNow_ = nullptr;
    KitButton* cancelButton_ = nullptr;
    int buttonsState_ = -1;
};

// The model sheet as a bottom sheet over `context`, for a first download or for `update`, over
// the program's backend; it closes once the model is installed. When it has closed, however it
// closed, the model information and the update check are computed afresh.
QFuture<void> openModelSheet(QWidget* context, ProviderContainer& container,
                             const std::optional<ModelManifest>& update);

}  // namespace norvex
