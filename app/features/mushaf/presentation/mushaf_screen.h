#pragma once

// The main reader, reached by "/mushaf": the pages of the edition in use in a right-to-left
// pager, one page or one two-page spread per item, with the layers that the reading modes show
// and hide over it. This file holds the screen's spine: the route arguments and their re-open,
// the start page, the pager and its input (drags, wheel, keys), the handling of every settled
// page (tracker, announcement, reading position), the chrome rule and the layer skeleton.

#include "core/providers/provider_container.h"
#include "core/router/route_cover_watch.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_enums.h"
#include "core/settings/ui_enums.h"
#include "core/ui/pager/pager_controller.h"
#include "core/ui/pager/pager_view.h"
#include "features/mushaf/domain/page_spreads.h"
#include "features/mushaf/presentation/mushaf_route_args.h"
#include "features/mushaf/presentation/mushaf_screen_state.h"
#include "features/mushaf/presentation/reader_input.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace norvex {

class DisplayKeepAwake;
class KhatmaService;
class MushafScreenBookmarks;
class MushafScreenPages;
class MushafScreenTaps;
class MushafScreenVerses;
class PageAnnouncer;
class ReaderControls;
class ReaderPlanPrompts;
class ReadingTracker;
class Reveal;
struct PageCredit;
struct TrackedSession;

// Whether the page column shows two-page spreads: the setting is on, the screen is not a
// recitation test, and the column is wider than high and at least 800 wide.
bool wantSpreads(QSize column, bool twoPageSpread, bool testing);

class MushafScreen : public QWidget, public RoutedScreen {
    Q_OBJECT
public:
    static constexpr int kFadeOutMs = 140;
    static constexpr int kFadeInMs = 110;

    MushafScreen(ProviderContainer& container, const RouteMatch& match, QWidget* parent = nullptr);
    ~MushafScreen() override;

    // The router keeps the screen for a location of the same identity: a re-open.
    void setMatch(const RouteMatch& match) override;

    const MushafScreenState& state() const { return state_; }
    const MushafRouteArgs& args() const { return args_; }
    MushafEdition edition() const { return edition_; }
    PageSpreads spreads() const { return PageSpreads::of(edition_, state_.spreads); }
    PagerController* pager() const { return pager_; }
    PagerView* pagerView() const { return pagerView_; }
    ReadingTracker* tracker() const { return tracker_.get(); }
    PageAnnouncer* announcer() const { return announcer_; }
    bool layerShown(MushafLayer layer) const;
    QWidget* layerSlot(MushafLayer layer) const;
    // Whether the pager's scroll flag was last copied as turning.
    bool turning() const { return turning_; }
    // The bookmarks on the pages, the folded strip, a bookmark's actions and the fixed marks.
    MushafScreenBookmarks& bookmarks() const { return *bookmarks_; }
    // The page stack: what stands on each page, its dressing and its interaction bundle.
    MushafScreenPages& pages() const { return *pages_; }
    // What the taps on the pages do (the listening hook among them).
    MushafScreenTaps& taps() const;
    // The selected verses, their services panel and the selection bars.
    MushafScreenVerses& verses() const { return *verses_; }

    // Shows or hides the bars; nothing when unchanged.
    void setChromeVisible(bool visible);
    // One animated pager step (+1 next page or spread, -1 previous).
    void turn(int step);
    // Makes `page` the current page: resets the per-page state, tells the tracker, announces the
    // page and stores the reading position once its verses are loaded.
    QFuture<void> showPage(int page);
    void trackPage();
    // Jumps to `page` behind a quick fade of the pager.
    QFuture<void> jumpWithFade(int page);
    // The go-to-page dialog, then a jump to the chosen page.
    QFuture<void> goToPage();
    // Plays from the first verse of the current page once its verses are loaded.
    void listenFromPage();
    // The reading weight of a page of the named edition; 1 when anything is missing.
    double pageWeight(int page, const QString& edition) const;
    void captureSnapshot();

