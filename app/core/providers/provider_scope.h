#pragma once

// The object a provider value's continuations run with. It lives as long as the value: when the
// value is discarded (a watched provider changed, the container ended), the object goes and
// the continuations still pending with it are dropped instead of running over a world that
// has moved on.

#include "core/providers/provider_container.h"

#include <QObject>

namespace norvex {

inline QObject* providerScope(Ref& ref) {
    auto* scope = new QObject;
    ref.onDispose([scope] { delete scope; });
    return scope;
}

}  // namespace norvex
