/*
 * Chooses where tatweels go and how many each line gets, working on plain strings and a
 * KashidaMeasure. justifyParagraph walks the measured lines, turns the free width of each into a
 * count with tatweelsFor, and has withTatweels spread that count over the joins found by
 * candidateJoins. The bracket depth is passed by reference from line to line, so the lines must be
 * handled in order, from the paragraph's start.
 */
#include "features/tafsir/presentation/kashida_text_rules.h"

#include <QHash>

#include <cmath>

namespace norvex::kashida {

namespace {

bool inRange(QChar c, char16_t from, char16_t to) {
    return c.unicode() >= from && c.unicode() <= to;
}

// Letters that never join the letter after them: a tatweel after one would stand alone.
bool neverJoinsNext(QChar c) {
    static const QString letters = QStringLiteral(u"اأإآٱدذرزوؤةءى");
    return letters.contains(c);
}

// The alef forms a lam must stay joined to: lam-alef is one ligature.
bool isAlefForm(QChar c) {
    static const QString alefs = QStringLiteral(u"اأإآٱ");
    return alefs.contains(c);
}

// The ornate parentheses are not mirrored in right-to-left text as ( and ) are, so the right-hand
// one, U+FD3F, is the one that opens.
bool isOpening(QChar c) {
    return c == u'(' || c == u'[' || c == u'{' || c == QChar(0xFD3F);
}

bool isClosing(QChar c) {
    return c == u')' || c == u']' || c == u'}' || c == QChar(0xFD3E);
}

}  // namespace

bool isArabicLetter(QChar c) {
    return (inRange(c, 0x0621, 0x064A) && c != kTatweel) || c.unicode() == 0x0671 || inRange(c, 0x06A9, 0x06CC);
}

bool isMark(QChar c) {
    return inRange(c, 0x064B, 0x065F) || c.unicode() == 0x0670 || inRange(c, 0x06D6, 0x06ED);
}

QList<int> candidateJoins(QStringView line, int& depth) {
    QList<int> joins;
    const int size = int(line.size());
    for (int i = 0; i < size; ++i) {
        const QChar x = line[i];
        if (isOpening(x)) ++depth;
        // Held at 0, so a stray closing bracket does not cancel the next opening one.
        if (isClosing(x)) depth = std::max(0, depth - 1);
        if (depth > 0) continue;
        if (!isArabicLetter(x) || neverJoinsNext(x)) continue;
        // Marks belong to the letter before them, so the tatweel goes after them: beh, fatha, yeh,
        // teh at 0 to 3 give the joins 2 and 3.
        int k = i + 1;
        while (k < size && isMark(line[k])) ++k;
        if (k >= size) continue;
        const QChar y = line[k];
        // A lone hamza (U+0621) does not connect to the letter before it.
        if (!isArabicLetter(y) || y == QChar(0x0621)) continue;
        if (x == QChar(0x0644) && isAlefForm(y)) continue;
        joins.append(k);
    }
    return joins;
}

QString withTatweels(QStringView line, int n, int& depth) {
    const QList<int> joins = candidateJoins(line, depth);
    // `n` is zero or negative when the line is already full.
    if (n <= 0 || joins.isEmpty()) return line.toString();

    // Consecutive joins of one word form a group, nearest the word's end first.
    QList<QList<int>> groups;
    int groupStart = -1;
    for (const int k : joins) {
        // The index after the last space before the join identifies its word; without a space
        // lastIndexOf gives -1 and the start is 0.
        const int start = int(line.left(k + 1).lastIndexOf(u' ')) + 1;
        if (groups.isEmpty() || start != groupStart) {
            groups.append(QList<int>());
            groupStart = start;
        }
        groups.last().prepend(k);
    }

    QHash<int, int> given;
    // Each round gives every word at most one tatweel, moving on to the word's next join. With
    // joins {5, 3} and {9} and n = 4, the first round fills 5 and 9, the second 3 and 9. What
    // remains after the last round is dropped.
    for (int round = 0; round < kRounds && n > 0; ++round) {
        for (const QList<int>& group : groups) {
            if (n == 0) break;
            const int k = group[round % group.size()];
            if (given.value(k) < kMostAtOneJoin) {
                ++given[k];
                --n;
            }
        }
    }

    QString out;
    out.reserve(line.size() + given.size() * kMostAtOneJoin);
    for (int i = 0; i < int(line.size()); ++i) {
        out += QString(given.value(i), kTatweel);
        out += line[i];
    }
    return out;
}

// With 25 free and a tatweel of 4, 6.25 - 0.5 rounds down to 5, which leaves 5 free. With only 1
// free the result is -1, which withTatweels takes as none.
int tatweelsFor(double free, double tatweel) {
    return int(std::floor(free / tatweel - 0.5));
}

QString justifyParagraph(const QString& paragraph, const KashidaMeasure& measure, double width) {
    const double tatweel = measure.naturalWidth(QString(kTatweel));
    const std::unique_ptr<KashidaMeasure::Lines> lines = measure.linesAt(paragraph, width);
    // Written as a negation so that NaN is refused too, before the width is used as a divisor. A
    // single line is also the last one and stays unstretched.
    if (!(tatweel > 0) || lines->count() < 2) return paragraph;

    const int size = int(paragraph.size());
    QString out;
    int start = 0;
    int depth = 0;
    for (int i = 0; i < lines->count() && start < size; ++i) {
        // Offsets refer to the original paragraph, never to `out`. The clamp moves at least one
        // character forward, so an empty range cannot stall the walk.
        const int end = std::clamp(lines->lineAt(start).second, start + 1, size);
        const QString line = paragraph.mid(start, end - start);
        if (i == lines->count() - 1) {
            out += line;
        } else {
            int kept = int(line.size());
            while (kept > 0 && line[kept - 1].isSpace()) --kept;
            // Trailing spaces are left out of the measuring, where they would make the line seem
            // fuller, and are put back unchanged afterwards.
            const QString body = line.left(kept);
            const int n = tatweelsFor(width - measure.naturalWidth(body), tatweel);
            out += withTatweels(body, n, depth);
            out += line.mid(kept);
        }
        start = end;
    }
    // If the lines end before the paragraph does, the rest is passed through so that no text is
    // lost.
    if (start < size) out += paragraph.mid(start);
    return out;
}

QString justifyText(const QString& text, const KashidaMeasure& measure, double width) {
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    // Each paragraph starts at bracket depth 0, so a bracket left open in one does not hold back
    // the next.
    for (QString& paragraph : paragraphs) paragraph = justifyParagraph(paragraph, measure, width);
    return paragraphs.join(QLatin1Char('\n'));
}

}  // namespace norvex::kashida
