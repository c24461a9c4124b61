/*
 * Runs the reading screen: it resolves the start page, shows it in a pager under a stack of fading
 * layers, and follows page changes into tracking, announcing and storing the position. State lives
 * in `state_`; changes made through `update` end in `rebuild`, which brings layers, controls,
 * tracker and pages in line with it. Slow answers carry the `generation_` they were asked under
 * and are dropped when an opening or jump has raised it since. A page reached by scrolling is
 * taken over when the scroll ends, one reached without a scroll at once.
 */
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/audio/presentation/listen_or_explain.h"

#include "core/async/clock.h"
#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/errors/errors.h"
#include "core/platform/platform_plugins.h"
#include "core/router/placeholder_screen.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/reveal.h"
#include "features/audio/services/recitation_controller.h"
#include "features/khatma/services/khatma_services.h"
#include "features/khatma/services/quran_index_providers.h"
#include "features/khatma/services/reading_tracker.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/continue_snapshot.h"
#include "features/mushaf/presentation/downloading_banner.h"
#include "features/mushaf/presentation/jump_cover.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/mushaf_screen_pages.h"
#include "features/mushaf/presentation/mushaf_screen_taps.h"
#include "features/mushaf/presentation/mushaf_screen_texts.h"
#include "features/mushaf/presentation/mushaf_screen_verses.h"
#include "features/mushaf/presentation/page_announcer.h"
#include "features/mushaf/presentation/page_area_taps.h"
#include "features/mushaf/presentation/page_label.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/mushaf/presentation/reader_plan_prompts.h"
#include "features/mushaf/presentation/reader_player.h"
#include "features/mushaf/presentation/recitation_follower.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/go_to_page_dialog.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"
#include "features/sajdah/services/sajdah_card.h"
#include "features/settings/services/background_services.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QFutureWatcher>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPromise>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace norvex {

// Sizes are those of the page column, not the window. 1000 by 700 gives spreads; 790 by 600 is too
// narrow and 900 by 900 is not wider than high, so both stay single. A recitation test stays
// single at any size.
bool wantSpreads(QSize column, bool twoPageSpread, bool testing) {
    if (!twoPageSpread || testing) return false;
    return column.width() > column.height() && column.width() >= 800;
}

namespace {

// The value of a future, or none when it fails; never fails itself. (A failure handler on a
// future that its context's end cancels reads a result that is not there, so none is used.)
template <typename T>
QFuture<std::optional<T>> settled(const QFuture<T>& future, QObject* context) {
    // Shared, because the handler below holds the promise until the source future ends. If the
    // context dies first, the watcher and its handler go with it, and the dropped promise cancels
    // the returned future.
    auto promise = std::make_shared<QPromise<std::optional<T>>>();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, promise] {
        watcher->deleteLater();
        std::optional<T> value;
        try {
            // Whatever reading the outcome throws is turned into an empty optional, so callers
            // have one case to test for failure.
            value = detail::outcomeOf(watcher->future());
        } catch (...) {
            value.reset();
        }
        promise->addResult(value);
        promise->finish();
    });
    // Set after the connection is made, so that a future that has already finished is still
    // reported.
    watcher->setFuture(future);
    return promise->future();
}

// A surah's number of verses by the surah list: none while it is unknown, 0 for no such surah.
std::optional<qint64> ayahCountIn(const std::optional<QList<SurahRow>>& surahs, qint64 surah) {
    // The two "no" answers differ for `namesVerse`: none limits it to the general ranges, while 0
    // makes it refuse the verse. The list is taken to be in surah order, with surah 1 at index 0.
    if (!surahs) return std::nullopt;
    if (surah < 1 || surah > surahs->size()) return 0;
    return (*surahs)[surah - 1].ayahCount;
}

// Entries for which the opened page becomes the tracker's `pageFloor`, both at opening and when a
// new route moves an open screen.
bool creditFloorEntry(EntryPoint entry) {
    return entry == EntryPoint::search || entry == EntryPoint::tafsir || entry == EntryPoint::memorization;
}

