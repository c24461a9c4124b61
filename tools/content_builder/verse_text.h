#pragma once

// The text columns of a verse row, derived from the verse's (spacing-checked) text.

#include <QString>
#include <QStringList>

namespace norvex::content_builder {

// The number in Arabic-Indic digits (U+0660..U+0669): 255 -> "٢٥٥". These are the glyphs of
// the end-of-verse marker; the mushaf face draws them inside the verse ornament.
QString arabicIndicNumber(qint64 number);

// The words of a verse text, split at U+0020 and U+00A0, empty pieces dropped.
QStringList verseWords(const QString& text);

// display_text: the verse's words separated by single spaces, one space, then the verse
// number's glyphs. Fails with a FormatError on a text without words or with spacing that the
// spacing step should have removed.
QString composeDisplayText(const QString& text, qint64 number);

// The number of characters at the start of a surah's first verse that are the basmala, with
// the space after it, so that what follows starts at the verse's own first word; 0 when the
// verse does not start with the basmala. The first verse of the first surah is the basmala
// itself, and surah 9 has none: both give 0.
qint64 basmalaPrefixOf(qint64 surah, qint64 number, const QString& text, const QString& basmala);

// text_search: the verse in normalised form (normalizeArabic), the form searches compare and
// letter counts are taken from.
QString composeSearchText(const QString& text);

// search_basmala_prefix: the length of the basmala (and its following space) at the start of
// text_search, given the basmala prefix of text.
qint64 searchBasmalaPrefixOf(const QString& text, qint64 basmalaPrefix);

}  // namespace norvex::content_builder
