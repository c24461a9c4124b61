#pragma once

// The banner on the page where today's portion of the primary plan ends, while the portion is
// not done: "Later" hides it for that plan and day, the other button confirms the portion.

#include "core/providers/provider_container.h"
#include "features/khatma/domain/reader_prompts.h"
#include "features/khatma/presentation/latest_future_value.h"

#include <QWidget>

#include <optional>

namespace norvex {

class KitButton;

inline constexpr const char* kWirdBannerDismissedKey = "khatma.wirdBannerDismissed";

class WirdCompletionBanner : public QWidget {
    Q_OBJECT
public:
    explicit WirdCompletionBanner(ProviderContainer& container, QWidget* parent = nullptr);

    // The pages on screen (one, or both of a spread) and whether the reader allows the banner.
    void setPages(const QList<int>& pages);
    void setAllowed(bool allowed);
    void refresh();

    // The portion's key while the banner shows.
    const std::optional<QString>& shownKey() const { return key_; }
    KitButton* laterButton() const { return later_; }
    KitButton* confirmButton() const { return confirm_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void storeAnswer();
    void confirm();

    ProviderContainer& container_;
    QList<int> pages_;
    bool allowed_ = true;
    std::optional<QString> key_;
    class PromptText* title_ = nullptr;
    class PromptText* question_ = nullptr;
    KitButton* later_ = nullptr;
    KitButton* confirm_ = nullptr;
    LatestFutureValue<std::optional<ReaderWird>> wird_;
};

}  // namespace norvex
