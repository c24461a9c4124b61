/*
 * Pins down how a verse's text is cut into words, letter clusters and coloured runs for a shared
 * image. Counting and clustering are tested by themselves first, and the colouring tests then
 * build on both: a letter is addressed by word number and cluster index, and its cluster's range
 * decides which code units take the colour. The cases are tables of input and expected output, and
 * the functions are called directly, with no widgets or stored state.
 */
#include "features/share_image/domain/share_text_runs.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Letters and marks by code point, so the cases show what each code unit is. The words are
// letter strings, not text of any book.
constexpr char16_t kBeh = u'\u0628', kSeen = u'\u0633', kMeem = u'\u0645', kAlefWasla = u'\u0671';
constexpr char16_t kFatha = u'\u064E', kShadda = u'\u0651', kSmallHighMeem = u'\u06E2', kTatweel = u'\u0640';

// Each char16_t becomes one code unit, so the positions in the expected cluster ranges can be
// counted straight from the list of characters.
QString chars(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units) s.append(QChar(u));
    return s;
}

const QString kRub = QStringLiteral("\u06DE");
const QString kMarker = QStringLiteral("\uFD3F");  // a glyph of U+FC00..U+FDFF
const QString kDigits = QStringLiteral("\u0661\u0662");
const QString w1 = chars({kBeh, kFatha, kSeen});             // 2 clusters
const QString w2 = chars({kMeem, kShadda, kFatha, kBeh});    // 2 clusters
const QString w3 = chars({kAlefWasla, kSeen, kMeem, kBeh});  // 4 clusters

// With `verseEnd` set, a last piece that is the marker glyph or just digits is not counted;
// without it the same piece is a word. The paired cases differ in this flag alone.
struct CountCase {
    QString text;
    bool verseEnd;
    qint64 words;
};

