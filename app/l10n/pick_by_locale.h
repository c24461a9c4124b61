#pragma once

// A surah's name in the interface language of a view: the Arabic name in an Arabic interface,
// the English name otherwise.

#include "core/db/content/content_tables.h"
#include "l10n/app_localizations.h"

#include <QWidget>

namespace norvex {

inline QString pickByLocale(const QWidget& context, const SurahRow& row) {
    return AppLocalizations::of(context).isArabicLocale() ? row.nameAr : row.nameEn;
}

}  // namespace norvex
