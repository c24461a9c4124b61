#pragma once

// The bar at the top of the reading screen while the chosen edition's page pack is not installed
// yet and the reader shows the Madina edition in its place: the chosen edition's title, the
// download percentage and a progress line. It starts the download by itself when nothing has
// been downloaded yet, and a tap opens the download screen.

#include "core/providers/provider_container.h"
#include "features/mushaf/packs/pack_progress.h"

#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace norvex {

class AppLocalizations;

// The received share in whole percent (0 when the total is not known), clamped to 0..100.
int downloadPercent(const PackProgress& progress);
// The banner's text in the interface language.
QString downloadingBannerText(const AppLocalizations& l10n, const QString& title, int percent);

class DownloadingBanner : public QWidget {
    Q_OBJECT
public:
    explicit DownloadingBanner(ProviderContainer& container, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // The line's fraction, or none while it moves without a known fraction.
    std::optional<double> fraction() const { return fraction_; }

    QSize sizeHint() const override;

    // The tap and the accessibility activation: the download screen over the reader.
    Q_INVOKABLE void activate();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void refresh();

    ProviderContainer& container_;
    Subscription progress_;
    Subscription chosen_;
    QString text_;
    std::optional<double> fraction_;
    bool startScheduled_ = false;  // one start per idle phase
    QVariantAnimation* sweep_ = nullptr;
};

}  // namespace norvex
