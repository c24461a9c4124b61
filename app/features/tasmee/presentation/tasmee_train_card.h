#pragma once

// The invitation to the maker's training web site, where users donate recordings of their
// recitation to train the speech model. The site is a service this build may not configure:
// without a secure address the card is not offered at all. The card sends nothing itself.

#include "core/providers/provider_container.h"

#include <QUrl>
#include <QWidget>

#include <functional>

namespace norvex {

class KitButton;

// The root of the training site from the build setting NORVEX_TRAINING_PLATFORM_URL; empty
// unless that is an https address with a host.
QUrl trainingPlatformUrl();
// What the card opens; tests and configured builds override it. Anything but an https address
// with a host counts as not configured.
inline const Provider<QUrl> trainingPlatformUrlProvider{"trainingPlatformUrlProvider",
                                                        [](Ref&) { return trainingPlatformUrl(); }};
bool trainingPlatformConfigured(const QUrl& url);

// Asks the platform to open `url` in the browser; any failure gives false.
bool openTasmeeExternal(ProviderContainer& container, const QUrl& url);

class TasmeeTrainCard final : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<bool(const QUrl&)>;
    TasmeeTrainCard(QUrl url, Open open, QWidget* parent = nullptr);

    // The card for the settings screen, or null while no training site is configured.
    static TasmeeTrainCard* make(ProviderContainer& container, QWidget* parent);

    KitButton* openButton() const { return open_; }
    QString host() const { return url_.host(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QUrl url_;
    Open openUrl_;
    KitButton* open_ = nullptr;
};

}  // namespace norvex
