#pragma once

// Whole days as QDate's Julian day numbers and as instants (milliseconds since 1970-01-01 UTC).

#include <QtGlobal>

namespace norvex {

inline constexpr qint64 kMsPerDay = 86'400'000;
// Julian day of 1970-01-01.
inline constexpr qint64 kEpochJulianDay = 2'440'588;

}  // namespace norvex
