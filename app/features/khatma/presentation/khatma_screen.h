#pragma once

// The home of reading plans at "/khatma": a top bar titled "Khatma" with the group, reports and
// journal actions over one body: loading, a failure, one open plan, one completed plan, the empty
// state or the overview. "plan" in the route names the plan shown. The screen keeps no plan data:
// it follows the plan providers and builds the body again whenever they change, and it offers to
// start a plan again when one has just been completed.

#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/routed_page.h"
#include "features/khatma/domain/pending_credit.h"
#include "features/khatma/presentation/khatma_screen_rules.h"
#include "features/khatma/presentation/khatma_stats_tab.h"
#include "features/khatma/presentation/latest_future_value.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace norvex {

class ActiveKhatma;
class LabeledAction;

struct KhatmaScreenArgs {
    std::optional<QString> plan{};
    static KhatmaScreenArgs of(const RouteMatch& match);
};

class KhatmaScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    KhatmaScreen(KhatmaScreenArgs args, ProviderContainer& container, QWidget* parent = nullptr);

    void setMatch(const RouteMatch& match) override;
    const std::optional<QString>& plan() const { return args_.plan; }

    // The body shown now and its widget (for tests).
    KhatmaBody bodyKind() const { return kind_; }
    QWidget* bodyWidget() const { return body_; }
    ActiveKhatma* activeView() const;
    const QList<LabeledAction*>& topActions() const { return topActions_; }
    bool completionShown() const { return completionShown_; }
    int bodyBuilds() const { return bodyBuilds_; }

protected:
    QWidget* build() override;

private:
    void followPlan();
    void scheduleBody();
    void buildBody();
    KhatmaBodyInputs bodyInputs() const;
    QWidget* makeBody(KhatmaBody kind, QWidget* parent);
    void checkCompletion();
    void runCompletionOffer(const Khatmah& completed);

    KhatmaScreenArgs args_;
    LatestFutureValue<QList<KhatmaStatus>> statuses_;
    LatestFutureValue<QList<PendingCredit>> pending_;
    std::unique_ptr<LatestFutureValue<std::optional<KhatmaStatus>>> completedPlan_;
    std::vector<Subscription> subscriptions_;
    QVBoxLayout* bodyHolder_ = nullptr;
    QPointer<QWidget> body_;
    QList<LabeledAction*> topActions_;
    KhatmaBody kind_ = KhatmaBody::loading;
    std::shared_ptr<int> tab_ = std::make_shared<int>(0);
    std::shared_ptr<KhatmaStatsState> stats_ = std::make_shared<KhatmaStatsState>();
    bool scheduled_ = false;
    bool completionShown_ = false;
    int bodyBuilds_ = 0;
};

// Registers KhatmaScreen with the screen registry and the plan screen's sheets and dialog with
// the screen openers (once).
void registerKhatmaScreens();

}  // namespace norvex
