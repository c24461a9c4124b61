#pragma once

// One tab of the remembrances page: the list of one time of day in the interface language, today's
// progress above it (a line that screen readers speak when it changes, and a bar), and one card
// per item. Counting changes only the counts shown; the list itself is read once.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "features/adhkar/data/adhkar_data.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace norvex {
class KitLabel;
class ProgressLine;
}  // namespace norvex

namespace norvex::adhkar {

class AdhkarCard;

class AdhkarList : public QWidget {
    Q_OBJECT
public:
    AdhkarList(ProviderContainer& container, AdhkarTime time, QWidget* parent = nullptr);

    AdhkarTime time() const { return time_; }
    bool loading() const { return loading_; }
    // The failure's text, when the list could not be read.
    const std::optional<QString>& failure() const { return failure_; }
    const QList<AdhkarCard*>& cards() const { return cards_; }
    AdhkarCard* card(int order) const;
    QLabel* progressLine() const { return progressLine_; }
    ProgressLine* progressBar() const { return bar_; }

Q_SIGNALS:
    // Each count change has been shown.
    void countsShown();

private:
    void load();
    void showItems(const QList<AdhkarItem>& items);
    void showFailure(const QString& text);
    void showCounts();
    void tap(AdhkarCard* card);
    void setBody(QWidget* body);

    ProviderContainer& container_;
    AdhkarTime time_;
    bool loading_ = true;
    std::optional<QString> failure_;
    QList<AdhkarItem> items_;
    QList<AdhkarCard*> cards_;
    Subscription progress_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* progressLine_ = nullptr;
    ProgressLine* bar_ = nullptr;
};

}  // namespace norvex::adhkar
