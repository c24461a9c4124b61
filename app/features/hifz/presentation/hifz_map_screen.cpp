/*
 * Reads strengths, verse cells, surahs, edition and, in the Mastery view, the progress report from
 * providers, and turns them into the cells of one grid. build() makes the widgets from the fields
 * bySurah_, showStates_ and cellSize_; the setters change a field first and then the widgets that
 * exist, so a rebuild keeps the reader's choices. Data changes end in refreshGrid(), which reads
 * the providers afresh and hands over a whole new list. The grid only asks for a size or an
 * opening: setCellSize() and open() carry it out.
 */
#include "features/hifz/presentation/hifz_map_screen.h"

#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/kit/wrap_box.h"
#include "features/hifz/presentation/hifz_map_cells.h"
#include "features/hifz/presentation/hifz_map_grid.h"
#include "features/hifz/presentation/hifz_map_texts.h"
#include "features/hifz/presentation/hifz_pieces.h"
#include "features/hifz/presentation/hifz_screen_providers.h"
#include "features/hifz/presentation/open_in_mushaf.h"
#include "features/hifz/presentation/verse_state_look.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

// Listening starts before build() has made any widget. A notification that comes that early ends
// at the null check in refreshGrid(), and build() does its own refresh once the grid exists.
HifzMapScreen::HifzMapScreen(ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent), cellSize_(kMapCellDefault) {
    setObjectName(QStringLiteral("HifzMapScreen"));
    const auto refresh = [this] { refreshGrid(); };
    subscriptions_.push_back(container_.listen(verseStrengthsProvider, this, refresh));
    subscriptions_.push_back(container_.listen(verseCellsProvider, this, refresh));
    subscriptions_.push_back(container_.listen(surahsProvider, this, refresh));
    subscriptions_.push_back(container_.listen(editionProvider, this, [this] {
        // A riwaya edition hides the Pages/Surahs switch: the page is built anew.
        if (isRiwayaEdition(container_.read(editionProvider)) != isRiwayaEdition(builtEdition_))
            requestRebuild();
        else
            refreshGrid();
    }));
    // The list passed in is ignored, because refreshGrid() reads the surahs again together with
    // the other inputs.
    whenReady(container_.read(surahsProvider), this, [this](const QList<SurahRow>&) {
        refreshGrid();
        return true;
    });
}

// The field is set before the switch is moved: should setSelected() report back through
// selectionChanged, the second call finds the value unchanged and stops there.
void HifzMapScreen::setBySurah(bool on) {
    if (on == bySurah_) return;
    bySurah_ = on;
    if (surahSwitch_) surahSwitch_->setSelected(on ? 1 : 0);
    refreshGrid();
}

void HifzMapScreen::setShowStates(bool on) {
    if (on == showStates_) return;
    showStates_ = on;
    if (viewSwitch_) viewSwitch_->setSelected(on ? 1 : 0);
    // The subscription is brought in line with the new view before refreshGrid() reads the
    // progress report.
    followProgress();
    fillLegend();
    refreshGrid();
}

// Runs on each change of view and again in each build(), so the active() check keeps a rebuild in
// the Mastery view from listening a second time.
void HifzMapScreen::followProgress() {
    // The progress report is read only in the Mastery view.
    if (showStates_ && !progress_.active())
        progress_ = container_.listen(hifzProgressProvider, this, [this] { refreshGrid(); });
    else if (!showStates_)
        progress_.cancel();
}

// The one way to a new size for buttons, pinch and wheel. The buttons add or subtract a step
// without looking at the limits, so the clamp here is what keeps cellSize_ within them.
void HifzMapScreen::setCellSize(double size) {
    cellSize_ = clampCellSize(size);
    if (grid_) grid_->setCellSize(cellSize_);
    updateZoomButtons();
}

void HifzMapScreen::updateZoomButtons() {
    if (zoomOut_) zoomOut_->setEnabled(cellSize_ > kMapCellMin);
    if (zoomIn_) zoomIn_->setEnabled(cellSize_ < kMapCellMax);
}

QFuture<bool> HifzMapScreen::open(qint64 number) {
    // The same rule and edition that refreshGrid() gives the grid decide what the number means.
    // bySurah_ alone would not do, as it can stay true after an edition change has hidden the
    // switch.
    const HifzUnitKind kind =
        mapShowsSurahs(bySurah_, container_.read(editionProvider)) ? HifzUnitKind::surah : HifzUnitKind::page;
    ProviderContainer* c = &container_;
    // The lookup ends later, when the screen may be gone; the guarded pointer is then null, where
    // a plain `this` would dangle.
    QPointer<HifzMapScreen> self(this);
    return (container_.read(hifzRepositoryProvider).unitAt(kind, number, container_.read(editionProvider)) |
            thenOn(this,
                   [self, c](const std::optional<HifzUnit>& unit) {
                       // The future gives false when no unit has this number, and also when the
                       // screen was closed or hidden during the lookup, so a late answer does not
                       // push the reader over another page.
                       if (!unit || !self || !self->isVisible()) return QtFuture::makeReadyFuture(false);
                       return openMemorizeInMushaf(self, *c, unit->fromRef(), unit->kind, unit->toRef());
                   }))
        .unwrap();
}

// Inputs that are still loading count as empty, so the grid can be filled at once and is filled
// again when their providers report. States are set only in the Mastery view and only once a
// report exists.
void HifzMapScreen::refreshGrid() {
    if (!grid_) return;
    MapInputs in;
    in.edition = container_.read(editionProvider);
    in.bySurah = bySurah_;
    in.showStates = showStates_;
    in.strengths = container_.read(verseStrengthsProvider).valueOr({});
    in.verseCells = container_.read(verseCellsProvider).valueOr({});
    in.surahs = readyValue(container_.read(surahsProvider));
    if (showStates_)
        if (const std::optional<HifzProgress>& progress = container_.read(hifzProgressProvider))
            in.states = progress->states;
    grid_->setCells(buildMapCells(AppLocalizations::of(*this), in), mapShowsSurahs(bySurah_, in.edition));
}

