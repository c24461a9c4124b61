#pragma once

// The part of the mushaf a words or root search covers: its label, and the sheet that picks it
// (the whole mushaf, one of the 30 juz, or one surah).

#include "core/db/content/content_tables.h"
#include "features/search/domain/text_search.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace norvex {

class AppLocalizations;
class BottomSheet;

// "The whole mushaf", "Surah <name>" (empty name while the surahs load) or "Juz <n>".
QString scopeLabel(const AppLocalizations& l10n, const SearchScope& scope, const QList<SurahRow>& surahs);

// Opens the scope sheet over `context`: the scope chosen in it, or none when it was closed
// another way.
QFuture<std::optional<SearchScope>> pickScope(QWidget* context, const SearchScope& current,
                                              const QList<SurahRow>& surahs, BottomSheet** opened = nullptr);

}  // namespace norvex
