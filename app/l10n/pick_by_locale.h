#pragma once

// The member of a bilingual pair (a surah's Arabic and English names, a catalogue entry) for
// the interface language: the Arabic member exactly when the interface language is Arabic.

#include "core/db/content/content_tables.h"
#include "l10n/app_localizations.h"

#include <QWidget>

#include <optional>

namespace norvex {

template <typename T>
const T& pickByLocale(const AppLocalizations& l10n, const T& arabic, const T& english) {
    return l10n.isArabicLocale() ? arabic : english;
}

// A name in the interface language, or the Arabic one where the English one is missing (a
// record written before it carried both): a label never goes blank.
inline const QString& nameByLocale(const AppLocalizations& l10n, const QString& arabic, const QString& english) {
    return l10n.isArabicLocale() || english.isEmpty() ? arabic : english;
}
inline const std::optional<QString>& nameByLocale(const AppLocalizations& l10n, const std::optional<QString>& arabic,
                                                  const std::optional<QString>& english) {
    return l10n.isArabicLocale() || !english || english->isEmpty() ? arabic : english;
}

// A surah's name in the interface language of a view.
inline QString pickByLocale(const QWidget& context, const SurahRow& row) {
    return pickByLocale(AppLocalizations::of(context), row.nameAr, row.nameEn);
}

}  // namespace norvex
