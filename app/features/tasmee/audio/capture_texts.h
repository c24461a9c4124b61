/*
 * Holds the Arabic and English wording for a missing microphone.
 */
#pragma once

#include "l10n/bilingual_text.h"

namespace norvex::capture_texts {

inline constexpr BilingualText noMicrophone{.ar = u"لم يُعثر على ميكروفون.", .en = u"No microphone was found."};

}  // namespace norvex::capture_texts
