/*
 * Splits verse text at single spaces, numbers the pieces that count as words and turns colours
 * into consecutive runs. countWords and colourRuns share the isWord test, so both give a word the
 * same number. colourRuns first paints a colour slot per UTF-16 unit, using letterClusters to find
 * the units of one letter, and then merges equal neighbouring slots. Nothing is kept between
 * calls.
 */
#include "features/share_image/domain/share_text_runs.h"

#include "features/mushaf/domain/divine_names.h"

#include <vector>

namespace norvex {

namespace {

constexpr char16_t kRubElHizb = u'\u06DE';

bool isRubElHizb(QStringView piece) {
    return piece.size() == 1 && piece.front() == QChar(kRubElHizb);
}

// The end-of-verse marker: one or more glyphs of U+FC00..U+FDFF or Arabic-Indic digits.
bool isNumberGlyphs(QStringView piece) {
    if (piece.isEmpty()) return false;
    for (QChar c : piece) {
        const char16_t u = c.unicode();
        if (!((u >= 0xFC00 && u <= 0xFDFF) || (u >= 0x0660 && u <= 0x0669))) return false;
    }
    return true;
}

// A listed code unit starts a new cluster. Vowel signs such as U+064E fall outside the ranges and
// stay with the letter before them.
bool isBaseLetter(char16_t u) {
    return (u >= 0x0621 && u <= 0x063A) || (u >= 0x0640 && u <= 0x064A) || (u >= 0x066E && u <= 0x066F) ||
           (u >= 0x0671 && u <= 0x06D3) || u == 0x06D5 || u == 0x06E5 || u == 0x06E6 || u == 0x06EE || u == 0x06EF ||
           (u >= 0x06FA && u <= 0x06FC) || u == 0x06FF;
}

// Number glyphs are refused only in the trailing piece of a verse end; anywhere else such a piece
// counts as a word.
bool isWord(QStringView piece, bool trailing) {
    return !piece.isEmpty() && !isRubElHizb(piece) && !(trailing && isNumberGlyphs(piece));
}

}  // namespace

qint64 countWords(QStringView text, bool verseEnd) {
    const QList<QStringView> pieces = text.split(u' ');
    qint64 words = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (isWord(pieces[i], verseEnd && i == pieces.size() - 1)) ++words;
    return words;
}

QList<ClusterRange> letterClusters(QStringView word) {
    QList<ClusterRange> clusters;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // The isEmpty test gives a leading mark a cluster of its own, so last() is never called on
        // an empty list. A letter, a vowel sign and a second letter give [0, 2) and [2, 3).
        if (isBaseLetter(word[i].unicode()) || clusters.isEmpty())
            clusters.append({i, i + 1});
        else
            clusters.last().end = i + 1;
    }
    return clusters;
}

QList<TextRun> colourRuns(QStringView text, bool verseEnd, qint64 firstWord, const QList<ShareTajweedLetter>& letters,
                          const QColor& numberColour, const std::optional<QColor>& divine) {
    if (text.isEmpty()) return {};
    std::vector<std::optional<QColor>> slots(std::size_t(text.size()));
    const auto paint = [&slots](qsizetype from, qsizetype to, const QColor& colour) {
        for (qsizetype i = from; i < to; ++i) slots[std::size_t(i)] = colour;
    };
    const QList<QStringView> pieces = text.split(u' ');
    qsizetype offset = 0;
    qint64 word = firstWord;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const QStringView piece = pieces[p];
        const bool trailing = verseEnd && p == pieces.size() - 1;
        if (isWord(piece, trailing)) {
            // The divine colour goes down first, so the letter colours painted below replace it
            // where they overlap.
            if (divine && isDivineName(piece.toString())) paint(offset, offset + piece.size(), *divine);
            const QList<ClusterRange> clusters = letterClusters(piece);
            for (const ShareTajweedLetter& letter : letters) {
                if (letter.marks || letter.word != word || letter.letter < 0 || letter.letter >= clusters.size())
                    continue;
                const ClusterRange& cluster = clusters[qsizetype(letter.letter)];
                paint(offset + cluster.start, offset + cluster.end, letter.colour);
            }
            ++word;
        } else if (trailing) {
            paint(offset, offset + piece.size(), numberColour);
        }
        // The extra 1 steps over the space that split removed: after a three-unit first piece the
        // next one starts at offset 4. An empty piece between two spaces still moves the offset by
        // 1.
        offset += piece.size() + 1;
    }
    QList<TextRun> runs;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // Reaching text.size() closes the last run, and testing that bound first keeps the slot
        // lookup inside the vector.
        if (i < text.size() && slots[std::size_t(i)] == slots[std::size_t(start)]) continue;
        runs.append({text.mid(start, i - start).toString(), slots[std::size_t(start)]});
        start = i;
    }
    return runs;
}

}  // namespace norvex
