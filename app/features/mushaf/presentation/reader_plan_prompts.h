#pragma once

// The reading plans' prompts on the reader: the end-of-portion banner over the ask-to-count
// line, in a column 12 px from the left, right and bottom of the page stack, and the portion
// indicators (a compact one for the reading bar, a full one under the top controls).

#include "core/async/clock.h"
#include "core/providers/provider_container.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace norvex {

class AskCreditLine;
class WirdCompletionBanner;
class WirdIndicator;

class ReaderPlanPrompts : public QWidget {
    Q_OBJECT
public:
    // `currentSession`: the running reading session's uuid; `relayout`: called when the column's
    // height changes.
    ReaderPlanPrompts(ProviderContainer& container, Clock& clock, std::function<QString()> currentSession,
                      std::function<void()> relayout, QWidget* parent = nullptr);

    // The pages on screen and the layer's flag; the line is asked again whichever changes.
    void update(const QList<int>& pages, bool allowed);
    // Where the column stands over a page stack of `stack`.
    QRect placeIn(const QRect& stack) const;

    // A new indicator for the reading bar or the top controls' slot (which owns it).
    WirdIndicator* makeIndicator(bool compact, QWidget* parent) const;

    WirdCompletionBanner* banner() const { return banner_; }
    AskCreditLine* line() const { return line_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProviderContainer& container_;
    std::function<void()> relayout_;
    WirdCompletionBanner* banner_ = nullptr;
    AskCreditLine* line_ = nullptr;
};

}  // namespace norvex
