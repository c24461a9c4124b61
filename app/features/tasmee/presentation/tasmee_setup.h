#pragma once

// The setup sheet of a recitation-check session. It arrives with the recitation settings; until
// then the action opens the recitation screen's route, where its placeholder stands.

#include "core/providers/provider_container.h"
#include "core/router/router_providers.h"

class QWidget;

namespace norvex {

inline void openTasmeeSetup(QWidget* context, ProviderContainer& container) {
    (void)context;
    (void)container.read(appRouterProvider)->push(QStringLiteral("/tasmee"));
}

}  // namespace norvex
