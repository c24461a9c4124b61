#pragma once

// The list of the prayer settings screen, section by section, built from a plain value of what
// it shows and calling back for every change. A section is built again only when what it shows
// changed; the volume row is kept across builds and updated in place, so that a drag of its
// slider is never interrupted, and the control that had the focus has it again after a build.

#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace norvex {

class AdhanDownloads;
class AppLocalizations;
class PrayerVolumeRow;

struct PrayerSettingsInputs {
    PrayerSettings settings{};
    std::optional<Muezzin> general{};  // none: the catalogue names no muezzin
    bool generalInstalled = false;
    std::optional<AdhanExtra> dua{};  // the dua's reciter; none: the catalogue has no dua
    bool playing = false;
    bool operator==(const PrayerSettingsInputs&) const = default;
};

struct PrayerSettingsActions {
    std::function<void(bool)> alerts{};
    std::function<void()> place{};
    std::function<void()> method{};
    std::function<void(const PrayerSettings::Change&)> store{};
    std::function<void()> muezzin{};
    std::function<void()> preview{};
    std::function<void()> stop{};
    std::function<void(bool)> dua{};
    std::function<void()> test{};
    std::function<void(PrayerKind)> openPrayer{};
};

// The method row's second line: the chosen method's label, or the automatic one of the place's
// country.
QString methodSubtitle(const AppLocalizations& l10n, const PrayerSettings& settings);

// The muezzin row's second line: the general muezzin's name and whether its recording is here,
// or that no recordings are available.
QString muezzinSubtitle(const AppLocalizations& l10n, const PrayerSettingsInputs& inputs);

class PrayerSettingsList : public QWidget {
    Q_OBJECT
public:
    PrayerSettingsList(PrayerSettingsActions actions, AdhanDownloads* downloads, QWidget* parent = nullptr);

    // Builds again when what the list shows changed, or always with `force` (a switch the user
    // moved that changed nothing is set back).
    void setInputs(const PrayerSettingsInputs& inputs, bool force = false);
    // How many sections were built, all told.
    int builds() const { return builds_; }
    PrayerVolumeRow* volumeRow() const { return volume_; }

private:
    enum class Section { alerts, location, calculation, adhan, eachPrayer, moreAlerts, desktop };
    static constexpr std::size_t kSectionCount = 7;
    static bool sameSection(Section section, const PrayerSettingsInputs& a, const PrayerSettingsInputs& b);
    void buildSection(Section section);
    void addLocation(QVBoxLayout& column, const AppLocalizations& l10n);
    void addCalculation(QVBoxLayout& column, const AppLocalizations& l10n);
    void addAdhan(QVBoxLayout& column, const AppLocalizations& l10n);
    void addEachPrayer(QVBoxLayout& column, const AppLocalizations& l10n);
    void addMoreAlerts(QVBoxLayout& column, const AppLocalizations& l10n);
    void store(const PrayerSettings::Change& change) const;

    PrayerSettingsActions actions_;
    AdhanDownloads* downloads_;
    std::optional<PrayerSettingsInputs> inputs_;
    PrayerVolumeRow* volume_ = nullptr;
    std::array<QWidget*, kSectionCount> sections_{};
    QWidget* host_ = nullptr;  // the section being built
    int builds_ = 0;
};

}  // namespace norvex
