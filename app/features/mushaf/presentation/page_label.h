#pragma once

// Two small pieces of the reading screen's layout: the label of a page (bottom controls, the
// page announcement) and the interface font of the screen.

#include "core/db/content/content_tables.h"
#include "core/settings/ui_enums.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

// The surah of the page's first verse row (by the interface language), " : " and the page
// number in the interface's digits; the page number alone while the rows or the surah list are
// not loaded, or when the page has no verses.
QString pageLabel(const AppLocalizations& l10n, int page, const std::optional<QList<AyahRow>>& rows,
                  const std::optional<QList<SurahRow>>& surahs);

// The family and then the fallbacks of the screen's interface font: the choice's family
// ("NorvexDigits" for Changa, so digits come from the digits face), then the choice's own family
// when it differs, "IBMPlexSansArabic" and "IBMPlexSans".
QStringList readerFontFamilies(UiFont font);

}  // namespace norvex
