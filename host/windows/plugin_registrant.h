#pragma once

#include "engine/engine_api.h"

// Hands each native plugin library its registrar, in the fixed order the application expects.
void RegisterNativePlugins(NorvexEngineRef engine);
