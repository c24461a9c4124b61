#pragma once

// The root view. For now it shows the program's name on the current style's colours; screens
// arrive with the router.

#include "core/providers/provider_container.h"

#include <QWidget>

namespace norvex {

class NorvexApp : public QWidget {
    Q_OBJECT
public:
    NorvexApp(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySettings();

    ProviderContainer& container_;
    Subscription settingsSubscription_;
};

}  // namespace norvex
