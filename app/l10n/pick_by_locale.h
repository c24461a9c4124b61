#pragma once

// The member of a bilingual pair (a surah's Arabic and English names, a catalogue entry) for
// the interface language: the Arabic member exactly when the interface language is Arabic.

#include "core/db/content/content_tables.h"
#include "l10n/app_localizations.h"

#include <QWidget>

namespace norvex {

template <typename T>
const T& pickByLocale(const AppLocalizations& l10n, const T& arabic, const T& english) {
    return l10n.isArabicLocale() ? arabic : english;
}

// A surah's name in the interface language of a view.
inline QString pickByLocale(const QWidget& context, const SurahRow& row) {
    return pickByLocale(AppLocalizations::of(context), row.nameAr, row.nameEn);
}

}  // namespace norvex
