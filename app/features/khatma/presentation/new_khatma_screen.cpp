/*
 * Runs the three steps that create a reading plan: plan, schedule and review. `build()` makes the
 * frame for the current step, and `buildList()` refills only its scrolling part when the form or a
 * followed value changes. Edits and arriving data both go through `scheduleList()`, which folds
 * several requests into one later build. The form lives in the screen, not in the step widgets, so
 * it survives moving between steps. At the last step `start()` turns it into a plan, and `saving_`
 * holds off a second start and the step-back arrow until the service answers.
 */
#include "features/khatma/presentation/new_khatma_screen.h"

#include "core/async/follow_future.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/date_time_pickers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/domain/new_plan_texts.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_plan_handlers.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/presentation/new_plan/new_khatma_texts.h"
#include "features/khatma/presentation/new_plan/new_plan_steps.h"
#include "features/khatma/services/khatma_service.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

using namespace new_khatma_texts;

// The small chevron between two step names, pointing along the reading direction.
class StepChevron : public QWidget {
public:
    explicit StepChevron(QWidget* parent) : QWidget(parent) {
        setFixedSize(16, 16);
        // Lets clicks through to whatever lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // In a right-to-left layout the next step lies to the left, hence the swapped icon.
        // Direction and colour are read at paint time, so a repaint is enough to follow a change
        // in either.
        paintIcon(p, QRectF(rect()), isRtl(this) ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                  tokenMuted(ThemeScope::of(this)));
    }
};

// Indexed by `step_`, so the order must match the branches of `buildList()`. A fourth step would
// also have to change the 3 in `stepHeader()`, the clamp in `goTo()` and the comparisons of
// `step_` with 2.
constexpr BilingualText kStepNames[] = {stepPlan, stepSchedule, stepReview};

// Needs a `step` of 0 to 2, as it indexes `kStepNames` without a check; `goTo()` keeps `step_` in
// that range.
QWidget* stepHeader(int step, QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("khatma-new-header"));
    auto* v = new QVBoxLayout(header);
    v->setContentsMargins(16, 4, 16, 8);
    v->setSpacing(8);
    auto* title = khatmaText(
        l10n.pick(kStepNames[step]), [](const Theme& t) { return t.text.titleMedium.withColour(tokenInk(t)); }, header);
    title->setObjectName(QStringLiteral("khatma-new-step-title"));
    title->setHeading(true);
    v->addWidget(title);
    auto* progress = new ProgressLine(header);
    progress->setObjectName(QStringLiteral("khatma-new-progress"));
    // Gives about 0.33, 0.67 and 1.0 for the three steps. The divisor has to be floating point:
    // whole-number division would give 0 for the first two.
    progress->setValue((step + 1) / 3.0);
    v->addWidget(progress);
    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) names->addWidget(new StepChevron(header), 0, Qt::AlignVCenter);
        const bool current = i == step;
        // The style is a function of the theme that the label may call after this loop has ended,
        // so `current` is captured by value.
        auto* name = new KitLabel(
            l10n.pick(kStepNames[i]),
            [current](const Theme& t) {
                const TextStyle base = t.text.bodySmall.withSize(12);
                return current ? base.withWeight(700).withColour(khatmaAccent(t)) : base.withColour(tokenMuted(t));
            },
            header);
        name->setObjectName(QStringLiteral("khatma-new-step-name-%1").arg(i));
        names->addWidget(name, 0, Qt::AlignVCenter);
    }
    // Takes up the spare width, keeping the names together at the leading edge.
    names->addStretch(1);
    v->addLayout(names);
    return header;
}

}  // namespace

// `pages_` takes its key from `edition_`, so `edition_` must be declared before it in the class,
// since declaration order decides initialisation order. The closing `true` of each followed value
// asks for failures to be told as well; without it a failed load would leave the loading state on
// screen.
NewKhatmaScreen::NewKhatmaScreen(ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent),
      edition_(container.read(editionProvider)),
      index_(
          container, quranIndexProvider, this, [this] { scheduleList(); }, true),
      surahs_(
          container, surahsProvider, this, [this] { scheduleList(); }, true),
      pages_(
          container, editionPagesProvider(EditionKey{edition_}), this, [this] { scheduleList(); }, true) {
    setObjectName(QStringLiteral("NewKhatmaScreen"));
}

