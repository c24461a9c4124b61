#pragma once

// The card of one day's marks on "My prayers": the five prayers, each with its mark (label and
// icon in gold) or "Not marked" (muted, with an empty circle), hairlines between them. A press
// on a row asks for that prayer's sheet.

#include "features/prayer/data/prayer_log_repository.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace norvex {

class PrayerMarkRow;

class PrayerDayCard : public QWidget {
    Q_OBJECT
public:
    explicit PrayerDayCard(QWidget* parent = nullptr);

    // None while the marks load.
    void setMarks(const std::optional<DayMarksView>& view);
    PrayerMarkRow* row(PrayerKind kind) const;

Q_SIGNALS:
    void rowPressed(PrayerKind kind);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    std::optional<DayMarksView> view_;
    std::array<PrayerMarkRow*, 5> rows_{};
    std::array<QWidget*, 4> lines_{};
    QLabel* error_ = nullptr;
};

}  // namespace norvex
