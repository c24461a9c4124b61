/*
 * Makes and updates the bars, panels and menu dialog around the reader's pages, and carries out
 * what their buttons ask for. A refresh takes one snapshot of the settings, the player and the
 * screen's state and hands it to the parts in turn; widgets are made when first needed and
 * afterwards mostly given new inputs. Sizes are set apart from that, in place(), which works from
 * the column left for the pages. Actions mostly change a setting or the screen's state and leave
 * the widgets to the next refresh. Auto-scroll also builds its strip of pages at the start and has
 * the pager replaced at the stop.
 */
#include "features/mushaf/presentation/reader_controls.h"

#include "features/khatma/presentation/wird_indicator.h"

#include "core/async/follow_future.h"
#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/platform/haptics.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/reveal.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/unavailable_notice.h"
#include "core/ui/pager/pager_view.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/tajweed/tajweed_providers.h"
#include "features/mushaf/presentation/auto_scroll.h"
#include "features/mushaf/presentation/focus_mode.h"
#include "features/mushaf/presentation/jump_cover.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/mushaf_screen_controls.h"
#include "features/mushaf/presentation/mushaf_screen_verses.h"
#include "features/mushaf/presentation/page_label.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/reader_controls_texts.h"
#include "features/mushaf/presentation/reader_links.h"
#include "features/mushaf/presentation/reading_tools.h"
#include "features/mushaf/presentation/widgets/frames/reading_bar.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_texts.h"
#include "l10n/app_localizations.h"

#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The settings the controls read, as one selection: the screen rebuilds when any changes.
struct ControlSettings {
    bool focusMode = false;
    FocusTools focusTools = FocusTools::button;
    bool focusToolsShown = false;
    bool touchReading = true;
    bool tajweedColors = false;
    qint64 autoScrollSpeed = 3;
    bool elderly = false;
    bool operator==(const ControlSettings&) const = default;
    static ControlSettings of(const AppSettings& s) {
        return {s.focusMode,     s.focusTools,      s.focusToolsShown, s.touchReading,
                s.tajweedColors, s.autoScrollSpeed, s.elderlyMode};
    }
};

// Decides whether the reading tools get a tajweed state: for an edition outside these three
// refreshPageArea passes none instead of on or off.
bool hafsEdition(MushafEdition edition) {
    return edition == MushafEdition::madina1441 || edition == MushafEdition::madina1405 ||
           edition == MushafEdition::shamarly;
}

constexpr int kAutoScrollBarWidth = 560;

}  // namespace

// One reading of the conditions that a refresh needs, so that its three steps decide from the same
// values.
struct ReaderControls::Flags {
    ControlSettings settings;
    // Leaves focus mode itself out, unlike menuStyle below, so refreshPageArea tests that
    // separately before it shows the panel.
    bool toolsShown = false;  // focus tools as a button, with their panel shown
    bool menuStyle = false;   // focus mode with the tools as a menu
    bool testing = false;
    bool playerActive = false;
    bool catchwordAllowed = true;
};

// The hooks read the state and the settings at each call, so a pause or a new speed takes effect
// in a running scroll without a restart.
ReaderControls::ReaderControls(MushafScreen& screen, ProviderContainer& container)
    : screen_(screen), container_(container) {
    autoScroll_ = std::make_unique<AutoScroll>(
        *container_.read(readerClockProvider),
        AutoScroll::Hooks{
            .paused = [this] { return screen_.state().autoScrollPaused; },
            .speed = [this] { return container_.read(settingsProvider).state().autoScrollSpeed; },
            .currentPage = [this] { return screen_.state().page; },
            .showPage = [this](int page) { (void)screen_.showPage(page); },
        },
        this);
    // The listener is given the fields of ControlSettings and nothing else. A setting that a
    // refresh comes to depend on has to be added there, or its change would ask for no rebuild
    // from here.
    subscriptions_.push_back(container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return ControlSettings::of(s.state()); }, this,
        std::function<void(const ControlSettings&)>([this](const ControlSettings&) { screen_.rebuild(); })));
}

ReaderControls::~ReaderControls() {
    // The dialog lives in the window's overlay, beyond the screen: it goes with the controls
    // whose actions it runs.
    if (menuDialog_) {
        menuDialog_->close();
        delete menuDialog_;
    }
}

// This getter and those of the other widgets below give null until the widget is first made. The
// reading bar and its tools are replaced when the page's details change, so a caller should ask
// again and not keep the pointer.
TopControls* ReaderControls::topControls() const {
    return top_;
}

BottomControls* ReaderControls::bottomControls() const {
    return bottom_;
}

ReadingTools* ReaderControls::readingTools() const {
    return tools_;
}

QWidget* ReaderControls::readingBarView() const {
    return readingBar_;
}

FocusTopBar* ReaderControls::focusBar() const {
    return focusBar_;
}

FocusToolsPanel* ReaderControls::focusPanel() const {
    return focusPanel_;
}

FocusMenuDialog* ReaderControls::focusMenu() const {
    return menuDialog_;
}

AutoScrollBar* ReaderControls::autoScrollBar() const {
    return scrollBar_;
}

AutoScrollStrip* ReaderControls::strip() const {
    return strip_;
}

AutoScroll& ReaderControls::autoScroll() {
    return *autoScroll_;
}

// Reads everything afresh, so an action such as toggleFocusTools or onPageTap decides from the
// present state and not from that of the last refresh.
ReaderControls::Flags ReaderControls::flags() const {
    Flags f;
    f.settings = ControlSettings::of(container_.read(settingsProvider).state());
    f.toolsShown = f.settings.focusTools == FocusTools::button && f.settings.focusToolsShown;
    f.menuStyle = f.settings.focusMode && f.settings.focusTools == FocusTools::menu;
    f.testing = screen_.args().testing();
    f.playerActive = container_.read(recitationProvider).state()->active;
    const MushafScreenState& s = screen_.state();
    f.catchwordAllowed = !s.reciteMode && !s.memo && !f.testing;
    return f;
}

