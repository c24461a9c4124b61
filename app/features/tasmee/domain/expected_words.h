#pragma once

// The words a reciter must say for a range, in order, each with its verse, word number, Madina
// page and normalised skeleton. Built from the verses' display texts and the pages of their
// word boxes; the display text and the word boxes must agree on the number of words.

#include "features/tasmee/domain/recitation_range.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace norvex {

// One verse as read from the content database.
struct VerseSource {
    VerseIndexEntry entry;
    QString displayText;
    QList<qint64> pages;  // the page of each word box, in word order; empty without word boxes
    bool operator==(const VerseSource&) const = default;
};

struct ExpectedWord {
    qint64 index = 0;  // position in the expected-word list, from 0
    qint64 verseId = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 wordNumber = 0;  // 1-based among all words of the verse's display text
    qint64 page = 0;
    QString text;              // as displayed, with its marks
    QString normalized;        // normalizeForTasmee(text)
    QStringList alternatives;  // further accepted skeletons (spelled opening letters)
    bool lastInVerse = false;
    // The first word of verse 1 of a surah other than 1 and 9: a basmala may come before it.
    bool basmalaBefore = false;
    // "ExpectedWord(2:1:1 الٓمٓ)"
    QString toText() const;
    bool operator==(const ExpectedWord&) const = default;
};

// The words of a display text: trimmed, split at runs of white space (ECMAScript's class and
// U+00A0), keeping only the parts with at least one Arabic letter (U+0621..U+064A or
// U+0671..U+06D3). The verse-number glyphs, the rub-el-hizb sign and standalone pause signs go.
QStringList splitExpectedWords(const QString& displayText);

// For the first word of verse 1 or 2 whose skeleton is one of the groups of opening letters, the
// skeleton of the letters' spelled names ("الم" gives "الفلامميم"); otherwise nothing.
QStringList spelledLetterForms(const QString& normalized, qint64 ayah, qint64 wordNumber);

// The expected words of the sources that the range contains. A PageRange keeps only the words
// on its pages. A source whose display words and page list differ in number fails with a
// StateError "<surah>:<ayah> has <n> words and <m> word pages".
QList<ExpectedWord> buildExpectedWords(const RecitationRange& range, const QList<VerseSource>& sources);

}  // namespace norvex
