#pragma once

// The plan screen's views of many plans: the overview of the open plans (the primary one, the
// others, a button for a new plan, the past plans), the empty state, the past plans' list, one
// open plan's card and the view of one completed plan.

#include "core/db/user/habit_tables.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/presentation/khatma_plan_handlers.h"
#include "features/khatma/presentation/khatma_stats_tab.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace norvex {

class KitLabel;

// One open plan on the overview; a tap opens it.
class PlanCard : public QAbstractButton {
    Q_OBJECT
public:
    PlanCard(const KhatmaStatus& status, QWidget* parent = nullptr);
    const QString& uuid() const { return uuid_; }
    // The texts shown, top to bottom (for tests).
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString uuid_;
    QList<KitLabel*> labels_;
};

// The past plans, under a heading; nothing at all for an empty list.
void addPastKhatmas(QVBoxLayout* column, const QList<KhatmaRow>& completed, const KhatmaActions& actions,
                    QWidget* parent);

QWidget* buildOverview(const QList<KhatmaStatus>& statuses, const QList<KhatmaRow>& completed,
                       const KhatmaActions& actions, QWidget* parent);
QWidget* buildEmptyState(const QList<KhatmaRow>& completed, const KhatmaActions& actions, QWidget* parent);
// The completed plan's title and completion day over its statistics.
QWidget* buildCompletedPlan(const KhatmaStatus& status, const Day& today, std::shared_ptr<KhatmaStatsState> stats,
                            QWidget* parent);

// "Completed on " + the calendar day of the row's completion, or empty without one.
QString completedOnText(const class AppLocalizations& l10n, const KhatmaRow& row);

}  // namespace norvex
