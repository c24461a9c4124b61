#pragma once

// What the memorisation screens watch beyond the shared memorisation providers: the clock that
// decides what is due today and paces the map's fill animation, and the verses of one review
// unit (kept only while a tile watches them).

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "features/hifz/data/hifz_providers.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <utility>

namespace norvex {

// Tests put a ManualClock in.
inline const Provider<Clock*> hifzClockProvider{"hifzClockProvider",
                                                [](Ref&) -> Clock* { return &SystemClock::instance(); }};

using UnitRefs = std::pair<QString, QString>;  // from_ref, to_ref

// The verses from one reference to the other; empty when they name no verse.
inline const Family<QFuture<QList<AyahRow>>, UnitRefs> unitVersesProvider{
    "unitVersesProvider",
    [](Ref& ref, const UnitRefs& refs) {
        return ref.watch(hifzRepositoryProvider)
            .ayahsBetween(refs.first, refs.second)
            .onFailed([](const std::exception&) { return QList<AyahRow>(); });
    },
    Lifetime::autoDispose};

}  // namespace norvex
