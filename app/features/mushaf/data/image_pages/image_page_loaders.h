#pragma once

// The loaders of the two image editions. Each reads the page's scan and decodes it in a worker
// while the database queries run side by side, then puts the page together on the calling
// (UI) thread. A scan is decoded under QImageReader's allocation limit, so an oversized or
// corrupt file fails that page's load instead of taking the memory.
//
// The pure halves (`shamarlyPageData`, `oldPageData`, `parseOldPageInk`) are what the tests
// drive directly.

#include "core/db/content/content_tables.h"
#include "core/db/glyph/glyph_tables.h"
#include "features/mushaf/data/image_pages/image_page_data.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace norvex {

// The most a page scan may take once decoded.
inline constexpr int kPagePictureAllocationMb = 96;

// "012.png" (Shamarly) and "p012.png" (1405) for page 12.
QString shamarlyPictureName(int page);
QString oldPictureName(int page);

// Decodes the first frame of a picture file at full size, in a worker. A missing, unreadable,
// corrupt or oversized file fails the future.
QFuture<QImage> decodePagePicture(const QString& path);

// The Shamarly page from its rows; throws StateError("No Shamarly page " + n) without a page row.
ImagePageData shamarlyPageData(int page, QImage picture, const std::optional<ShamarlyPageRow>& pageRow,
                               const QList<ShamarlyOverflowRow>& overflows,
                               const QList<ShamarlyVerseBoxRow>& verseBoxes, const QList<ShamarlyLineRow>& lines,
                               const QList<ShamarlyHeaderRow>& headers, const QList<ShamarlyMarkerRow>& markers);

// The 1405 page from its glyphs (any order), line cuts, overflow rows and ink table.
ImagePageData oldPageData(int page, QImage picture, QList<GlyphRow> glyphs, const QList<double>& cuts,
                          const QList<OldOverflowRow>& overflows, const QHash<int, QRectF>& ink);

// The ink table document: page number (decimal text) -> [left, top, right, bottom]. Entries of
// another shape are skipped; a document that is not an object, or any key that is not a decimal
// integer, gives the empty table.
QHash<int, QRectF> parseOldPageInk(const QByteArray& json);

// "assets/config/old_page_ink.json" read once per process (the empty table when it fails).
QFuture<QHash<int, QRectF>> oldPageInkTable();

QFuture<ImagePageData> loadShamarlyPage(ProviderContainer& container, int page);
QFuture<ImagePageData> loadOldPage(ProviderContainer& container, int page);

}  // namespace norvex
