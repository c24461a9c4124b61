#pragma once

// The reader's controls on the reading screen: the top and bottom bars, the reading tools, the
// reading bar under the pages, focus mode (its top bar, tools panel, tap rule and page tools
// dialog), auto-scroll and the touch-reading switch. The screen keeps one of these, calls
// `refresh` at every rebuild and `place` at every layout, and hands the page views `onPageTap`
// and `onPageLongPress`; everything the controls start goes back into the screen's one state.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/router/route_enums.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/presentation/focus_rules.h"
#include "features/mushaf/presentation/reading_tools.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class AutoScroll;
class AutoScrollBar;
class AutoScrollStrip;
class BottomControls;
class FocusMenu;
class FocusMenuDialog;
class FocusToolsPanel;
class FocusTopBar;
class MushafScreen;
class ReadingTools;
class TopControls;
struct FocusAction;

class ReaderControls : public QObject {
    Q_OBJECT
public:
    ReaderControls(MushafScreen& screen, ProviderContainer& container);
    ~ReaderControls() override;

    // Brings every control up to date with the screen's state and the settings.
    void refresh();
    // The pager's column inside the page area `area`.
    QRect pageColumn(QRect area) const;
    // Places the page area's parts and the bars over `area`.
    void place(QRect area);

    // The tap on the bare page area and the long press beside the verses.
    void onPageTap();
    void onPageLongPress(int page, std::optional<VerseKey> verse = std::nullopt);
    // Focus mode with its tools as a menu: long presses open the page tools dialog.
    bool focusMenuStyle() const;
    // Opens the index at `tab`, pointed at `page`'s place; the frames' taps call it.
    void openIndex(int page, IndexTab tab);

    void startRecite();
    void toggleRecitation();
    void toggleMemorize();
    void openOneVerse();
    QFuture<void> openContinuous();
    void toggleTajweed();
    void toggleFocus();
    void exitFocus();
    void toggleFocusTools();
    void toggleTouchReading();
    void startAutoScroll();
    void stopAutoScroll();
    void openFocusMenu(int page, std::optional<VerseKey> verse = std::nullopt);

    // The reading tools, every action after `before` when given.
    ReadingTools* buildReadingTools(bool labelled, std::function<void()> before = {});
    // The frame information of `page` when loaded (none for a cover); the screen rebuilds once
    // it arrives.
    std::optional<FrameInfo> frameOf(int page);
    // The pages now shown: at the pager's scroll start while it moves, else at the page.
    QList<int> shownPages() const;

    TopControls* topControls() const;
    BottomControls* bottomControls() const;
    ReadingTools* readingTools() const;
    QWidget* readingBarView() const;
    FocusTopBar* focusBar() const;
    FocusToolsPanel* focusPanel() const;
    FocusMenuDialog* focusMenu() const;
    AutoScrollBar* autoScrollBar() const;
    AutoScrollStrip* strip() const;
    AutoScroll& autoScroll();

private:
    struct Flags;
    // Auto-scroll runs and the pager has left the page column to the strip (or to the ground
    // while the strip waits out of view).
    bool pagerGivesWay() const;
    // The page column, above the reading bar or the focus tools panel when `aboveBars` and they
    // are shown.
    QRect columnOf(QRect area, bool aboveBars) const;
    Flags flags() const;
    void refreshBars(const Flags& f);
    void refreshPageArea(const Flags& f);
    void refreshMenu(const Flags& f);
    // The reading bar under the shown pages, and the one in the focus tools panel.
    void refreshReadingBars(const Flags& f, const QList<int>& pages, const QList<std::optional<FrameInfo>>& frames,
                            bool cover, bool panel);
    QList<FocusAction> focusActions(const Flags& f);
    void fillMenu();
    // Runs `action` after closing the page tools dialog.
    std::function<void()> closingMenu(std::function<void()> action);
    std::optional<VerseKey> firstVerse() const;
    void closeTest();
    // Keeps the reading bar's row to the pages shown above it, once they are laid out.
    void alignBarRow();

    MushafScreen& screen_;
    ProviderContainer& container_;
    std::unique_ptr<AutoScroll> autoScroll_;
    QPointer<TopControls> top_;
    QPointer<BottomControls> bottom_;
    QPointer<AutoScrollBar> scrollBar_;
    QPointer<ReadingTools> tools_;       // in the reading bar
    QPointer<ReadingTools> panelTools_;  // in the focus tools panel (elderly)
    ReadingToolsInputs toolInputs_;
    QPointer<QWidget> readingBar_;  // the reading bar's look wrapper holds it
    // What the shown bars were built from; a change builds them again.
    std::optional<std::pair<ReadingBarSpec, bool>> barBuilt_;
    std::optional<ReadingBarSpec> panelBarBuilt_;
    QPointer<FocusTopBar> focusBar_;
    QPointer<FocusToolsPanel> focusPanel_;
    QPointer<AutoScrollStrip> strip_;
    bool pagerKept_ = false;  // the pager shows while the strip waits
    QPointer<FocusMenuDialog> menuDialog_;
    QPointer<ReadingTools> menuTools_;
    int menuPage_ = 0;
    int labelAwaited_ = -1;  // the page whose label waits for its data
    bool menuHasBar_ = false;
    QRect column_;
    bool barRowAsked_ = false;
    QSet<int> awaitedFrames_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace norvex
