#pragma once

// The reading screen's side of following the recitation: it turns to the page of the verse
// being recited, and makes a tapped verse (or word) the place the player goes on from. It asks
// the screen what it needs through `FollowerScreen`, so it can be driven with a fake pager; the
// player's own jump is `RecitationController::jumpTo`.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "features/audio/services/verse_jump.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/domain/word_boxes.h"
#include "features/mushaf/presentation/page_tap_rules.h"

#include <QFuture>
#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

namespace norvex {

// What the follower asks of the reading screen.
struct FollowerScreen {
    std::function<bool()> shown;                     // the screen still exists and is shown
    std::function<MushafEdition()> edition;          // the edition in use
    std::function<int()> page;                       // the current page
    std::function<bool(int)> pageShown;              // among the pages at the current pager index
    std::function<bool()> blocked;                   // auto-scroll, a selection being made or multi-select
    std::function<const RiwayaData*()> riwaya;       // the loaded narration data; null while loading
    std::function<bool()> elderly;                   // the elderly look slows the turn
    std::function<std::optional<int>(int)> indexOf;  // the pager index of a page; none: no attached pager
    std::function<void(int index, int ms)> animateTo;
    std::function<void(int index)> jumpTo;
    std::function<std::optional<VerseKey>()> touchVerse;  // the verse touch reading marked last
    std::function<QWidget*()> messenger;                  // where the message shows
};

// The recited place the follower listens to.
struct RecitedTriple {
    qint64 surah = 0;
    std::optional<qint64> ayah;
    std::optional<qint64> word;
    bool operator==(const RecitedTriple&) const = default;
};

// The word of `verse` under `point` (page units): a word is hit when the point lies in one of its
// rectangles grown by `tolerance` on every side; the nearest centre wins, the first on a tie.
std::optional<qint64> wordOfVerseAt(const WordBoxes& boxes, const VerseKey& verse, QPointF point, double tolerance);

class RecitationFollower : public QObject {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 350;
    static constexpr int kElderlyTurnMs = 700;
    static constexpr int kMessageMs = 1800;

    RecitationFollower(ProviderContainer& container, FollowerScreen screen, QObject* parent = nullptr);

    // Turns the pager to `page`: animated while the application is in the foreground, else a
    // jump; nothing without an attached pager.
    void turnToPage(int page, int ms);
    // Listens from a tapped verse (`point` in page units, none from the accessibility action).
    QFuture<void> listenFrom(VerseKey verse, std::optional<int> page, std::optional<QPointF> point);
    // The application's state the turns go by; tests set it.
    std::function<Qt::ApplicationState()> applicationState;

private:
    void onRecited(const RecitedTriple& previous, const RecitedTriple& next);
    void turnIfHidden(int page);
    QFuture<std::optional<qint64>> tappedWord(VerseKey verse, std::optional<int> page, std::optional<QPointF> point);

    ProviderContainer& container_;
    FollowerScreen screen_;
    RecitedTriple last_;
    Subscription subscription_;
};

}  // namespace norvex