    // The one way the state changes: every change of one gesture in one update, then one
    // rebuild.
    using Update = std::function<void(MushafScreenState&)>;
    void update(const Update& change);

    // Starts memorising over `scope` (the memorising feature gives it its body); the scopes
    // asked for so far, for tests.
    void startMemorize(const MemorizeScope& scope);
    const QList<MemorizeScope>& memorizeRequests() const { return memorizeRequests_; }
    // Ends the memorising session (the memorising feature gives it its body).
    void endMemorize();

    // The bars, reading tools, focus mode and auto-scroll.
    ReaderControls* controls() const { return controls_.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ReaderControls;
    friend class MushafScreenVerses;
    struct ReaderSettings;

    void rebuild();
    void buildLayers();
    void fillLayer(MushafLayer layer, QWidget* child);
    void placeLayers();
    // The plan prompts take the pages on screen and the plan banner layer's flag.
    void refreshPlanPrompts();
    void applyFont();
    ReaderSettings settings() const;

    void openStart();
    void finishOpen(int generation, int page);
    void afterOpen(int generation, int page);
    void reopen(const MushafRouteArgs& previous);
    void replacePager(int index);
    void retirePager();
    void layoutPager();
    void applySpreads(bool wanted);
    QWidget* pagerItem(PagerPosition* position, int index);
    void applyPageTurn(PageTurn turn);
    QWidget* pageView(int page);
    void syncTurning();
    void setTurning(bool turning);

    void onScrollStarted();
    void onScrollEnded();
    void onPageChanged(int index);
    void onWheel(const WheelInput& input);
    void onKey(ReaderKey key);

    void announcePage(int page);
    void savePosition(int page, const VerseKey& hafs, const std::shared_ptr<QPromise<void>>& done);
    void restartVoice();
    void attachRoute();
    void freezeTracker(bool covered);
    void keepAwake(bool on);
    void onCredit(const PageCredit& credit);
    void onSession(const TrackedSession& session);
    void dropPlaceholder();
    void releasePlaceholder(int page);
    void muteProstrationCard(bool muted);

    ProviderContainer& container_;
    MushafRouteArgs args_;
    MushafScreenState state_;
    MushafEdition edition_ = MushafEdition::madina1441;
    // Raised at every start and re-open: work resuming after a wait checks it.
    int generation_ = 0;

    std::unique_ptr<ReadingTracker> tracker_;
    std::shared_ptr<KhatmaService> khatma_;
    std::shared_ptr<DisplayKeepAwake> keepAwake_;
    bool keptAwake_ = false;
    // Covered by a pushed route, nothing counts.
    RouteCoverWatch coverWatch_{[this](bool covered) { freezeTracker(covered); }};
    bool turning_ = false;
    WheelTurns wheel_;
    QList<MemorizeScope> memorizeRequests_;

    QPointer<PagerController> pager_;
    QPointer<PagerView> pagerView_;
    QWidget* pageArea_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* downloadScreen_ = nullptr;
    PageAnnouncer* announcer_ = nullptr;
    QWidget* placeholder_ = nullptr;
    std::array<Reveal*, 15> layers_{};
    QGraphicsOpacityEffect* fadeEffect_ = nullptr;
    QVariantAnimation* jumpFade_ = nullptr;
    QMetaObject::Connection turningLink_;
    MushafScreenBookmarks* bookmarks_ = nullptr;
    MushafScreenPages* pages_ = nullptr;
    MushafScreenVerses* verses_ = nullptr;

    std::vector<Subscription> subscriptions_;
    std::unique_ptr<ReaderControls> controls_;
    ReaderPlanPrompts* prompts_ = nullptr;  // in the plan banner layer
};

// Registers "MushafScreen" with the screen registry.
void registerMushafScreens();

}  // namespace norvex
