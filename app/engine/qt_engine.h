#pragma once

// What the Qt engine offers beyond the C interface to code built with the same toolkit.

#include "engine/engine_api.h"

namespace norvex {

class MethodChannelMessenger;

// The messenger the application module calls its channels on; the host's C callbacks answer it.
MethodChannelMessenger* engineMessenger(NorvexEngineRef engine);

}  // namespace norvex
