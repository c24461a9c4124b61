#pragma once

// Word-splitting rules of the program disagree on odd spacing: the verse's display words split
// at U+0020 and U+00A0 only, while normalisation, letter counts and other splitters take any
// white space. A thin space inside a word would make one rule see one word where another sees
// two, and word numbers, highlights and counts would drift apart. The builder therefore removes
// each known case of such spacing, reports it, and refuses any case it does not know.

#include "content_builder/content_input.h"

#include <QList>
#include <QString>

namespace norvex::content_builder {

// A character that some splitter of the program takes as white space and another does not: any
// white space of ECMAScript's `\s`, of Unicode's White_Space property or U+0085, except U+0020
// and U+00A0, on which every rule agrees.
bool isDisagreeingSpace(char16_t c);

// One spacing character known to stand inside a word of one verse of the pinned data.
struct KnownSpacing {
    qint64 surah = 0;
    qint64 ayah = 0;
    char16_t character = 0;
    bool operator==(const KnownSpacing&) const = default;
};

// The cases of the pinned quran-json: one thin space inside the word فادّارأتم of 2:72.
QList<KnownSpacing> knownSpacingCases();

// One removal, for the report.
struct SpacingChange {
    qint64 surah = 0;
    qint64 ayah = 0;
    char16_t character = 0;
    qsizetype offset = 0;  // in UTF-16 code units of the original text
    QString wordBefore;    // the word as the text had it (with the spacing)
    QString wordAfter;     // the word once the spacing is removed
    bool operator==(const SpacingChange&) const = default;
    QString describe() const;
};

struct SpacingResult {
    QList<SpacingChange> changes;
    QList<KnownSpacing> unused;  // known cases the data no longer has
};

// Removes every known case from the verse texts and returns what it changed. Any other
// disagreeing space, or a known one that stands between words rather than inside one, fails
// with a FormatError naming the verse, the offset and the code point, and changes nothing.
SpacingResult fixVerseSpacing(QList<InputVerse>& verses, const QList<KnownSpacing>& known);

}  // namespace norvex::content_builder