void HifzMapScreen::fillLegend() {
    if (!legend_) return;
    for (QWidget* item : legend_->items()) item->deleteLater();
    auto* fresh = new WrapBox(10, 6, legend_->parentWidget());
    fresh->setObjectName(QStringLiteral("hifz-map-legend"));
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (showStates_) {
        for (const VerseState s : {VerseState::memorized, VerseState::mastered, VerseState::needsReview})
            fresh->add(new StateChip(s, verseStateLabel(s, l10n), fresh));
    } else {
        for (const Strength s : {Strength::none, Strength::weak, Strength::fair, Strength::good, Strength::strong})
            fresh->add(new LegendChip(s, strengthLabel(s, l10n), fresh, LegendChip::swatchLook()));
    }
    // replaceWidget() returns the old box's layout item, which then belongs to the caller and must
    // be deleted. It returns null if the box was not in the layout, and deleting null does
    // nothing.
    if (auto* column = legend_->parentWidget()->layout()) delete column->replaceWidget(legend_, fresh);
    legend_->deleteLater();
    legend_ = fresh;
}

QWidget* HifzMapScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    using namespace hifz_map_texts;
    // Remembered so that the edition listener compares against what these widgets were built for,
    // not against the edition before the last change.
    builtEdition_ = container_.read(editionProvider);
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    LookTopBar* bar = routedTopBar(l10n.pick(title), container_, column);
    zoomOut_ = new KitIconButton(QStringLiteral("zoom_out"), l10n.pick(zoomOut), bar);
    zoomOut_->setObjectName(QStringLiteral("hifz-map-zoom-out"));
    zoomOut_->setToolTip(l10n.pick(zoomOut));
    zoomIn_ = new KitIconButton(QStringLiteral("zoom_in"), l10n.pick(zoomIn), bar);
    zoomIn_->setObjectName(QStringLiteral("hifz-map-zoom-in"));
    zoomIn_->setToolTip(l10n.pick(zoomIn));
    connect(zoomOut_, &QAbstractButton::clicked, this, [this] { setCellSize(cellSize_ - kMapZoomStep); });
    connect(zoomIn_, &QAbstractButton::clicked, this, [this] { setCellSize(cellSize_ + kMapZoomStep); });
    // The bar's end slot takes the two buttons in place of its empty square.
    QWidget* end = bar->endSlot();
    // Lifts the size limits set on the slot, so that it can grow to hold two buttons;
    // QWIDGETSIZE_MAX is Qt's value for no maximum.
    end->setMinimumSize(0, 0);
    end->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    end->layout()->addWidget(zoomOut_);
    end->layout()->addWidget(zoomIn_);
    v->addWidget(bar);

    auto* body = new QWidget(column);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(16, 0, 16, 0);
    inner->setSpacing(8);
    // A rebuild for a riwaya edition makes no switch. Without this reset the pointer would still
    // name the one from the earlier build, and setBySurah() would use it.
    surahSwitch_ = nullptr;
    if (!isRiwayaEdition(builtEdition_)) {
        surahSwitch_ = new SegmentedChoice({l10n.pick(pages), l10n.pick(surahs)}, bySurah_ ? 1 : 0, body);
        surahSwitch_->setObjectName(QStringLiteral("hifz-map-surahs"));
        connect(surahSwitch_, &SegmentedChoice::selectionChanged, this, [this](int i) { setBySurah(i == 1); });
        inner->addWidget(surahSwitch_);
    }
    viewSwitch_ = new SegmentedChoice({l10n.pick(strength), l10n.pick(mastery)}, showStates_ ? 1 : 0, body);
    viewSwitch_->setObjectName(QStringLiteral("hifz-map-view"));
    connect(viewSwitch_, &SegmentedChoice::selectionChanged, this, [this](int i) { setShowStates(i == 1); });
    inner->addWidget(viewSwitch_);
    // An empty box that holds the place: fillLegend() finds the layout through its parent and
    // swaps a filled box in, so it must be in the layout before that call.
    legend_ = new WrapBox(10, 6, body);
    inner->addWidget(legend_);
    fillLegend();
    v->addWidget(body);

    // Made without a parent; adding it to the page's layout below gives it one.
    grid_ = new HifzMapGrid(*container_.read(hifzClockProvider));
    grid_->setCellSize(cellSize_);
    connect(grid_, &HifzMapGrid::opened, this, [this](qint64 number) { (void)open(number); });
    connect(grid_, &HifzMapGrid::sizeRequested, this, [this](double size) { setCellSize(size); });
    auto* gridPage = new QWidget;
    auto* pad = new QVBoxLayout(gridPage);
    pad->setContentsMargins(16, 0, 16, 24);
    pad->addWidget(grid_);
    pad->addStretch(1);
    v->addWidget(plainScrollArea(gridPage, column), 1);

    // These come last because they act on the grid, the progress subscription and the zoom buttons
    // made for this build.
    followProgress();
    refreshGrid();
    updateZoomButtons();

    LookScaffoldOptions options;
    options.railItem = RailItem::hifz;
    auto* scaffold = new LookScaffold(column, options, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    return scaffold;
}

void registerHifzMapScreen() {
    // A static local is initialised once, so calling this function again registers nothing more.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("HifzMapScreen"),
                            [](const RouteMatch&, ProviderContainer& c) { return new HifzMapScreen(c); });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
