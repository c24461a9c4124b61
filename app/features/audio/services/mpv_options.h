#pragma once

// The options every libmpv handle of the program is made with (the recitation player's and the
// adhan player's): no configuration, scripts, outside downloaders, terminal or input bindings, no
// video, idle and paused until told, and a silent fallback where there is no sound device.

struct mpv_handle;

namespace norvex {

// Sets the options on a handle that is not initialised yet; `nullOutput` plays to no device at
// all ("ao=null": tests, and machines that must stay silent). A refused option is logged.
void applyMpvOptions(mpv_handle* handle, bool nullOutput);

}  // namespace norvex