// The scrim over the page while the bars show: a tap hides them.
class Scrim : public QWidget {
public:
    explicit Scrim(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("mushaf-scrim"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Looked up at paint time, so the scrim follows a change of look without being told.
        QColor overlay = lookOf(this).band;
        overlay.setAlphaF(0.32);
        QPainter(this).fillRect(rect(), overlay);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// The layer under everything, as wide as the screen: the page in the mode's background colour
// that shows beside and between the pages and under the reading bar, which has no fill of its
// own. Read on every paint, so a change of look or mode shows at once; painted by the area
// itself, so the continue picture taken of it carries the same ground.
class ScreenGround : public QWidget {
public:
    // Said to be opaque, so that what lies beneath is not filled too at every frame of a turn
    // (the window's background, a whole screen's pixels a frame).
    explicit ScreenGround(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The widget declares itself opaque, so Qt clears nothing beforehand: the whole exposed
        // area has to be filled here, or old pixels would remain.
        QPainter p(this);
        const QColor ground = frameTokensAt(this).bg;
        // A see-through ground shows the window's own colour through it, as it would unsaid.
        if (ground.alpha() < 255) p.fillRect(event->rect(), window()->palette().color(QPalette::Window));
        p.fillRect(event->rect(), ground);
    }
};

// The page column while the start page is resolved: nothing drawn, a label for screen readers.
class LoadingArea : public QWidget {
public:
    LoadingArea() { setObjectName(QStringLiteral("mushaf-loading")); }
};

// The continue-reading picture laid over the page column until the real page is drawn.
class PlaceholderPicture : public QWidget {
public:
    explicit PlaceholderPicture(QImage image) : image_(std::move(image)) {
        // Clicks pass through to the pager beneath, which can be used while the picture still
        // fades.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Drawn into the whole widget, so a picture taken at another size is stretched to the page
    // area and not cropped.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(rect(), image_); }

private:
    QImage image_;
};

constexpr int kPlaceholderFadeMs = 220;

}  // namespace

// The part of the settings that the screen's layers, pager and tracker depend on, held as plain
// values that can be compared. The page turn style is left out because it has its own listener,
// which changes the items in place without a rebuild.
struct MushafScreen::ReaderSettings {
    bool twoPageSpread = true;
    ReadingSpeed readingSpeed = ReadingSpeed::medium;
    UiFont uiFont = UiFont::changa;
    bool keepScreenOn = true;
    bool focusMode = false;
    bool focusToolsShown = false;
    PlayerStyle playerStyle = PlayerStyle::automatic;
    bool splitTranslation = false;
    bool underVerse = false;
    bool operator==(const ReaderSettings&) const = default;

    static ReaderSettings of(const AppSettings& s) {
        // The tools panel counts as shown only with the tools as a button.
        const bool toolsShown = s.focusToolsShown && s.focusTools == FocusTools::button;
        // Filled by position, so the order must stay that of the fields above. The last value
        // keeps just whether anything is chosen for under the verse, not what.
        return {s.twoPageSpread, s.readingSpeed, s.uiFont,           s.keepScreenOn,         s.focusMode,
                toolsShown,      s.playerStyle,  s.splitTranslation, !s.underVerse.isEmpty()};
    }
};

// Built anew from the provider at each call, so there is no stored copy that could fall behind the
// settings.
MushafScreen::ReaderSettings MushafScreen::settings() const {
    return ReaderSettings::of(container_.read(settingsProvider).state());
}

// The order of the steps matters. The tracker exists before the layers that ask it for the
// session, and the layers before the helpers that work on them. `rebuild` uses the controls, the
// bookmarks and the pages helper without a null check, so it must not run until these are made.
MushafScreen::MushafScreen(ProviderContainer& container, const RouteMatch& match, QWidget* parent)
    : QWidget(parent), container_(container), args_(MushafRouteArgs::of(match)) {
    setObjectName(QStringLiteral("MushafScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // The screen's own copy of the edition. The listener further down compares it with the
    // provider to tell a real switch from a mere notification, and page numbers are read in this
    // edition.
    edition_ = container_.read(editionProvider);

    // 1. A recitation test mutes the prostration card, right after this step.
    if (args_.testing()) QTimer::singleShot(0, this, [this] { muteProstrationCard(true); });
    // 2. The plan service (and, in the tracker's callbacks, the review prompt), read once.
    khatma_ = container_.read(khatmaServiceProvider);
    // 3. The tracker.
    tracker_ = container_.read(readingTrackerFactoryProvider)(
        perUnitOf(settings().readingSpeed), [this](const PageCredit& c) { onCredit(c); },
        [this](const TrackedSession& s) { onSession(s); },
        {.pageWeight = [this](int page, const QString& edition) { return pageWeight(page, edition); }});
    // 4. What the page weights need, loading from now on.
    (void)container_.read(quranIndexProvider);
    (void)container_.read(editionPagesProvider({edition_}));
    // 5. The application's life cycle.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            trackPage();
        else if (s == Qt::ApplicationInactive)
            captureSnapshot();
        else
            tracker_->end();
    });

    buildLayers();
    bookmarks_ = new MushafScreenBookmarks(*this, container_);
    pages_ = new MushafScreenPages(*this, container_);
    verses_ = new MushafScreenVerses(*this, container_);
    // A tapped verse moves the recitation there through the player's follower.
    if (auto* player = findChild<ReaderPlayer*>(QString(), Qt::FindDirectChildrenOnly))
        taps().listenFromVerse = [follower = QPointer<RecitationFollower>(player->follower())](
                                     const VerseKey& verse, std::optional<int> page, std::optional<QPointF> point) {
            // The handler can outlive the player's follower, so it holds a guarded pointer and
            // does nothing once the follower is gone.
            if (follower) (void)follower->listenFrom(verse, page, point);
        };

    // 6, 7. The picture the home screen's continue card asked for.
    const auto& snapshots = container_.read(continueSnapshotsProvider);
    // A page in the route decides the start by itself, so the continue picture is used just for a
    // home entry without one.
    if (args_.entry == EntryPoint::home && !args_.page) {
        if (auto requested = snapshots->requestedPicture()) {
            // A deep copy, so the picture on screen shares no pixels with the snapshot store.
            auto* picture = new PlaceholderPicture(requested->second.copy());
            picture->setParent(pageArea_);
            // The start page is not known yet. `finishOpen` compares these two properties with the
            // page and edition it ends up with, and drops the picture when either differs.
            picture->setProperty("snapshotPage", requested->first.page);
            picture->setProperty("snapshotEdition", requested->first.edition);
            picture->show();
            placeholder_ = picture;
        }
    }
    // Cleared whether or not the picture was used, so that a later opening does not find a request
    // meant for this one.
    snapshots->clearRequest();
    // 8. The verse of the route is selected once the surah list says it names a verse (in
    // _openStart, before any page is shown).
    // 9.
    openStart();
    // 10. Memorising from the route starts after the first frame, over a scope whose verses
    // exist.
    if (args_.memorize && !args_.testing()) {
        QTimer::singleShot(0, this, [this] {
            (void)(settled(container_.read(surahsProvider), this) |
                   thenOn(this, [this](const std::optional<QList<SurahRow>>& list) {
                       startMemorize(args_.memorizeScope([&list](qint64 surah) { return ayahCountIn(list, surah); }));
                   }));
        });
    }
    // 11.
    keepAwake_ = container_.read(platformPluginsProvider).displayKeepAwake;
    // Must follow the line that fetches the plugin: `keepAwake` does nothing while that pointer is
    // null.
    keepAwake(settings().keepScreenOn);

    subscriptions_.push_back(container_.listen(editionProvider, this, [this] {
        const MushafEdition next = container_.read(editionProvider);
        // A notification without a new value would otherwise start the opening again and lose the
        // reader's place.
        if (next == edition_) return;
        edition_ = next;
        (void)container_.read(editionPagesProvider({edition_}));
        // The start is resolved again from the route and the stored position. A position stored in
        // the former edition is then carried over through its verse, since page numbers need not
        // agree between editions.
        openStart();
    }));
    subscriptions_.push_back(container_.listen(chosenEditionProvider, this, [this] { rebuild(); }));
    subscriptions_.push_back(container_.listen(pagesInstalledProvider, this, [this] { rebuild(); }));
    subscriptions_.push_back(container_.listen(recitationProvider, this, [this] { rebuild(); }));
    // A prostration card takes the bottom of the page from the plan prompts while it shows.
    subscriptions_.push_back(container_.listen(sajdahCardProvider, this, [this] { rebuild(); }));
    // The pager is laid out before the rebuild, so its column is up to date when the layers are
    // placed. A change between single pages and spreads is merely scheduled there and brings its
    // own rebuild.
    subscriptions_.push_back(container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return ReaderSettings::of(s.state()); }, this,
        std::function<void(const ReaderSettings&)>([this](const ReaderSettings& s) {
            keepAwake(s.keepScreenOn);
            layoutPager();
            rebuild();
        })));
    subscriptions_.push_back(container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return s.state().pageTurn; }, this,
        std::function<void(const PageTurn&)>([this](const PageTurn& turn) { applyPageTurn(turn); })));
    // Application-wide, because a pointer press goes to whichever child lies under it and would
    // not pass through the screen's own handlers. The destructor takes the filter off again.
    qApp->installEventFilter(this);
    rebuild();
}

// The filter goes first, so no event reaches a screen that is being taken apart. The turning flag
// is shared by page views outside this screen as well and would keep them still if left set. The
// tracker ends while the container and the plan service are still there to receive its last
// session.
MushafScreen::~MushafScreen() {
    qApp->removeEventFilter(this);
    QObject::disconnect(turningLink_);
    setTurning(false);
    if (args_.testing()) muteProstrationCard(false);
    coverWatch_.detach();
    tracker_->end();
    keepAwake(false);
}

