/*
 * Puts a player bar and a floating player into two layers of the reading screen and connects the
 * recitation to its pages. Both players exist for the whole life of the object; a settings change
 * only updates the style. The event filter watches the bar and both slots, and cuts each slot's
 * mask again when something moves or resizes. A bar that changes size also leads to `keepRoom`,
 * which publishes the inset the pages leave free. The follower sees the screen only through the
 * callbacks built in `follow`.
 */
#include "features/mushaf/presentation/reader_player.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/reveal.h"
#include "features/audio/presentation/floating_player.h"
#include "features/audio/presentation/player_bar.h"
#include "features/audio/presentation/player_controls.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/mushaf/presentation/recitation_follower.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

PlayerStyle effectivePlayerStyle(PlayerStyle style, bool focusMode) {
    if (style != PlayerStyle::automatic) return style;
    return focusMode ? PlayerStyle::pill : PlayerStyle::normal;
}

namespace {

// The cast is unchecked, so this is only for layers whose slot is a `Reveal`; the page area is
// reached through `layerSlot` directly.
Reveal* slotOf(MushafScreen& screen, MushafLayer layer) {
    return static_cast<Reveal*>(screen.layerSlot(layer));
}

}  // namespace

ReaderPlayer::ReaderPlayer(MushafScreen& screen, ProviderContainer& container)
    : QObject(&screen), screen_(screen), container_(container) {
    // The bar: at the bottom, 12 in from the sides and the bottom, at most 720 wide.
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("reader-player-bar"));
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    bar_ = new PlayerBar(container_);
    bar_->setMaximumWidth(kMaxBarWidth);
    // The stretch of 100 against 1 on each side gives the bar nearly all the width until its
    // maximum stops it, and the side stretches then share the rest. In a layer 1024 wide, 1000
    // remain inside the margins: the bar takes 720 and 140 stay free on each side.
    row->addWidget(bar_, 100);
    row->addStretch(1);
    column->addLayout(row);
    barHost_ = host;
    slotOf(screen_, MushafLayer::playerBar)->setChild(host);

    const AppSettings& s = container_.read(settingsProvider).state();
    style_ = effectivePlayerStyle(s.playerStyle, s.focusMode);
    // Any style but `button` starts the floating player as a pill, so it has a valid face even
    // while the bar is the one in use.
    floating_ = new FloatingPlayer(container_, style_ == PlayerStyle::button ? style_ : PlayerStyle::pill);
    slotOf(screen_, MushafLayer::floatingPlayer)->setChild(floating_);
    connect(floating_, &FloatingPlayer::placed, this, [this] { maskFloating(); });

    for (MushafLayer layer : {MushafLayer::playerBar, MushafLayer::floatingPlayer})
        slotOf(screen_, layer)->installEventFilter(this);
    bar_->installEventFilter(this);

    // The selector resolves `automatic` against focus mode, so entering or leaving focus can
    // change the style while the stored player style stays the same.
    settings_ = container_.listenSelected(
        settingsProvider,
        [](const SettingsController& c) { return effectivePlayerStyle(c.state().playerStyle, c.state().focusMode); },
        this, std::function<void(const PlayerStyle&)>([this](const PlayerStyle& style) {
            style_ = style;
            applyStyle();
        }));
    follow();
}

void ReaderPlayer::follow() {
    MushafScreen* screen = &screen_;
    FollowerScreen hooks{
        .shown = [screen] { return screen->isVisible(); },
        .edition = [screen] { return screen->edition(); },
        .page = [screen] { return screen->state().page; },
        .pageShown =
            [screen](int page) {
                // A spread can hold more than one page, so a page counts as shown when it is
                // anywhere in the current spread, not only when it equals `state().page`.
                const PageSpreads spreads = screen->spreads();
                return spreads.pagesAt(spreads.indexOf(screen->state().page)).contains(page);
            },
        .blocked =
            [screen] {
                const MushafScreenState& s = screen->state();
                // Any one of auto-scroll, a started selection or multi-select is enough to block.
                return s.autoScroll || s.selectionStart.has_value() || s.multiSelect;
            },
        .riwaya = [this] { return riwaya_.get(); },
        .elderly = [screen] { return playerColours(screen).elderly; },
        .indexOf = [screen](int page) -> std::optional<int> {
            // The pager may be absent, so it is looked up at every call instead of being captured
            // once; without it there is no index and the two moves below do nothing.
            if (!screen->pager()) return std::nullopt;
            return screen->spreads().indexOf(page);
        },
        .animateTo =
            [screen](int index, int ms) {
                if (screen->pager()) screen->pager()->animateTo(index, ms);
            },
        .jumpTo =
            [screen](int index) {
                if (screen->pager()) screen->pager()->jumpTo(index);
            },
        .touchVerse = [screen] { return screen->state().touchVerse; },
        .messenger = [screen]() -> QWidget* { return screen; },
    };
    follower_ = new RecitationFollower(container_, std::move(hooks), this);
    riwayaSubscription_ = container_.listen(riwayaDataProvider, this, [this] { readRiwaya(); });
    // The subscription serves later changes; this call starts the first load.
    readRiwaya();
}

