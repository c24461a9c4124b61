#pragma once

// The chrome the mushaf's routed screens share: a top bar whose back control pops the router
// (shown only when there is a page below), and the rail's navigator over the router.

#include "core/providers/provider_container.h"
#include "core/ui/kit/rail.h"

#include <QString>

class QWidget;

namespace norvex {

class LookTopBar;

LookTopBar* routedTopBar(const QString& title, ProviderContainer& container, QWidget* parent);
RailNavigator routerRailNavigator(ProviderContainer& container);

}  // namespace norvex