// ----- state and layers -------------------------------------------------------------------

void MushafScreen::update(const Update& change) {
    // For changes that have to show at once. Code that writes `state_` directly either rebuilds
    // afterwards itself or notes something that shows nothing yet, such as a pending index.
    change(state_);
    rebuild();
}

void MushafScreen::buildLayers() {
    pageArea_ = new ScreenGround(this);
    pageArea_->setObjectName(QStringLiteral("mushaf-page-area"));
    // Watched for its resize, which is what lays out the pager again.
    pageArea_->installEventFilter(this);
    loading_ = new LoadingArea;
    loading_->setParent(pageArea_);
    announcer_ = new PageAnnouncer(this);

    // Index 0 stands for the page area, which is a plain widget and not a slot. `layers_[0]`
    // therefore stays empty, and the loops over slots start at 1.
    for (int i = 1; i < int(layers_.size()); ++i) {
        const auto layer = MushafLayer(i);
        const QPointF offset =
            layer == MushafLayer::downloadingBanner || layer == MushafLayer::topControls  ? QPointF(0, -0.25)
            : layer == MushafLayer::bottomControls || layer == MushafLayer::autoScrollBar ? QPointF(0, 0.25)
            : layer == MushafLayer::scrim                                                 ? QPointF(0, 0)
            : layer == MushafLayer::verseServices                                         ? QPointF(0, 0.15)
            : layer == MushafLayer::multiSelectBar || layer == MushafLayer::wordPickBar   ? QPointF(0, -0.25)
                                                                                          : QPointF(0, 0.1);
        auto* slot = new Reveal(nullptr, false, offset, this, 200);
        // Most slots are as large as the screen, so one that is visible but empty would take the
        // clicks meant for the page.
        slot->hide();
        layers_[i] = slot;
    }
    fillLayer(MushafLayer::scrim, new Scrim([this] { setChromeVisible(false); }));
    controls_ = std::make_unique<ReaderControls>(*this, container_);
    new PageAreaTaps(
        pageArea_, [this] { controls_->onPageTap(); }, this);
    // The bar or floating player in the two player layers; a child of the screen.
    new ReaderPlayer(*this, container_);
    // The session id is asked for when it is needed, since it belongs to the tracker. The second
    // callback places the layers again, because the banner's rectangle comes from the prompts
    // themselves.
    prompts_ = new ReaderPlanPrompts(
        container_, SystemClock::instance(), [this] { return tracker_ ? tracker_->sessionUuid() : QString(); },
        [this] { placeLayers(); });
    fillLayer(MushafLayer::planBanner, prompts_);
}

void MushafScreen::fillLayer(MushafLayer layer, QWidget* child) {
    Reveal* slot = layers_[int(layer)];
    slot->setChild(child);
    // A slot's child goes when its fade-out ends: the slot goes with it, so an empty slot never
    // stands over the page.
    child->installEventFilter(this);
}

// The page area has to be answered apart, as its entry in the array is empty.
QWidget* MushafScreen::layerSlot(MushafLayer layer) const {
    if (layer == MushafLayer::pageArea) return pageArea_;
    return layers_[int(layer)];
}

// Gathers the present state, settings and providers into plain inputs and leaves the decision to
// `mushafLayerShown`. Nothing is cached, so the answer holds for the moment of the call; `rebuild`
// asks again after each change.
bool MushafScreen::layerShown(MushafLayer layer) const {
    const ReaderSettings s = settings();
    const auto& recitation = *container_.read(recitationProvider).state();
    // The automatic style means the normal player outside focus mode. Automatic with focus mode on
    // gives false, while a chosen normal style stays true in focus mode too.
    const bool normal =
        s.playerStyle == PlayerStyle::normal || (s.playerStyle == PlayerStyle::automatic && !s.focusMode);
    const MushafLayerInputs in{
        .chromeVisible = state_.chromeVisible,
        .selection = state_.hasSelection(),
        .multiSelect = state_.multiSelect,
        .autoScroll = state_.autoScroll,
        .testing = args_.testing(),
        .memorizing = state_.memo.has_value(),
        .reciteMode = state_.reciteMode,
        .wordPick = state_.wordPick,
        .playerActive = recitation.active,
        .playerNormal = normal,
        .focusMode = s.focusMode,
        .focusToolsShown = s.focusToolsShown,
        .editionDiffers = container_.read(chosenEditionProvider) != container_.read(editionProvider),
        .prostrationCard = container_.read(sajdahCardProvider).state().has_value()};
    return mushafLayerShown(layer, in);
}

// Brings everything shown in line with `state_`, the settings and the providers. It may be called
// at any time after construction, and often: widgets are created here when first needed and
// otherwise adjusted. While the pages are not installed it stops early, with the download screen
// on top; the listener on the installed flag calls it again later.
void MushafScreen::rebuild() {
    // Not installed: the download screen takes the whole screen.
    const bool installed = container_.read(pagesInstalledProvider);
    if (!installed && !downloadScreen_) {
        // Made by hand because the download screen is embedded as a child here, not pushed on the
        // router.
        RouteMatch download;
        download.screen = QStringLiteral("DownloadScreen");
        download.matchedPath = QStringLiteral("/mushaf/download");
        download.location = Location{QStringLiteral("/mushaf/download")};
        downloadScreen_ = ScreenRegistry::build(download, container_);
        downloadScreen_->setParent(this);
        downloadScreen_->setGeometry(rect());
    }
    if (downloadScreen_) {
        downloadScreen_->setVisible(!installed);
        if (installed) {
            // Deleted later, so that a call still running inside the download screen can return
            // first.
            downloadScreen_->deleteLater();
            downloadScreen_ = nullptr;
        } else {
            downloadScreen_->raise();
            return;
        }
    }
    // The current page's verses are wanted by the label, listening and the position.
    (void)container_.read(pageAyahsProvider(state_.page));
    const ReaderSettings s = settings();
    // Reciting from memory, memorising and tests show pages without counting as reading, so the
    // tracker pauses for them. It is set on every rebuild, so leaving such a mode resumes the
    // tracking without further steps.
    tracker_->setPaused(state_.reciteMode || state_.memo.has_value() || args_.testing());
    tracker_->mode = state_.autoScroll ? QStringLiteral("scroll") : QStringLiteral("page");
    tracker_->perUnit = perUnitOf(s.readingSpeed);

    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The label stands for the time before `finishOpen` has made the first pager.
    loading_->setVisible(!pager_ && !state_.autoScroll);
    loading_->setAccessibleName(l10n.pick(mushaf_screen_texts::loading));
    if (QWidget* scrim = findChild<QWidget*>(QStringLiteral("mushaf-scrim")))
        scrim->setAccessibleName(l10n.pick(mushaf_screen_texts::hideMenus));
    // The banner (and the download machinery behind it) exists once another edition is chosen.
    if (layerShown(MushafLayer::downloadingBanner) && !findChild<DownloadingBanner*>())
        fillLayer(MushafLayer::downloadingBanner, new DownloadingBanner(container_));
    controls_->refresh();
    if (verses_) verses_->refresh();
    refreshPlanPrompts();
    for (int i = 1; i < int(layers_.size()); ++i) {
        Reveal* slot = layers_[i];
        // A slot without a child is not shown even when its layer is due, since it would cover the
        // page with nothing.
        const bool shown = layerShown(MushafLayer(i)) && !slot->findChildren<QWidget*>().isEmpty();
        // The slot must be visible before it starts to reveal its child. In the other direction it
        // is hidden here just when the child is no longer drawn, which leaves a running fade-out
        // to finish; the event filter hides the slot after that.
        if (shown) slot->show();
        slot->setShown(shown);
        if (!slot->drawsChild() && !shown) slot->hide();
    }
    // Before the placing below, because the banner's height comes from a size hint that depends on
    // the font.
    applyFont();
    if (auto* player = findChild<ReaderPlayer*>(QString(), Qt::FindDirectChildrenOnly)) player->keepRoom();
    placeLayers();
    bookmarks_->rebuild();
    // The shown pages take the new state; a switch of focus mode dresses them anew.
    if (pages_->refresh() && pager_ && !state_.autoScroll) replacePager(spreads().indexOf(state_.page));
    // This rebuild may have replaced the pager, so the turning flag is tied to the one in use,
    // once the next frame is through.
    FrameScheduler::current().afterNextFrame(this, [this] { syncTurning(); });
}

