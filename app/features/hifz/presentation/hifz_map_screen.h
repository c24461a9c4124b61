#pragma once

// The memorisation map at "/hifz/map": the whole mushaf at a glance, one cell per page of the
// current edition (or per surah), coloured by the weakest strength of its verses or, in the
// Mastery view, by their verse state. Zoom buttons and a pinch size the cells; a tap opens the
// recitation test of that page or surah. Every visit starts on pages, Strength and size 46.

#include "core/router/screen_registry.h"
#include "core/settings/settings_enums.h"
#include "core/ui/kit/routed_page.h"

#include <QFuture>

#include <vector>

namespace norvex {

class HifzMapGrid;
class KitIconButton;
class SegmentedChoice;
class WrapBox;

class HifzMapScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    explicit HifzMapScreen(ProviderContainer& container, QWidget* parent = nullptr);

    void setMatch(const RouteMatch&) override {}

    bool bySurah() const { return bySurah_; }
    bool showStates() const { return showStates_; }
    double cellSize() const { return cellSize_; }
    void setBySurah(bool on);
    void setShowStates(bool on);
    void setCellSize(double size);
    // Opens the recitation test of cell `number`; the future tells whether the reader was pushed.
    QFuture<bool> open(qint64 number);

    // The views of the current build (for tests); the surah switch is null when hidden.
    HifzMapGrid* grid() const { return grid_; }
    KitIconButton* zoomInButton() const { return zoomIn_; }
    KitIconButton* zoomOutButton() const { return zoomOut_; }
    SegmentedChoice* surahSwitch() const { return surahSwitch_; }
    SegmentedChoice* viewSwitch() const { return viewSwitch_; }
    WrapBox* legend() const { return legend_; }

protected:
    QWidget* build() override;

private:
    void refreshGrid();
    void fillLegend();
    void followProgress();
    void updateZoomButtons();

    bool bySurah_ = false;
    bool showStates_ = false;
    double cellSize_;
    MushafEdition builtEdition_ = MushafEdition::madina1441;
    std::vector<Subscription> subscriptions_;
    Subscription progress_;
    HifzMapGrid* grid_ = nullptr;
    KitIconButton* zoomIn_ = nullptr;
    KitIconButton* zoomOut_ = nullptr;
    SegmentedChoice* surahSwitch_ = nullptr;
    SegmentedChoice* viewSwitch_ = nullptr;
    WrapBox* legend_ = nullptr;
};

void registerHifzMapScreen();

}  // namespace norvex
