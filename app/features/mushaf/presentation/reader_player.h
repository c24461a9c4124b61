#pragma once

// The reading screen's own player: the bar at the bottom of the pages for the `normal` style, a
// floating pill or button over them otherwise. The screen's layer rule decides when each shows
// (with its 200 ms slide); this fills the two layers once and keeps only the player's own
// rectangle of each layer taking pointer input, so the pages stay usable around it.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace norvex {

class FloatingPlayer;
class MushafScreen;
class PlayerBar;
class RecitationFollower;
class RiwayaData;

// `auto` is the pill while focus mode is on, else the bar; the other styles are themselves.
PlayerStyle effectivePlayerStyle(PlayerStyle style, bool focusMode);

class ReaderPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMargin = 12;
    static constexpr int kMaxBarWidth = 720;
    // The least room kept under the pages and the reading bar while the bar may show.
    static constexpr int kPagesInset = 80;

    ReaderPlayer(MushafScreen& screen, ProviderContainer& container);
    ~ReaderPlayer() override;

    PlayerBar* bar() const { return bar_; }
    FloatingPlayer* floating() const { return floating_; }
    PlayerStyle style() const { return style_; }
    // Turns the pages with the recitation and listens from a tapped verse.
    RecitationFollower* follower() const { return follower_; }

    // Publishes on the page area the room its pages and bars keep free for the bar: while a
    // recitation is active, auto-scroll is off and the style is `normal` (whether or not the bar
    // is hidden for a while by the menus or a selection, so the pages do not jump), else none.
    // The screen calls it before every layout of its layers.
    void keepRoom();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStyle();
    void maskBar();
    void maskFloating();
    void barResized();
    void follow();
    void readRiwaya();

    MushafScreen& screen_;
    ProviderContainer& container_;
    QPointer<QWidget> barHost_;
    PlayerBar* bar_ = nullptr;
    FloatingPlayer* floating_ = nullptr;
    PlayerStyle style_ = PlayerStyle::normal;
    RecitationFollower* follower_ = nullptr;
    std::shared_ptr<const RiwayaData> riwaya_;
    Subscription settings_;
    Subscription riwayaSubscription_;
};

}  // namespace norvex
