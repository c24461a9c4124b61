#pragma once

// The line that names a verse in the journal and the reflection sheet: "Al-Baqarah | verse 255"
// or "سورة البقرة | آية ٢٥٥". The surah's name comes from the surah list in the interface
// language; while that list has no value the surah number stands in its place in plain digits.
// The verse number is written with the digits of the interface language.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace norvex {

QString verseLabel(const AppLocalizations& l10n, const std::optional<QList<SurahRow>>& surahs, qint64 surah,
                   qint64 ayah);
// The same with the surah list as the container has it now.
QString verseLabel(const QWidget& context, ProviderContainer& container, qint64 surah, qint64 ayah);

// A note's date: the calendar day it was written in the shared medium form ("Thu, Mar 14").
QString noteDateText(const AppLocalizations& l10n, const QDateTime& createdAt);

}  // namespace norvex
