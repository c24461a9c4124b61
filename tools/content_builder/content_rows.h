#pragma once

// The rows the builder derives from the intermediate document. Pure functions over the input,
// so each can be checked on a small fixture without a database.

#include "content_builder/content_input.h"
#include "core/db/content/content_tables.h"

#include <QList>

namespace norvex::content_builder {

// What the bundled data cannot give for a column that must hold a number: the pages of the
// 1405 print and of the Shamarly edition. The data has no page division for either, so none is
// made up; 0 is never a page.
inline constexpr qint64 kNoPage = 0;

// The value of `sajda` on a verse of prostration (the data says only that it is one).
inline constexpr const char* kSajdaValue = "sajda";

QList<SurahRow> surahRows(const ContentInput& input);

// The verse rows in mushaf order; the verse texts must have passed the spacing step.
QList<AyahRow> ayahRows(const ContentInput& input);

struct TranslationRows {
    QList<CommentaryEditionRow> editions;
    QList<CommentaryRow> texts;
    qint64 emptyTexts = 0;  // verses an edition gives no text for (no row is made for them)
};
TranslationRows translationRows(const ContentInput& input);

}  // namespace norvex::content_builder
