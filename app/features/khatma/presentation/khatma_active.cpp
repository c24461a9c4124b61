/*
 * Builds the widgets for one open plan once, in the constructor, from the inputs it takes over;
 * nothing here refreshes the cards afterwards, so a newer status needs a newly built view. The
 * plan tab is a column of cards filled by the add methods in display order, and the statistics tab
 * shares a stack with it, driven by the tab bar. Taps on the cards run the callbacks in actions_
 * and don't change the plan here. The one piece of state this class writes back is the tab index,
 * held through a shared pointer.
 */
#include "features/khatma/presentation/khatma_active.h"

#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_tab_bar.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/presentation/khatma_overview.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_rules.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/presentation/prompt_parts.h"
#include "features/khatma/presentation/reader_prompt_texts.h"
#include "features/mushaf/packs/edition_title.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

using namespace khatma_screen_texts;

namespace {

TextStyle small13(const Theme& t) {
    return t.text.bodyMedium.withSize(13).withColour(tokenMuted(t));
}

TextStyle accentTitle(const Theme& t) {
    return t.text.titleMedium.withWeight(600).withColour(khatmaAccent(t));
}

}  // namespace

// The parameters are moved into the members before the body runs, so the code below must read
// inputs_ and actions_. inputs_.tab is dereferenced at once and must not be null.
ActiveKhatma::ActiveKhatma(ActivePlanInputs inputs, KhatmaActions actions, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("khatma-active"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    tabs_ = new KitTabBar({l10n.pick(tabPlan), l10n.pick(tabStatistics)}, *inputs_.tab, this);
    tabs_->setObjectName(QStringLiteral("khatma-tabs"));
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(16, 0, 16, 0);
    auto* tabsBox = new QWidget(this);
    tabsBox->setMaximumWidth(760);
    auto* tabsInner = new QHBoxLayout(tabsBox);
    tabsInner->setContentsMargins(0, 0, 0, 0);
    tabsInner->addWidget(tabs_);
    tabsRow->addStretch(1);
    // The stretch of 100 against 1 on either side gives the tabs nearly the whole row until
    // tabsBox reaches its maximum of 760; past that the side stretches share the rest. A view 1032
    // wide leaves 1000 inside the margins, so the tabs take 760 and 120 stays free on each side.
    tabsRow->addWidget(tabsBox, 100);
    tabsRow->addStretch(1);
    v->addLayout(tabsRow);
    connect(tabs_, &KitTabBar::tapped, this, [this](int i) { selectTab(i); });

    // The order of the addWidget calls fixes the page numbers, which must match the order of the
    // tabs above: 0 for the plan, 1 for the statistics.
    pages_ = new QStackedWidget(this);
    plan_ = buildPlanTab();
    pages_->addWidget(plan_);
    stats_ = new KhatmaStatsTab(inputs_.status, inputs_.today, inputs_.stats, pages_);
    pages_->addWidget(stats_);
    pages_->setCurrentIndex(*inputs_.tab);
    v->addWidget(pages_, 1);
}

// Serves both taps and outside callers. An index other than 0 or 1 changes nothing. Otherwise the
// shared number, the bar and the stack are set together, so currentTab and the page shown agree
// when it returns.
void ActiveKhatma::selectTab(int index) {
    if (index < 0 || index > 1) return;
    *inputs_.tab = index;
    tabs_->setSelected(index);
    pages_->setCurrentIndex(index);
}

// Without a page it does nothing, so a button wired to it can stay in place when the status has no
// page to offer.
void ActiveKhatma::readAt(std::optional<int> page) const {
    if (page) actions_.read(inputs_.status.edition(), *page);
}

// Runs the add methods in the order the cards appear, all appending to the same column. The
// catch-up card, the pending card and the past plans leave no gap when they have nothing to show,
// because those methods return before adding a widget.
QWidget* ActiveKhatma::buildPlanTab() {
    QVBoxLayout* column = nullptr;
    QWidget* page = khatmaScrollPage(this, column);
    page->setObjectName(QStringLiteral("khatma-plan-tab"));
    // khatmaScrollPage hands back only the layout; the widget it lies in is the parent for the
    // cards, as that is what scrolls and is held to the column's width.
    QWidget* body = column->parentWidget();
    addPortionCard(column, body);
    addCatchUpCard(column, body);
    addPendingCard(column, body);
    addProgressCard(column, body);
    addReminderCard(column, body);
    addActions(column, body);
    addPastKhatmas(column, inputs_.completed, actions_, body);
    column->addStretch(1);
    return page;
}

void ActiveKhatma::addPortionCard(QVBoxLayout* column, QWidget* body) {
    const AppLocalizations& l10n = AppLocalizations::of(*body);
    const KhatmaStatus& status = inputs_.status;
    auto* card = new KhatmaCard(body);
    card->setObjectName(QStringLiteral("khatma-portion-card"));
    card->column()->addWidget(khatmaText(l10n.pick(todaysPortion), &accentTitle, card));
    // The order of the three cases matters: a portion in progress wins, then a finished plan, and
    // whatever is left is shown as a portion already read. isComplete is asked only when
    // wirdProgress is empty.
    if (const auto portion = status.wirdProgress()) {
        card->column()->addWidget(
            khatmaText(pageSpanText(l10n, portion->span.from, portion->span.to), &khatmaBody, card));
        card->column()->addWidget(khatmaText(pagesLeftText(l10n, portion->pagesLeft), &khatmaMuted, card));
        auto* read = khatmaButton(ButtonKind::filled, QStringLiteral("auto_stories"), l10n.pick(readNow),
                                  QStringLiteral("khatma-read-now"), true, card);
        const int first = portion->span.from;
        connect(read, &QAbstractButton::clicked, this, [this, first] { readAt(first); });
        card->column()->addWidget(read);
        auto* elsewhere = khatmaButton(ButtonKind::text, {}, l10n.pick(readElsewhere),
                                       QStringLiteral("khatma-read-elsewhere"), false, card);
        const QString uuid = status.khatmah().uuid;
        connect(elsewhere, &QAbstractButton::clicked, this, [this, uuid] { actions_.confirmWird(uuid); });
        card->column()->addWidget(elsewhere, 0, Qt::AlignLeading);
    } else if (status.isComplete()) {
        auto* done = khatmaText(l10n.pick(khatmaComplete), &khatmaBody, card);
        done->setObjectName(QStringLiteral("khatma-complete-note"));
        card->column()->addWidget(done);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new PromptIcon(QStringLiteral("check_circle"), 22, card));
        row->addWidget(khatmaText(l10n.pick(portionRead), &khatmaBody, card), 1);
        card->column()->addLayout(row);
        auto* keep = khatmaButton(ButtonKind::outlined, {}, l10n.pick(keepReading),
                                  QStringLiteral("khatma-keep-reading"), false, card);
        // The page is asked for at the tap, from the status this view was built with; an empty
        // answer makes readAt do nothing.
        connect(keep, &QAbstractButton::clicked, this, [this] { readAt(inputs_.status.currentPage()); });
        card->column()->addWidget(keep, 0, Qt::AlignLeading);
    }
    column->addWidget(card);
}

