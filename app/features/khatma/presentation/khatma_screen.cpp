/*
 * Shows the plan screen: a top bar over one body that is replaced when its data changes. Listeners
 * for the plan data and route changes call scheduleBody, which runs buildBody on a later turn of
 * the event loop. buildBody sums up the load states in bodyInputs, lets khatmaBodyFor choose a
 * kind and has makeBody create that view. The tab and statistics state belong to the screen, so
 * they outlast a replaced body. Newly completed plans arrive as events and lead through
 * checkCompletion to an offer to start again, one at a time. The last part registers the screen
 * and its sheets by name.
 */
#include "features/khatma/presentation/khatma_screen.h"

#include "core/async/follow_future.h"
#include "core/flags/feature_flags.h"
#include "core/router/router_providers.h"
#include "core/router/screen_openers.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/routed_chrome.h"
#include "features/khatma/presentation/catch_up_sheet.h"
#include "features/khatma/presentation/completion_offer.h"
#include "features/khatma/presentation/khatma_active.h"
#include "features/khatma/presentation/khatma_overview.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_providers.h"
#include "features/khatma/presentation/khatma_settings_sheet.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/presentation/new_khatma_screen.h"
#include "features/khatma/services/khatma_service.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace norvex {

namespace {

// Flags that cannot be read count as off, so the group entry is left out and the rest of the
// screen still builds.
bool groupReadingOn(ProviderContainer& container) {
    try {
        return container.read(featureFlagsProvider).isOn(Feature::groupKhatma);
    } catch (const std::exception&) {
        return false;
    }
}

const QList<KhatmaRow>& completedRowsOf(ProviderContainer& container) {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const QList<KhatmaRow> none;
    try {
        return container.read(completedKhatmasProvider).valueOr(none);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("khatma: the completed plans cannot be read:") << e.what();
        return none;
    }
}

// The offset of the first visible scroll area, or 0 without one. Hidden areas are passed over,
// since their offset is not what the user sees.
int scrollOf(QWidget* widget) {
    if (!widget) return 0;
    for (QScrollArea* area : widget->findChildren<QScrollArea*>())
        if (area->isVisible()) return area->verticalScrollBar()->value();
    return 0;
}

}  // namespace

KhatmaScreenArgs KhatmaScreenArgs::of(const RouteMatch& match) {
    const QVariant plan = match.argument(QStringLiteral("plan"));
    // An empty `plan` argument is treated like a missing one, so args_.plan, when set, always
    // holds a non-empty uuid.
    if (!plan.isValid() || plan.toString().isEmpty()) return {};
    return {plan.toString()};
}

KhatmaScreen::KhatmaScreen(KhatmaScreenArgs args, ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent),
      args_(std::move(args)),
      statuses_(
          container, khatmaStatusesProvider, this, [this] { scheduleBody(); }, true),
      pending_(
          container, pendingCreditsProvider, this, [this] { scheduleBody(); }, false) {
    setObjectName(QStringLiteral("KhatmaScreen"));
    followPlan();
    const auto rebuild = [this] { scheduleBody(); };
    // The completed plans are an addition to the screen: if they cannot be followed, the open
    // plans still show and only a warning is logged.
    try {
        subscriptions_.push_back(container_.listen(completedKhatmasProvider, this, rebuild));
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("khatma: the completed plans cannot be followed:") << e.what();
    }
    subscriptions_.push_back(container_.listen(khatmahEventsProvider, this, [this] { checkCompletion(); }));
}

// Must run after each change of args_.plan. The old follower is dropped first, so a late result
// for the previous plan cannot reach the new one; without a plan in the route, completedPlan_
// stays null.
void KhatmaScreen::followPlan() {
    completedPlan_.reset();
    if (args_.plan)
        completedPlan_ = std::make_unique<LatestFutureValue<std::optional<KhatmaStatus>>>(
            container_, completedKhatmaStatusProvider(*args_.plan), this, [this] { scheduleBody(); }, true);
}

