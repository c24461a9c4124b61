#pragma once

// The decisions of the reader's page stack that need no widget: which pages are the opening
// pages of an edition (the cover is `isCoverPage`), the colours of touch reading and of the
// divine names in each family of modes, the spoken label of a verse and the verses recite mode
// hides.

#include "core/db/content/content_tables.h"
#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/domain/word_boxes.h"
#include "features/mushaf/presentation/reader_links.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>

#include <optional>

namespace norvex {

class AppLocalizations;

// 1 or 2 on the two opening pages (pages 1 and 2, in Shamarly 2 and 3); none elsewhere.
std::optional<int> openingNumberOf(MushafEdition edition, int page);

// The touch-reading tint and the divine names' colour, in the dark family of modes or the light.
QColor touchTintOf(bool dark);
QColor divineNameColourOf(bool dark);

// The spoken label of `verse`: "Surah <name>, verse <n>" (Arabic "سورة <name>، الآية <n>", the
// number in the interface's digits), the name empty while the surah list loads. With the
// announcement off a verse among the loaded rows of the page is spoken as nothing.
QString verseSpokenLabel(const AppLocalizations& l10n, const VerseKey& verse,
                         const std::optional<QList<SurahRow>>& surahs, bool announceVerseNumber,
                         const std::optional<QList<AyahRow>>& pageRows);

// Recite mode: the verses of the page not yet revealed, each with its words' rectangles (in the
// order of the word boxes).
struct HiddenVerses {
    QSet<VerseKey> verses;
    QHash<VerseKey, QList<QRectF>> rects;
};
HiddenVerses reciteHiddenVerses(const QList<VerseKey>& pageVerses, const WordBoxes& boxes,
                                const QSet<VerseKey>& revealed);

}  // namespace norvex
