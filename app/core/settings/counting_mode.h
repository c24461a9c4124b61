#pragma once

// How reading is credited to a reading plan.

#include "core/util/enum_names.h"

namespace norvex {

// `automatic` is stored as "auto" (a keyword in C++).
enum class CountingMode { wirdConfirm, automatic, ask, manual };

constexpr auto enumNames(CountingMode) {
    return std::to_array<EnumName<CountingMode>>({{CountingMode::wirdConfirm, "wirdConfirm"},
                                                  {CountingMode::automatic, "auto"},
                                                  {CountingMode::ask, "ask"},
                                                  {CountingMode::manual, "manual"}});
}

}  // namespace norvex