QList<int> ReaderControls::shownPages() const {
    const PageSpreads spreads = screen_.spreads();
    const MushafScreenState& s = screen_.state();
    // An item index in scrollStartIndex wins over the item of the current page, until
    // stopAutoScroll clears it. A spread gives two pages here, so callers must not count on one.
    return spreads.pagesAt(s.scrollStartIndex.value_or(spreads.indexOf(s.page)));
}

// Gives the frame if it is loaded, and otherwise asks for a rebuild once it is. None therefore
// means the cover, a frame that could not be read or one still on its way, and a caller cannot
// tell these apart.
std::optional<FrameInfo> ReaderControls::frameOf(int page) {
    if (isCoverPage(screen_.edition(), page)) return std::nullopt;
    const QFuture<std::optional<FrameInfo>> future = container_.read(frameInfoProvider(page));
    // A page whose frame could not be read shows none.
    if (future.isFinished()) return readyValue(future).value_or(std::nullopt);
    // This runs at every refresh, and the set keeps a page that is still loading from gathering
    // one more callback, and one more rebuild, each time.
    if (!awaitedFrames_.contains(page)) {
        awaitedFrames_.insert(page);
        (void)whenReady(future, this, [this, page](const std::optional<FrameInfo>&) {
            // Taken out before the rebuild, so that a later wait for the same page can be set up
            // again.
            awaitedFrames_.remove(page);
            screen_.rebuild();
            return true;
        });
    }
    return std::nullopt;
}

// ----- refresh and layout -------------------------------------------------------------------

void ReaderControls::refresh() {
    // The order matters: refreshPageArea stores toolInputs_, which refreshMenu then hands to the
    // dialog's tools. The other way round the dialog would show the tool states of the refresh
    // before.
    const Flags f = flags();
    refreshBars(f);
    refreshPageArea(f);
    refreshMenu(f);
}

void ReaderControls::refreshBars(const Flags& f) {
    const MushafScreenState& s = screen_.state();
    // The actions below capture the router by value, so they hold their own copy and do not depend
    // on this local reference after the method returns.
    const auto& router = container_.read(appRouterProvider);
    // The top controls are made at the first refresh even while hidden, whereas the bottom ones
    // wait until the controls are first shown.
    if (!top_) {
        top_ = new TopControls({
            .index = [router] { (void)router->push(QStringLiteral("/mushaf/index")); },
            .listen = [this] { screen_.listenFromPage(); },
            .home = [router] { router->go(QStringLiteral("/")); },
            .search = [router] { (void)router->push(QStringLiteral("/search")); },
            .settings = [router] { (void)router->push(QStringLiteral("/settings")); },
        });
        screen_.fillLayer(MushafLayer::topControls, new LookTheme(top_));
        // Under the top controls: today's portion in full.
        auto* plan = new QVBoxLayout(top_->planIndicatorSlot());
        plan->setContentsMargins(12, 4, 12, 4);
        plan->addWidget(new WirdIndicator(container_, false), 0, Qt::AlignHCenter);
    }
    // While the controls are hidden their label and inputs are left as they were, which spares
    // reading the verses at each page turn. Showing them therefore needs a refresh.
    if (s.chromeVisible) {
        top_->refresh();
        const AppLocalizations& l10n = AppLocalizations::of(screen_);
        // During a drag the label follows the slider while the reader's own page stays put.
        // sliderEnd drops this preview value and then makes the jump.
        const int page = s.sliderPage.value_or(s.page);
        const QFuture<QList<AyahRow>> rows = container_.read(pageAyahsProvider(page));
        const QFuture<QList<SurahRow>> surahs = container_.read(surahsProvider);
        const BottomControlsInputs inputs{.elderly = f.settings.elderly,
                                          .reciteMode = s.reciteMode,
                                          .playerActive = f.playerActive,
                                          .touchReading = f.settings.touchReading,
                                          .memorizing = s.memo.has_value(),
                                          .page = page,
                                          .totalPages = lastPageOf(screen_.edition()),
                                          .pageLabel = pageLabel(l10n, page, readyValue(rows), readyValue(surahs))};
        if (!bottom_) {
            bottom_ = new BottomControls(
                {
                    .touchReading = [this] { toggleTouchReading(); },
                    .memorize = [this] { toggleMemorize(); },
                    .sliderChange =
                        [this](int value) {
                            screen_.update([value](MushafScreenState& st) { st.sliderPage = value; });
                        },
                    .sliderEnd =
                        [this](int value) {
                            screen_.update([](MushafScreenState& st) { st.sliderPage.reset(); });
                            // The slider speaks in pages and the pager in items, and with spreads
                            // the two differ, so the page is turned into its item first.
                            jumpCovered(screen_.pager(), screen_.pagerView(), screen_.spreads().indexOf(value));
                        },
                    .recite = [this] { startRecite(); },
                    .listen = [this] { screen_.listenFromPage(); },
                    .goToPage = [this] { (void)screen_.goToPage(); },
                    .autoScroll = [this] { startAutoScroll(); },
                    .continuous = [this] { (void)openContinuous(); },
                    .oneVerse = [this] { openOneVerse(); },
                },
                inputs);
            screen_.fillLayer(MushafLayer::bottomControls, new LookTheme(bottom_));
        } else {
            bottom_->setInputs(inputs);
        }
        // A page whose label waits for its verses or the surah list is labelled again then.
        if ((!readyValue(rows) || !readyValue(surahs)) && labelAwaited_ != page) {
            // Remembers the page whose label has a wait running, so further refreshes of that page
            // add no second one; -1 stands for no wait.
            labelAwaited_ = page;
            const auto relabel = [this] {
                // Cleared before the rebuild: if the surah list came first and the verses are
                // still missing, the next pass must be free to wait for those.
                labelAwaited_ = -1;
                if (screen_.state().chromeVisible) screen_.rebuild();
                return true;
            };
            // One wait at a time is enough, since the rebuild comes back here and waits for
            // whatever is still missing.
            if (!readyValue(surahs))
                (void)whenReady(surahs, this, [relabel](const QList<SurahRow>&) { return relabel(); });
            else
                (void)whenReady(rows, this, [relabel](const QList<AyahRow>&) { return relabel(); });
        }
    }
    if (s.autoScroll) {
        if (!scrollBar_) {
            scrollBar_ = new AutoScrollBar({
                .pauseResume =
                    [this] {
                        screen_.update([](MushafScreenState& st) { st.autoScrollPaused = !st.autoScrollPaused; });
                    },
                .slower =
                    [this] {
                        auto& settings = container_.read(settingsProvider);
                        (void)settings.setAutoScrollSpeed(settings.state().autoScrollSpeed - 1);
                    },
                .faster =
                    [this] {
                        auto& settings = container_.read(settingsProvider);
                        (void)settings.setAutoScrollSpeed(settings.state().autoScrollSpeed + 1);
                    },
                .stop = [this] { stopAutoScroll(); },
            });
            screen_.fillLayer(MushafLayer::autoScrollBar, new LookTheme(scrollBar_));
        }
        scrollBar_->setInputs(s.autoScrollPaused, f.settings.autoScrollSpeed);
    }
}

