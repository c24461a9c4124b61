/*
 * Builds the widgets for a list of open plans, for no open plan and for one completed plan. The
 * build functions make a new tree under the given parent and keep no state, so a change in the
 * plans calls for a new tree. The overview shows a PlanCard for each open plan, and both it and
 * the empty state end with the tiles of the past plans. Taps go out through openPlan and push,
 * copied into the handlers because the widgets outlive the call that made them.
 */
#include "features/khatma/presentation/khatma_overview.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_rules.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/presentation/prompt_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

using namespace khatma_screen_texts;

// The order in which labels join labels_ is the order of texts and of the accessible name, so a
// new label has to be added at its place from top to bottom. The status is read only here; the
// card keeps just the uuid, and has to be made again to show a change.
PlanCard::PlanCard(const KhatmaStatus& status, QWidget* parent) : QAbstractButton(parent), uuid_(status.row().uuid) {
    setObjectName(QStringLiteral("khatma-plan-card"));
    // The labels inside take the ink of the text, not a button's text colour.
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* title = khatmaText(
        status.row().title, [](const Theme& t) { return t.text.titleMedium.withWeight(600).withColour(tokenInk(t)); },
        this);
    top->addWidget(title, 1);
    labels_ << title;
    // Any status but active is marked as paused.
    if (status.khatmah().status != KhatmahStatus::active) {
        auto* paused = new KitLabel(l10n.pick(khatma_screen_texts::paused), &khatmaMuted, this);
        paused->setForegroundRole(QPalette::WindowText);
        top->addWidget(paused, 0, Qt::AlignVCenter);
        labels_ << paused;
    }
    column->addLayout(top);
    auto* bar = new ProgressLine(this);
    bar->setFixedHeight(7);
    bar->setValue(status.progress());
    column->addWidget(bar);
    auto* count = khatmaText(pageCountText(l10n, int(status.readPages().size()), int(status.rangePages().size())),
                             &khatmaBody, this);
    column->addWidget(count);
    labels_ << count;
    if (const auto portion = status.wirdProgress()) {
        auto* wird =
            khatmaText(l10n.pick(todaysPortion) + u": "_s + pageSpanText(l10n, portion->span.from, portion->span.to),
                       &khatmaMuted, this);
        column->addWidget(wird);
        labels_ << wird;
    }
    // The card speaks as one button: labels A, B and C give the name "A, B, C". The labels let
    // mouse events through, so a press or hover over them reaches the card. The bar is not in
    // labels_ and gets the same setting after the loop.
    QStringList spoken;
    for (const KitLabel* label : labels_) {
        spoken << label->text();
        const_cast<KitLabel*>(label)->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(spoken.join(u", "_s));
}

QStringList PlanCard::texts() const {
    QStringList out;
    for (const KitLabel* label : labels_) out << label->text();
    return out;
}

// The paper goes down first and the tint over it; Qt then paints the labels and the bar on top.
// The painter is made after paintPaperCard returns, since a widget takes only one active painter
// at a time.
void PlanCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
    QPainter p(this);
    paintPressTint(this, p);
}

// Keys that did not trigger a click still go to the base class, which keeps its own key handling
// working.
void PlanCard::keyPressEvent(QKeyEvent* e) {
    if (!clickOnActivationKey(this, e)) QAbstractButton::keyPressEvent(e);
}

// The moment is turned into local time before the date is taken, as the day can differ: 22:30 UTC
// on the 4th is already the 5th where clocks run three hours ahead. An empty result makes
// KhatmaTile leave out its subtitle line.
QString completedOnText(const AppLocalizations& l10n, const KhatmaRow& row) {
    if (!row.completedAt) return {};
    return l10n.pick(completedOn) + shortDateText(l10n, row.completedAt->toLocalTime().date());
}

void addPastKhatmas(QVBoxLayout* column, const QList<KhatmaRow>& completed, const KhatmaActions& actions,
                    QWidget* parent) {
    if (completed.isEmpty()) return;
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    auto* heading = khatmaHeading(l10n.pick(pastKhatmas), parent);
    heading->setObjectName(QStringLiteral("khatma-past-heading"));
    column->addWidget(heading);
    for (const KhatmaRow& row : completed) {
        auto* tile = new KhatmaTile(QStringLiteral("task_alt"), row.title, completedOnText(l10n, row), true, parent);
        tile->setObjectName(QStringLiteral("khatma-past-plan"));
        const QString uuid = row.uuid;
        // actions is a reference that may be gone by the time of a tap, so the handler copies
        // openPlan and the uuid. With the tile as context, the connection ends when the tile does.
        QObject::connect(tile, &QAbstractButton::clicked, tile, [open = actions.openPlan, uuid] { open(uuid); });
        column->addWidget(tile);
    }
}

