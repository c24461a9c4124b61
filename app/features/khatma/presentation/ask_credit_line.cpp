/*
 * Shows one unanswered reading at a time as a question with two buttons, and hides itself when
 * there is none to ask. The providers, the permission from the reader, a language change, an
 * answer and the timeout all lead to refresh(), which works out the question afresh. Answering or
 * timing out first adds the session and plan pair to handled_, which refresh() hands to
 * askCreditOf, so that the next question can take its place.
 */
#include "features/khatma/presentation/ask_credit_line.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/domain/reader_prompts.h"
#include "features/khatma/presentation/prompt_parts.h"
#include "features/khatma/presentation/reader_prompt_texts.h"
#include "features/khatma/services/khatma_service.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace norvex {

namespace {
constexpr qint64 kShownMs = 15'000;
}

AskCreditLine::AskCreditLine(ProviderContainer& container, Clock& clock, std::function<QString()> currentSession,
                             QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(clock),
      currentSession_(std::move(currentSession)),
      pending_(container, pendingCreditsProvider, this, [this] { refresh(); }),
      statuses_(container, khatmaStatusesProvider, this, [this] { refresh(); }) {
    setObjectName(QStringLiteral("ask-credit-line"));
    setAccessibleRole(this, QAccessible::Grouping);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 10, 10);
    row->setSpacing(8);
    text_ = new PromptText(14, QFont::Normal, this);
    text_->setLineHeight(1.4);
    no_ = new KitButton(ButtonKind::text, QString(), this);
    no_->setObjectName(QStringLiteral("ask-credit-no"));
    count_ = new KitButton(ButtonKind::filled, QString(), this);
    count_->setObjectName(QStringLiteral("ask-credit-count"));
    row->addWidget(text_, 1);
    row->addWidget(no_, 0, Qt::AlignVCenter);
    row->addWidget(count_, 0, Qt::AlignVCenter);
    connect(no_, &QAbstractButton::clicked, this, [this] { answer(false); });
    connect(count_, &QAbstractButton::clicked, this, [this] { answer(true); });
    refresh();
}

AskCreditLine::~AskCreditLine() = default;

void AskCreditLine::setAllowed(bool allowed) {
    if (allowed == allowed_) return;
    allowed_ = allowed;
    refresh();
}

QString AskCreditLine::text() const {
    return text_->text();
}

void AskCreditLine::refresh() {
    // Cleared first, so every path that finds nothing to ask ends in the hidden state: not
    // allowed, no value from a provider yet, no credit left, or a plan missing from the statuses.
    credit_.reset();
    QString title;
    if (allowed_) {
        const QList<PendingCredit> none;
        const QList<PendingCredit>& pending = pending_.value() ? *pending_.value() : none;
        if (auto credit = askCreditOf(pending, currentSession_ ? currentSession_() : QString(), handled_)) {
            const QList<KhatmaStatus> noStatus;
            const QList<KhatmaStatus>& statuses = statuses_.value() ? *statuses_.value() : noStatus;
            for (const KhatmaStatus& s : statuses) {
                if (s.khatmah().uuid != credit->khatmaUuid) continue;
                title = s.row().title;
                // The credit is moved out here, so the loop must stop at once: its condition reads
                // the plan's uuid from that same credit.
                credit_ = std::move(credit);
                break;
            }
        }
    }
    if (!credit_) {
        setVisible(false);
        return;
    }
    const CreditPair pair{credit_->sessionUuid, credit_->khatmaUuid};
    // The countdown starts only when the pair changes. Refreshes that find the same question, such
    // as a provider update after 10 seconds, leave the remaining 5 seconds as they are.
    if (pair != shown_) {
        shown_ = pair;
        timer_ = clock_.createTimer();
        timer_->start(kShownMs, false, [this] { timedOut(); });
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString line = askCreditText(title, !l10n.isEnglish());
    text_->setText(line);
    no_->setText(l10n.pick(reader_prompt_texts::no));
    count_->setText(l10n.pick(reader_prompt_texts::countIt));
    setAccessibleName(line);
    setVisible(true);
    updateGeometry();
    update();
}

// A question hidden when its time runs out is not marked as handled, so it can still be asked
// later in this reading.
void AskCreditLine::timedOut() {
    // Only a line still on screen gives way; nothing is stored for it.
    if (!credit_ || !isVisible()) return;
    handled_.insert({credit_->sessionUuid, credit_->khatmaUuid});
    refresh();
}

void AskCreditLine::answer(bool count) {
    if (!credit_) return;
    // A copy is needed because refresh() below clears credit_ and may fill it with the next
    // question, while the service must get the one that was answered.
    const PendingCredit credit = *credit_;
    timer_.reset();
    // Must come before refresh(), or the pair just answered could be picked again, as its stored
    // answer has not reached the pending list yet.
    handled_.insert({credit.sessionUuid, credit.khatmaUuid});
    refresh();
    // Not awaited: the stored answer reaches the pending list through the plan providers, and a
    // failure leaves the pair handled for the rest of this reading.
    try {
        const auto& service = container_.read(khatmaServiceProvider);
        QFuture<void> done = count ? service->acceptPending(credit) : service->declinePending(credit);
        (void)done;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("The reading's answer could not be stored:") << e.what();
    }
}

void AskCreditLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const PromptColours colours = promptColours(this);
    paintPromptCard(p, QRectF(rect()), colours, colours.border, false);
}

// The wording is picked inside refresh(), so a new language needs another run of it; the pair
// stays the same and its countdown goes on.
void AskCreditLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) refresh();
}

}  // namespace norvex
