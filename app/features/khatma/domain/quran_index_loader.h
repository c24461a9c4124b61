#pragma once

// Builds the verse index from the content database's verse table.

#include "features/khatma/domain/quran_index.h"

#include <QFuture>
#include <QString>

namespace norvex {

class ContentDatabase;

// The one query the index is read with.
inline constexpr auto kQuranIndexQuery =
    "SELECT id, surah, number, page, page_1405, page_shamarly, page_shamarly_end, juz, hizb_quarter, "
    "text_search, search_basmala_prefix FROM ayah ORDER BY id";

// The letters a verse is weighed by: its search text without the leading basmala (when the
// prefix is greater than 0 and at most the text's length) and without white space, in UTF-16
// code units.
int verseLetters(const QString& textSearch, qint64 searchBasmalaPrefix);

// Runs the query on the database's worker and builds the index there. Fails with the query's
// error, or with ArgumentError when the ids do not run 1..n.
QFuture<QuranIndex> loadQuranIndex(const ContentDatabase& db);

}  // namespace norvex
