#pragma once

// How a verse token's text is counted as words, cut into letter clusters and coloured: tajweed
// colours on single letters, an optional divine-name colour over a whole word and the number
// colour on the end-of-verse marker. The tajweed rule page and the share pictures set their
// verse text with these runs.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace norvex {

// One letter that a tajweed rule colours.
struct ShareTajweedLetter {
    qint64 word = 0;     // 1-based, within the verse, counting only what countWords counts
    qint64 letter = 0;   // 0-based cluster of the word (letterClusters)
    bool marks = false;  // the rule falls on a mark alone: never coloured here
    QColor colour;
    bool operator==(const ShareTajweedLetter&) const = default;
};

// A stretch of text in one colour; none means the paragraph's default colour.
struct TextRun {
    QString text;
    std::optional<QColor> colour;
    bool operator==(const TextRun&) const = default;
};

// A code-unit range [start, end) of a word.
struct ClusterRange {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const ClusterRange&) const = default;
};

// The words of the text: its pieces between single spaces that are not empty, not the sign
// U+06DE and not, when the text ends a verse, its last piece made only of number glyphs (the
// end-of-verse marker).
qint64 countWords(QStringView text, bool verseEnd);

// The text cut into runs. The words are numbered from `firstWord`; a tajweed letter that is not
// mark-only colours its cluster of its word (a later letter wins, tajweed wins over `divine`,
// which colours whole divine names); the end-of-verse marker takes `numberColour`. Spaces stay
// uncoloured and join the text around them.
QList<TextRun> colourRuns(QStringView text, bool verseEnd, qint64 firstWord, const QList<ShareTajweedLetter>& letters,
                          const QColor& numberColour, const std::optional<QColor>& divine = std::nullopt);

// The letter clusters of a word: each base letter starts one, every other code unit (vowel
// signs, Quranic marks, digits) extends the last one, or starts the first.
QList<ClusterRange> letterClusters(QStringView word);

}  // namespace norvex