void KhatmaScreen::setMatch(const RouteMatch& match) {
    KhatmaScreenArgs next = KhatmaScreenArgs::of(match);
    // Arriving again at the same plan keeps its tab, statistics and current body; only a different
    // plan resets them.
    if (next.plan == args_.plan) return;
    args_ = std::move(next);
    *tab_ = 0;
    *stats_ = KhatmaStatsState{};
    followPlan();
    scheduleBody();
}

// Null whenever the body shown is not the active plan's view.
ActiveKhatma* KhatmaScreen::activeView() const {
    return qobject_cast<ActiveKhatma*>(body_.data());
}

QWidget* KhatmaScreen::build() {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    // Forgets the actions of an earlier build, since new ones are made for the new column below.
    topActions_.clear();
    ProviderContainer* c = &container_;
    const auto action = [&](const BilingualText& label, const BilingualText& shortLabel, const char* icon,
                            const char* key, const char* location) {
        auto* a = new LabeledAction(l10n.pick(label), l10n.pick(shortLabel), QString::fromLatin1(icon), column);
        a->setObjectName(QString::fromLatin1(key));
        const QString to = QString::fromLatin1(location);
        connect(a, &QAbstractButton::clicked, this, [c, to] { (void)c->read(appRouterProvider)->push(to); });
        topActions_ << a;
    };
    if (groupReadingOn(container_)) action(groupKhatma, groupShort, "groups", "group-khatma-entry", "/khatma/group");
    action(readingReports, reportsShort, "insights", "khatma-reports-entry", "/khatma/reports");
    action(journal, journalShort, "edit_note", "khatma-journal-entry", "/khatma/journal");
    // Copied one by one because a list of LabeledAction pointers does not convert to the list of
    // QWidget pointers that the top bar is given.
    QList<QWidget*> actions;
    for (LabeledAction* a : topActions_) actions << a;
    v->addWidget(routedTopBar(l10n.pick(khatma_screen_texts::title), container_, column, actions));

    bodyHolder_ = new QVBoxLayout;
    bodyHolder_->setContentsMargins(0, 0, 0, 0);
    // Has to come before buildBody, which takes the new body's parent from
    // bodyHolder_->parentWidget(); the layout only has that widget once it is nested in the
    // column's layout.
    v->addLayout(bodyHolder_, 1);
    // Cleared so that replaceBody does not take a view from an earlier build for the one to
    // replace here.
    body_ = nullptr;
    buildBody();

    LookScaffoldOptions options;
    options.maxWidth = 1080;
    auto* scaffold = new LookScaffold(column, options, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    return scaffold;
}

void KhatmaScreen::scheduleBody() {
    // Requests made before the timer fires share one rebuild: if the statuses and the pending
    // credits both change in one turn, buildBody runs once. Before build() has made the holder
    // there is nothing to fill.
    if (scheduled_ || !bodyHolder_) return;
    scheduled_ = true;
    // After the event that caused it: a control of the body may have asked.
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        if (bodyHolder_) buildBody();
    });
}

KhatmaBodyInputs KhatmaScreen::bodyInputs() const {
    KhatmaBodyInputs in;
    in.plan = args_.plan;
    // A failure is tested before a value, so it wins if both are present; with neither, the phase
    // keeps its default.
    if (statuses_.failed())
        in.open = LoadPhase::failed;
    else if (statuses_.value())
        in.open = LoadPhase::ready;
    if (statuses_.value())
        for (const KhatmaStatus& s : *statuses_.value()) in.openUuids << s.row().uuid;
    if (completedPlan_) {
        if (completedPlan_->failed())
            in.completedPlan = LoadPhase::failed;
        else if (completedPlan_->value()) {
            in.completedPlan = LoadPhase::ready;
            // A finished lookup may still hold no plan. That is kept apart from a failed one, so
            // khatmaBodyFor can tell "not found" from "could not be read".
            in.completedPlanFound = completedPlan_->value()->has_value();
        }
    }
    return in;
}

