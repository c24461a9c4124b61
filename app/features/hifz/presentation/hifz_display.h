#pragma once

// The small display routines every memorisation screen shares: percentages of a fraction, surah
// names, verse ranges, unit titles and a verse's page in the edition in use.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "features/hifz/domain/hifz_unit.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

class AppLocalizations;

using SurahRows = std::optional<QList<SurahRow>>;

// The fraction as a whole percentage (×100, halves away from zero): "42%" or "٤٢٪".
QString percentText(const AppLocalizations& l10n, double fraction);
// The surah's Arabic name in Arabic, its English name otherwise; its number in the digits of the
// language while the rows are not loaded (or lack it).
QString surahNameOf(const AppLocalizations& l10n, const SurahRows& surahs, qint64 surah);
// "Al-Baqarah 1–5" within one surah; "Al-Fatihah 7 – Al-Baqarah 3" across two.
QString verseRangeText(const AppLocalizations& l10n, const SurahRows& surahs, SurahAyah from, SurahAyah to);

// Where a passage stands: "Al-Baqarah 5" for one verse, else its verse range; empty for none.
QString passagePlaceText(const AppLocalizations& l10n, const SurahRows& surahs, const QList<AyahRow>& verses);

// The verse's page in `edition`: `page_1405` in madina1405, `page_shamarly` in shamarly, else
// `page`.
qint64 pageInEdition(const AyahRow& verse, MushafEdition edition);

// "Page 42", "Quarter 17" or "Surah Al-Baqarah" from the unit's first verse; empty without one.
QString unitTitleText(const AppLocalizations& l10n, HifzUnitKind kind, const std::optional<AyahRow>& first,
                      const SurahRows& surahs, MushafEdition edition);

}  // namespace norvex
