/*
 * Runs one recitation session from opening to result. The screen owns the session controller,
 * while the widgets around it are made anew by build() whenever the width class, edition or surah
 * list changes, so the recitation survives a rebuild. Actions go from the panels through one set
 * of callbacks to the controller, and its change signal comes back to refresh the parts. When the
 * phase first becomes finished, the result is saved once and the summary opens after the save has
 * ended. The sheets report back through futures, whose values decide whether to leave, repeat or
 * jump to a verse.
 */
#include "features/tasmee/presentation/session/tasmee_session_screen.h"

#include "core/async/future_utils.h"
#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/flags/feature_flags.h"
#include "core/platform/haptics.h"
#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/ui_look.h"
#include "features/hifz/presentation/open_in_mushaf.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/tasmee/presentation/first_use_sheet.h"
#include "features/tasmee/presentation/model_sheet.h"
#include "features/tasmee/presentation/session/session_rules.h"
#include "features/tasmee/presentation/session/session_save.h"
#include "features/tasmee/presentation/session/session_side_panel.h"
#include "features/tasmee/presentation/session/session_top_bar.h"
#include "features/tasmee/presentation/session/session_words_view.h"
#include "features/tasmee/presentation/summary_sheet.h"
#include "features/tasmee/presentation/tasmee_page.h"
#include "features/tasmee/presentation/tasmee_panel_text.h"
#include "features/tasmee/presentation/tasmee_sheet_frame.h"
#include "features/tasmee/presentation/tasmee_texts.h"
#include "features/tasmee/services/model_update.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPromise>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The summary sheet closes with one of these strings or with a verse id, and showSummary() tells
// them apart by value and type.
const QString kAgain = QStringLiteral("again");
const QString kDone = QStringLiteral("done");

// The screen's ground, in the mode's background colour.
class SessionGround final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), tasmeeTokensAt(this).bg);
    }
};

// Keeps the moment a sheet closes and drops its value. The promise is finished whatever the
// outcome was, so a step waiting for the sheet still gets its turn.
QFuture<void> voidOf(const QFuture<QVariant>& future, QObject* context) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    whenFinished(future, context, [promise](QFuture<QVariant>) { promise->finish(); });
    return promise->future();
}

}  // namespace

TasmeeSessionServices programTasmeeServices(ProviderContainer& container) {
    // The haptics live as long as the container, which outlives every screen.
    std::shared_ptr<const Haptics> haptics(&container.read(hapticsProvider), [](const Haptics*) {});
    // The pointer's deleter does nothing: the container owns the object, and the shared pointer
    // merely fits the type the services take.
    return TasmeeSessionServices::of(container.read(tasmeeBackendProvider), std::move(haptics));
}

// One hold on the model auto-updater, released however the screen goes away.
struct TasmeeSessionScreen::UpdaterHold {
    explicit UpdaterHold(ModelAutoUpdater& updater) : updater_(&updater) { updater.hold(); }
    // The updater belongs to the container, so the guarded pointer covers the case where it was
    // destroyed before this hold.
    ~UpdaterHold() {
        if (updater_) (void)updater_->release();
    }
    QPointer<ModelAutoUpdater> updater_;
};

TasmeeSessionScreen::TasmeeSessionScreen(TasmeeSessionRequest request, ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent), request_(std::move(request)) {
    setObjectName(QStringLiteral("TasmeeSessionScreen"));
    // Taken once at the start: strictness, toast time and vibration stay the same for the whole
    // session, and the save uses the same strictness.
    settings_ = container.read(tasmeeSettingsProvider).state();
    // Taken before the controller is made and given back after it is destroyed, so the hold spans
    // the controller's whole life.
    hold_ = std::make_unique<UpdaterHold>(container.read(tasmeeModelAutoUpdaterProvider));
    const TasmeeSessionOptions options{request_.onError, settings_.strictness, settings_.toastSeconds,
                                       settings_.vibration};
    session_ = std::make_unique<TasmeeSessionController>(container.read(tasmeeSessionServicesProvider)(container),
                                                         request_, options);
    // Connected before any step can start, so the first change of the phase is not missed.
    connect(session_.get(), &TasmeeSessionController::changed, this, &TasmeeSessionScreen::changed);

    actions_.onMain = [this] { mainAction(); };
    actions_.onEnd = [this] { endAction(); };
    // With the feature off the callback stays empty, and the panels receive actions without a
    // hint.
    if (hintsOn()) actions_.onHint = [this] { session_->hint(); };
    actions_.onSkip = [this] { session_->skipWaiting(); };
    actions_.onOpenSettings = [this] { openSettings(); };
    actions_.onTouchTest = [this] { touchTest(); };

    // The edition and the surah list change what the page area and the titles show.
    editionWatch_ = container.listen(editionProvider, this, [this] { requestRebuild(); });
    const QFuture<QList<SurahRow>> surahs = container.read(surahsProvider);
    // A list that is already loaded is used directly; otherwise the titles start with surah
    // numbers and a rebuild puts the names in.
    surahs_ = readyValue(surahs);
    if (!surahs_)
        whenFinished(surahs, this, [this](QFuture<QList<SurahRow>> done) {
            try {
                surahs_ = detail::outcomeOf(done);
                requestRebuild();
            } catch (...) {
                // The titles keep the surah numbers.
            }
        });
}