// Makes a whole new frame and points `scroll_`, `listHost_` and `main_` into it, so nothing may
// hold on to their earlier values across a step change.
QWidget* NewKhatmaScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString title = l10n.pick(khatma_screen_texts::newKhatma);
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (step_ == 0) {
        v->addWidget(routedTopBar(title, container_, column));
    } else {
        // On the later steps the arrow goes back a step, not off the screen.
        auto* bar = new LookTopBar({.title = title, .canPop = [] { return true; }}, column);
        // Does nothing while saving, so the review stays up until the service has answered. The
        // check of `step_` covers a further click on this bar after an earlier one has already
        // brought the step down to 0.
        connect(bar, &LookTopBar::backRequested, this, [this] {
            if (step_ > 0 && !saving_) goTo(step_ - 1);
        });
        v->addWidget(bar);
    }
    v->addWidget(stepHeader(step_, column));

    QVBoxLayout* listColumn = nullptr;
    QScrollArea* scroll = nullptr;
    v->addWidget(khatmaScrollPage(column, listColumn, &scroll), 1);
    scroll_ = scroll;
    // `khatmaScrollPage` hands back the layout; the widget that owns it is the parent for every
    // list that `buildList()` makes.
    listHost_ = listColumn->parentWidget();

    auto* footer = new QWidget(column);
    auto* f = new QVBoxLayout(footer);
    f->setContentsMargins(16, 8, 16, 16);
    main_ = khatmaButton(ButtonKind::filled, {}, {}, QStringLiteral("khatma-new-main"), true, footer);
    main_->setMinimumHeight(50);
    auto* ring = new ProgressRing(main_);
    // `updateButton()` finds the ring by this name among the button's children, so the two strings
    // must stay equal.
    ring->setObjectName(QStringLiteral("khatma-new-saving"));
    ring->setValue(-1);
    ring->setFixedSize(20, 20);
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring->hide();
    // Validity is checked again here because `change()` alters the form at once, while the
    // button's enabled state is only refreshed by the scheduled build. A click in between would
    // otherwise pass with an invalid form.
    connect(main_, &QAbstractButton::clicked, this, [this] {
        if (saving_ || !stepValid()) return;
        if (step_ < 2)
            goTo(step_ + 1);
        else
            start();
    });
    f->addWidget(main_);
    v->addWidget(footer);

    // The old list belongs to the frame being replaced. Clearing the pointer keeps `buildList()`
    // from treating it as part of the new one, and makes the new step start at the top instead of
    // at the old scroll position.
    list_ = nullptr;
    buildList();

    LookScaffoldOptions options;
    options.maxWidth = 760;
    auto* scaffold = new LookScaffold(column, options, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    return scaffold;
}

// None until both the index and the edition's pages have arrived.
std::optional<int> NewKhatmaScreen::pageCount() const {
    if (!index_.value() || !pages_.value()) return std::nullopt;
    return planPageCount(*index_.value(), *pages_.value());
}

// Reports the first value that holds up the current step, in the order index, surahs, pages,
// together with a way to retry it. A default `LoadState` means that the step can be shown.
NewKhatmaScreen::LoadState NewKhatmaScreen::loadState() const {
    // The schedule step can be drawn without any loaded data, so a slow or failed load doesn't
    // block it.
    if (step_ == 1) return {};
    ProviderContainer* c = &container_;
    // The value is asked for before the failure: after a failed recomputation the earlier value is
    // still held, and the step goes on showing it.
    const auto waitOn = [](const auto& value, std::function<void()> retry) -> std::optional<LoadState> {
        if (value.value()) return std::nullopt;
        if (value.failed()) return LoadState{Wait::failed, value.error(), std::move(retry)};
        return LoadState{Wait::loading, {}, {}};
    };
    // Retrying invalidates the provider, which `index_` listens to, so the new result comes back
    // through `scheduleList()`.
    if (auto s = waitOn(index_, [c] { c->invalidate(quranIndexProvider); })) return *s;
    if (auto s = waitOn(surahs_, [c] { c->invalidate(surahsProvider); })) return *s;
    const EditionKey key{edition_};
    // Only the review needs the page data; the first step is usable while it still loads.
    if (step_ == 2)
        if (auto s = waitOn(pages_, [c, key] { c->invalidate(editionPagesProvider(key)); })) return *s;
    return {};
}

bool NewKhatmaScreen::stepValid() const {
    switch (step_) {
        case 0:
            // A kind without a range is valid at once. A range can only be checked against the
            // index, so until that arrives the button stays disabled.
            return !isRangeKind(form_.kind) || (index_.value() && validRange(form_, *index_.value()));
        case 1:
            return form_.restDays.size() < 7;
        default:
            // The same three values that `loadState()` waits for at the review.
            return index_.value() && surahs_.value() && pages_.value();
    }
}

