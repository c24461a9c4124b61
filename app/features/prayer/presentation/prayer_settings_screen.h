#pragma once

// The prayer settings ("/prayer/settings"): every general prayer setting on one scrolling list,
// each written at once through the settings controller; the prayer runtime re-plans by itself.
// While built the screen watches the settings, the recordings and the adhan player and shows
// their current state.

#include "core/providers/provider_container.h"
#include "core/ui/kit/routed_page.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/presentation/settings/prayer_settings_list.h"

#include <QPointer>

namespace norvex {

class AdhanDownloads;
class PrayerNative;

class PrayerSettingsScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit PrayerSettingsScreen(ProviderContainer& container, QWidget* parent = nullptr);
    ~PrayerSettingsScreen() override;

    PrayerSettingsList* list() const { return list_; }

protected:
    QWidget* build() override;

private:
    PrayerSettingsInputs inputs() const;
    void refresh();
    void store(const PrayerSettings::Change& change);
    void switchAlerts(bool on);
    void choosePlace();
    void chooseMethod();
    void preview();
    void switchDua(bool on);
    void startTest();

    AdhanDownloads& downloads_;
    PrayerNative& native_;
    QPointer<PrayerSettingsList> list_;
    Subscription settings_;
};

void registerPrayerSettingsScreen();

}  // namespace norvex