TasmeeSessionScreen::~TasmeeSessionScreen() {
    // Cut first, so that a change sent out during dispose() does not reach a screen that is being
    // taken apart.
    disconnect(session_.get(), nullptr, this, nullptr);
    session_->dispose();
    session_.reset();
    // Released last, when the controller is gone and no longer has a use for the model.
    hold_.reset();
}

// Failing to read the flag counts as off, so the screen still opens, without hints.
bool TasmeeSessionScreen::hintsOn() const {
    try {
        return container_.read(featureFlagsProvider).isOn(Feature::tasmeeHint);
    } catch (...) {
        return false;
    }
}

// A verse picked in the summary wins over the session's own page until the main button starts
// reciting again.
qint64 TasmeeSessionScreen::shownPage() const {
    return pageOverride_.value_or(session_->page());
}

QWidget* TasmeeSessionScreen::build() {
    // Remembered so that resizeEvent() can tell whether a new width needs the other layout.
    wide_ = width() >= kWideFrom;
    const bool arabic = isArabic(this);
    // Made under the screen, so every part reads the language and look in force.
    auto* root = new SessionGround(this);
    auto* v = new QVBoxLayout(root);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const tasmee_session::Titles titles =
        tasmee_session::titlesOf(request_, surahs_, arabic, [this](qint64 n) { return formatCount(this, n); });
    topBar_ = new tasmee_session::TopBar(
        titles.title, titles.subtitle, [this] { leave(); }, [this] { (void)showFirstUse(false); }, root);
    v->addWidget(topBar_);

    pageArea_ = new QWidget(root);
    pageArea_->setObjectName(QStringLiteral("tasmee-page"));
    auto* area = new QVBoxLayout(pageArea_);
    area->setContentsMargins(0, 0, 0, 0);
    // Both the page and the words view start from this state, so a rebuild in the middle of a
    // session shows the words already recited.
    const TasmeePageState state = tasmee_session::pageStateOf(*session_);
    const bool madina = container_.read(editionProvider) == MushafEdition::madina1441;
    // The old widgets belong to the previous tree. Clearing the pointers before one is set again
    // keeps updateParts() from reaching a view this build did not make.
    page_ = nullptr;
    words_ = nullptr;
    // One of the two views is made: the page for this edition while its word boxes are available,
    // otherwise the words view.
    if (madina && !boxesMissing_) {
        const qint64 page = shownPage();
        page_ =
            new TasmeePage(container_, int(page), tasmee_session::wordsOnPage(request_.words, page), state, pageArea_);
        connect(page_, &TasmeePage::boxesMissing, this, [this] {
            // The flag stays set after the rebuild, so later builds go straight to the words view
            // instead of trying the page again.
            boxesMissing_ = true;
            requestRebuild();
        });
        area->addWidget(page_);
    } else {
        words_ = new tasmee_session::WordsView(request_.words, state, pageArea_);
        area->addWidget(words_);
    }
    side_ = nullptr;
    bottom_ = nullptr;
    // The recording controls sit beside the page or beneath it. In both cases they get the same
    // actions and session, so changing the layout does not change what the buttons do.
    if (wide_) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        row->addWidget(pageArea_, 1);
        side_ = new tasmee_session::SidePanel(*session_, actions_, root);
        row->addWidget(side_);
        v->addLayout(row, 1);
    } else {
        v->addWidget(pageArea_, 1);
        bottom_ = new RecordingPanel(*session_, actions_, false, root);
        v->addWidget(bottom_);
    }
    // A new top bar starts at zero, so the session's current progress has to be applied before the
    // tree is shown.
    updateParts();
    return root;
}

