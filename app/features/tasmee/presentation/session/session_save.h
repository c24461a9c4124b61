#pragma once

// What the session screen stores when a check finishes: the memorisation record (through the
// memorisation service, which also moves the strengths) and the last session.

#include "core/providers/provider_container.h"
#include "features/hifz/domain/mastery.h"
#include "features/tasmee/domain/tasmee_engine.h"

#include <QFuture>

namespace norvex {

class TasmeeSessionController;

// The session's change; the empty one (not saved) when nothing was reached or any step fails.
// The record's sensitivity is the strictness's name.
QFuture<MasteryChange> saveTasmeeResult(ProviderContainer& container, const TasmeeSessionController& session,
                                        MatchStrictness strictness, QObject* context);

// Replaces the last session when the report lists a verse; nothing otherwise.
void rememberLastTasmee(ProviderContainer& container, const TasmeeSessionController& session);

}  // namespace norvex