TEST(ShareTextRuns, CountsWordsWithoutSignsAndTheEndMarker) {
    const CountCase cases[] = {
        {w1 + u' ' + w2, false, 2},
        {w1 + u' ' + kRub + u' ' + w2, false, 2},
        {w1 + QStringLiteral("  ") + w2, false, 2},  // an empty piece between two blanks
        {w1 + u' ' + kMarker, true, 1},
        {w1 + u' ' + kMarker, false, 2},  // inside a verse the glyph is a word
        {kDigits, true, 0},
        {kDigits, false, 1},
        {w1 + kDigits, true, 1},  // a piece with letters is no marker
        {QString(), true, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(countWords(c.text, c.verseEnd), c.words);
    }
}

TEST(ShareTextRuns, ClustersStartAtBaseLetters) {
    struct ClusterCase {
        QString word;
        QList<ClusterRange> clusters;
    };
    // Ranges are half open and count code units. In w2 the shadda and fatha at 1 and 2 belong to
    // the meem at 0, giving {0, 3}, and the beh at 3 gives {3, 4}. A tatweel does not start a
    // cluster either: in beh, tatweel, small high meem it joins the beh, so the second range is
    // {1, 3}.
    const ClusterCase cases[] = {
        {w1, {{0, 2}, {2, 3}}},
        {w2, {{0, 3}, {3, 4}}},
        {chars({kFatha, kBeh}), {{0, 1}, {1, 2}}},  // a leading mark stands alone
        {chars({kBeh, kTatweel, kSmallHighMeem}), {{0, 1}, {1, 3}}},
        {w3, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {QString(), {}},
    };
    for (const ClusterCase& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        EXPECT_EQ(letterClusters(c.word), c.clusters);
    }
}

const QColor red(200, 0, 0), blue(0, 0, 200), gold(180, 140, 0), green(0, 120, 0);

// `firstWord` is the number of the first word in `text`, and the letters use the same numbering. A
// letter holds a word number, a cluster index counted from 0, the mark-only flag and a colour. A
// run without a colour is plain text.
struct RunsCase {
    const char* name;
    QString text;
    bool verseEnd;
    qint64 firstWord;
    QList<ShareTajweedLetter> letters;
    QList<TextRun> runs;
};

TEST(ShareTextRuns, ColoursLettersClustersAndTheMarker) {
    // Neighbouring text of one colour forms a single run, blanks and signs included, so the
    // expected lists hold as few runs as possible. With numbering from 5, the letter {5, 2}
    // colours the third cluster of w3, code unit 2, while {4, 0} names a word before the text and
    // has no effect. Digits that end a verse are the marker and stay gold even when a letter
    // points at them.
    const RunsCase cases[] = {
        {"no letters: one plain run", w1 + u' ' + w2, false, 1, {}, {{w1 + u' ' + w2, std::nullopt}}},
        {"the first cluster of the second word, with its marks",
         w1 + u' ' + w2,
         false,
         1,
         {{2, 0, false, red}},
         {{w1 + u' ', std::nullopt}, {w2.left(3), red}, {w2.mid(3), std::nullopt}}},
        {"the sign takes no word number",
         w1 + u' ' + kRub + u' ' + w2,
         false,
         1,
         {{2, 1, false, red}},
         {{w1 + u' ' + kRub + u' ' + w2.left(3), std::nullopt}, {w2.mid(3), red}}},
        {"numbering starts at the first word number",
         w3,
         false,
         5,
         {{4, 0, false, red}, {5, 2, false, blue}},
         {{w3.left(2), std::nullopt}, {w3.mid(2, 1), blue}, {w3.mid(3), std::nullopt}}},
        {"a letter beyond the clusters and a mark-only letter are ignored",
         w1,
         false,
         1,
         {{1, 2, false, red}, {1, 0, true, red}, {1, -1, false, red}},
         {{w1, std::nullopt}}},
        {"a later letter wins",
         w1,
         false,
         1,
         {{1, 1, false, red}, {1, 1, false, blue}},
         {{w1.left(2), std::nullopt}, {w1.mid(2), blue}}},
        {"the end marker in the number colour",
         w1 + u' ' + kMarker,
         true,
         1,
         {},
         {{w1 + u' ', std::nullopt}, {kMarker, gold}}},
        {"digits ending a verse are the marker", kDigits, true, 1, {{1, 0, false, red}}, {{kDigits, gold}}},
        {"digits inside a verse are a word", kDigits, false, 1, {{1, 0, false, red}}, {{kDigits, red}}},
        {"an empty text has no runs", QString(), true, 1, {{1, 0, false, red}}, {}},
    };
    for (const RunsCase& c : cases) {
        // Names the case in a failure message, as the assertion below is shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colourRuns(c.text, c.verseEnd, c.firstWord, c.letters, gold), c.runs);
    }
}

TEST(ShareTextRuns, TajweedColoursWinOverTheDivineColour) {
    // The name of God as the divine-name check reads it, with a tajweed letter on its third cluster.
    const QString name = QStringLiteral("\u0627\u0644\u0644\u0651\u064E\u0647\u0650");
    // The seven code units form the clusters {0, 1}, {1, 2}, {2, 5} and {5, 7}; the third is the
    // second lam with its shadda and fatha. The size check is fatal because index 2 is read below.
    const QList<ClusterRange> clusters = letterClusters(name);
    ASSERT_EQ(clusters.size(), 4);
    const QList<TextRun> runs = colourRuns(w1 + u' ' + name, false, 1, {{2, 2, false, red}}, gold, green);
    const qsizetype start = clusters[2].start, end = clusters[2].end;
    // The name is word 2 here, as w1 comes first. Its units 0 to 1 are green, 2 to 4 red and 5 to
    // 6 green again, so the letter splits the divine colour without removing it from the rest.
    const QList<TextRun> expected{{w1 + u' ', std::nullopt},
                                  {name.left(start), green},
                                  {name.mid(start, end - start), red},
                                  {name.mid(end), green}};
    EXPECT_EQ(runs, expected);
    // Without a divine colour the name is plain apart from the letter.
    EXPECT_EQ(colourRuns(name, false, 1, {}, gold), (QList<TextRun>{{name, std::nullopt}}));
}

}  // namespace
}  // namespace norvex