void ActiveKhatma::addCatchUpCard(QVBoxLayout* column, QWidget* body) {
    const KhatmaStatus& status = inputs_.status;
    // The offer needs both a portion in progress and at least one page to catch up on; with 0
    // pages no card is made at all.
    if (!status.wirdProgress() || status.catchUpPages() <= 0) return;
    const AppLocalizations& l10n = AppLocalizations::of(*body);
    auto* card = new KhatmaCard(body);
    card->setObjectName(QStringLiteral("khatma-catch-up-card"));
    card->column()->addWidget(khatmaText(
        l10n.pick(earlierPages) + l10n.numbers()(status.catchUpPages()),
        [](const Theme& t) { return t.text.bodyLarge.withWeight(600).withColour(tokenInk(t)); }, card));
    auto* note = khatmaText(l10n.pick(catchUpNote), &khatmaMuted, card);
    note->setAlignment(Qt::AlignJustify);
    card->column()->addWidget(note);
    auto* adjust = khatmaButton(ButtonKind::outlined, QStringLiteral("tune"), l10n.pick(adjustPlan),
                                QStringLiteral("khatma-adjust"), false, card);
    const QString uuid = status.khatmah().uuid;
    connect(adjust, &QAbstractButton::clicked, this, [this, uuid] { actions_.catchUp(uuid); });
    card->column()->addWidget(adjust, 0, Qt::AlignLeading);
    column->addWidget(card);
}

