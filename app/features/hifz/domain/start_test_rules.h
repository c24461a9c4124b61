#pragma once

// What the start-test form accepts: the largest number of each kind of unit, the number a typed
// text stands for, and the characters the number field lets through.

#include "core/settings/settings_enums.h"
#include "features/hifz/domain/hifz_unit.h"

#include <QString>

#include <optional>

namespace norvex {

// 114 surahs, 240 quarters, 522 pages in shamarly and 604 in every other edition.
qint64 startTestMaximum(HifzUnitKind kind, MushafEdition edition);

// The typed number: surrounding blanks dropped, Arabic-Indic digits read as ASCII ones, then a
// decimal integer from 1 to the kind's largest. Anything else, a number too long for an integer
// among them, is no number.
std::optional<qint64> startTestNumber(const QString& text, HifzUnitKind kind, MushafEdition edition);

// The characters the number field takes: 0 to 9 and ٠ to ٩ (not the extended Arabic-Indic
// digits, which the number reading would refuse).
bool startTestCharacterAllowed(QChar c);

}  // namespace norvex
