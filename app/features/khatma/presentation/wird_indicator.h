#pragma once

// Today's portion of the primary plan as a short progress text that opens the plan: compact in
// the reader's bars, a full pill under its top controls with the plan's state and, for a plan
// counted by confirmation, a chip that confirms the portion. One accessible button.

#include "core/providers/provider_container.h"
#include "features/khatma/domain/reader_prompts.h"
#include "features/khatma/presentation/latest_future_value.h"

#include <QWidget>

#include <optional>

namespace norvex {

class PromptText;

class WirdIndicator : public QWidget {
    Q_OBJECT
public:
    WirdIndicator(ProviderContainer& container, bool compact, QWidget* parent = nullptr);

    bool compact() const { return compact_; }
    void refresh();

    QString portionText() const { return portion_; }
    QString statusText() const { return status_; }
    // The confirmation chip shows: not done, and the plan counts by confirmation.
    bool chipShown() const { return chip_; }
    // Where the chip is drawn (empty when it is not).
    QRect chipRect() const;
    // The texts as drawn at the present width, elided only where the pill lacks room.
    QString shownPortionText() const;
    QString shownStatusText() const;

    // The two actions, as a tap runs them.
    void open();
    void confirmPortion();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Metrics;
    struct Shown {
        QString portion, status;
        double portionWidth = 0, statusWidth = 0;
    };
    Metrics metrics() const;
    Shown shownTexts(const Metrics& m) const;

    ProviderContainer& container_;
    bool compact_;
    std::optional<ReaderWird> wird_;
    QString portion_;
    QString status_;
    QString chipText_;
    bool done_ = false;
    bool chip_ = false;
    PromptText* compactText_ = nullptr;
    LatestFutureValue<std::optional<ReaderWird>> value_;
};

}  // namespace norvex