void TasmeeSessionScreen::showEvent(QShowEvent* e) {
    RoutedPage::showEvent(e);
    // A widget is shown again after being hidden; the model load and the opening sheets belong to
    // the first time alone.
    if (started_) return;
    started_ = true;
    // A zero timer waits for the event loop, so the sheets do not open while the show event is
    // still being handled.
    QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
}

void TasmeeSessionScreen::resizeEvent(QResizeEvent* e) {
    RoutedPage::resizeEvent(e);
    // Rebuilds just when the width crosses the limit, not on every pixel of a resize. Before the
    // first build there is no layout to compare with.
    if (isBuilt() && (e->size().width() >= kWideFrom) != wide_) requestRebuild();
}

void TasmeeSessionScreen::afterFirstFrame() {
    // Whether the load succeeded is not asked of the future; the phase tells it afterwards. The
    // order is load, then the first-use notice, then the model sheet, so that the two sheets do
    // not open on top of each other.
    whenFinished(session_->loadModel(), this, [this](QFuture<void>) {
        // The phase is read when the step runs, which may be long after the load, once the notice
        // has been closed.
        const auto modelStep = [this] {
            if (session_->phase() == TasmeePhase::needsModel) (void)showModelSheet();
        };
        // Read again from the provider instead of the copy in settings_, which dates from the
        // screen's construction.
        if (!container_.read(tasmeeSettingsProvider).state().firstUseSeen) {
            whenFinished(showFirstUse(true), this, [modelStep](QFuture<void>) { modelStep(); });
            return;
        }
        modelStep();
    });
}

void TasmeeSessionScreen::changed() {
    if (isBuilt()) updateParts();
    // The finished phase can be reported by more than one change, but the result must be stored a
    // single time.
    if (session_->phase() != TasmeePhase::finished || finishHandled_) return;
    // Set before the saving starts, so a change that arrives during these calls finds the work
    // already claimed.
    finishHandled_ = true;
    rememberLastTasmee(container_, *session_);
    // Has to be set before the summary is asked for, since showSummary() does nothing without a
    // save to wait for.
    saving_ = saveTasmeeResult(container_, *session_, settings_.strictness, this);
    // Opened from the event loop, so the controller can finish sending its signal before a sheet
    // appears.
    QTimer::singleShot(0, this, [this] { showSummary(); });
}

// Refreshes what exists at the moment: some of these pointers are null, depending on the layout
// and the view in use.
void TasmeeSessionScreen::updateParts() {
    if (topBar_) topBar_->setProgress(session_->progress());
    const TasmeePageState state = tasmee_session::pageStateOf(*session_);
    if (page_) {
        // The page can move on as the recitation does, so its words are picked anew each time
        // along with the state.
        const qint64 page = shownPage();
        page_->setContent(int(page), tasmee_session::wordsOnPage(request_.words, page), state);
    }
    if (words_) words_->setState(state);
    if (side_) side_->rebuild();
}

void TasmeeSessionScreen::leave() {
    // Sent before the pop, while the screen is certain to exist; the pop may remove it.
    Q_EMIT leaving();
    try {
        if (const std::shared_ptr<AppRouter>& router = container_.read(appRouterProvider)) router->pop();
    } catch (...) {
        qWarning().noquote() << "Tasmee session: no router to leave through";
    }
}

// The one main button means something else in each phase: get the model, close the verse or pause,
// show the summary again, or start.
void TasmeeSessionScreen::mainAction() {
    switch (session_->phase()) {
        case TasmeePhase::needsModel:
            (void)showModelSheet();
            return;
        case TasmeePhase::listening:
            // In verse-by-verse mode the tap says that the verse is done; in continuous mode the
            // same tap pauses.
            if (request_.mode == TasmeeMode::verseByVerse)
                (void)session_->verseDone();
            else
                (void)session_->pause();
            return;
        case TasmeePhase::finished:
            showSummary();
            return;
        default:
            // Starting again drops the verse chosen in the summary, so the view returns to the
            // page the session is on.
            pageOverride_.reset();
            updateParts();
            (void)session_->start();
    }
}

