#pragma once

// Where the player's listening spans are stored: a listening_session row (and its outbox entry)
// through the activity repository of the user database. A container without a user database
// (a player test of its own) records nothing.

#include "core/providers/provider_container.h"
#include "features/audio/domain/listening_tracker.h"

namespace norvex {

ListeningRecord listeningSpanRecorder(Ref& ref);

}  // namespace norvex