// Any number of requests before the timer fires lead to a single build.
void NewKhatmaScreen::scheduleList() {
    if (scheduled_) return;
    scheduled_ = true;
    // After the event that asked: the control that was used may be one the build replaces.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the build, so a request made during it schedules another instead of being
        // swallowed.
        scheduled_ = false;
        buildList();
    });
}

void NewKhatmaScreen::buildList() {
    // Data can arrive before `build()` has made the frame. Nothing is lost by returning, as
    // `build()` calls this itself.
    if (!scroll_ || !listHost_) return;
    QWidget* host = listHost_;
    auto* listColumn = qobject_cast<QVBoxLayout*>(host->layout());
    if (!listColumn) return;
    ++listBuilds_;
    // Read before the list is replaced, since swapping the content can move the scroll bar.
    const int scrolled = list_ ? scroll_->verticalScrollBar()->value() : 0;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const Day today = container_.read(todayProvider).state();
    const LoadState state = loadState();
    QWidget* next = nullptr;
    if (state.wait == Wait::loading) {
        next = buildLoadingState(host);
    } else if (state.wait == Wait::failed) {
        next = buildLoadFailure(khatma_handlers::failureText(state.error, l10n.localeName()), state.retry, host);
    } else {
        // Index and surahs go in as pointers because the schedule step is built without waiting
        // for them and may get null. They point into values that a later recomputation overwrites.
        const NewPlanStepInputs in{.form = form_,
                                   .index = index_.value() ? &*index_.value() : nullptr,
                                   .surahs = surahs_.value() ? &*surahs_.value() : nullptr,
                                   .edition = edition_,
                                   .today = today};
        // `rename` stores the name without scheduling a build, because a build would replace the
        // field while the user types in it. The name plays no part in `stepValid()`, so the button
        // needs no refresh either.
        const NewPlanEdits edits{.change = [this](const NewPlanForm& f) { change(f); },
                                 .rename = [this](const QString& text) { form_.name = text; },
                                 .pickEndDate = [this] { pickEndDate(); },
                                 .switchReminder = [this](bool on) { switchReminder(on); }};
        if (step_ == 0) {
            next = buildPlanStep(in, edits, host);
        } else if (step_ == 1) {
            next = buildScheduleStep(in, edits, host);
        } else {
            // `loadState()` has already made sure of all three values at this step, so they and
            // `pageCount()` can be dereferenced here.
            const NewPlanContext context{.index = *index_.value(),
                                         .surahs = *surahs_.value(),
                                         .edition = edition_,
                                         .pageCount = *pageCount(),
                                         .today = today};
            next = buildReviewStep(summaryLines(l10n, form_, context), host);
        }
    }
    replaceBody(listColumn, list_, next);
    if (scrolled > 0) {
        // The new list's height is known once its layout has run.
        host->layout()->activate();
        scroll_->widget()->layout()->activate();
        // A scroll bar cuts a value to its current range, which may not have grown to the new list
        // yet. Hence the second try on the next turn of the event loop, through a `QPointer`
        // because a step change may have removed the area by then.
        scroll_->verticalScrollBar()->setValue(scrolled);
        QPointer<QScrollArea> area = scroll_;
        QTimer::singleShot(0, this, [area, scrolled] {
            if (area && area->verticalScrollBar()->value() != scrolled) area->verticalScrollBar()->setValue(scrolled);
        });
    }
    // Validity depends on the same form and data as the list, so each build ends by refreshing the
    // button.
    updateButton();
}

void NewKhatmaScreen::updateButton() {
    if (!main_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString label = l10n.pick(step_ == 2 ? startLabel : continueLabel);
    // The label makes room for the ring while saving, but the accessible name keeps it, so a
    // screen reader still has something to announce.
    main_->setText(saving_ ? QString() : label);
    main_->setAccessibleName(label);
    main_->setEnabled(!saving_ && stepValid());
    if (auto* ring = main_->findChild<ProgressRing*>(QStringLiteral("khatma-new-saving"))) {
        ring->setVisible(saving_);
        // The ring is in no layout, so it is centred by hand: in a button of 300 by 50 the ring of
        // 20 by 20 goes to (140, 15).
        ring->move((main_->width() - ring->width()) / 2, (main_->height() - ring->height()) / 2);
    }
}

void NewKhatmaScreen::change(const NewPlanForm& form) {
    form_ = form;
    scheduleList();
}

void NewKhatmaScreen::goTo(int step) {
    step_ = std::clamp(step, 0, 2);
    // The top bar and the step header depend on the step too, so refilling the list would not be
    // enough.
    requestRebuild();
}

// The day count includes today, so the end date is `days - 1` days ahead: with 30 days from 1
// March the picker opens on 30 March, and 1 day means ending today.
void NewKhatmaScreen::pickEndDate() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const Day today = container_.read(todayProvider).state();
    const DatePickerSpec spec{.key = QStringLiteral("khatma-new-date-picker"),
                              .title = l10n.pick(endDate),
                              .initial = today.add(form_.days - 1).date(),
                              .first = today.date(),
                              .last = today.add(kLastPickableDayOffset).date()};
    followFuture(
        showDatePicker(this, spec), this,
        [this, today](const QVariant& picked) {
            // No valid date means nothing was chosen, and the form stays as it is.
            if (!picked.isValid()) return;
            const QDate date = clampedDate(picked.toDate(), today.date(), today.add(kLastPickableDayOffset).date());
            // Copied when the answer arrives, not when the picker opened, so edits made in between
            // are kept.
            NewPlanForm next = form_;
            next.days = daysForEndDay(today, Day::fromDate(date));
            change(next);
        },
        [](const std::exception_ptr&) {});
}