// Works from the pages in view outwards: their frames, the focus bar, the tools, the focus panel,
// the reading bars and last the pager. The tool inputs are settled before any tools are built,
// because buildReadingTools starts from them.
void ReaderControls::refreshPageArea(const Flags& f) {
    const MushafScreenState& s = screen_.state();
    QWidget* area = screen_.layerSlot(MushafLayer::pageArea);
    const bool focus = f.settings.focusMode;
    const QList<int> pages = shownPages();
    QList<std::optional<FrameInfo>> frames;
    // A page without a frame still adds an empty entry, so `frames` stays in step with `pages`,
    // entry for entry.
    for (const int page : pages) frames.append(frameOf(page));
    const bool cover =
        std::any_of(pages.begin(), pages.end(), [this](int page) { return isCoverPage(screen_.edition(), page); });

    // The focus top bar, always shown in focus mode (auto-scroll included).
    if (focus && !focusBar_) {
        focusBar_ = new FocusTopBar([this] { openIndex(screen_.state().page, IndexTab::surahs); },
                                    [this] { (void)screen_.goToPage(); });
        auto* dressed = new LookTheme(focusBar_, area);
        dressed->setObjectName(QStringLiteral("focus-bar-theme"));
    }
    if (focusBar_) {
        // The bar sits inside its LookTheme, so it is the parent that is shown, hidden and given a
        // geometry, here and in place(). The same goes for the focus panel and the reading bar.
        focusBar_->parentWidget()->setVisible(focus);
        if (focus)
            focusBar_->setInputs({.pages = pages,
                                  .frames = frames,
                                  .actions = focusActions(f),
                                  .cover = cover,
                                  .elderly = f.settings.elderly});
    }

    // The reading tools: compact in the reading bar under the page; labelled in the focus tools
    // panel in the elderly look, whose reading bar carries none.
    const ReadingToolsInputs toolInputs{
        .labelled = f.settings.elderly,
        .tajweedOn = hafsEdition(screen_.edition()) ? std::optional(f.settings.tajweedColors) : std::nullopt,
        .focusOn = focus,
        .touchReadingOn = f.settings.touchReading,
        .recitationOn = s.reciteMode || f.testing,
        .listening = f.playerActive};
    // Kept for the tools built later, in the reading bar, in the panel and in the dialog, which
    // may be opened long after this refresh.
    toolInputs_ = toolInputs;
    if (tools_) {
        ReadingToolsInputs compact = toolInputs;
        compact.labelled = false;
        tools_->setInputs(compact);
    }

    const bool pagerGivesWay = this->pagerGivesWay();
    // Focus mode, the tools setting and a pager in view are all needed: with the strip in the
    // pager's place the panel would stand over its pages.
    const bool panel = focus && f.toolsShown && !pagerGivesWay;
    if (panel && !focusPanel_) {
        focusPanel_ = new FocusToolsPanel;
        new LookTheme(focusPanel_, area);
    }
    if (focusPanel_) {
        focusPanel_->parentWidget()->setVisible(panel);
        // The panel's tools exist exactly when the elderly look is on, so the two differ just
        // after the look changes or when the panel is first shown in that look. The bar already in
        // the panel is passed back with the new tools.
        if (panel && f.settings.elderly != bool(panelTools_)) {
            panelTools_ = f.settings.elderly ? buildReadingTools(true) : nullptr;
            focusPanel_->setContent(focusPanel_->readingBar(), panelTools_);
        }
        if (panelTools_) panelTools_->setInputs(toolInputs);
    }

    // Comes after the panel's tools are settled, since a new bar for the panel is set together
    // with panelTools_.
    refreshReadingBars(f, pages, frames, cover, panel);

    // The pager gives way to the strip while auto-scroll runs. Beneath the strip it would still
    // be painted every frame, and its pages would go on loading, baking and taking their turn
    // pictures in the middle of the scroll; the stop puts a new pager in its place.
    if (PagerView* pager = screen_.pagerView()) {
        pager->setVisible(!pagerGivesWay);
        pager->setSuspended(pagerGivesWay);
    }
}

