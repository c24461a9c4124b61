#pragma once

// The summary of the last seven days on "My prayers": an empty space 80 high while it loads, then
// a card with how many of the 35 prayers were marked and how. Every number is in the digits of
// the interface language.

#include "features/prayer/data/prayer_log_repository.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace norvex {

class PrayerWeekCard : public QWidget {
    Q_OBJECT
public:
    explicit PrayerWeekCard(QWidget* parent = nullptr);

    // None while it loads.
    void setSummary(const std::optional<WeekSummary>& summary);
    const std::optional<WeekSummary>& summary() const { return summary_; }
    // The card's lines, top to bottom (empty while it loads).
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<WeekSummary> summary_;
    QWidget* card_ = nullptr;
    QLabel* marked_ = nullptr;
    QLabel* counts_ = nullptr;
};

}  // namespace norvex
