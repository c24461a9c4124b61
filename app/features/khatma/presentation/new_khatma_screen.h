#pragma once

// The screen at "/khatma/new" on which a reading plan is made, in three steps: Plan, Schedule
// and Review. It keeps the form's values (the arithmetic is features/khatma/domain/new_plan.h),
// follows the verse index, the surah list and the edition's page map, and hands the plan to the
// plan service when the user starts it: on success it closes, on failure a snack bar says why
// and every value stays.

#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/routed_page.h"
#include "features/khatma/domain/new_plan.h"
#include "features/khatma/presentation/latest_future_value.h"

#include <QPointer>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace norvex {

class KitButton;

class NewKhatmaScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    explicit NewKhatmaScreen(ProviderContainer& container, QWidget* parent = nullptr);

    void setMatch(const RouteMatch&) override {}

    int step() const { return step_; }
    const NewPlanForm& form() const { return form_; }
    bool saving() const { return saving_; }
    KitButton* mainButton() const { return main_; }
    // The step's list as built now, and how many times it has been built.
    QWidget* list() const { return list_; }
    int listBuilds() const { return listBuilds_; }
    // Builds the step's list at once (what a change does right after its event).
    void buildList();

protected:
    QWidget* build() override;

private:
    enum class Wait { none, loading, failed };
    struct LoadState {
        Wait wait = Wait::none;
        std::exception_ptr error{};
        std::function<void()> retry{};
    };
    LoadState loadState() const;
    bool stepValid() const;
    void scheduleList();
    void updateButton();
    void change(const NewPlanForm& form);
    void goTo(int step);
    void pickEndDate();
    void switchReminder(bool on);
    void start();
    std::optional<int> pageCount() const;

    MushafEdition edition_;
    LatestFutureValue<QuranIndex> index_;
    LatestFutureValue<QList<SurahRow>> surahs_;
    LatestFutureValue<std::optional<EditionPageMap>> pages_;
    NewPlanForm form_;
    int step_ = 0;
    bool saving_ = false;
    bool scheduled_ = false;
    int listBuilds_ = 0;
    QPointer<QScrollArea> scroll_;
    QPointer<QWidget> listHost_;
    QPointer<QWidget> list_;
    QPointer<KitButton> main_;
};

// Registers NewKhatmaScreen with the screen registry (once).
void registerNewKhatmaScreen();

}  // namespace norvex
