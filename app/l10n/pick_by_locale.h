#pragma once

// The member of a bilingual pair (a surah's Arabic and English names, a catalogue entry) for
// the interface language: the Arabic member exactly when the interface language is Arabic.

#include "l10n/app_localizations.h"

namespace norvex {

template <typename T>
const T& pickByLocale(const AppLocalizations& l10n, const T& arabic, const T& english) {
    return l10n.isArabicLocale() ? arabic : english;
}

}  // namespace norvex
