/*
 * Runs a nested event loop on the calling thread until a condition holds or a cap passes. An
 * application-wide event filter restarts a clock at each paint, update request, queued call or
 * layout request, and settle() waits for that clock to reach the quiet time. waitUntil() does the
 * looping for both kinds of wait.
 */
#include "screens/event_settle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace norvex::screens {

namespace {
// How often the loop looks at the clock; its own timer events are no activity.
constexpr int kTickMs = 20;
}  // namespace

EventSettler::EventSettler() {
    sinceActivity_.start();
    QCoreApplication::instance()->installEventFilter(this);
}

EventSettler::~EventSettler() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool EventSettler::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::MetaCall:
        case QEvent::LayoutRequest:
            sinceActivity_.restart();
            break;
        default:
            break;
    }
    // Returning false lets the event go on to its receiver; the filter only watches.
    return false;
}

bool EventSettler::waitUntil(const std::function<bool()>& done, int capMs) {
    QElapsedTimer total;
    total.start();
    QEventLoop loop;
    QTimer tick;
    // A condition that already holds returns without running the loop, so no events are processed
    // then.
    bool held = done();
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        held = done();
        // Both the condition and the cap are looked at only on a tick, so the wait can end
        // slightly after `capMs`.
        if (held || total.elapsed() >= capMs) loop.quit();
    });
    if (!held) {
        tick.start(kTickMs);
        loop.exec();
    }
    return held;
}

void EventSettler::settle(std::optional<int> fixedMs, int quietMs, int capMs) {
    QElapsedTimer total;
    total.start();
    if (fixedMs) {
        waitUntil([&] { return total.elapsed() >= *fixedMs; }, capMs);
        return;
    }
    // Activity from before the call does not count as quiet time. With `quietMs` 100 and a last
    // paint 50 ms in, the wait ends at the first tick from 150 ms on.
    sinceActivity_.restart();
    waitUntil([&] { return sinceActivity_.elapsed() >= quietMs; }, capMs);
}

}  // namespace norvex::screens
