/*
 * Offers the speech model for download and follows the download to its end. What the sheet shows
 * is derived from three optional fields: the manifest, the progress and the error. fetch() and
 * startDownload() change these and then call refresh(), which updates the texts and lets
 * rebuildButtons() choose the buttons. cancel_ is set while a download started here is running and
 * keeps a second one from starting. openModelSheet() wires the sheet to the providers and reports
 * when it has closed.
 */
#include "features/tasmee/presentation/model_sheet.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/errors/exception_text.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/presentation/tasmee_panel_text.h"
#include "features/tasmee/presentation/tasmee_sheet_frame.h"
#include "features/tasmee/presentation/tasmee_sheet_parts.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"
#include "features/tasmee/services/model_update.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "features/tasmee/services/tasmee_model_download.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

// The three functions each hold their own copy of the backend, so they do not depend on the
// reference passed in.
ModelSheetBackend ModelSheetBackend::of(const TasmeeBackend& backend) {
    return {[backend] { return backend.fetchManifest(); },
            [backend](const ModelManifest& manifest, std::shared_ptr<ModelDownloadCancel> cancel,
                      ModelProgressCallback progress) {
                return backend.download(manifest, std::move(cancel), std::move(progress));
            },
            [backend] { return backend.activeDownload(); }};
}