// Rebuilds a bar when what it shows has changed and leaves it standing otherwise, for both the bar
// under the page and the one in the focus panel. `panel` tells whether the focus panel is in view.
void ReaderControls::refreshReadingBars(const Flags& f, const QList<int>& pages,
                                        const QList<std::optional<FrameInfo>>& frames, bool cover, bool panel) {
    QWidget* area = screen_.layerSlot(MushafLayer::pageArea);
    const bool focus = f.settings.focusMode;
    // A spread has one foot, taken from its second page: for pages 4 and 5 the page passed on is
    // 5.
    const int lastPage = pages.isEmpty() ? screen_.state().page : pages.last();
    // The cover's catchword is the first two words of the basmala (empty while it loads).
    std::optional<QString> cover2;
    if (cover) {
        const QFuture<QString> basmala = container_.read(basmalaProvider);
        cover2 = coverCatchword(readyValue(basmala).value_or(QString()));
        if (!basmala.isFinished())
            (void)whenReady(basmala, this, [this](const QString&) {
                screen_.rebuild();
                return true;
            });
    }
    const ReadingBarSpec spec = readingBarSpec(frames, lastPage, f.catchwordAllowed, cover2);
    const auto makeBar = [this](const ReadingBarSpec& b, QWidget* tools) {
        auto* bar = new ReadingBar(container_, b.page, b.quarter ? std::optional<qint64>(*b.quarter) : std::nullopt,
                                   b.catchword, b.showCatchwordView, tools);
        bar->setObjectName(QStringLiteral("reading-bar"));
        // A printed page's foot reads right to left whatever the interface's language.
        bar->setLayoutDirection(Qt::RightToLeft);
        return bar;
    };

    // Under the page outside focus mode, carrying the compact tools except on the cover and in
    // the elderly look (whose tools stand in the focus tools panel).
    const bool withTools = !cover && !f.settings.elderly;
    // The key of the bar now standing. The tools flag is part of it because the elderly look can
    // change while the page's details stay the same, and the bar must then be made again with or
    // without its tools.
    const std::pair<ReadingBarSpec, bool> wanted{spec, withTools};
    // In focus mode the hidden bar is left as it is, with its old key. On leaving focus mode it is
    // used again if the page's details still match, and rebuilt here if they do not.
    if (!focus && barBuilt_ != wanted) {
        // Later: a tool of the old bar may be what asked for this rebuild.
        if (readingBar_) {
            QWidget* old = readingBar_->parentWidget();
            // Hidden at once because the deletion waits for the event loop, and until then the old
            // bar would be drawn along with the new one.
            old->hide();
            old->deleteLater();
        }
        // Set to null where the bar carries no tools, so that refreshPageArea does not go on
        // feeding tools that leave with the old bar.
        tools_ = withTools ? buildReadingTools(false) : nullptr;
        if (tools_) {
            ReadingToolsInputs compact = toolInputs_;
            compact.labelled = false;
            tools_->setInputs(compact);
        }
        ReadingBar* bar = makeBar(spec, tools_);
        // Today's portion, compact, beside the quarter.
        bar->setIndicator(new WirdIndicator(container_, true));
        readingBar_ = bar;
        auto* dressed = new LookTheme(readingBar_, area);
        dressed->setObjectName(QStringLiteral("reading-bar-theme"));
        // A child widget added to a parent that is already on screen stays hidden until it is
        // shown.
        dressed->show();
        barBuilt_ = wanted;
        // A new bar knows nothing yet of where the page's lines stand, so its row has to be
        // aligned again.
        alignBarRow();
    }
    // Auto-scroll gives the whole column to its strip of pages.
    if (readingBar_) readingBar_->parentWidget()->setVisible(!focus && !pagerGivesWay());

    // The focus tools panel's own bar, without tools.
    if (panel && focusPanel_ && panelBarBuilt_ != spec) {
        // setContent takes the bar and the tools together, so the present tools go in again with
        // the new bar; passing null would leave the elderly look without them.
        focusPanel_->setContent(makeBar(spec, nullptr), panelTools_);
        panelBarBuilt_ = spec;
    }
}

