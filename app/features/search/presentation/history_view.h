#pragma once

// What the words and root modes show before anything is typed: the recent searches, newest
// first, with a button that clears them, or a short help text while there are none.

#include "features/search/presentation/card_button.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace norvex {

class HistoryRow : public CardButton {
    Q_OBJECT
public:
    explicit HistoryRow(const QString& text, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

struct HistoryActions {
    std::function<void(const QString&)> pick;
    std::function<void()> clear;
};

// Rows for `entries`, or the help text when there are none.
QWidget* historyView(const QStringList& entries, const HistoryActions& actions, QWidget* parent);

}  // namespace norvex
