#pragma once

// The daily log at "/tasbih/log": the top bar "Daily log" with its back control over the log of
// the last days, each dhikr's total and rounds per day. It follows the log and the offered
// adhkar as they change.

#include "core/providers/provider_container.h"
#include "core/ui/kit/routed_page.h"

namespace norvex {

class TasbihLogView;

class TasbihLogScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit TasbihLogScreen(ProviderContainer& container, QWidget* parent = nullptr);
    // The content of the last build; none before the first show.
    TasbihLogView* view() const { return view_; }

protected:
    QWidget* build() override;

private:
    // Back to the page that opened the log, else the counter.
    void startCounting();

    TasbihLogView* view_ = nullptr;
    Subscription log_;
    Subscription adhkar_;
};

// Registers the screen under its name; once per process.
void registerTasbihLogScreen();

}  // namespace norvex
