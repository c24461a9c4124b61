#pragma once

// The answer of a jump to a tapped verse: the player now plays from the verse, the recitation
// cannot be positioned there (no timing for it), or the player was in no state to jump.

namespace norvex {

enum class VerseJump { jumped, noTiming, ignored };

}  // namespace norvex