// Lines the reading bar's row up with the edges of the page's drawn lines. It is asked for by a
// new bar, by place() and by pages that finish loading, and requests made before the timer runs
// are joined into one.
void ReaderControls::alignBarRow() {
    // The pages take their places in the pager's own layout pass, after this one.
    if (barRowAsked_) return;
    barRowAsked_ = true;
    QTimer::singleShot(0, this, [this] {
        barRowAsked_ = false;
        auto* bar = qobject_cast<ReadingBar*>(readingBar_.data());
        // The bar may have gone or been replaced between the request and this turn of the event
        // loop, so it is looked up here and not captured.
        if (!bar) return;
        QWidget* slot = screen_.layerSlot(MushafLayer::pageArea);
        // A page still loading has not placed its lines: it aligns the row again when it has.
        for (const int page : shownPages())
            for (MushafPage* view : slot->findChildren<MushafPage*>(pageViewKey(screen_.edition(), page)))
                if (!view->isLoaded())
                    connect(view, &MushafPage::loadFinished, this, &ReaderControls::alignBarRow,
                            Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
        const std::optional<std::pair<int, int>> span = pageViewsSpan(slot, screen_.edition(), shownPages());
        // With no page of this item fully in view there is nothing to align to, and the bar goes
        // back to having no span set.
        if (!span) {
            bar->setRowSpan(std::nullopt);
            return;
        }
        // The span is measured in the page area and the bar wants its own coordinates: with the
        // bar at x 4, a span from 100 to 700 becomes 96 to 696.
        const int origin = bar->mapTo(slot, QPoint(0, 0)).x();
        bar->setRowSpan(std::pair{span->first - origin, span->second - origin});
    });
}

QList<FocusAction> ReaderControls::focusActions(const Flags& f) {
    const AppLocalizations& l10n = AppLocalizations::of(screen_);
    QList<FocusAction> actions{{QStringLiteral("focus-exit"), QStringLiteral("fullscreen_exit"),
                                l10n.pick(reader_controls_texts::exitFocus), [this] { exitFocus(); }}};
    // When the tools are a menu, the exit stays the one action on the bar: a long press on the
    // page opens the menu that holds the rest.
    if (f.settings.focusTools == FocusTools::button) {
        actions.append({QStringLiteral("focus-tools-toggle"), QStringLiteral("tune"),
                        l10n.pick(f.toolsShown ? reader_controls_texts::hideTools : reader_controls_texts::showTools),
                        [this] { toggleFocusTools(); }});
        actions.append({QStringLiteral("focus-show-menus"), QStringLiteral("menu"),
                        l10n.pick(reader_controls_texts::showMenus), [this] { screen_.setChromeVisible(true); }});
    }
    return actions;
}

// True while auto-scroll runs, except in its opening stretch, when the strip is still held and the
// pager was kept to cover the wait. If the pager was not kept, it gives way from the first moment.
bool ReaderControls::pagerGivesWay() const {
    return screen_.state().autoScroll && !(strip_ && strip_->held() && pagerKept_);
}

QRect ReaderControls::pageColumn(QRect area) const {
    return columnOf(area, true);
}

// The room left for pages in `area`, below the focus bar and above the bottom inset. With
// `aboveBars` false the bars under the page are ignored, which is what the strip needs, as it
// covers their place.
QRect ReaderControls::columnOf(QRect area, bool aboveBars) const {
    const bool focus = container_.read(settingsProvider).state().focusMode;
    QWidget* slot = screen_.layerSlot(MushafLayer::pageArea);
    // isVisibleTo asks whether the bar would show once the page area does, so the column comes out
    // right even when it is worked out before the screen is on view.
    const auto shown = [&](const QWidget* bar) { return aboveBars && bar && bar->isVisibleTo(slot); };
    // QRect's bottom() is the last row inside, so one is added below to get the edge after it. The
    // height is then a plain difference, with no further correction.
    int top = area.top();
    // The reader's player bar keeps its room under the pages and their bars.
    int bottom = area.bottom() + 1 - bottomContentInset(slot);
    if (focus && focusBar_) top += focusBar_->sizeHint().height();
    if (focusPanel_ && shown(focusPanel_->parentWidget()))
        bottom -= focusPanel_->heightForWidth(area.width());
    else if (readingBar_ && shown(readingBar_->parentWidget()))
        bottom -= readingBar_->sizeHint().height() + 4;
    // For an area 800 high from 0, with no inset and a reading bar of 40, the column is 800 - 40 -
    // 4 = 756 high. An area too low for its bars gives height 0 and not a negative one.
    return QRect(area.left(), top, area.width(), std::max(0, bottom - top));
}

// Gives the widgets their geometry from one page column, so the bars fill exactly what the pages
// leave free. It relies on the visibility set by the refresh, since a hidden bar takes no room
// from the column.
void ReaderControls::place(QRect area) {
    const QRect column = pageColumn(area);
    // The last row inside, not the edge after it: with an area of 800 and a column of 756, end is
    // 799 and column.bottom() is 755, which leaves the 44 rows from 756 on to the bar.
    const int end = area.bottom() - bottomContentInset(screen_.layerSlot(MushafLayer::pageArea));
    if (focusBar_)
        focusBar_->parentWidget()->setGeometry(area.left(), area.top(), area.width(), column.top() - area.top());
    if (focusPanel_)
        focusPanel_->parentWidget()->setGeometry(area.left(), column.bottom() + 1, area.width(), end - column.bottom());
    if (readingBar_ && readingBar_->parentWidget()) {
        readingBar_->parentWidget()->setGeometry(area.left() + 4, column.bottom() + 1, area.width() - 8,
                                                 end - column.bottom());
        alignBarRow();
    }
    // The strip has the whole column from the start, the size its pages are laid out and baked
    // at while it waits.
    if (strip_) strip_->setGeometry(columnOf(area, false));
    // Pages are laid out again when their room has changed and not at each call. The new column is
    // stored first, so a layout that leads back here finds nothing to do.
    if (column != column_) {
        column_ = column;
        screen_.layoutPager();
    }
    // The controls from here on lie over the pages and are placed in the whole screen, so showing
    // them does not move the column.
    const QRect screen = screen_.rect();
    if (top_) {
        const int h = top_->sizeHint().height();
        screen_.layerSlot(MushafLayer::topControls)->setGeometry(0, 0, screen.width(), h);
    }
    if (bottom_) {
        const int h = bottom_->heightForWidth(screen.width());
        screen_.layerSlot(MushafLayer::bottomControls)->setGeometry(0, screen.height() - h, screen.width(), h);
    }
    if (scrollBar_) {
        // Leaves 12 on each side of a narrow screen and stops growing on a wide one: 400 gives a
        // bar of 376 at x 12, 1000 gives one of 560 at x 220.
        const int w = std::min(screen.width() - 24, kAutoScrollBarWidth);
        const int h = scrollBar_->sizeHint().height();
        screen_.layerSlot(MushafLayer::autoScrollBar)
            ->setGeometry((screen.width() - w) / 2, screen.height() - h - 12, w, h);
    }
}

// ----- taps ---------------------------------------------------------------------------------

void ReaderControls::onPageTap() {
    // pageTapAction chooses from the state alone, and the switch below carries the choice out, so
    // a new kind of tap needs a change in both places.
    const Flags f = flags();
    const MushafScreenState& s = screen_.state();
    switch (pageTapAction({.multiSelect = s.multiSelect,
                           .selection = s.hasSelection(),
                           .focusMode = f.settings.focusMode,
                           .focusToolsShown = f.toolsShown,
                           .chromeVisible = s.chromeVisible,
                           .touchReading = f.settings.touchReading})) {
        case PageTapAction::nothing:
            return;
        case PageTapAction::clearSelection:
            screen_.update([](MushafScreenState& st) { st.clearSelection(); });
            return;
        case PageTapAction::toggleChrome:
            screen_.setChromeVisible(!s.chromeVisible);
            return;
        case PageTapAction::hideShown:
            // The setting is written when the panel is really out, so a tap that merely hides the
            // controls does not touch the settings.
            if (f.toolsShown) (void)container_.read(settingsProvider).setFocusToolsShown(false);
            screen_.setChromeVisible(false);
            return;
        case PageTapAction::openMenu:
            openFocusMenu(s.page);
            return;
    }
}

void ReaderControls::onPageLongPress(int page, std::optional<VerseKey> verse) {
    // Outside the menu style a long press does nothing here. The verse may be missing, for a press
    // between verses, and the menu then comes without verse services.
    if (focusMenuStyle()) openFocusMenu(page, verse);
}

bool ReaderControls::focusMenuStyle() const {
    return flags().menuStyle;
}

void ReaderControls::openIndex(int page, IndexTab tab) {
    std::optional<qint64> surah;
    const auto rows = readyValue(container_.read(pageAyahsProvider(page)));
    // The index opens without waiting for the page's verses: while they are loading, or on a page
    // that has none, it is simply not told a surah.
    if (rows && !rows->isEmpty()) surah = rows->first().surah;
    (void)container_.read(appRouterProvider)->push(indexLocation(tab, page, surah, frameOf(page)));
}

// ----- actions ------------------------------------------------------------------------------

void ReaderControls::startRecite() {
    // Recite mode cannot share the page with memorizing or a selection, so both are ended on the
    // way in. The revealed set is emptied because verses left in it from an earlier round would
    // start out uncovered.
    screen_.setChromeVisible(false);
    if (screen_.state().memo) screen_.endMemorize();
    screen_.update([](MushafScreenState& s) {
        s.reciteMode = true;
        s.reciteRevealed.clear();
        s.clearSelection();
        s.multiSelect = false;
    });
}

void ReaderControls::toggleRecitation() {
    if (screen_.args().testing()) {
        closeTest();
    } else if (screen_.state().reciteMode) {
        screen_.update([](MushafScreenState& s) {
            s.reciteMode = false;
            s.reciteRevealed.clear();
        });
    } else {
        startRecite();
    }
}

void ReaderControls::closeTest() {
    // Closing a recitation test belongs to the test's own bar; until it is on the page there is
    // no test to close.
}

void ReaderControls::toggleMemorize() {
    if (screen_.state().memo) {
        screen_.endMemorize();
        return;
    }
    screen_.setChromeVisible(false);
    screen_.startMemorize(MemorizeScope{});
}

// Gives the page's first verse as resolved by the riwaya data, without waiting for anything. None
// while the verses load or on a page without verses, and openOneVerse and openContinuous then do
// nothing and leave the controls as they are.
std::optional<VerseKey> ReaderControls::firstVerse() const {
    const auto rows = readyValue(container_.read(pageAyahsProvider(screen_.state().page)));
    if (!rows || rows->isEmpty()) return std::nullopt;
    const RiwayaDataPtr riwaya = readyValue(container_.read(riwayaDataProvider)).value_or(nullptr);
    return resolveVerse(riwaya.get(), VerseKey{rows->first().surah, rows->first().number});
}

void ReaderControls::openOneVerse() {
    const std::optional<VerseKey> verse = firstVerse();
    if (!verse) return;
    screen_.setChromeVisible(false);
    container_.read(appRouterProvider)->go(oneVerseLocation(*verse, screen_.args().entry));
}

QFuture<void> ReaderControls::openContinuous() {
    const std::optional<VerseKey> verse = firstVerse();
    if (!verse) return QtFuture::makeReadyFuture();
    screen_.setChromeVisible(false);
    // The result of the pushed page is dropped, and the caller is left with a future that just
    // tells when it is done.
    return container_.read(appRouterProvider)->push(continuousLocation(*verse)).then([](const QVariant&) {});
}

void ReaderControls::toggleTajweed() {
    auto& settings = container_.read(settingsProvider);
    if (settings.state().tajweedColors) {
        (void)settings.setTajweedColors(false);
        return;
    }
    // Colours the page has no data for would change nothing on it: the press says so instead.
    const QPointer<ReaderControls> self(this);
    // The question is asked about the page in view at the press, and the setting is switched on
    // when the answer comes, even if the reader has turned the page by then. Empty data and a
    // failed load end in the same notice, with the setting left off.
    followFuture(
        container_.read(tajweedPageProvider(screen_.state().page)), this,
        [self](const QString& data) {
            if (!self) return;
            if (data.isEmpty()) {
                showUnavailableNotice(&self->screen_, tajweed_texts::noData);
                return;
            }
            (void)self->container_.read(settingsProvider).setTajweedColors(true);
        },
        [self](const std::exception_ptr&) {
            if (self) showUnavailableNotice(&self->screen_, tajweed_texts::noData);
        });
}

void ReaderControls::toggleFocus() {
    auto& settings = container_.read(settingsProvider);
    (void)settings.setFocusMode(!settings.state().focusMode);
}

void ReaderControls::exitFocus() {
    (void)container_.read(settingsProvider).setFocusMode(false);
}

void ReaderControls::toggleFocusTools() {
    // Negates the panel's effective state and not the raw setting, so with the tools as a menu,
    // where toolsShown is false, the result is to switch it on.
    screen_.setChromeVisible(false);
    (void)container_.read(settingsProvider).setFocusToolsShown(!flags().toolsShown);
}

void ReaderControls::toggleTouchReading() {
    container_.read(hapticsProvider).selectionClick();
    auto& settings = container_.read(settingsProvider);
    // Worked out once, before the setting is written, because the notice below must match what
    // this press asked for.
    const bool on = !settings.state().touchReading;
    (void)settings.setTouchReading(on);
    // Cleared in both directions: switching off must not leave a verse tinted, and switching on
    // starts without an old mark.
    screen_.update([](MushafScreenState& s) { s.touchVerse.reset(); });
    if (on)
        showSnackBar(&screen_, {.message = AppLocalizations::of(screen_).pick(reader_controls_texts::touchReadingOn),
                                .durationMs = 1800,
                                .key = QStringLiteral("touch-reading-snack")});
}

// Makes a set of tools from the inputs stored by the last refreshPageArea, with the labelling
// chosen by the caller. The bars leave `before` empty; the dialog passes a hook that closes it.
ReadingTools* ReaderControls::buildReadingTools(bool labelled, std::function<void()> before) {
    ReadingToolsInputs inputs = toolInputs_;
    inputs.labelled = labelled;
    return new ReadingTools({
                                .touchReading = [this] { toggleTouchReading(); },
                                .listen = [this] { screen_.listenFromPage(); },
                                .recitation = [this] { toggleRecitation(); },
                                .tajweed = [this] { toggleTajweed(); },
                                .tajweedLegend = [this] { (void)showTajweedLegend(&screen_, container_); },
                                .focus = [this] { toggleFocus(); },
                                .before = std::move(before),
                            },
                            inputs);
}

// ----- auto-scroll --------------------------------------------------------------------------

void ReaderControls::startAutoScroll() {
    screen_.setChromeVisible(false);
    // A stop leaves the old strip to a deferred deletion, so a quick restart may still find it
    // alive. Deleting it now keeps two strips from standing in the page area; with no strip this
    // does nothing.
    delete strip_;
    // The pager and the bars around it stay as they are while the strip waits out of view, when
    // its pages are drawn from their pictures; pages still loading or drawn from their outlines
    // would cost as much as the strip's own, so the pager gives way at once and the ground shows
    // until the strip comes.
    pagerKept_ = screen_.pagerView() && pagesInViewDrawn(screen_.pagerView());
    // A new scroll starts running whatever the last one ended in, and without recite mode or a
    // selection, both of which take the taps for themselves.
    screen_.update([](MushafScreenState& s) {
        s.autoScroll = true;
        s.autoScrollPaused = false;
        s.reciteMode = false;
        s.clearSelection();
        s.multiSelect = false;
    });
    const PageSpreads spreads = PageSpreads::of(screen_.edition(), false);
    // The strip moves on every frame, so its pages would wait seconds for the quiet their bakes
    // wait for, drawn from their outlines meanwhile.
    // The strip waits out of view, the pager still showing, until the pages it opens on are
    // baked: drawn from their outlines instead, each would cost a long frame, again and again
    // until its bake landed.
    strip_ = new AutoScrollStrip(
        spreads.offset, spreads.pageCount, screen_.state().page,
        [this](int page, QWidget* parent) {
            QWidget* view = screen_.pageView(page);
            view->setParent(parent);
            bakeOnLoad(view);
            return view;
        },
        whenPagesDrawn, screen_.layerSlot(MushafLayer::pageArea));
    // Once the strip is no longer held, pagerGivesWay turns true, and this rebuild is what takes
    // the kept pager and the bars out of view.
    connect(strip_, &AutoScrollStrip::released, this, [this] { screen_.rebuild(); });
    // Sized here and not left to the next place(), because the pages are baked at the strip's size
    // and another size would make that work useless.
    strip_->setGeometry(columnOf(screen_.layerSlot(MushafLayer::pageArea)->rect(), false));
    strip_->show();
    // Started last, when the strip has its size and is shown.
    autoScroll_->start(strip_);
}

void ReaderControls::stopAutoScroll() {
    // The scroll is stopped first, so that it no longer moves a strip that is about to go.
    autoScroll_->stop();
    // Read before the state changes: this is the page the scroll reached, and the new pager opens
    // on its item.
    const int page = screen_.state().page;
    if (strip_) {
        strip_->hide();
        strip_->deleteLater();
    }
    // The new pager first: the suspended one would otherwise build its pages again as the
    // update shows it, only to be replaced.
    screen_.replacePager(screen_.spreads().indexOf(page));
    // Without clearing scrollStartIndex, shownPages would go on naming the item stored there
    // instead of that of the page now in view.
    screen_.update([](MushafScreenState& s) {
        s.autoScroll = false;
        s.scrollStartIndex.reset();
    });
    screen_.rebuild();
}

// ----- the page tools dialog ----------------------------------------------------------------

std::function<void()> ReaderControls::closingMenu(std::function<void()> action) {
    // Wraps an action so that the dialog is closed before it runs; in the other order a screen or
    // dialog opened by the action would come up while the menu is still open. An empty action just
    // closes the menu.
    return [this, action = std::move(action)] {
        if (menuDialog_) menuDialog_->close();
        if (action) action();
    };
}

void ReaderControls::openFocusMenu(int page, std::optional<VerseKey> verse) {
    container_.read(hapticsProvider).selectionClick();
    screen_.setChromeVisible(false);
    // menuVerse has to be in the state before fillMenu runs, since that is where it looks for the
    // verse to offer services for. Start and end page are both set to the pressed page, so nothing
    // of an older, wider selection remains.
    screen_.update([page, verse](MushafScreenState& s) {
        s.clearSelection();
        s.menuVerse = verse;
        s.selectionStartPage = s.selectionEndPage = page;
        s.wordPick = false;
    });
    if (menuDialog_) menuDialog_->close();
    menuPage_ = page;
    auto* menu = new FocusMenu;
    menuDialog_ = new FocusMenuDialog(&screen_, menu);
    // Filled before it opens, so the dialog comes up with its content in place.
    fillMenu();
    QPointer<MushafScreen> alive(&screen_);
    connect(menuDialog_, &ModalRoute::closed, this, [this, alive] {
        if (!alive) return;
        screen_.update([](MushafScreenState& s) { s.menuVerse.reset(); });
    });
    menuDialog_->open();
}

// Builds the whole content anew from the present state. It runs at the opening, and again from
// refreshMenu when the page's frame has arrived or the elderly look has changed.
void ReaderControls::fillMenu() {
    if (!menuDialog_) return;
    const Flags f = flags();
    const AppLocalizations& l10n = AppLocalizations::of(screen_);
    const auto& router = container_.read(appRouterProvider);
    FocusMenuContent content;
    content.navigation = {
        {QStringLiteral("menu-index"), QStringLiteral("list_alt"), l10n.pick(reader_controls_texts::index),
         closingMenu([router] { (void)router->push(QStringLiteral("/mushaf/index")); })},
        {QStringLiteral("menu-listen"), QStringLiteral("headphones_outlined"),
         l10n.pick(reader_controls_texts::listenTop), closingMenu([this] { screen_.listenFromPage(); })},
        {QStringLiteral("menu-home"), QStringLiteral("home_outlined"), l10n.pick(reader_controls_texts::home),
         closingMenu([router] { router->go(QStringLiteral("/")); })},
        {QStringLiteral("menu-search"), QStringLiteral("search_outlined"), l10n.pick(reader_controls_texts::search),
         closingMenu([router] { (void)router->push(QStringLiteral("/search")); })},
        {QStringLiteral("menu-settings"), QStringLiteral("tune"), l10n.pick(reader_controls_texts::settings),
         closingMenu([router] { (void)router->push(QStringLiteral("/settings")); })},
        {QStringLiteral("menu-exit"), QStringLiteral("fullscreen_exit"), l10n.pick(reader_controls_texts::exitFocus),
         closingMenu([this] { exitFocus(); })},
    };
    content.pageTools = {
        {QStringLiteral("menu-go"), QStringLiteral("menu_book_outlined"), l10n.pick(reader_controls_texts::goToPage),
         closingMenu([this] { (void)screen_.goToPage(); })},
        {QStringLiteral("menu-verse"), QStringLiteral("screen_rotation_outlined"),
         l10n.pick(reader_controls_texts::oneVerse), closingMenu([this] { openOneVerse(); })},
        {QStringLiteral("menu-continuous"), QStringLiteral("view_agenda_outlined"),
         l10n.pick(reader_controls_texts::continuous), closingMenu([this] { (void)openContinuous(); })},
        {QStringLiteral("menu-scroll"), QStringLiteral("keyboard_double_arrow_down"),
         l10n.pick(reader_controls_texts::autoScroll), closingMenu([this] { startAutoScroll(); })},
    };
    content.page = menuPage_;
    content.goToPage = closingMenu([this] { (void)screen_.goToPage(); });
    menuHasBar_ = frameOf(menuPage_).has_value();
    content.readingBar = nullptr;
    if (const std::optional<VerseKey> verse = screen_.state().menuVerse) {
        // The embedded verse services of the verse the dialog was opened on; each action first
        // closes the dialog.
        auto closeMenu = [this] {
            if (menuDialog_) menuDialog_->close();
        };
        content.verseActions =
            new VerseServicesPanel(screen_.verses().buildVerseActions({*verse}, closeMenu, closeMenu, true));
    }
    // The tools' actions are not wrapped in closingMenu like the entries above; the dialog is
    // closed through the hook passed here.
    menuTools_ = buildReadingTools(f.settings.elderly, [this] {
        if (menuDialog_) menuDialog_->close();
    });
    content.tools = menuTools_;
    menuDialog_->menu()->setContent(std::move(content));
    // Brings the new tools up to the latest inputs. It cannot loop back into a refill, as the
    // labelling and the frame it checks are those just used.
    refreshMenu(f);
}

void ReaderControls::refreshMenu(const Flags& f) {
    if (!menuDialog_ || menuDialog_->isClosed()) return;
    // frameOf also sets up the wait for a frame that is missing, so the rebuild it asks for leads
    // to one refill. After that menuHasBar_ is true and this test no longer passes; a page without
    // a frame is not refilled at all.
    if (!menuHasBar_ && frameOf(menuPage_)) {
        fillMenu();
        return;
    }
    if (menuTools_) {
        // A change of look refills the dialog, while a change of state, such as tajweed switched
        // on, is passed to the tools that are already there.
        if (menuTools_->inputs().labelled != f.settings.elderly) {
            fillMenu();
            return;
        }
        menuTools_->setInputs(toolInputs_);
    }
}

}  // namespace norvex
