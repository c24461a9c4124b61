/*
 * Keeps the process-wide flag and stamps a change before announcing it, so a directly connected
 * slot already reads the new state and time.
 */
#include "features/mushaf/presentation/widgets/page/page_turning.h"

namespace norvex {

PageTurning& PageTurning::instance() {
    static PageTurning* flag = new PageTurning();  // lives with the process
    return *flag;
}

void PageTurning::setTurning(bool turning) {
    if (turning == turning_) return;
    turning_ = turning;
    lastChange_ = clock_->now();
    Q_EMIT turningChanged(turning);
}

void PageTurning::setClock(Clock* clock) {
    clock_ = clock ? clock : &SystemClock::instance();
}

void PageTurning::resetForTesting() {
    turning_ = false;
    // No signal goes out here, so listeners keep the state they last heard.
    lastChange_.reset();
    clock_ = &SystemClock::instance();
}

}  // namespace norvex
