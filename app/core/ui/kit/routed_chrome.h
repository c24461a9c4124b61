#pragma once

// The chrome the mushaf's routed screens share: a top bar whose back control pops the router
// (shown only when there is a page below), and the rail's navigator over the router.

#include "core/providers/provider_container.h"
#include "core/ui/kit/rail.h"

#include <QList>
#include <QString>

class QWidget;

namespace norvex {

class LookTopBar;

// `actions` stand at the bar's end.
LookTopBar* routedTopBar(const QString& title, ProviderContainer& container, QWidget* parent,
                         const QList<QWidget*>& actions = {});
RailNavigator routerRailNavigator(ProviderContainer& container);

}  // namespace norvex