QWidget* KhatmaScreen::makeBody(KhatmaBody kind, QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QList<KhatmaRow>& completed = completedRowsOf(container_);
    const Day today = container_.read(todayProvider).state();
    switch (kind) {
        case KhatmaBody::loading:
            return centredProgress(parent);
        case KhatmaBody::failure:
            return centredMessage(l10n.pick(khatma_screen_texts::loadFailed), parent);
        case KhatmaBody::active: {
            // The result of find_if is dereferenced directly, so this case requires args_.plan to
            // name one of the loaded open plans. bodyInputs supplies the uuids from which
            // khatmaBodyFor can decide that.
            ActivePlanInputs in{
                .status = *std::find_if(statuses_.value()->begin(), statuses_.value()->end(),
                                        [this](const KhatmaStatus& s) { return s.row().uuid == *args_.plan; }),
                .completed = completed,
                .pending = {},
                .today = today,
                .tab = tab_,
                .stats = stats_};
            // Credits that have not loaded leave the list empty and do not hold back the body;
            // their arrival schedules another build. Credits of other plans are filtered out.
            if (pending_.value())
                for (const PendingCredit& p : *pending_.value())
                    if (p.khatmaUuid == *args_.plan) in.pending << p;
            return new ActiveKhatma(std::move(in), khatmaActionsFor(this, container_), parent);
        }
        case KhatmaBody::completed:
            // Unwraps twice, the loaded value and then the optional plan in it, so this case
            // requires completedPlanFound to be true.
            return buildCompletedPlan(**completedPlan_->value(), today, stats_, parent);
        case KhatmaBody::empty:
            return buildEmptyState(completed, khatmaActionsFor(this, container_), parent);
        case KhatmaBody::overview:
            return buildOverview(*statuses_.value(), completed, khatmaActionsFor(this, container_), parent);
    }
    return centredProgress(parent);
}

void KhatmaScreen::buildBody() {
    QWidget* holder = bodyHolder_->parentWidget();
    const KhatmaBody kind = khatmaBodyFor(bodyInputs());
    // Read before replaceBody, which hides the old body at once and so would make scrollOf return
    // 0. The offset is kept only between bodies of the same kind, as it means nothing in a
    // different layout.
    const int scrolled = kind == kind_ ? scrollOf(body_) : 0;
    kind_ = kind;
    ++bodyBuilds_;
    QWidget* next = makeBody(kind, holder);
    replaceBody(bodyHolder_, body_, next, 1);
    // isVisibleTo asks whether the area would show if `next` did, which works even when `next`
    // itself is not yet on screen; isVisible would be false then.
    if (scrolled > 0)
        for (QScrollArea* area : next->findChildren<QScrollArea*>())
            if (area->isVisibleTo(next)) {
                area->verticalScrollBar()->setValue(scrolled);
                break;
            }
    // A completion that came while an offer was running is offered now.
    checkCompletion();
}

// Called for each plan event and after each body build. It does nothing while an offer is
// scheduled or running, or when no plan was completed.
void KhatmaScreen::checkCompletion() {
    const std::optional<BookChange>& change = container_.read(khatmahEventsProvider).state();
    if (!change || change->completed.isEmpty() || completionShown_) return;
    // Set before the timer starts, so a second event or a rebuild in the meantime cannot schedule
    // another offer.
    completionShown_ = true;
    // A copy, because the event state may be replaced or cleared before the offer runs. Only the
    // first completed plan of a change is offered.
    const Khatmah first = change->completed.first();
    QTimer::singleShot(0, this, [this, first] { runCompletionOffer(first); });
}

