#pragma once

// The missed-prayer counts on "My prayers": for each of the five prayers its name, a minus
// button (made up one; off below 1), the count and a plus button (missed one more). The buttons
// only ask; the counts change when the live counts do.

#include "features/prayer/data/prayer_log_repository.h"

#include <QWidget>

#include <array>

class QLabel;

namespace norvex {

class KitIconButton;

class PrayerQadaCard : public QWidget {
    Q_OBJECT
public:
    explicit PrayerQadaCard(QWidget* parent = nullptr);

    void setCounts(const QadaCounts& counts);
    KitIconButton* settleButton(PrayerKind kind) const;
    KitIconButton* addButton(PrayerKind kind) const;
    QLabel* countLabel(PrayerKind kind) const;

Q_SIGNALS:
    void adjust(PrayerKind kind, qint64 delta);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::size_t indexOf(PrayerKind kind) const;

    std::array<KitIconButton*, 5> settle_{};
    std::array<QLabel*, 5> counts_{};
    std::array<KitIconButton*, 5> add_{};
};

}  // namespace norvex