void MushafScreen::applyFont() {
    const QStringList families = resolveFontFamilies(readerFontFamilies(settings().uiFont));
    QFont f = font();
    // Setting a font passes it on to the child widgets, so an unchanged family list ends here and
    // spares them that on each rebuild.
    if (f.families() == families) return;
    f.setFamilies(families);
    setFont(f);
}

// Gives each layer its place and restores the stacking order. It moves and raises but decides
// nothing about visibility, so it can be called for a resize alone.
void MushafScreen::placeLayers() {
    const QRect area = rect();
    pageArea_->setGeometry(area);
    loading_->setGeometry(pageArea_->rect());
    if (placeholder_) placeholder_->setGeometry(pageArea_->rect());
    if (downloadScreen_) downloadScreen_->setGeometry(area);
    for (int i = 1; i < int(layers_.size()); ++i) {
        Reveal* slot = layers_[i];
        if (MushafLayer(i) == MushafLayer::downloadingBanner) {
            // At the top, inside the safe area.
            const int width = std::min(area.width() - 24, 560);
            const QWidget* child = slot->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            // Without a child yet, the slot gets no height and so takes no room.
            const int height = child ? child->sizeHint().height() : 0;
            // Centred, at most 560 wide, with 12 pixels left at each side on narrow screens: an
            // area 1000 wide puts it at x 220 with width 560, one 400 wide at x 12 with width 376.
            slot->setGeometry((area.width() - width) / 2, 12, width, height);
        } else if (MushafLayer(i) == MushafLayer::planBanner) {
            slot->setGeometry(prompts_->placeIn(pageArea_->geometry()));
        } else {
            slot->setGeometry(area);
        }
        // Raised in index order, so a layer with a higher number lies above those before it.
        // Reordering the `MushafLayer` values changes what covers what.
        slot->raise();
    }
    controls_->place(pageArea_->rect());
    if (verses_) verses_->place();
    announcer_->move(0, 0);
}

// The pager follows indirectly: placing the layers resizes the page area, the event filter sees
// that and calls `layoutPager`, which may then schedule a change of spreads.
void MushafScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLayers();
}

void MushafScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The texts are picked from the translations during a rebuild, so a new language needs nothing
    // more.
    if (event->type() == QEvent::LocaleChange) rebuild();
}

void MushafScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    attachRoute();
    // The shortcuts work as soon as the screen opens, without a click.
    if (!focusWidget() || !isAncestorOf(focusWidget())) setFocus(Qt::OtherFocusReason);
}

void MushafScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Leaving the screen (covered, popped or closed): the last page is pictured for home.
    captureSnapshot();
}

void MushafScreen::setChromeVisible(bool visible) {
    // Spares a full rebuild when the bars are already as wanted.
    if (visible == state_.chromeVisible) return;
    // The system UI mode means nothing in a desktop window.
    update([visible](MushafScreenState& s) { s.chromeVisible = visible; });
}

// ----- opening ----------------------------------------------------------------------------

void MushafScreen::openStart() {
    // Starting again while an earlier start is still loading is allowed. The earlier one finds its
    // number outdated when its answers arrive and stops.
    const int generation = ++generation_;
    // The stored position, the narration data and the surah list, side by side; a failure of
    // any counts as "not known" and opening goes on.
    struct Inputs {
        std::optional<ReadingPositionRow> position;
        RiwayaDataPtr riwaya;
        std::optional<QList<SurahRow>> surahs;
    };
    // Shared by the three loads and the step after them, which run at different times after this
    // function has returned.
    auto inputs = std::make_shared<Inputs>();
    FutureGather gather(this);
    gather.add(settled(container_.read(userDatabaseProvider).readingPosition(), this),
               [inputs](const std::optional<std::optional<ReadingPositionRow>>& row) {
                   // Two layers of optional: the outer is empty when the read failed, the inner
                   // when nothing is stored. Both leave `position` empty and lead to the same
                   // start.
                   if (row) inputs->position = *row;
               });
    gather.add(settled(container_.read(riwayaDataProvider), this),
               [inputs](const std::optional<RiwayaDataPtr>& data) { inputs->riwaya = data.value_or(nullptr); });
    gather.add(settled(container_.read(surahsProvider), this),
               [inputs](const std::optional<QList<SurahRow>>& list) { inputs->surahs = list; });
    (void)gather.finish([this, generation, inputs] {
        if (generation != generation_) return false;
        // The route's verse (Hafs numbering), when it names a verse, selected in the edition's
        // own numbering.
        std::optional<VerseKey> verse = args_.verse();
        // With the list loaded, 2:300 is refused against 286 verses. When the list could not be
        // read there is no count, so just the general ranges apply and 2:300 passes.
        if (verse && !namesVerse(*verse, ayahCountIn(inputs->surahs, verse->surah))) verse.reset();
        // The result is used as a verse in the edition's numbering. The check above comes first
        // because it is meant for the number as the route gave it; without the narration data that
        // number is kept.
        if (verse && inputs->riwaya) verse = inputs->riwaya->pageOfVerse(verse->surah, verse->ayah);
        // One verse is a range whose two ends are equal. It is written without a rebuild, since
        // `finishOpen` does one when the page is known.
        state_.selectionStart = state_.selectionEnd = verse;
        // The page: the route's, else the stored position's (through its verse when it was
        // stored in another edition).
        const auto& stored = inputs->position;
        // The route's page wins over the stored position; with neither, reading starts at page 1.
        if (args_.page || !stored) {
            finishOpen(generation, args_.page.value_or(1));
        } else if (stored->edition == toName(edition_)) {
            // Stored in the same edition, so the page number can be used as it is. In the other
            // case the page is looked up through the verse, and a failed lookup opens page 1.
            finishOpen(generation, int(stored->page));
        } else {
            (void)(settled(container_.read(versePageProvider(VerseKey{stored->surah, stored->ayah})), this) |
                   thenOn(this, [this, generation](const std::optional<qint64>& page) {
                       finishOpen(generation, int(page.value_or(1)));
                   }));
        }
        return true;
    });
}