namespace {

// The header's tile: 46 across, corner radius 14, in the highlight colour, with the icon.
class Tile final : public QWidget {
public:
    explicit Tile(QWidget* parent) : QWidget(parent) {
        setFixedSize(46, 46);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(11, 11, 11, 11);
        h->addWidget(new TasmeeIcon(
            QStringLiteral("download_for_offline"), 24, [](const QWidget* w) { return tasmeeTokensAt(w).goldText; },
            this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tasmeeTokensAt(this).highlight);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

}  // namespace

// The inputs are moved into inputs_ first, and the body reads them only from there.
ModelSheet::ModelSheet(ModelSheetInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("tasmee-model-sheet"));
    QWidget* ctx = parent ? parent : this;
    const bool arabic = isArabic(ctx);
    QList<QWidget*> children;

    auto* header = new QWidget;
    auto* hr = new QHBoxLayout(header);
    hr->setContentsMargins(0, 0, 0, 0);
    hr->setSpacing(12);
    hr->addWidget(new Tile(header), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title =
        tasmeeTextLabel(pickText(inputs_.update ? tasmee_texts::modelUpdateTitle : tasmee_texts::modelTitle, arabic),
                        header, [](const Theme& t) { return t.text.titleLarge.withWeight(700); });
    title->setHeading(true);
    titles->addWidget(title);
    meta_ = tasmeeTextLabel(QString(), header,
                            [header](const Theme& t) { return t.text.bodySmall.withColour(lookOf(header).muted); });
    meta_->setObjectName(QStringLiteral("tasmee-model-meta"));
    titles->addWidget(meta_);
    hr->addLayout(titles, 1);
    children.append(header);

    const auto fact = [&](const QString& icon, const BilingualText& text) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addWidget(new TasmeeIcon(
                         icon, 20, [](const QWidget* w) { return lookOf(w).muted; }, row),
                     0, Qt::AlignTop);
        h->addWidget(tasmeeTextLabel(pickText(text, arabic), row, [](const Theme& t) { return t.text.bodyMedium; }), 1);
        children.append(row);
    };
    if (inputs_.update) fact(QStringLiteral("published_with_changes"), tasmee_texts::updateFact);
    fact(QStringLiteral("wifi_off"), tasmee_texts::factOffline);
    fact(QStringLiteral("mic"), tasmee_texts::factVoice);
    fact(QStringLiteral("delete"), tasmee_texts::factRemove);
    fact(QStringLiteral("wifi"), tasmee_texts::factWifi);

    progressBlock_ = new QWidget;
    auto* pv = new QVBoxLayout(progressBlock_);
    pv->setContentsMargins(0, 4, 0, 0);
    pv->setSpacing(6);
    bar_ = new ProgressLine(progressBlock_);
    bar_->setObjectName(QStringLiteral("tasmee-model-progress"));
    bar_->setFixedHeight(8);
    pv->addWidget(bar_);
    progressText_ = tasmeeTextLabel(QString(), progressBlock_, [](const Theme& t) { return t.text.bodySmall; });
    pv->addWidget(progressText_);
    children.append(progressBlock_);

    // The message is fixed: refresh() looks only at whether error_ is set and never shows the text
    // stored in it.
    errorText_ = tasmeeTextLabel(pickText(tasmee_texts::modelError, arabic), nullptr, [ctx](const Theme& t) {
        return t.text.bodyMedium.withColour(TasmeeStateColors::of(ctx).mistake);
    });
    errorText_->setObjectName(QStringLiteral("tasmee-model-error"));
    children.append(errorText_);

    if (inputs_.onAbout) {
        auto* about = new KitButton(ButtonKind::text, pickText(tasmee_texts::sourcesLink, arabic));
        about->setObjectName(QStringLiteral("tasmee-model-about"));
        connect(about, &QAbstractButton::clicked, this, [this] {
            if (inputs_.onAbout) inputs_.onAbout();
        });
        children.append(about);
    }
    // This container stays for the life of the sheet and only its content is exchanged.
    // rebuildButtons() casts its layout to QHBoxLayout, so the layout type must match.
    buttons_ = new QWidget;
    auto* br = new QHBoxLayout(buttons_);
    br->setContentsMargins(0, 4, 0, 0);
    br->setSpacing(10);
    children.append(buttons_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TasmeeSheetFrame(children, 560, this));

    const std::optional<ModelManifest> active =
        inputs_.backend.activeDownload ? inputs_.backend.activeDownload() : std::nullopt;
    // An update passed in takes precedence over the manifest of a running download. If the two
    // versions differ, the running download is not joined below.
    manifest_ = inputs_.update ? inputs_.update : active;
    // Must come after the widgets above are made, since refresh() uses them without a null test.
    refresh();
    if (!manifest_) fetch();
    // Joins the running background download of the same version and shows its progress.
    if (active && manifest_ && active->version == manifest_->version)
        QTimer::singleShot(0, this, [this] { startDownload(); });
}

// Units of 1024 * 1024 bytes, rounded to the nearest whole number: 1572864 bytes are 1.5 and show
// as 2, while anything under half a unit shows as 0.
QString ModelSheet::megabytes(qint64 bytes) const {
    return formatCount(this, qint64(std::llround(double(bytes) / 1048576.0)));
}

// Runs only while there is no manifest. Clearing the error first turns the retry button into the
// disabled checking button, so a second click cannot start another request.
void ModelSheet::fetch() {
    error_.reset();
    refresh();
    if (!inputs_.backend.fetchManifest) return;
    whenFinished(inputs_.backend.fetchManifest(), this, [this](QFuture<ModelManifest> done) {
        try {
            manifest_ = detail::outcomeOf(done);
        } catch (...) {
            // With no manifest and an error set, the next refresh shows the retry button.
            error_ = exceptionText(std::current_exception());
        }
        refresh();
    });
}

void ModelSheet::startDownload() {
    // cancel_ doubles as the running flag, which is why each way a download can end has to reset
    // it.
    if (!manifest_ || cancel_ || !inputs_.backend.download) return;
    cancel_ = std::make_shared<ModelDownloadCancel>();
    error_.reset();
    // Set before the backend is called, so the bar and the cancel button appear at once, at 0 of
    // the full size.
    progress_ = ModelDownloadProgress{0, manifest_->totalBytes()};
    refresh();
    const QPointer<ModelSheet> self(this);
    QFuture<InstalledModel> download =
        inputs_.backend.download(*manifest_, cancel_, [self](const ModelDownloadProgress& progress) {
            // The callback may come after the sheet is gone or the download has ended. Without the
            // test of cancel_, a late report would set progress_ again and leave the sheet showing
            // a download that is over.
            if (!self || !self->cancel_) return;
            self->progress_ = progress;
            self->refresh();
        });
    whenFinished(download, this, [this](QFuture<InstalledModel> done) {
        try {
            const InstalledModel model = detail::outcomeOf(done);
            // The state is cleared before onInstalled runs because that callback may close the
            // sheet; nothing here touches a member after it.
            cancel_.reset();
            progress_.reset();
            refresh();
            if (inputs_.onInstalled) inputs_.onInstalled(model);
            return;
        } catch (const ModelDownloadCancelled&) {
            // Cancelling is not an error: error_ stays empty and the manifest is kept, so the
            // download button comes back without a message.
            progress_.reset();
        } catch (...) {
            qWarning().noquote() << "Tasmee model download failed:" << exceptionText(std::current_exception());
            progress_.reset();
            // The manifest is kept here too, so the error text appears above the ordinary download
            // button, which serves as the retry.
            error_ = exceptionText(std::current_exception());
        }
        cancel_.reset();
        refresh();
    });
}

void ModelSheet::refresh() {
    const bool arabic = isArabic(this);
    meta_->setText(manifest_ ? megabytes(manifest_->totalBytes()) + pickText(tasmee_texts::megabytesOneTime, arabic)
                             : pickText(tasmee_texts::oneTime, arabic));
    progressBlock_->setVisible(bool(progress_));
    if (progress_) {
        // A total of 0 gives an empty bar instead of a division by zero, and the clamp keeps a
        // count beyond the total at a full bar. 50 of 200 bytes give 0.25.
        bar_->setValue(
            progress_->total > 0 ? std::clamp(double(progress_->received) / double(progress_->total), 0.0, 1.0) : 0.0);
        progressText_->setText(megabytes(progress_->received) + pickText(tasmee_texts::progressOf, arabic) +
                               megabytes(progress_->total) + pickText(tasmee_texts::megabytes, arabic));
    }
    errorText_->setVisible(bool(error_));
    rebuildButtons();
}

// The order of the tests decides: a running download hides everything else, and a known manifest
// wins over an error, so retry appears only when there is no manifest.
void ModelSheet::rebuildButtons() {
    // 0 downloading, 1 ready, 2 checking, 3 retry.
    const int state = progress_ ? 0 : manifest_ ? 1 : error_ ? 3 : 2;
    // Progress reports come through here repeatedly. Keeping the buttons while the state is the
    // same avoids replacing the cancel button under the pointer; only the size in the download
    // button's text is renewed.
    if (state == buttonsState_) {
        if (download_ && manifest_)
            download_->setText(pickText(tasmee_texts::downloadOpen, isArabic(this)) +
                               megabytes(manifest_->totalBytes()) +
                               pickText(tasmee_texts::downloadClose, isArabic(this)));
        return;
    }
    buttonsState_ = state;
    const bool arabic = isArabic(this);
    for (QWidget* w : buttons_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // This can run inside the clicked signal of one of these buttons, as when download calls
        // startDownload(), so they are hidden now and deleted later, once the signal has returned.
        w->hide();
        w->deleteLater();
    }
    // Cleared so that no pointer is left to a button awaiting deletion; in the downloading state
    // download_ stays null.
    download_ = notNow_ = cancelButton_ = nullptr;
    // Deleting the layout items frees only the places in the row; the widgets themselves belong to
    // buttons_.
    auto* row = static_cast<QHBoxLayout*>(buttons_->layout());
    while (row->count() > 0) delete row->takeAt(0);
    if (state == 0) {
        cancelButton_ = new KitButton(ButtonKind::outlined, pickText(tasmee_texts::cancelDownload, arabic), buttons_);
        cancelButton_->setObjectName(QStringLiteral("tasmee-model-cancel"));
        cancelButton_->setMinimumHeight(50);
        connect(cancelButton_, &QAbstractButton::clicked, this, [this] {
            // Only asks for the stop. The sheet goes on showing the download until its future
            // finishes and resets the state.
            if (cancel_) cancel_->cancel();
        });
        row->addWidget(cancelButton_, 1);
        return;
    }
    notNow_ = new KitButton(ButtonKind::outlined, pickText(tasmee_texts::notNow, arabic), buttons_);
    notNow_->setObjectName(QStringLiteral("tasmee-model-not-now"));
    notNow_->setMinimumHeight(50);
    connect(notNow_, &QAbstractButton::clicked, this, [this] {
        if (inputs_.onNotNow) inputs_.onNotNow();
    });
    row->addWidget(notNow_, 1);
    // Made without a text because the label, icon and action depend on the state below.
    download_ = new KitButton(ButtonKind::filled, QString(), buttons_);
    download_->setObjectName(QStringLiteral("tasmee-model-download"));
    download_->setMinimumHeight(50);
    if (state == 1) {
        download_->setIconName(QStringLiteral("download"));
        download_->setText(pickText(tasmee_texts::downloadOpen, arabic) + megabytes(manifest_->totalBytes()) +
                           pickText(tasmee_texts::downloadClose, arabic));
        connect(download_, &QAbstractButton::clicked, this, [this] { startDownload(); });
    } else if (state == 2) {
        download_->setIconName(QStringLiteral("refresh"));
        download_->setText(pickText(tasmee_texts::checkingSize, arabic));
        download_->setEnabled(false);
    } else {
        download_->setIconName(QStringLiteral("refresh"));
        download_->setText(pickText(tasmee_texts::tryAgain, arabic));
        connect(download_, &QAbstractButton::clicked, this, [this] { fetch(); });
    }
    // Stretch 2 against 1 gives this button about two thirds of the row.
    row->addWidget(download_, 2);
}

QFuture<void> openModelSheet(QWidget* context, ProviderContainer& container,
                             const std::optional<ModelManifest>& update) {
    // The callbacks are made before the sheet exists, so they share a holder that is filled
    // afterwards. It is a QPointer, so it turns null when the sheet is destroyed.
    auto holder = std::make_shared<QPointer<QWidget>>();
    ModelSheetInputs inputs;
    inputs.backend = ModelSheetBackend::of(container.read(tasmeeBackendProvider));
    inputs.update = update;
    // Closes with true after an installation and without a value for not now; the handler below
    // ignores the difference.
    inputs.onInstalled = [holder](const InstalledModel&) { closeTasmeeSheet(*holder, true); };
    inputs.onNotNow = [holder] { closeTasmeeSheet(*holder); };
    auto* sheet = new ModelSheet(std::move(inputs), context);
    *holder = sheet;
    // The returned future finishes when the sheet has closed, whether or not a model was
    // installed.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    ProviderContainer* c = &container;
    // The container outlives every sheet; the refresh runs even when the context has gone.
    whenFinished(openTasmeeSheet(context, sheet, QStringLiteral("tasmee-model-sheet")), QCoreApplication::instance(),
                 [c, done](QFuture<QVariant>) {
                     // Both providers are invalidated before the future finishes, so whoever waits
                     // on it does not read the state from before the sheet.
                     c->invalidate(tasmeeModelInfoProvider);
                     c->invalidate(tasmeeModelUpdateProvider);
                     done->finish();
                 });
    return done->future();
}

}  // namespace norvex