void TasmeeSessionScreen::endAction() {
    // After the end there is nothing left to finish, so the same button closes the screen. With
    // words in the report, finish() leads on to saving and the summary through changed().
    if (session_->phase() == TasmeePhase::finished) return leave();
    // Nothing recited or hinted yet: the screen closes and nothing is stored.
    if (session_->report().verses.isEmpty()) return leave();
    (void)session_->finish();
}

QFuture<QVariant> TasmeeSessionScreen::openSheet(QWidget* content, const QString& key) {
    // Set before the sheet is opened, so a summary asked for in the meantime is turned away.
    sheetOpen_ = true;
    QFuture<QVariant> closed;
    try {
        closed = openTasmeeSheet(this, content, key);
    } catch (...) {
        // When opening fails, the content is deleted here and the flag is taken back; otherwise
        // the summary would stay blocked. The empty ready future lets the callers' next steps run
        // as if the sheet had been dismissed.
        sheetOpen_ = false;
        delete content;
        return readyFuture(QVariant());
    }
    whenFinished(closed, this, [this](QFuture<QVariant>) { sheetOpen_ = false; });
    return closed;
}

// The opening sequence passes true and the help button false, so reading the notice through help
// does not mark it as seen.
QFuture<void> TasmeeSessionScreen::showFirstUse(bool markSeen) {
    auto* sheet = new FirstUseSheet({}, markSeen, this);
    // The click handler gets a guarded pointer, which turns null if the sheet is destroyed.
    QPointer<FirstUseSheet> guard(sheet);
    ProviderContainer* c = &container_;
    // Only the button marks the notice seen; a tap outside leaves it for the next session.
    QObject::connect(sheet->button(), &QAbstractButton::clicked, sheet, [c, guard, markSeen] {
        if (markSeen) (void)c->read(tasmeeSettingsProvider).setFirstUseSeen();
        closeTasmeeSheet(guard, true);
    });
    return voidOf(openSheet(sheet, QStringLiteral("tasmee-first-use-sheet")), this);
}

QFuture<void> TasmeeSessionScreen::showModelSheet() {
    ModelSheetInputs inputs;
    inputs.backend = ModelSheetBackend::of(container_.read(tasmeeBackendProvider));
    QPointer<TasmeeSessionScreen> self(this);
    // The callbacks are handed over when the sheet is made, before its address is known. They
    // share this holder, which is filled right after the construction.
    auto holder = std::make_shared<QPointer<QWidget>>();
    inputs.onInstalled = [self, holder](const InstalledModel& model) {
        // The session learns of the model before the sheet closes. The screen is checked first,
        // because an installation may end after it has gone.
        if (self) self->session_->modelInstalled(model);
        closeTasmeeSheet(*holder, true);
    };
    // Closes without a value; voidOf() ignores the value in either case, so this matters to the
    // sheet alone.
    inputs.onNotNow = [holder] { closeTasmeeSheet(*holder); };
    inputs.onAbout = [self] {
        if (self) (void)self->container_.read(appRouterProvider)->push(QStringLiteral("/mushaf/about"));
    };
    auto* sheet = new ModelSheet(std::move(inputs), this);
    *holder = sheet;
    return voidOf(openSheet(sheet, QStringLiteral("tasmee-model-sheet")), this);
}

