/*
 * Collapses bursts of engine wake-ups into one queued call on the owner's thread.
 */
#include "features/audio/services/mpv_wake.h"

#include <mpv/client.h>

namespace norvex {

void MpvWake::attach(mpv_handle* handle) {
    mpv_set_wakeup_callback(handle, &MpvWake::callback, this);
}

void MpvWake::detach() {
    std::lock_guard guard(lock_);
    owner_ = nullptr;
}

void MpvWake::callback(void* data) {
    auto* wake = static_cast<MpvWake*>(data);
    std::lock_guard guard(wake->lock_);
    // Three wake-ups before rearm() post once: the first exchange returns false, the next two
    // true.
    if (!wake->owner_ || wake->posted_.exchange(true)) return;
    QMetaObject::invokeMethod(wake->owner_, wake->drain_, Qt::QueuedConnection);
}

}  // namespace norvex