// Opens the resolved page: it settles the layout, writes the page into the state, makes the pager
// and then starts tracking. The generation is tested once more because the lookup of a verse's
// page may have taken place since the first test.
void MushafScreen::finishOpen(int generation, int requested) {
    if (generation != generation_) return;
    const PageSpreads single = PageSpreads::of(edition_, false);
    const int page = single.clampPage(requested);
    // A picture of another page or edition would fade into something different, so it goes before
    // the pager appears.
    if (placeholder_ && (placeholder_->property("snapshotPage").toInt() != page ||
                         placeholder_->property("snapshotEdition").toString() != toName(edition_)))
        dropPlaceholder();
    // Set before `trackPage` below reports the page, so the floor already holds for that first
    // page.
    if (creditFloorEntry(args_.entry)) tracker_->pageFloor = page;
    // The layout decides spreads; with a size already known the first pager is made with it.
    if (pageArea_->width() > 0 && pageArea_->height() > 0)
        state_.spreads =
            wantSpreads(controls_->pageColumn(pageArea_->rect()).size(), settings().twoPageSpread, args_.testing());
    state_.page = page;
    // The selection was made before the page was known; its page numbers are filled in now.
    if (state_.hasSelection()) state_.selectionStartPage = state_.selectionEndPage = page;
    // Both indexes count items of the former pager and mean nothing in the one made next.
    state_.scrollStartIndex.reset();
    state_.pendingIndex.reset();
    // The pager comes before the rebuild, which hides the loading label once a pager exists.
    replacePager(spreads().indexOf(page));
    rebuild();
    trackPage();
    if (placeholder_) releasePlaceholder(page);
    afterOpen(generation, page);
}

void MushafScreen::afterOpen(int generation, int page) {
    if (!args_.listen) return;
    (void)whenReady(container_.read(pageAyahsProvider(page)), this, [this, generation](const QList<AyahRow>&) {
        if (generation != generation_) return false;
        // Without a verse that can be selected, listening starts at the first verse of the page.
        if (!state_.hasSelection() || !args_.surah) {
            listenFromPage();
            return true;
        }
        // Copied out first, because the update below clears the selection it is read from.
        const VerseKey verse = *state_.selectionStart;
        update([](MushafScreenState& s) {
            s.clearSelection();
            s.chromeVisible = false;
        });
        listenOrExplain(this, container_, verse.surah, PlayRequest{.from = verse.ayah});
        return true;
    });
}

// A new route for a screen that is already open. The former arguments are handed on, so `reopen`
// can tell a fresh request from a repetition.
void MushafScreen::setMatch(const RouteMatch& match) {
    const MushafRouteArgs previous = args_;
    args_ = MushafRouteArgs::of(match);
    reopen(previous);
}

void MushafScreen::reopen(const MushafRouteArgs& previous) {
    if (!args_.page) return;
    // The nonce makes a second request for the same page count: page 5 with another "v" jumps back
    // to 5 after the reader has moved on, while an identical route does nothing.
    if (args_.page == previous.page && args_.nonce == previous.nonce) return;
    const int page = PageSpreads::of(edition_, false).clampPage(*args_.page);
    if (creditFloorEntry(args_.entry)) tracker_->pageFloor = page;
    update([](MushafScreenState& s) { s.clearSelection(); });
    if (!pager_) {
        // The start page is still being resolved: start again, so the new page is the one used.
        openStart();
        return;
    }
    // Drops answers still on their way for the former page, such as a listening start or a
    // position about to be stored. The page in the state is not set here; it follows from the
    // pager's page change.
    ++generation_;
    jumpCovered(pager_, pagerView_, spreads().indexOf(page));
}

// ----- the pager --------------------------------------------------------------------------

QWidget* MushafScreen::pagerItem(PagerPosition* position, int index) {
    // The turn style is read as the item is built. Items that exist already get a later change
    // from `applyPageTurn`.
    const PageTurn turn = container_.read(settingsProvider).state().pageTurn;
    return makeTurningItem(position, spreads(), index, turn, pages_->pageAt(index));
}

void MushafScreen::applyPageTurn(PageTurn turn) {
    if (!pagerView_) return;
    // Items are held by guarded pointers and may be gone, and some may not be turn effects; the
    // cast gives null in both cases.
    for (const QPointer<QWidget>& item : pagerView_->items())
        if (auto* effect = qobject_cast<PageTurnEffect*>(item.data())) effect->setTurn(turn);
}

QWidget* MushafScreen::pageView(int page) {
    return pages_->bareOf(page);
}

MushafScreenTaps& MushafScreen::taps() const {
    return pages_->taps();
}

// Makes a new pager at `index` and retires the old one first. It is used for a new start, a change
// between single pages and spreads, and a switch of focus mode. Callers work out `index` after
// setting the new layout, since the same page has different indexes in different layouts.
void MushafScreen::replacePager(int index) {
    retirePager();
    // The controller belongs to the screen and the view to the page area, so neither deletes the
    // other; `retirePager` has to dispose of both.
    auto* controller = new PagerController(index, spreads().itemCount(), this);
    auto* view = new PagerView(
        controller, [this, controller](int i) { return pagerItem(controller, i); }, pageArea_);
    view->setObjectName(QStringLiteral("mushaf-pager"));
    // The pages run as in an Arabic book, whatever the direction of the interface language.
    view->setLayoutDirection(Qt::RightToLeft);
    view->setWheelHandler([this](const WheelInput& input) { onWheel(input); });
    view->setGeometry(controls_->pageColumn(pageArea_->rect()));
    view->show();
    // Lowered under its siblings in the page area, so the loading label and the continue picture
    // stay above it.
    view->lower();
    connect(controller, &PagerController::scrollStarted, this, &MushafScreen::onScrollStarted);
    connect(controller, &PagerController::scrollEnded, this, &MushafScreen::onScrollEnded);
    connect(controller, &PagerController::pageChanged, this, &MushafScreen::onPageChanged);
    fadeEffect_ = new QGraphicsOpacityEffect(view);
    fadeEffect_->setOpacity(1.0);
    // An enabled effect renders the whole view through a separate picture at each paint. It stays
    // off until `jumpWithFade` needs it.
    fadeEffect_->setEnabled(false);
    // The view owns the effect from here and deletes it with itself, which is why the pointer is
    // dropped when the pager is retired.
    view->setGraphicsEffect(fadeEffect_);
    pager_ = controller;
    pagerView_ = view;
    if (placeholder_) placeholder_->raise();
}