void ActiveKhatma::addPendingCard(QVBoxLayout* column, QWidget* body) {
    if (inputs_.pending.isEmpty()) return;
    const AppLocalizations& l10n = AppLocalizations::of(*body);
    auto* card = new KhatmaCard(body);
    card->setObjectName(QStringLiteral("khatma-pending-card"));
    card->column()->addWidget(khatmaText(l10n.pick(waitingReadings), &accentTitle, card));
    // The rows reuse the same object names, so with several waiting readings a lookup by name
    // finds several buttons.
    for (const PendingCredit& pending : inputs_.pending) {
        auto* row = new QHBoxLayout;
        row->addWidget(khatmaText(l10n.pick(readingOn) + shortDateText(l10n, pending.day.date()), &khatmaBody, card),
                       1);
        auto* no = khatmaButton(ButtonKind::text, {}, l10n.pick(reader_prompt_texts::no),
                                QStringLiteral("khatma-pending-no"), false, card);
        auto* yes = khatmaButton(ButtonKind::text, {}, l10n.pick(reader_prompt_texts::countIt),
                                 QStringLiteral("khatma-pending-count"), false, card);
        // Each handler keeps its own copy of the reading, so an answer goes with the row it was
        // given on. The row itself stays until the view is built again.
        connect(no, &QAbstractButton::clicked, this, [this, pending] { actions_.decline(pending); });
        connect(yes, &QAbstractButton::clicked, this, [this, pending] { actions_.accept(pending); });
        row->addWidget(no);
        row->addWidget(yes);
        card->column()->addLayout(row);
    }
    column->addWidget(card);
}

void ActiveKhatma::addProgressCard(QVBoxLayout* column, QWidget* body) {
    const AppLocalizations& l10n = AppLocalizations::of(*body);
    const KhatmaStatus& status = inputs_.status;
    auto* card = new KhatmaCard(body);
    card->setObjectName(QStringLiteral("khatma-progress-card"));
    card->column()->addWidget(khatmaText(status.row().title, &accentTitle, card));
    card->column()->addWidget(
        khatmaText(l10n.pick(inThePagesOf) + editionTitle(l10n, status.edition()), &small13, card));
    progress_ = new ProgressLine(card);
    progress_->setObjectName(QStringLiteral("khatma-progress"));
    progress_->setFixedHeight(8);
    progress_->setValue(status.progress());
    progress_->setAccessibleDescription(progressAccessibleValue(status.progress()));
    card->column()->addWidget(progress_);
    card->column()->addWidget(khatmaText(
        pageCountText(l10n, int(status.readPages().size()), int(status.rangePages().size())), &khatmaBody, card));
    auto* meta = khatmaText(planEndText(l10n, status), &small13, card);
    meta->setObjectName(QStringLiteral("khatma-meta"));
    card->column()->addWidget(meta);
    column->addWidget(card);
}

