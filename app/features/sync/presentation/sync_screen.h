#pragma once

// The sync screen at "/settings/sync": the switch for sync between the user's devices and what it
// covers. This desktop has no cloud store, so the screen marks sync unavailable when it is first
// shown and the switch stays off and disabled.

#include "core/ui/kit/routed_page.h"

namespace norvex {

class SyncScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit SyncScreen(ProviderContainer& container, QWidget* parent = nullptr);
    bool busy() const { return busy_; }

protected:
    QWidget* build() override;
    void showEvent(QShowEvent* e) override;

private:
    // The switch's handler: busy around enable or disable, cleared afterwards also on failure.
    void toggle(bool on);

    bool busy_ = false;
    bool shownOnce_ = false;
    Subscription state_;
};

// Registers the screen under its name; once per process.
void registerSyncScreen();

}  // namespace norvex