void MushafScreen::retirePager() {
    // The old pager goes after the frame that stops using it.
    if (pagerView_) {
        pagerView_->hide();
        pagerView_->deleteLater();
    }
    if (pager_) {
        // Cuts the signals to the screen, the turning link among them. The old pager lives on
        // until the event loop deletes it, and a late signal would change the state of the new
        // one.
        pager_->disconnect(this);
        pager_->deleteLater();
    }
    if (jumpFade_) jumpFade_->stop();
    // Null from here on, as running callbacks test these pointers before they use them.
    fadeEffect_ = nullptr;
    pager_ = nullptr;
    pagerView_ = nullptr;
}

// The new column is applied at once. A change between single pages and spreads replaces the pager,
// so it waits for the next frame and does not happen in the middle of a resize.
void MushafScreen::layoutPager() {
    const QRect column = controls_->pageColumn(pageArea_->rect());
    if (pagerView_) pagerView_->setGeometry(column);
    const bool wanted = wantSpreads(column.size(), settings().twoPageSpread, args_.testing());
    if (wanted != state_.spreads)
        FrameScheduler::current().afterNextFrame(this, [this, wanted] { applySpreads(wanted); });
}

void MushafScreen::applySpreads(bool wanted) {
    // Several requests can be queued during one resize; the first does the work and an equal one
    // after it ends here.
    if (wanted == state_.spreads) return;
    // The page is what stays the same across layouts. Its index is worked out again from the new
    // spreads.
    const int page = state_.page;
    state_.spreads = wanted;
    state_.scrollStartIndex.reset();
    state_.pendingIndex.reset();
    if (pager_) replacePager(spreads().indexOf(page));
    rebuild();
}

void MushafScreen::syncTurning() {
    // The page views keep still while the pages turn (no bakes): the flag follows the scrolling
    // of the pager in use.
    QObject::disconnect(turningLink_);
    // Takes the present value at once, as a pager in the middle of a scroll may not report a
    // change soon. The link made next uses `pager_` unchecked, which holds because retiring the
    // pager cuts it before the pointer becomes null.
    setTurning(pager_ && pager_->isScrolling());
    if (pager_)
        turningLink_ = connect(pager_, &PagerPosition::changed, this, [this] { setTurning(pager_->isScrolling()); });
}

void MushafScreen::setTurning(bool turning) {
    turning_ = turning;
    PageTurning::instance().setTurning(turning);
}

void MushafScreen::turn(int step) {
    if (!pager_ || state_.autoScroll) return;
    // A step counts pager items and not pages, so among spreads one key press moves by a whole
    // spread.
    pager_->animateTo(pager_->currentIndex() + step, PagerController::kStepMs);
}

void MushafScreen::onScrollStarted() {
    // A second start before the end keeps the first index, so the marker still tells where the
    // whole movement began.
    if (!state_.scrollStartIndex) state_.scrollStartIndex = spreads().indexOf(state_.page);
}

void MushafScreen::onScrollEnded() {
    // Carries out the page change that `onPageChanged` held back. Pages merely passed on the way
    // are thus not tracked, announced or stored.
    const std::optional<int> taken = state_.pendingIndex;
    state_.pendingIndex.reset();
    if (taken) {
        // Cleared before the page is shown, so the rebuild inside `showPage` already sees the
        // scroll as over.
        state_.scrollStartIndex.reset();
        (void)showPage(spreads().pagesAt(*taken).first());
    } else if (state_.scrollStartIndex) {
        // The scroll came back to where it began: nothing to show or store, just the marker to
        // clear.
        update([](MushafScreenState& s) { s.scrollStartIndex.reset(); });
    }
}

void MushafScreen::onPageChanged(int index) {
    // No scroll is running, as after a direct jump, so the page is taken over at once. For a
    // spread its first page becomes the current one.
    if (!state_.scrollStartIndex) {
        (void)showPage(spreads().pagesAt(index).first());
        return;
    }
    // Overwritten by each change during a scroll, so the last index reached is the one that
    // counts.
    state_.pendingIndex = index;
}

void MushafScreen::onWheel(const WheelInput& input) {
    // The accumulator in `wheel_` decides when wheel input amounts to a step; until then nothing
    // turns.
    if (const auto step = wheel_.step(input, QDateTime::currentDateTime())) turn(*step);
}

// Fades the pager out, jumps while nothing is visible, and fades back in. The returned future
// finishes after the second fade, or after the jump when there is no effect left to fade.
QFuture<void> MushafScreen::jumpWithFade(int page) {
    if (!pager_ || !fadeEffect_) return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    if (!jumpFade_) jumpFade_ = new QVariantAnimation(this);
    jumpFade_->stop();
    // Handlers of an earlier jump are removed, so its second half cannot start inside this one.
    jumpFade_->disconnect();
    fadeEffect_->setEnabled(true);
    const auto fadeTo = [this](double to, int ms, std::function<void()> then) {
        jumpFade_->disconnect();
        // Starts from the opacity reached so far, so a jump that interrupts another does not flash
        // to full first.
        jumpFade_->setStartValue(fadeEffect_ ? fadeEffect_->opacity() : 1.0);
        jumpFade_->setEndValue(to);
        jumpFade_->setDuration(ms);
        connect(jumpFade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            if (fadeEffect_) fadeEffect_->setOpacity(v.toDouble());
        });
        connect(jumpFade_, &QVariantAnimation::finished, this, std::move(then));
        jumpFade_->start();
    };
    // The helper is captured by copy, because the second fade starts long after this function has
    // returned.
    fadeTo(0.0, kFadeOutMs, [this, page, promise, fadeTo] {
        if (pager_) pager_->jumpTo(spreads().indexOf(page));
        if (!fadeEffect_) {
            promise->finish();
            return;
        }
        fadeTo(1.0, kFadeInMs, [this, promise] {
            // Turned off again so that ordinary scrolling does not pay for the separate picture.
            if (fadeEffect_) fadeEffect_->setEnabled(false);
            promise->finish();
        });
    });
    return promise->future();
}

QFuture<void> MushafScreen::goToPage() {
    const int last = lastPageOf(edition_);
    // The answer arrives later, so the pager is tested and the index worked out at that time. A
    // dialog closed without a page changes nothing.
    return showGoToPageDialog(this, state_.page, last) | thenOn(this, [this](std::optional<int> page) {
               if (page && pager_) jumpCovered(pager_, pagerView_, spreads().indexOf(*page));
           });
}