void ReaderPlayer::readRiwaya() {
    // Following a narration edition waits for its data; until then nothing turns.
    riwaya_.reset();
    whenFinished(container_.read(riwayaDataProvider), this, [this](QFuture<RiwayaDataPtr> done) {
        try {
            // A failed load throws here and ends with `riwaya_` null, the same state as a load
            // still running, so the `riwaya` hook has just one "no data" answer.
            riwaya_ = detail::outcomeOf(done);
        } catch (...) {
            riwaya_.reset();
        }
    });
}

ReaderPlayer::~ReaderPlayer() = default;

void ReaderPlayer::applyStyle() {
    // For `normal` the floating player keeps its last face, as there is no floating form of that
    // style.
    if (style_ == PlayerStyle::pill || style_ == PlayerStyle::button) floating_->setStyle(style_);
}

void ReaderPlayer::keepRoom() {
    // Read afresh: the screen may rebuild for a settings change before this hears of it.
    const AppSettings& s = container_.read(settingsProvider).state();
    const bool room = container_.read(recitationProvider).state()->active && !screen_.state().autoScroll &&
                      effectivePlayerStyle(s.playerStyle, s.focusMode) == PlayerStyle::normal;
    // Writing 0 matters as much as writing the room: it clears an inset left from an earlier
    // recitation or style.
    setBottomContentInset(screen_.layerSlot(MushafLayer::pageArea),
                          room ? insetClearOf(bar_, kMargin + 4, kPagesInset) : 0);
}

void ReaderPlayer::maskBar() {
    Reveal* slot = slotOf(screen_, MushafLayer::playerBar);
    if (!barHost_ || !bar_) return;
    // The bar and the way it slides in from below; the pages take the rest.
    const QRect r(bar_->mapTo(barHost_, QPoint(0, 0)), bar_->size());
    // The mask runs from the bar's top to the layer's bottom edge: in a layer 600 high with the
    // bar at 520, it is 80 high. The minimum of 1 keeps the height from reaching zero, because Qt
    // takes an empty region as no mask and the whole layer would then catch the pointer.
    slot->setMask(QRegion(r.left(), r.top(), r.width(), std::max(1, slot->height() - r.top())));
}

void ReaderPlayer::maskFloating() {
    Reveal* slot = slotOf(screen_, MushafLayer::floatingPlayer);
    const QRect r = floating_->playerRect();
    // The mask reaches below the player by a tenth of the layer's height plus one pixel, 61 px in
    // a layer 600 high.
    slot->setMask(QRegion(r.adjusted(0, 0, 0, int(slot->height() * 0.1) + 1)));
}

void ReaderPlayer::barResized() {
    // The bar grows once its title and the reciter's picture arrive, after the screen kept its
    // room: the pages and the reading bar move up with it.
    QWidget* area = screen_.layerSlot(MushafLayer::pageArea);
    const int before = bottomContentInset(area);
    keepRoom();
    // The controls are placed again only when the inset really changed, and only if they exist
    // already.
    if (bottomContentInset(area) != before && screen_.controls()) screen_.controls()->place(area->rect());
}

bool ReaderPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        // The mask is in the slot's coordinates and depends on the bar's place and the slot's
        // height, so a change of either one calls for a new mask.
        if (watched == bar_ || watched == slotOf(screen_, MushafLayer::playerBar)) maskBar();
        if (watched == slotOf(screen_, MushafLayer::floatingPlayer)) maskFloating();
    }
    // A mere move leaves the bar's height alone, so only a resize can change the room it needs.
    if (event->type() == QEvent::Resize && watched == bar_) barResized();
    return QObject::eventFilter(watched, event);
}

}  // namespace norvex
