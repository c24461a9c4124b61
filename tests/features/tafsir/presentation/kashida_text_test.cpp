/*
 * Checks the stretching of justified lines with tatweels from the bottom up: which joins may take
 * one, how a number of them is spread over a line, how many fit in the free space, and then whole
 * paragraphs and the widget. The paragraph tests use an artificial measure with round widths so
 * that expected results can be worked out by hand, while the widget test uses real fonts.
 * Positions are indices into the unstretched line, and a bracket depth is handed from line to
 * line. Throughout, removing the tatweels has to give back the original text.
 */
#include "features/tafsir/presentation/kashida_text.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_test_support.h"
#include "tafsir_real_text.h"

#include <QAccessible>
#include <QApplication>
#include <QMap>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace kashida;
using tafsir_test::commentaryOf;
using tafsir_test::verseOf;
using tafsir_test::wordsOf;

// Tatweels written before each character of the original line, by its index there.
QMap<int, int> tatweelsAt(const QString& out) {
    // `index` moves only on characters of the original, so results can be compared with join
    // positions directly. With T for a tatweel, "abTTc" gives {2: 2}: two of them before the
    // original's character 2.
    QMap<int, int> at;
    int index = 0, pending = 0;
    for (const QChar c : out) {
        if (c == kTatweel) {
            ++pending;
            continue;
        }
        if (pending) at.insert(index, pending);
        pending = 0;
        ++index;
    }
    return at;
}

QString withoutTatweels(QString text) {
    return text.remove(kTatweel);
}

// Every character 10 wide but the marks (0), lines broken greedily at spaces: free space is then
// a whole number of tenths of a tatweel.
class EvenMeasure : public KashidaMeasure {
public:
    explicit EvenMeasure(double tatweel = 10) : tatweel_(tatweel) {}
    double naturalWidth(const QString& text) const override {
        double w = 0;
        // Marks take no width, as they sit on their letter. The tatweel has a width of its own so
        // that a test can set it to 0.
        for (const QChar c : text) w += c == kTatweel ? tatweel_ : isMark(c) ? 0 : 10;
        return w;
    }
    class Ranges : public Lines {
    public:
        QList<std::pair<int, int>> ranges;
        int count() const override { return int(ranges.size()); }
        // Ranges are half open, so an offset at the very end of the text lies in none of them and
        // is answered with the last line. There has to be at least one range.
        std::pair<int, int> lineAt(int offset) const override {
            for (const auto& r : ranges)
                if (offset >= r.first && offset < r.second) return r;
            return ranges.last();
        }
    };
    std::unique_ptr<Lines> linesAt(const QString& text, double width) const override {
        auto lines = std::make_unique<Ranges>();
        int start = 0;
        while (start < text.size()) {
            int end = start;  // end of the last word that fits, its trailing spaces taken below
            // `next` stops only at spaces and at the end of the text, so lines break between
            // words. The `end > start` test accepts a first word wider than the line; without it
            // `end` would stay at `start` and the outer loop would never advance. Trailing spaces
            // join the line's range but were not counted in its width.
            for (int next = start; next <= text.size(); ++next) {
                if (next < text.size() && text[next] != u' ') continue;
                if (end > start && naturalWidth(text.mid(start, next - start)) > width) break;
                end = next;
                if (next == text.size()) break;
            }
            while (end < text.size() && text[end] == u' ') ++end;
            lines->ranges.append({start, end});
            start = end;
        }
        return lines;
    }

private:
    double tatweel_;
};

