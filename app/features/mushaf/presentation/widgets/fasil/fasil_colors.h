#pragma once

// The twelve colours offered for bookmarks and the automatic colour of a new one. The tab
// palette suits card tabs, the ribbon palette cloth and tints; a new bookmark takes the next
// colour of its style's palette after the user's own bookmarks, so they run through all six.

#include "core/db/user/bookmark_tables.h"
#include "core/settings/settings_enums.h"

#include <QList>

#include <array>

namespace norvex {

inline constexpr std::array<quint32, 6> kFasilTabPalette{0xFF1D2F55, 0xFFC69A3A, 0xFFEFE3C6,
                                                         0xFF8C2F2F, 0xFF2E5E4A, 0xFF5B1F3A};
inline constexpr std::array<quint32, 6> kFasilRibbonPalette{0xFFB23A3A, 0xFF2E7D5B, 0xFF2F5E9E,
                                                            0xFFB7860B, 0xFF7A4A9E, 0xFF3A7F8C};

// The tab palette then the ribbon palette, without repeats (ARGB).
const QList<quint32>& fasilColorChoices();

// Entry (number of rows without a kind) mod 6 of the tab palette for `tab`, else of the ribbon
// palette.
quint32 newFasilColor(FasilStyle style, const QList<BookmarkSetRow>& rows);

}  // namespace norvex