void TasmeeSessionScreen::showSummary() {
    // The main button and the end of the session both lead here; a second sheet is refused, and so
    // is a call before a save has begun.
    if (sheetOpen_ || !saving_) return;
    // Report, review list and subtitle are taken now and carried into the callback, so the summary
    // shows what was true when it was asked for.
    const TasmeeReport report = session_->report();
    const QList<VerseReport> review = report.needingReview();
    const QString subtitle = tasmee_session::titlesOf(request_, surahs_, isArabic(this), [this](qint64 n) {
                                 return formatCount(this, n);
                             }).subtitle;
    whenFinished(*saving_, this, [this, report, review, subtitle](QFuture<MasteryChange> done) {
        // Checked again because two calls can wait for the same save: when it ends, the first
        // opens the sheet and the second has to stop here.
        if (sheetOpen_) return;
        MasteryChange change;
        try {
            change = detail::outcomeOf(done);
        } catch (...) {
            // Saving failed: the summary opens without its result line.
        }
        auto holder = std::make_shared<QPointer<QWidget>>();
        SummaryInputs inputs;
        inputs.subtitle = subtitle;
        inputs.elapsed = session_->elapsed();
        inputs.report = report;
        // An empty change means nothing was stored, so the line about the result is left out.
        if (change.saved) inputs.resultNote = masteryChangeSummary(change, AppLocalizations::of(*this));
        inputs.words = request_.words;
        inputs.onVerse = [holder](const VerseReport& verse) { closeTasmeeSheet(*holder, verse.verseId); };
        inputs.onClose = [holder] { closeTasmeeSheet(*holder, kDone); };
        // Without verses to review the callback stays empty, as a repeat request would have no
        // words.
        if (!review.isEmpty()) inputs.onAgain = [holder] { closeTasmeeSheet(*holder, kAgain); };
        auto* sheet = new SummarySheet(std::move(inputs), this);
        *holder = sheet;
        const QFuture<QVariant> closed = openSheet(sheet, QStringLiteral("tasmee-summary-sheet"));
        Q_EMIT summaryOpened();
        whenFinished(closed, this, [this, review](QFuture<QVariant> f) {
            // Asking a future for a result it does not have is not allowed, so a sheet closed
            // without one is read as an empty value.
            const QVariant value = f.isValid() && f.resultCount() > 0 ? f.result() : QVariant();
            if (value == kDone) return leave();
            if (value == kAgain) return again(review);
            // A verse id arrives as a 64-bit integer. Other values, such as the empty one of a
            // plain dismissal, leave the screen as it is.
            if (value.typeId() != QMetaType::LongLong) return;
            const qint64 verseId = value.toLongLong();
            // The first word of the verse decides, so a verse that runs over two pages opens on
            // the one where it begins.
            for (const ExpectedWord& w : request_.words)
                if (w.verseId == verseId) {
                    pageOverride_ = w.page;
                    // The finished session sends no change for this, so the page has to be
                    // refreshed by hand.
                    updateParts();
                    return;
                }
        });
    });
}

void TasmeeSessionScreen::again(const QList<VerseReport>& needingReview) {
    // Built before the pop, while the request still exists, and passed on as a value of its own.
    const std::optional<TasmeeSessionRequest> next = tasmee_session::againRequest(request_, needingReview);
    if (!next) return;
    // The new screen replaces this one; nothing of this screen is touched after the pop.
    const std::shared_ptr<AppRouter> router = container_.read(appRouterProvider);
    // Without a router the finished session stays open, since it could be closed but not replaced.
    if (!router) return;
    router->pop();
    (void)router->push(QStringLiteral("/tasmee/session"), QVariant::fromValue(*next));
}

void TasmeeSessionScreen::openSettings() {
    // A call that fails and a call that answers false are treated alike: the message tells the
    // reader, as the settings did not open.
    whenFinished(container_.read(tasmeeBackendProvider).openAppSettings(), this, [this](QFuture<bool> done) {
        bool opened = false;
        try {
            opened = detail::outcomeOf(done);
        } catch (...) {
        }
        if (opened) return;
        showSnackBar(this, {.message = pickText(tasmee_texts::micSettingsSnack, isArabic(this)),
                            .key = QStringLiteral("tasmee-settings-snack")});
    });
}

void TasmeeSessionScreen::touchTest() {
    // The first and last word are read below, which an empty list does not have.
    if (request_.words.isEmpty()) return;
    const ExpectedWord& first = request_.words.front();
    const ExpectedWord& last = request_.words.back();
    // Writes a verse as surah and ayah with plain digits, such as 2:255, not in the digits of the
    // interface.
    const auto ref = [](const ExpectedWord& w) { return QString::number(w.surah) + u':' + QString::number(w.ayah); };
    (void)openMemorizeInMushaf(this, container_, ref(first), tasmee_session::touchTestKind(request_.range), ref(last));
}

void registerTasmeeSessionScreen() {
    // A local static is initialised once, so calling this function again does not register the
    // screen twice.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("TasmeeSessionScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            // The request travels as the route's extra value, the same way again() sends it; a
            // route without one yields a default request.
            return new TasmeeSessionScreen(match.extra.value<TasmeeSessionRequest>(), c);
        });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