// ----- page change ------------------------------------------------------------------------

QFuture<void> MushafScreen::showPage(int page) {
    // Modes tied to one page end with it. A multiple selection is kept, so it can reach across
    // pages.
    update([page](MushafScreenState& s) {
        s.page = page;
        if (!s.multiSelect) s.clearSelection();
        s.wordPick = false;
        s.reciteMode = false;
        s.reciteRevealed.clear();
        s.testCurrent.reset();
    });
    // After the update, since it reads the new page from the state.
    trackPage();
    restartVoice();
    if (page <= 0) return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Remembered now and compared after the two loads below, together with the page number.
    const int generation = generation_;
    (void)(settled(container_.read(pageAyahsProvider(page)), this) |
           thenOn(this, [this, page, generation, promise](const std::optional<QList<AyahRow>>& rows) {
               // A page without verses (or whose verses could not be read) stores nothing.
               if (!rows || rows->isEmpty()) {
                   promise->finish();
                   return;
               }
               // The first verse on the page stands for the reading position.
               const VerseKey first{rows->first().surah, rows->first().number};
               (void)(settled(container_.read(riwayaDataProvider), this) |
                      thenOn(this, [this, page, generation, promise, first](const std::optional<RiwayaDataPtr>& data) {
                          // Overtaken by a later page, a re-open or another edition: the position
                          // stays that of the page settled last.
                          if (generation != generation_ || state_.page != page) {
                              // Finished even though nothing was stored, so a caller waiting on
                              // the future is not left hanging.
                              promise->finish();
                              return;
                          }
                          announcePage(page);
                          // The position is stored with the verse in the Hafs numbering besides
                          // the page, which lets `openStart` find the place again after a change
                          // of edition.
                          const VerseKey hafs = resolveVerse(data ? data->get() : nullptr, first);
                          savePosition(page, hafs, promise);
                      }));
           }));
    return promise->future();
}

void MushafScreen::announcePage(int page) {
    // The label is put together just when a screen reader is listening. It uses what has been
    // loaded by now and waits for nothing.
    if (!announcer_->readerActive()) return;
    announcer_->announce(pageLabel(AppLocalizations::of(*this), page,
                                   readyValue(container_.read(pageAyahsProvider(page))),
                                   readyValue(container_.read(surahsProvider))));
}

void MushafScreen::savePosition(int page, const VerseKey& hafs, const std::shared_ptr<QPromise<void>>& done) {
    const auto& db = container_.read(userDatabaseProvider);
    // Used by both failure handlers below, one for standard exceptions and one for anything else.
    // A failed save is logged and still finishes the future, as reading goes on without it.
    const auto logFailure = [done](const QString& error) {
        qWarning().noquote() << QStringLiteral("MushafScreen: reading position not saved (") + error + u')';
        done->finish();
    };
    db.saveReadingPosition(toName(edition_), QStringLiteral("page"), hafs.surah, hafs.ayah, page) |
        thenOn(this, [done] { done->finish(); }) |
        onFailedOn(this, [logFailure](const std::exception& e) { logFailure(QString::fromUtf8(e.what())); }) |
        onFailedOn(this, [logFailure] { logFailure(QStringLiteral("unknown error")); });
}

// Tells the tracker which page is in view. It also runs when the application becomes active again,
// because the tracker's session was ended if the application went further into the background than
// inactive.
void MushafScreen::trackPage() {
    const int page = state_.page;
    if (page < 1) {
        tracker_->clearPage();
        return;
    }
    const PageSpreads s = spreads();
    const QList<int> pages = s.pagesAt(s.indexOf(page));
    // A spread of two passes its last page as a second page in view; a single page passes none.
    tracker_->showPage(page, toName(edition_), pages.size() == 2 ? std::optional(pages.last()) : std::nullopt);
    refreshPlanPrompts();
}

void MushafScreen::refreshPlanPrompts() {
    const PageSpreads s = spreads();
    // Before a page is open the prompts get an empty list, as page 0 has no place among the
    // spreads.
    prompts_->update(state_.page < 1 ? QList<int>() : s.pagesAt(s.indexOf(state_.page)),
                     layerShown(MushafLayer::planBanner));
}

void MushafScreen::restartVoice() {
    // A memorising voice over the default scope follows the shown pages; none exists yet.
    if (!state_.voice || !state_.memo || state_.memo->from) return;
}

void MushafScreen::listenFromPage() {
    // Takes the verses just if they are loaded already. If not, the request does nothing and is
    // not kept for later.
    const auto rows = readyValue(container_.read(pageAyahsProvider(state_.page)));
    if (!rows || rows->isEmpty()) return;
    setChromeVisible(false);
    listenOrExplain(this, container_, rows->first().surah, PlayRequest{.from = rows->first().number});
}

void MushafScreen::startMemorize(const MemorizeScope& scope) {
    memorizeRequests_.append(scope);
}

void MushafScreen::endMemorize() {
    // The rebuild that follows also ends the tracker's pause, unless reciting or a test still
    // calls for it.
    update([](MushafScreenState& s) {
        s.memo.reset();
        s.voice = false;
    });
}

// ----- keys, pointer, route, tracker hooks -----------------------------------------------