// statuses must hold at least one plan, since the entry at primaryPlanIndex is read without a
// check; having no open plan is the case for buildEmptyState.
QWidget* buildOverview(const QList<KhatmaStatus>& statuses, const QList<KhatmaRow>& completed,
                       const KhatmaActions& actions, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* page = khatmaScrollPage(parent, column);
    page->setObjectName(QStringLiteral("khatma-overview"));
    QWidget* body = column->parentWidget();
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    const int primary = primaryPlanIndex(statuses);
    const auto addCard = [&](const KhatmaStatus& status) {
        auto* card = new PlanCard(status, body);
        const QString uuid = status.row().uuid;
        QObject::connect(card, &QAbstractButton::clicked, card, [open = actions.openPlan, uuid] { open(uuid); });
        column->addWidget(card);
    };
    auto* primaryHeading = khatmaHeading(l10n.pick(primaryKhatma), body);
    primaryHeading->setObjectName(QStringLiteral("khatma-primary-heading"));
    column->addWidget(primaryHeading);
    addCard(statuses[primary]);
    if (statuses.size() > 1) {
        auto* others = khatmaHeading(l10n.pick(otherKhatmas), body);
        others->setObjectName(QStringLiteral("khatma-others-heading"));
        column->addWidget(others);
        // The others are picked by uuid and keep their order in the list: with plans a, b and c
        // and primary index 1, b stands under the first heading, and a, then c, under the second.
        const QString primaryUuid = statuses[primary].row().uuid;
        for (const KhatmaStatus& status : statuses)
            if (status.row().uuid != primaryUuid) addCard(status);
    }
    auto* add = khatmaButton(ButtonKind::filled, QStringLiteral("add"), l10n.pick(newKhatma),
                             QStringLiteral("khatma-new"), false, body);
    QObject::connect(add, &QAbstractButton::clicked, add,
                     [push = actions.push] { push(QStringLiteral("/khatma/new")); });
    column->addWidget(add, 0, Qt::AlignLeading);
    addPastKhatmas(column, completed, actions, body);
    column->addStretch(1);
    return page;
}

QWidget* buildEmptyState(const QList<KhatmaRow>& completed, const KhatmaActions& actions, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* page = khatmaScrollPage(parent, column);
    page->setObjectName(QStringLiteral("khatma-empty"));
    QWidget* body = column->parentWidget();
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    column->addSpacing(24);
    auto* icon = new PromptIcon(QStringLiteral("auto_stories"), 56, body);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = khatmaText(
        l10n.pick(noKhatmaYet),
        [](const Theme& t) { return t.text.titleLarge.withWeight(600).withColour(tokenInk(t)); }, body);
    title->setAlignment(Qt::AlignCenter);
    title->setHeading(true);
    column->addWidget(title);
    auto* note = khatmaText(l10n.pick(emptyNote), &khatmaMuted, body);
    note->setAlignment(Qt::AlignCenter);
    note->setObjectName(QStringLiteral("khatma-empty-note"));
    column->addWidget(note);
    // Tall here, so the button fills the column's width; the one in the overview has the same
    // object name but keeps to the start side.
    auto* add = khatmaButton(ButtonKind::filled, QStringLiteral("add"), l10n.pick(newKhatma),
                             QStringLiteral("khatma-new"), true, body);
    QObject::connect(add, &QAbstractButton::clicked, add,
                     [push = actions.push] { push(QStringLiteral("/khatma/new")); });
    column->addWidget(add);
    addPastKhatmas(column, completed, actions, body);
    column->addStretch(1);
    return page;
}

QWidget* buildCompletedPlan(const KhatmaStatus& status, const Day& today, std::shared_ptr<KhatmaStatsState> stats,
                            QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-completed"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    auto* headRow = new QHBoxLayout;
    headRow->setContentsMargins(16, 0, 16, 0);
    // Not tappable, so the tile takes neither focus nor mouse and serves as a plain title. It
    // stands outside the statistics tab, which gets the remaining height through its stretch of 1.
    auto* head =
        new KhatmaTile(QStringLiteral("task_alt"), status.row().title, completedOnText(l10n, status.row()), false, box);
    head->setObjectName(QStringLiteral("khatma-completed-title"));
    head->setMaximumWidth(760);
    headRow->addWidget(head);
    column->addLayout(headRow);
    column->addWidget(new KhatmaStatsTab(status, today, std::move(stats), box), 1);
    return box;
}

}  // namespace norvex