// Switching off clears the reminder at once; switching on changes nothing until a time has been
// picked.
void NewKhatmaScreen::switchReminder(bool on) {
    if (!on) {
        NewPlanForm next = form_;
        next.reminderMinutes.reset();
        change(next);
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const TimePickerSpec spec{.key = QStringLiteral("khatma-new-time-picker"),
                              .title = l10n.pick(new_plan_texts::dailyReminder),
                              .initial = QTime(20, 0)};
    followFuture(
        showTimePicker(this, spec), this,
        [this](const QVariant& picked) {
            NewPlanForm next = form_;
            if (picked.isValid()) {
                const QTime time = picked.toTime();
                // Stored as minutes since midnight: 20:30 becomes 20 * 60 + 30 = 1230.
                next.reminderMinutes = time.hour() * 60 + time.minute();
            }
            // Built again either way: the switch shows the value, on or still off.
            change(next);
        },
        [this](const std::exception_ptr&) { scheduleList(); });
}

void NewKhatmaScreen::start() {
    const std::optional<int> pages = pageCount();
    // The range is checked again because at the review `stepValid()` only looks at whether the
    // data is there, and the index may have been recomputed since the range was chosen.
    if (saving_ || !index_.value() || !surahs_.value() || !pages || !validRange(form_, *index_.value())) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NewPlanContext context{.index = *index_.value(),
                                 .surahs = *surahs_.value(),
                                 .edition = edition_,
                                 .pageCount = *pages,
                                 .today = container_.read(todayProvider).state()};
    const std::optional<Khatmah> plan = planToStart(l10n, form_, context, QDateTime::currentDateTime());
    // Without a plan nothing has been marked as saving yet, so the screen simply stays usable.
    if (!plan) return;
    // Set before the service is called, so a second click cannot create a second plan.
    saving_ = true;
    updateButton();
    KhatmaService* service = container_.read(khatmaServiceProvider).get();
    ProviderContainer* c = &container_;
    QPointer<NewKhatmaScreen> self(this);
    // Followed on the service, which outlives the screen: a creation that ends after the user
    // has left is only logged.
    followFuture(
        service->createKhatmah(*plan), service,
        [self, c](const Khatmah&) {
            // Pops only while this screen is showing; otherwise the pop would close whatever route
            // the user has moved on to. `saving_` stays set, which keeps the button blocked while
            // the screen leaves.
            if (self && self->isVisible()) c->read(appRouterProvider)->pop();
        },
        [self](const std::exception_ptr& error) {
            if (!self || !self->isVisible()) {
                qWarning().noquote() << QStringLiteral("khatma: creating the plan failed after its screen closed:")
                                     << khatma_handlers::failureText(error, QStringLiteral("en"));
                // The screen may still exist though hidden, and the button has to work again if
                // the user returns to it.
                if (self) {
                    self->saving_ = false;
                    self->updateButton();
                }
                return;
            }
            const AppLocalizations& texts = AppLocalizations::of(*self);
            self->saving_ = false;
            self->updateButton();
            showSnackBar(self, {.message = texts.pick(khatma_screen_texts::createFailed) +
                                           khatma_handlers::failureText(error, texts.localeName()),
                                .key = QStringLiteral("khatma-new-failure")});
        });
}

void registerNewKhatmaScreen() {
    // A function-local static is initialised once, so repeated calls register the screen a single
    // time.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("NewKhatmaScreen"),
                            [](const RouteMatch&, ProviderContainer& c) { return new NewKhatmaScreen(c); });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