TEST(KashidaJoins, CandidatesFollowTheLetterMarkAndBracketRules) {
    const QStringList urdu255 = wordsOf(commentaryOf(11, 2, 255).body);
    const QString urdu21 = commentaryOf(11, 2, 1).body;  // three letter names, "lam" among them
    const QStringList fatiha2 = wordsOf(verseOf(1, 2).displayText);
    const QStringList search220 = wordsOf(verseOf(2, 20).textSearch);
    const QString digit = fatiha2.last();  // the verse's number mark
    const QString kul = search220[search220.size() - 3];
    const QString bracketed = commentaryOf(11, 74, 21).body;
    // The expected indices below depend on these exact texts, so a change in the data should stop
    // the test here and not show up as odd joins.
    ASSERT_EQ(kul.size(), 2);
    ASSERT_EQ(bracketed.count(u'('), 1);

    struct Case {
        const char* name;
        QString line;
        QList<int> joins;
    };
    // A join is named by the index of the letter after it. Replacing the brackets by spaces keeps
    // all indices and brings back 6, 8, 12 and 15, the joins that lie inside the quotation. Two
    // characters put in front shift every join by two, so {2, 21, 22, 23} becomes {4, 23, 24, 25}.
    // In right-to-left text U+FD3F is the opening ornate bracket and U+FD3E the closing one.
    const QList<Case> cases{
        {"letters that never join the next", urdu255[23], {}},
        {"the examples of never-joining words", QStringLiteral(u"دار زور"), {}},
        {"lam-alef stays one ligature, other joins stay", urdu21, {2, 9, 10}},
        {"lam-alef through a shadda", urdu255[93], {}},
        {"letters closed by punctuation", urdu255[0], {2, 3}},
        {"marks come before the join", fatiha2[0], {3, 5, 7}},
        {"a letter before hamza", search220[search220.size() - 2], {1}},
        {"digits on either side", digit + kul + digit, {2}},
        {"latin letters on either side", QStringLiteral("a") + kul + QStringLiteral("b"), {2}},
        {"round brackets", bracketed, {2, 21, 22, 23}},
        {"square brackets", QString(bracketed).replace(u'(', u'[').replace(u')', u']'), {2, 21, 22, 23}},
        {"curly brackets", QString(bracketed).replace(u'(', u'{').replace(u')', u'}'), {2, 21, 22, 23}},
        {"ornate brackets",
         QString(bracketed).replace(u'(', QChar(0xFD3F)).replace(u')', QChar(0xFD3E)),
         {2, 21, 22, 23}},
        {"the same words without brackets",
         QString(bracketed).replace(u'(', u' ').replace(u')', u' '),
         {2, 6, 8, 12, 15, 21, 22, 23}},
        {"an unmatched closing bracket leaves the depth at 0", QStringLiteral(") ") + bracketed, {4, 23, 24, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int depth = 0;
        EXPECT_EQ(candidateJoins(c.line, depth), c.joins);
        EXPECT_EQ(depth, 0);
    }

    // A quotation that wraps: the depth reached on the first line protects the second.
    int depth = 0;
    EXPECT_EQ(candidateJoins(bracketed.left(11), depth), QList<int>{2});
    EXPECT_EQ(depth, 1);
    // The indices start again at the cut: 21, 22 and 23 of the whole text are 10, 11 and 12 here.
    EXPECT_EQ(candidateJoins(bracketed.mid(11), depth), (QList<int>{10, 11, 12}));
    EXPECT_EQ(depth, 0);
    // From depth 0 the same words also offer 1 and 4, which are 12 and 15 of the whole text. Only
    // the depth carried over keeps them out.
    int fresh = 0;
    EXPECT_EQ(candidateJoins(bracketed.mid(11), fresh), (QList<int>{1, 4, 10, 11, 12}));
}

TEST(KashidaPlacement, RoundsGiveEachWordOneAtATimeAndNoJoinMoreThanThree) {
    const QStringList fatiha2 = wordsOf(verseOf(1, 2).displayText);
    const QString line = fatiha2[0] + QStringLiteral(" ") + fatiha2[1];  // joins 3, 5, 7 | 12, 15
    const QStringList search220 = wordsOf(verseOf(2, 20).textSearch);
    const QString oneJoin = search220[search220.size() - 2];
    struct Case {
        QString line;
        int n;
        QMap<int, int> given;
    };
    // Each round gives every word one tatweel, starting at its last join and moving back. For 6
    // the rounds are 7 and 15, then 5 and 12, then 3 and 15 again, because the second word has run
    // out of joins and starts over. A word takes three at most, so 100 gives the same as 6, and a
    // word with a single join puts all three there. Zero and negative counts add nothing.
    const QList<Case> cases{
        {line, 0, {}},
        {line, -2, {}},
        {line, 1, {{7, 1}}},
        {line, 2, {{7, 1}, {15, 1}}},
        {line, 3, {{5, 1}, {7, 1}, {15, 1}}},
        {line, 4, {{5, 1}, {7, 1}, {12, 1}, {15, 1}}},
        {line, 5, {{3, 1}, {5, 1}, {7, 1}, {12, 1}, {15, 1}}},
        {line, 6, {{3, 1}, {5, 1}, {7, 1}, {12, 1}, {15, 2}}},
        // Two stretchable words: six at most, however much is free.
        {line, 100, {{3, 1}, {5, 1}, {7, 1}, {12, 1}, {15, 2}}},
        {oneJoin, 2, {{1, 2}}},
        {oneJoin, 10, {{1, 3}}},
        {QStringLiteral(u"دار زور"), 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        int depth = 0;
        const QString out = withTatweels(c.line, c.n, depth);
        EXPECT_EQ(tatweelsAt(out), c.given);
        EXPECT_EQ(withoutTatweels(out), c.line);
    }
    // The tatweel stands after the letter's marks, before the next letter.
    int depth = 0;
    const QString one = withTatweels(line, 1, depth);
    // Join 7 is the index of the next letter, so the tatweel goes in at 7 and the mark at 6 stays
    // with its own letter.
    EXPECT_EQ(one[7], kTatweel);
    EXPECT_TRUE(isMark(one[6]));

    // A bracketed line counts its brackets also when nothing is put in.
    const QString bracketed = tafsir_test::commentaryOf(11, 74, 21).body;
    depth = 0;
    EXPECT_EQ(withTatweels(bracketed.left(11), 0, depth), bracketed.left(11));
    EXPECT_EQ(depth, 1);
}

TEST(KashidaLines, FreeSpaceIsRoundedDownAfterKeepingHalfATatweel) {
    struct Case {
        double free, tatweel;
        int n;
    };
    // Half a tatweel is taken off before rounding down: 34 / 10 − 0.5 = 2.9 gives 2, and 36 gives
    // 3.1 and so 3. Below half a tatweel the result is −1, which the placement treats like 0.
    for (const Case& c :
         {Case{34, 10, 2}, Case{36, 10, 3}, Case{5, 10, 0}, Case{4.9, 10, -1}, Case{15, 10, 1}, Case{0, 10, -1}}) {
        SCOPED_TRACE(c.free);
        EXPECT_EQ(tatweelsFor(c.free, c.tatweel), c.n);
    }
}

TEST(KashidaLines, EveryLineButTheLastIsStretchedByTheFreeSpaceOfItsOwnWidth) {
    const QString names = commentaryOf(11, 2, 1).body;  // 11 characters, joins 2 | 9, 10
    ASSERT_EQ(names.size(), 11);
    const QString twice = names + QStringLiteral(" ") + names;
    const QString bracketed = commentaryOf(11, 74, 21).body;
    struct Case {
        const char* name;
        QString paragraph;
        double width;
        double tatweel;
        QString expected;  // empty: the paragraph itself
    };
    const auto stretched = [](QString text, QList<std::pair<int, int>> at) {
        // Inserting from the highest index down keeps the lower ones valid.
        std::sort(at.begin(), at.end(), [](auto a, auto b) { return a.first > b.first; });
        for (const auto& [index, count] : at) text.insert(index, QString(count, kTatweel));
        return text;
    };
    // `names` is 110 wide and the next word would bring the line to 150. So a width of 144 leaves
    // 34, enough for two tatweels, 146 leaves 36 for three, and at 150 the word fits and nothing
    // is free. In the quotation the first line is 100 wide, and the 25 left of 125 give two, both
    // on its only open join. A tatweel without width can't fill any space, so the text stays as it
    // is.
    const QList<Case> cases{
        {"one line", names, 500, 10, {}},
        {"free space of 3.4 tatweels", twice, 144, 10, stretched(twice, {{2, 1}, {10, 1}})},
        {"free space of 3.6 tatweels", twice, 146, 10, stretched(twice, {{2, 2}, {10, 1}})},
        {"no free space", twice, 150, 10, {}},
        {"a tatweel of no width", twice, 146, 0, {}},
        // The first line ends inside the quotation; the second line's words stay protected.
        {"a quotation wrapping onto the next line", bracketed, 125, 10, stretched(bracketed, {{2, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EvenMeasure measure(c.tatweel);
        EXPECT_EQ(justifyParagraph(c.paragraph, measure, c.width), c.expected.isEmpty() ? c.paragraph : c.expected);
    }

    // Paragraphs are justified on their own; the line break stays where it was.
    const EvenMeasure measure;
    // The middle paragraph is a single line, therefore also its last, and stays unstretched.
    EXPECT_EQ(justifyText(twice + QStringLiteral("\n") + names + QStringLiteral("\n") + twice, measure, 146),
              justifyParagraph(twice, measure, 146) + QStringLiteral("\n") + names + QStringLiteral("\n") +
                  justifyParagraph(twice, measure, 146));
}

TEST(KashidaText, TheUrduTranslationIsStretchedLineByLineAndNamedByTheStoredText) {
    tafsir_test::registerFonts();
    const QString stored = commentaryOf(11, 2, 255).body;
    auto window = test::kitWindow({.arabic = true, .size = {700, 900}});
    const RunFormat format{.families = {QString(fontfamily::mushafNaskh)}, .size = 19};
    auto* view = new KashidaText(stored, format, 1.9, window.get());
    // The plain view has the same font, direction, alignment and line height, so its line breaks
    // are the ones the stretched view must keep.
    RunTextSpec plainSpec = RunTextSpec::of(stored, format);
    plainSpec.direction = Qt::RightToLeft;
    plainSpec.alignment = RunAlignment::justified;
    plainSpec.lineHeight = 1.9;
    auto* plain = new RunText(plainSpec, window.get());
    window->show();
    QApplication::processEvents();

    for (const int width : {600, 420}) {
        SCOPED_TRACE(width);
        const QList<std::pair<int, int>> drawn = view->lineRanges(width);
        const QList<std::pair<int, int>> lines = plain->lineRanges(width);
        ASSERT_GE(lines.size(), 3);
        // The stretched lines break where the plain ones do, and the last one is as stored.
        ASSERT_EQ(drawn.size(), lines.size());
        const Theme& theme = ThemeScope::of(view);
        // Built with the view's own theme and text scale; another scale would give other free
        // space, and the ranges would no longer match the text computed here.
        const TextLayoutMeasure measure(runFont(format, theme, theme.textScale));
        const QString text = justifyParagraph(stored, measure, width);
        int tatweels = 0;
        for (int i = 0; i < drawn.size(); ++i) {
            // The two lists of ranges index different strings: the drawn ones the stretched text,
            // the plain ones the stored text.
            const QString drawnLine = text.mid(drawn[i].first, drawn[i].second - drawn[i].first);
            const QString plainLine = stored.mid(lines[i].first, lines[i].second - lines[i].first);
            EXPECT_EQ(withoutTatweels(drawnLine), plainLine) << i;
            if (i + 1 == drawn.size()) {
                EXPECT_EQ(drawnLine, plainLine);
            }
            tatweels += int(drawnLine.count(kTatweel));
        }
        // Without this the loop would also pass if nothing had been stretched.
        EXPECT_GT(tatweels, 0);
    }
    EXPECT_EQ(view->plainText(), stored);
    EXPECT_FALSE(view->spec().selectable);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(face, nullptr);
    // Assistive technology reads the name, so it has to be the stored text without tatweels.
    EXPECT_EQ(face->text(QAccessible::Name), stored);
}

}  // namespace
}  // namespace norvex