void MushafScreen::keyPressEvent(QKeyEvent* event) {
    const auto key = readerKeyOf(event->key(), event->modifiers());
    if (!key) {
        // A key the reader does not use goes on to Qt's own handling and to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    onKey(*key);
}

void MushafScreen::onKey(ReaderKey key) {
    switch (key) {
        case ReaderKey::next:
            turn(+1);
            return;
        case ReaderKey::previous:
            turn(-1);
            return;
        case ReaderKey::listen: {
            auto& player = container_.read(recitationProvider);
            if (!player.state()->active)
                listenFromPage();
            else
                (void)player.toggle();
            return;
        }
        case ReaderKey::goToPage:
            (void)goToPage();
            return;
        case ReaderKey::search:
            (void)container_.read(appRouterProvider)->push(QStringLiteral("/search"));
            return;
        case ReaderKey::escape:
            // Escape works in two steps: with a selection it clears that and leaves the bars
            // alone, and the next press shows or hides the bars.
            if (state_.hasSelection() || state_.multiSelect) {
                update([](MushafScreenState& s) {
                    s.clearSelection();
                    s.multiSelect = false;
                });
            } else {
                setChromeVisible(!state_.chromeVisible);
            }
            return;
    }
}

// Sees the events of the whole application, so each case first narrows down which object it is
// about. The filters set on the page area and the layer children cover the time before the
// application-wide one is installed.
bool MushafScreen::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: {
            // Every pointer-down anywhere on the screen is reader activity; the event goes on.
            auto* widget = qobject_cast<QWidget*>(watched);
            // `isAncestorOf` stays within one window, so presses in a separate dialog window do
            // not count as reading.
            if (widget && (widget == this || isAncestorOf(widget))) tracker_->touch();
            break;
        }
        case QEvent::Resize:
            if (watched == pageArea_) layoutPager();
            break;
        // A slot that is meant to be shown stays, even when its child hides for another reason.
        // The null test is for index 0, which holds no slot.
        case QEvent::Hide:
            // A slot whose child faded out leaves the screen with it.
            for (Reveal* slot : layers_)
                if (slot && watched->parent() == slot && !slot->shown()) slot->hide();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void MushafScreen::attachRoute() {
    coverWatch_.attach(*container_.read(appRouterProvider), this);
}

void MushafScreen::freezeTracker(bool covered) {
    tracker_->freeze(covered);
}

void MushafScreen::keepAwake(bool on) {
    // Keeps the calls to the plugin paired: a second "on" is not passed on, so one release is
    // enough. Without a plugin the flag stays unset.
    if (on == keptAwake_ || !keepAwake_) return;
    keptAwake_ = on;
    if (on)
        keepAwake_->keep(QStringLiteral("Reading the mushaf"));
    else
        keepAwake_->release();
}

// How much a page counts for the tracker, from the span of verses on it. The tracker asks and
// needs a number at once, so nothing is awaited: an unknown edition, data still loading, a page
// without a span or a weight that is not positive all count as 1.0, a plain page.
double MushafScreen::pageWeight(int page, const QString& editionName) const {
    const auto edition = tryFromName<MushafEdition>(editionName);
    if (!edition) return 1.0;
    const auto map = readyValue(container_.read(editionPagesProvider({*edition})));
    const auto index = readyValue(container_.read(quranIndexProvider));
    // Two tests on the map: the first for a load that has not finished or has failed, the second
    // for one that gave a null pointer.
    if (!map || !*map || !index) return 1.0;
    const auto span = (*map)->pageVerseSpan(page);
    if (!span) return 1.0;
    const double weight = index->weightOf(span->from, span->to);
    return weight > 0 ? weight : 1.0;
}

void MushafScreen::onCredit(const PageCredit& credit) {
    // Failures are the plan service's to report; reading goes on.
    (void)khatma_->recordPageRead(credit, args_.entry).onFailed([] {});
}

void MushafScreen::onSession(const TrackedSession& session) {
    (void)khatma_->saveReaderSession(sessionRecordOf(session), args_.entry).onFailed([] {});
    // Sessions also end because the application leaves the foreground, so the state has to be read
    // at this moment and handed to the review prompt.
    const bool foreground = QGuiApplication::applicationState() == Qt::ApplicationActive;
    // The store is the one shared service written through; its override is never const itself.
    auto& prefs = const_cast<PreferenceStore&>(container_.read(sharedPreferencesProvider));
    (void)ReviewPrompt::noteReadingDay(prefs, foreground);
}

void MushafScreen::captureSnapshot() {
    // Pictures are taken of plain reading alone. Tests, reciting and memorising would show home a
    // page the reader was not simply reading, and without a size there is nothing to picture.
    if (!pager_ || state_.autoScroll || state_.page <= 0 || args_.testing() || state_.reciteMode || args_.memorize ||
        args_.hifz || width() <= 0 || height() <= 0)
        return;
    const AppSettings& s = container_.read(settingsProvider).state();
    // Taken from the palette in use, so that the look in the key fits what is on screen: a window
    // colour with lightness below 128 counts as dark.
    const Brightness brightness =
        QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light;
    // The window's size, as the home screen's continue card reckons it.
    const QSize win = window()->size();
    // Edition, page, look and window size together identify the picture, so one taken under other
    // conditions has a different key.
    const SnapshotKey key{.edition = toName(edition_),
                          .page = state_.page,
                          .look = s.lookKey(brightness),
                          .landscape = win.width() > win.height(),
                          .width = win.width(),
                          .height = win.height()};
    container_.read(continueSnapshotsProvider)->capture(key, pageArea_, devicePixelRatioF());
}

void MushafScreen::dropPlaceholder() {
    if (!placeholder_) return;
    placeholder_->hide();
    // Not deleted directly: the fade's animation is a child of the picture and calls this from its
    // own finished signal.
    placeholder_->deleteLater();
    placeholder_ = nullptr;
}

void MushafScreen::releasePlaceholder(int page) {
    // The page's verses (at most 2 seconds), a few frames and a short pause, then the fade.
    QPointer<QWidget> picture = placeholder_;
    auto fade = [this, picture] {
        // The picture may have been dropped while the verses loaded. The same test is repeated
        // after the pause, as it can happen then too.
        if (!picture || picture != placeholder_) return;
        QTimer::singleShot(120, this, [this, picture] {
            if (!picture || picture != placeholder_) return;
            auto* effect = new QGraphicsOpacityEffect(picture);
            picture->setGraphicsEffect(effect);
            auto* animation = new QVariantAnimation(picture);
            animation->setStartValue(1.0);
            animation->setEndValue(0.0);
            animation->setDuration(kPlaceholderFadeMs);
            connect(animation, &QVariantAnimation::valueChanged, effect,
                    [effect](const QVariant& v) { effect->setOpacity(v.toDouble()); });
            connect(animation, &QVariantAnimation::finished, this, [this] { dropPlaceholder(); });
            // The animation removes itself at the end, and as a child of the picture it also goes
            // when the picture is dropped early.
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        });
    };
    // The timer and the loaded verses both lead to `go`; this shared flag lets the first through
    // and stops the second from starting another fade.
    auto once = std::make_shared<bool>(false);
    auto go = [fade, once] {
        if (*once) return;
        *once = true;
        fade();
    };
    QTimer::singleShot(2000, this, go);
    (void)whenReady(container_.read(pageAyahsProvider(page)), this, [go](const QList<AyahRow>&) {
        go();
        return true;
    });
}

void MushafScreen::muteProstrationCard(bool muted) {
    // The prostration card arrives with its feature; until then there is nothing to mute.
    (void)muted;
}

void registerMushafScreens() {
    ScreenRegistry::add(QStringLiteral("MushafScreen"), [](const RouteMatch& match, ProviderContainer& c) -> QWidget* {
        // When the constructor throws, the language destroys the parts already built and frees the
        // memory, so the placeholder can simply take its place. Exceptions of other types are not
        // caught here and go on to whoever builds the screen.
        try {
            return new MushafScreen(c, match);
        } catch (const NorvexError& e) {
            // A container without the reader's services (a start-up that did not reach them, a
            // test of other screens): the route still shows, as its placeholder.
            qWarning().noquote() << QStringLiteral("MushafScreen: not opened (") + e.message() + u')';
            return new PlaceholderScreen(match, &c);
        }
    });
}

}  // namespace norvex
