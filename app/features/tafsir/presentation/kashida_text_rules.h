#pragma once

// Kashida justification of right-to-left commentary text: the free space at the end of each line
// but a paragraph's last is filled mainly by tatweels (U+0640) put into the joins between letters,
// at most three at one join and three rounds over the words of a line; what is left the layout's
// own justification spreads over the spaces. Words inside brackets, Quran quotations among them,
// are never stretched, also where a quotation wraps onto the next line.
//
// The rules are plain functions over the line texts; the measurements come from a KashidaMeasure,
// which the view makes over QTextLayout in the font it draws with.

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <utility>

namespace norvex::kashida {

inline constexpr QChar kTatweel{0x0640};
inline constexpr int kMostAtOneJoin = 3;
inline constexpr int kRounds = 3;

// U+0621..U+064A but the tatweel, U+0671 and U+06A9..U+06CC.
bool isArabicLetter(QChar c);
// The marks skipped after a letter: U+064B..U+065F, U+0670, U+06D6..U+06ED.
bool isMark(QChar c);

// The indices of `line` where a tatweel may go (after a letter and its marks, before the next
// letter). `depth` is the bracket depth at the line's start and becomes the depth at its end.
QList<int> candidateJoins(QStringView line, int& depth);

// `line` with `n` tatweels put into its joins (fewer when its words have too few joins); `depth`
// goes on as in candidateJoins, also when nothing is put in.
QString withTatweels(QStringView line, int n, int& depth);

// The layout services the justification asks for, in the view's font and direction.
class KashidaMeasure {
public:
    virtual ~KashidaMeasure() = default;
    // The width of `text` laid out without a width limit.
    virtual double naturalWidth(const QString& text) const = 0;

    // `text` laid out at a maximum width.
    class Lines {
    public:
        virtual ~Lines() = default;
        virtual int count() const = 0;
        // The range [start, end) of the line holding `offset`, trailing spaces included.
        virtual std::pair<int, int> lineAt(int offset) const = 0;
    };
    virtual std::unique_ptr<Lines> linesAt(const QString& text, double width) const = 0;
};

// How many tatweels of width `tatweel` fill `free` points, keeping half a tatweel free.
int tatweelsFor(double free, double tatweel);

// One paragraph (no "\n") justified at `width`.
QString justifyParagraph(const QString& paragraph, const KashidaMeasure& measure, double width);
// Every paragraph of `text` justified on its own; the line breaks stay where they were.
QString justifyText(const QString& text, const KashidaMeasure& measure, double width);

}  // namespace norvex::kashida
