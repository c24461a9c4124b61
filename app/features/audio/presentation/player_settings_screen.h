#pragma once

// The listening settings screen at "/settings/player": the top bar "Listening settings" over the
// listening options, outside any sheet (so without the shortcuts of a playing recitation).

#include "core/providers/provider_container.h"

#include <QWidget>

namespace norvex {

class LookScaffold;
class PlayerOptions;

class PlayerSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlayerSettingsScreen(ProviderContainer& container, QWidget* parent = nullptr);
    PlayerOptions* options() const { return options_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void build();

    ProviderContainer& container_;
    bool built_ = false;
    LookScaffold* scaffold_ = nullptr;
    PlayerOptions* options_ = nullptr;
};

// Registers the screen under its name; once per process.
void registerPlayerSettingsScreen();

}  // namespace norvex