void KhatmaScreen::runCompletionOffer(const Khatmah& completed) {
    // The flag stays set when the screen is not shown: the offer waits for no later frame.
    if (!isVisible()) return;
    // The event is used up before the dialog opens; otherwise the next checkCompletion after the
    // flag is lowered would offer the same plan again.
    container_.read(khatmahEventsProvider).set(std::nullopt);
    QPointer<KhatmaScreen> self(this);
    ProviderContainer* c = &container_;
    // With the service as context, the answer is handled even if the screen is destroyed while the
    // dialog is open; `self` then tells whether the screen still exists.
    QObject* keeper = c->read(khatmaServiceProvider).get();
    followFuture(
        showCompletionDialog(this), keeper,
        [self, c, completed](bool again) {
            (void)c->read(khatmaReviewPromptProvider)(ReviewPrompt::ReviewMoment::khatmaComplete);
            // Restarting needs both a yes and a screen that is still shown. In the other cases the
            // flag is lowered, if the screen exists, so that a later completion can be offered.
            if (!again || !self || !self->isVisible()) {
                if (self) self->completionShown_ = false;
                return;
            }
            // Here the screen itself is the context, which is why the callbacks use `self` without
            // a check. The flag stays up until the restart has ended, whether it worked or failed.
            followFuture(
                restartCompletedPlan(self, *c, completed), self.data(), [self] { self->completionShown_ = false; },
                [self](const std::exception_ptr&) { self->completionShown_ = false; });
        },
        [self](const std::exception_ptr&) {
            if (self) self->completionShown_ = false;
        });
}

namespace {

// The content of the entry just added to the window's overlay.
template <typename Content>
QWidget* newestOverlayContent(QWidget* context) {
    // Relies on the sheet or dialog having added its entry before its show call returned, with the
    // newest entry last. Gives null when there is no entry or it holds no such content.
    const QList<QWidget*> entries = OverlayLayer::of(context)->entries();
    return entries.isEmpty() ? nullptr : entries.last()->findChild<Content*>();
}

// A plan for the settings sheet's picture: the first open plan, else a new one.
Khatmah samplePlan(ProviderContainer& container, const AppLocalizations& l10n) {
    try {
        const QFuture<QList<KhatmaStatus>> statuses = container.read(khatmaStatusesProvider);
        // result() would block on an unfinished future, and a failed one has no results; both fall
        // through to the made-up plan, as does an empty list.
        if (statuses.isFinished() && statuses.resultCount() > 0 && !statuses.result().isEmpty())
            return statuses.result().first().khatmah();
    } catch (const std::exception&) {
    }
    Khatmah plan;
    plan.title = l10n.pick(khatma_screen_texts::title);
    plan.restWeekdays = {5};
    return plan;
}

}  // namespace

void registerKhatmaScreens() {
    // The initializer of a local static runs once, so repeated calls register nothing twice.
    static const bool once = [] {
        registerNewKhatmaScreen();
        ScreenRegistry::add(QStringLiteral("KhatmaScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            return new KhatmaScreen(KhatmaScreenArgs::of(match), c);
        });
        ScreenOpeners::add(QStringLiteral("khatmaCatchUpSheet"),
                           [](QWidget* context, ProviderContainer&, const QString& args) -> QWidget* {
                               // The sheet takes no arguments, so an opener called with some
                               // returns null and shows nothing. The openers below follow the same
                               // rule.
                               if (!args.isEmpty()) return nullptr;
                               (void)showCatchUpSheet(context);
                               return newestOverlayContent<KhatmaTile>(context);
                           });
        ScreenOpeners::add(QStringLiteral("khatmaSettingsSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               if (!args.isEmpty()) return nullptr;
                               (void)showKhatmaSettingsSheet(context,
                                                             samplePlan(container, AppLocalizations::of(*context)));
                               return newestOverlayContent<KhatmaSettingsForm>(context);
                           });
        ScreenOpeners::add(QStringLiteral("khatmaCompletionDialog"),
                           [](QWidget* context, ProviderContainer&, const QString& args) -> QWidget* {
                               if (!args.isEmpty()) return nullptr;
                               (void)showCompletionDialog(context);
                               return newestOverlayContent<QWidget>(context);
                           });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