void ActiveKhatma::addReminderCard(QVBoxLayout* column, QWidget* body) {
    const AppLocalizations& l10n = AppLocalizations::of(*body);
    const KhatmaRow& row = inputs_.status.row();
    // Empty means that no reminder is set; this one value decides the subtitle, the switch and
    // what the handlers below pass on.
    const std::optional<int> current =
        row.reminderTime ? std::optional<int>(int(*row.reminderTime)) : std::optional<int>();
    auto* card = new KhatmaCard(body);
    card->column()->setContentsMargins(4, 4, 4, 4);
    card->setObjectName(QStringLiteral("khatma-reminder-card"));
    auto* tile = new KhatmaTile(QStringLiteral("notifications"), l10n.pick(dailyReminder),
                                current ? timeOfDayText(l10n, *current) : l10n.pick(noReminder), true, card);
    tile->setObjectName(QStringLiteral("khatma-reminder"));
    reminder_ = new KitSwitch(l10n.pick(dailyReminder), tile);
    reminder_->setObjectName(QStringLiteral("khatma-reminder-switch"));
    reminder_->setChecked(current.has_value());
    tile->setTrailing(reminder_);
    const QString uuid = row.uuid;
    connect(tile, &QAbstractButton::clicked, this, [this, uuid, current] { actions_.pickReminder(uuid, current); });
    // clicked arrives after the switch has flipped, so on is the state asked for. With no
    // reminder, a tap gives true, the switch goes back to off and pickReminder runs; with one set,
    // it gives false, the switch goes back to on and clearReminder runs. setChecked emits toggled
    // but not clicked, so putting the switch back doesn't call this handler again. The action
    // comes last, so nothing here touches the view after it.
    connect(reminder_, &QAbstractButton::clicked, this, [this, uuid, current](bool on) {
        // The switch shows the stored reminder; the rebuild after the change moves it.
        reminder_->setChecked(current.has_value());
        if (on)
            actions_.pickReminder(uuid, std::nullopt);
        else
            actions_.clearReminder(uuid);
    });
    card->column()->addWidget(tile);
    column->addWidget(card);
}

void ActiveKhatma::addActions(QVBoxLayout* column, QWidget* body) {
    const AppLocalizations& l10n = AppLocalizations::of(*body);
    const Khatmah& plan = inputs_.status.khatmah();
    const QString uuid = plan.uuid;
    // Holds column, body and l10n by reference, which works because it is called only while this
    // method runs. The run callbacks live on with their buttons, so they carry the uuid by value.
    const auto add = [&](ButtonKind kind, const char* icon, const BilingualText& text, const char* key,
                         std::function<void()> run) {
        auto* button =
            khatmaButton(kind, QString::fromLatin1(icon), l10n.pick(text), QString::fromLatin1(key), false, body);
        connect(button, &QAbstractButton::clicked, this, std::move(run));
        column->addWidget(button, 0, Qt::AlignLeading);
        return button;
    };
    if (!plan.isPrimary)
        add(ButtonKind::outlined, "star_outline", setPrimary, "khatma-set-primary",
            [this, uuid] { actions_.makePrimary(uuid); });
    // Any status other than active gets the resume button, so exactly one of the two is shown.
    if (plan.status == KhatmahStatus::active)
        add(ButtonKind::outlined, "pause", pausePlan, "khatma-pause", [this, uuid] { actions_.pause(uuid); });
    else
        add(ButtonKind::outlined, "play_arrow", resumePlan, "khatma-resume", [this, uuid] { actions_.resume(uuid); });
    add(ButtonKind::outlined, "settings", settings, "khatma-settings",
        [this] { actions_.editSettings(inputs_.status.khatmah()); });
    // An extra 8 on top of the column's spacing of 12, so the last two buttons stand apart from
    // those above.
    column->addSpacing(8);
    add(ButtonKind::outlined, "add", newKhatma, "khatma-new", [this] { actions_.push(QStringLiteral("/khatma/new")); });
    add(ButtonKind::text, "delete", deleteKhatma, "khatma-delete", [this, uuid] { actions_.askDelete(uuid); });
}

}  // namespace norvex
