#pragma once

// One open plan: a tab bar over the plan tab (today's portion, the catch-up offer, readings that
// wait to be counted, the progress, the daily reminder, the plan's actions and the past plans)
// and the statistics tab. The tab chosen and the statistics' period belong to the screen, so
// they stay as chosen while the screen builds the view again with a newer status.

#include "core/db/user/habit_tables.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/domain/pending_credit.h"
#include "features/khatma/presentation/khatma_plan_handlers.h"
#include "features/khatma/presentation/khatma_stats_tab.h"

#include <QWidget>

#include <memory>

class QStackedWidget;
class QVBoxLayout;

namespace norvex {

class KitButton;
class KitSwitch;
class KitTabBar;
class KhatmaTile;
class ProgressLine;

struct ActivePlanInputs {
    KhatmaStatus status;
    QList<KhatmaRow> completed{};
    QList<PendingCredit> pending{};  // this plan's only, in the provider's order
    Day today{};
    std::shared_ptr<int> tab = std::make_shared<int>(0);
    std::shared_ptr<KhatmaStatsState> stats = std::make_shared<KhatmaStatsState>();
};

class ActiveKhatma : public QWidget {
    Q_OBJECT
public:
    ActiveKhatma(ActivePlanInputs inputs, KhatmaActions actions, QWidget* parent = nullptr);

    KitTabBar* tabBar() const { return tabs_; }
    void selectTab(int index);
    int currentTab() const { return *inputs_.tab; }
    KhatmaStatsTab* statsTab() const { return stats_; }
    QWidget* planTab() const { return plan_; }
    ProgressLine* progressBar() const { return progress_; }
    KitSwitch* reminderSwitch() const { return reminder_; }

private:
    QWidget* buildPlanTab();
    void addPortionCard(QVBoxLayout* column, QWidget* body);
    void addCatchUpCard(QVBoxLayout* column, QWidget* body);
    void addPendingCard(QVBoxLayout* column, QWidget* body);
    void addProgressCard(QVBoxLayout* column, QWidget* body);
    void addReminderCard(QVBoxLayout* column, QWidget* body);
    void addActions(QVBoxLayout* column, QWidget* body);
    void readAt(std::optional<int> page) const;

    ActivePlanInputs inputs_;
    KhatmaActions actions_;
    KitTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* plan_ = nullptr;
    KhatmaStatsTab* stats_ = nullptr;
    ProgressLine* progress_ = nullptr;
    KitSwitch* reminder_ = nullptr;
};

}  // namespace norvex
