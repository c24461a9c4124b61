#pragma once

// Which verses a selection covers, worked out from the verse rows of the pages it spans. The
// reading screen feeds it the rows of every page from the smaller to the larger selection page;
// a page whose rows are not loaded yet is an absent entry.

#include "core/db/content/content_tables.h"
#include "core/quran/verse_key.h"

#include <QList>

#include <optional>

namespace norvex {

using PageRows = std::optional<QList<AyahRow>>;

// The verses from `start` to `end` in reading order over `pages` (in page order), both ends
// included, whichever of the two comes first. The start verse alone when any page has no rows
// yet or either end is not among the rows.
QList<VerseKey> selectedVersesIn(const QList<PageRows>& pages, const VerseKey& start, const VerseKey& end);

// The row of each of `verses`, in the order of `verses`, taken from the loaded pages (pages
// without rows are left out, and with them their verses); one row per verse.
QList<AyahRow> rowsOfVerses(const QList<PageRows>& pages, const QList<VerseKey>& verses);

}  // namespace norvex
