#pragma once

// Where each word of a page stands, in the space the edition's page is drawn in, for all four
// kinds of edition: madina1441 from word_box (stored in tenths), shamarly from
// shamarly_word_box, madina1405 from the pack's glyph database, riwaya editions from the pack's
// words document.

#include "core/db/glyph/ayah_info_database.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/domain/word_boxes.h"

#include <QFuture>
#include <QMap>
#include <QStringList>

#include <memory>

namespace norvex {

using VerseWords = QMap<VerseKey, QStringList>;

// The glyph database of the installed 1405 pack, or null. Closed with the provider's value.
std::shared_ptr<AyahInfoDatabase> ayahInfoDatabaseOf(Ref& ref);
inline const Provider<std::shared_ptr<AyahInfoDatabase>> ayahInfoDatabaseProvider{"ayahInfoDatabaseProvider",
                                                                                  &ayahInfoDatabaseOf};

// The display words of the verses of a page in the current edition; evaluated inside a provider
// body, with that body's watches.
QFuture<VerseWords> pageVerseWords(Ref& ref, qint64 page);

QFuture<WordBoxes> pageWordBoxesOf(Ref& ref, qint64 page);
inline const Family<QFuture<WordBoxes>, qint64> pageWordBoxesProvider{"pageWordBoxesProvider", &pageWordBoxesOf};

// The 1405 word boxes of one page from its glyphs: per verse, its positions but the highest
// (the end marker) whose glyphs are together at least 20 pixels wide become words 1, 2, ...; a
// verse whose count of such positions differs from its display words gets no boxes.
WordBoxes wordBoxesFromGlyphs(const QList<GlyphRow>& glyphs, const VerseWords& words);

}  // namespace norvex
