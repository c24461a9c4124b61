#pragma once

// The reader's question about the latest reading that a plan counting by asking has not had
// answered: "Count it" stores it for the plan, "No" declines it. Unanswered, it gives way after
// 15 seconds to the next one; what it gave way to comes back the next time the reader opens.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/domain/pending_credit.h"
#include "features/khatma/presentation/latest_future_value.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class KitButton;
class PromptText;

class AskCreditLine : public QWidget {
    Q_OBJECT
public:
    // `currentSession`: the reading session running now (empty when none).
    AskCreditLine(ProviderContainer& container, Clock& clock, std::function<QString()> currentSession,
                  QWidget* parent = nullptr);
    ~AskCreditLine() override;

    // Whether the reader allows the line now.
    void setAllowed(bool allowed);
    // Draws again with what the providers and the running session say now.
    void refresh();

    const std::optional<PendingCredit>& credit() const { return credit_; }
    QString text() const;
    KitButton* noButton() const { return no_; }
    KitButton* countButton() const { return count_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void answer(bool count);
    void timedOut();

    ProviderContainer& container_;
    Clock& clock_;
    std::function<QString()> currentSession_;
    bool allowed_ = true;
    QSet<CreditPair> handled_;
    std::optional<CreditPair> shown_;
    std::optional<PendingCredit> credit_;
    std::unique_ptr<Timer> timer_;
    PromptText* text_ = nullptr;
    KitButton* no_ = nullptr;
    KitButton* count_ = nullptr;
    LatestFutureValue<QList<PendingCredit>> pending_;
    LatestFutureValue<QList<KhatmaStatus>> statuses_;
};

}  // namespace norvex
