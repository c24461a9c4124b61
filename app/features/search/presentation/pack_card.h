#pragma once

// The offer of the search-by-meaning pack above the meaning results while it is not installed:
// what the pack adds and its size, then either the download's progress or, when nothing is
// running, the failure of the last attempt and the button that starts or resumes it.

#include "core/providers/provider_container.h"

#include <QWidget>

namespace norvex {

class KitButton;
class RunsText;
class LiveLine;
class ProgressLine;

class PackCard : public QWidget {
    Q_OBJECT
public:
    explicit PackCard(ProviderContainer& container, QWidget* parent = nullptr);

    RunsText* offer() const { return offer_; }
    LiveLine* status() const { return status_; }
    LiveLine* failure() const { return failure_; }
    ProgressLine* bar() const { return bar_; }
    KitButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    ProviderContainer& container_;
    RunsText* offer_ = nullptr;
    LiveLine* status_ = nullptr;
    LiveLine* failure_ = nullptr;
    ProgressLine* bar_ = nullptr;
    KitButton* button_ = nullptr;
    Subscription watching_;
};

}  // namespace norvex
