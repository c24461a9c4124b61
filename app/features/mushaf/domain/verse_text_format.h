#pragma once

// The plain text that copying and sharing verses hand over: the verses of each surah on one
// line, each followed by its number between ornate brackets, then the reference of the run.

#include "core/db/content/content_tables.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

// `rows` in reading order; `arabic`: Arabic-Indic digits and the Arabic surah label and name.
// `surahs` gives the names (surah n at index n - 1); while it is absent the names are empty.
QString formatVersesText(const QList<AyahRow>& rows, bool arabic, const std::optional<QList<SurahRow>>& surahs);

}  // namespace norvex
