#pragma once

// The statistics of one plan over a week, a month or a year: a calendar of reading days (one card
// per month for a year), the four totals and, for a period without reading, a short note. The
// period and the day it is anchored on belong to the plan screen, so they stay as chosen while
// the screen builds the tab again with a newer status.

#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/presentation/khatma_stats_rules.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>

class QScrollArea;

namespace norvex {

class KitIconButton;
class KitLabel;
class SegmentedChoice;

struct KhatmaStatsState {
    KhatmaStatsPeriod period = KhatmaStatsPeriod::month;
    std::optional<Day> anchor{};  // none: today
};

// One day of the calendar: its number, on a filled accent disc when it is a reading day.
class CalendarDayCell : public QWidget {
    Q_OBJECT
public:
    CalendarDayCell(const Day& day, bool reading, const QString& number, const QString& spoken, QWidget* parent);
    const Day& day() const { return day_; }
    bool isReadingDay() const { return reading_; }
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Day day_;
    bool reading_;
    QString number_;
};

class KhatmaStatsTab : public QWidget {
    Q_OBJECT
public:
    KhatmaStatsTab(const KhatmaStatus& status, const Day& today, std::shared_ptr<KhatmaStatsState> state,
                   QWidget* parent = nullptr);

    KhatmaStatsPeriod period() const { return state_->period; }
    Day anchor() const { return state_->anchor.value_or(today_); }
    void setPeriod(KhatmaStatsPeriod period);
    void showPrevious();
    void showNext();
    // The month view of month `month` (1..12) of the year shown.
    void openMonth(int month);

    // The views of the current build (for tests).
    SegmentedChoice* periodChoice() const { return choice_; }
    KitLabel* titleLabel() const { return title_; }
    KitIconButton* previousButton() const { return previous_; }
    KitIconButton* nextButton() const { return next_; }
    const QList<CalendarDayCell*>& dayCells() const { return days_; }
    int blankCells() const { return blanks_; }
    const QStringList& weekdayHeader() const { return header_; }
    const QList<QAbstractButton*>& monthCards() const { return months_; }
    // The four totals' values in order: page equivalents, reading days, sessions, minutes.
    const QStringList& totals() const { return totals_; }
    QWidget* noReadingNote() const { return noReading_; }

private:
    void rebuild();
    QWidget* buildCalendar(const PeriodBounds& bounds, QWidget* parent);
    QWidget* buildYear(const PeriodBounds& bounds, QWidget* parent);
    QWidget* buildTotals(const KhatmaPeriodStats& stats, QWidget* parent);

    KhatmaStatus status_;
    Day today_;
    std::shared_ptr<KhatmaStatsState> state_;
    QScrollArea* scroll_ = nullptr;
    SegmentedChoice* choice_ = nullptr;
    KitLabel* title_ = nullptr;
    KitIconButton* previous_ = nullptr;
    KitIconButton* next_ = nullptr;
    QList<CalendarDayCell*> days_;
    int blanks_ = 0;
    QStringList header_;
    QList<QAbstractButton*> months_;
    QStringList totals_;
    QWidget* noReading_ = nullptr;
};

}  // namespace norvex
