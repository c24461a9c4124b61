#pragma once

// The listening settings screen at "/settings/player": the top bar "Listening settings" over the
// listening options, outside any sheet (so without the shortcuts of a playing recitation).

#include "core/ui/kit/routed_page.h"

namespace norvex {

class PlayerOptions;

class PlayerSettingsScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit PlayerSettingsScreen(ProviderContainer& container, QWidget* parent = nullptr);
    PlayerOptions* options() const { return options_; }

protected:
    QWidget* build() override;

private:
    PlayerOptions* options_ = nullptr;
};

// Registers the screen under its name; once per process.
void registerPlayerSettingsScreen();

}  // namespace norvex
