#pragma once

// A preference value in the store's file form, and such a member read back. The backup writes
// and reads its settings in the same form.

#include "core/json/json_fwd.h"
#include "core/prefs/preference_store.h"

#include <optional>

namespace norvex {

Json toJsonValue(const PrefValue& value);
// Booleans, integers (none beyond the 64-bit range), finite reals, texts and arrays of texts;
// none for every other value.
std::optional<PrefValue> prefFromJson(const Json& value);

}  // namespace norvex
