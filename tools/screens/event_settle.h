#pragma once

// Lets the event loop run until the window has settled: no paint and no queued call (a future's
// continuation, a signal from a worker) for a quiet spell, never longer than a cap.

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <optional>

namespace norvex::screens {

class EventSettler : public QObject {
public:
    // Watches every event of the UI thread from now on.
    EventSettler();
    ~EventSettler() override;

    // Until nothing was painted or queued for `quietMs`, at most `capMs`; with `fixedMs`,
    // exactly that long instead.
    void settle(std::optional<int> fixedMs, int quietMs, int capMs);
    // Until `done` holds (checked as the loop runs), at most `capMs`; gives whether it held.
    bool waitUntil(const std::function<bool()>& done, int capMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer sinceActivity_;
};

}  // namespace norvex::screens
