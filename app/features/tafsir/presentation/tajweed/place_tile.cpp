/*
 * Shows one place where a tajweed rule occurs, as a card with the affected words in colour above a
 * caption line. The PlaceTile constructor turns the place's marks into coloured letters with
 * placeLetters(), and shownPlaceTokens() picks the tokens that hold a mark. colourRuns() cuts each
 * of those into runs, which a TokenView draws. The caption arrives ready made; placePage() and
 * placeLine() are the helpers that find a page number and compose such a line.
 */
#include "features/tafsir/presentation/tajweed/place_tile.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/text_style.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/tafsir/presentation/tajweed/tajweed_rule_texts.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

namespace {

TextStyle verseStyle() {
    TextStyle s;
    s.size = PlaceTile::kFontSize;
    s.height = PlaceTile::kLineHeight;
    s.family = QString(fontfamily::uthmanicHafs);
    return s;
}

// One token set on one right-to-left line of the mushaf face. The word is shaped whole, once, in
// the ink; each coloured run is the same line drawn again in its colour, clipped to the run's
// horizontal span. Colouring the runs through text formats would cut the word into separately
// shaped pieces and break the joining of its letters.
class TokenView : public QWidget {
public:
    TokenView(const QString& text, const QList<TextRun>& runs, const QColor& ink, QWidget* parent = nullptr)
        : QWidget(parent), runs_(runs), ink_(ink) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        layout_.setText(text);
        layout_.setFont(verseStyle().toFont());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        QTextLine line = layout_.createLine();
        // A width far beyond any token keeps the whole text on this one line, which is the only
        // line paintEvent() draws.
        if (line.isValid()) line.setLineWidth(1e6);
        layout_.endLayout();
        // The width is rounded up with 2 to spare, so 57.3 gives 60 and the centred glyphs have at
        // least 1 free on each side.
        width_ = line.isValid() ? std::ceil(line.naturalTextWidth()) + 2 : 0;
    }

    QSize sizeHint() const override {
        return {int(width_), int(std::ceil(PlaceTile::kFontSize * PlaceTile::kLineHeight))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (layout_.lineCount() == 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Below, taking off naturalTextRect().left() centres the glyphs wherever the layout has
        // put them within its very wide line.
        const QTextLine line = layout_.lineAt(0);
        // The glyphs stand centred in the line box, whose height is the size times the line height.
        const QPointF at((width() - line.naturalTextWidth()) / 2 - line.naturalTextRect().left(),
                         (height() - line.height()) / 2);
        p.setPen(ink_);
        line.draw(&p, at);
        // Runs carry no positions, so offsets come from adding up their lengths: runs of 3 and 2
        // characters cover 0 to 3 and 3 to 5. They must follow each other without gaps from the
        // start of the text, and uncoloured runs must advance the offset too.
        int start = 0;
        for (const TextRun& run : runs_) {
            const int end = start + int(run.text.size());
            if (run.colour && *run.colour != ink_) {
                // In right-to-left text the end of a run lies left of its start, for example x1 =
                // 60 and x2 = 40, so the clip starts at the smaller value, 40, and is 20 wide.
                const double x1 = line.cursorToX(start), x2 = line.cursorToX(end);
                p.save();
                p.setClipRect(QRectF(at.x() + std::min(x1, x2), 0, std::abs(x2 - x1), height()));
                p.setPen(*run.colour);
                line.draw(&p, at);
                p.restore();
            }
            start = end;
        }
    }

private:
    QTextLayout layout_;
    QList<TextRun> runs_;
    QColor ink_;
    double width_ = 0;
};

}  // namespace

// Walks the tokens in text order, keeping the number of the first word each one holds, counted
// from 1. A token may count for more or less than one word: with counts 1, 2 and 1 the tokens
// start at words 1, 2 and 4, so a mark on word 3 selects the second token with firstWord 2.
QList<PlaceToken> shownPlaceTokens(const QString& text, const QList<TajweedLetterMark>& letters) {
    QList<PlaceToken> shown;
    const QStringList tokens = text.split(QLatin1Char(' '));
    qint64 word = 1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const bool last = i == tokens.size() - 1;
        const qint64 count = countWords(tokens[i], last);
        for (const TajweedLetterMark& letter : letters) {
            if (letter.word >= word && letter.word < word + count) {
                shown.append({tokens[i], last, word});
                // One mark is enough; going on would list a token with several marks more than
                // once.
                break;
            }
        }
        word += count;
    }
    return shown;
}

// The word numbers stay those of the whole place text, which is why the constructor hands
// colourRuns() each token's firstWord beside these letters.
QList<ShareTajweedLetter> placeLetters(const TajweedPlace& place, const QColor& colour) {
    QList<ShareTajweedLetter> letters;
    letters.reserve(place.letters.size());
    for (const TajweedLetterMark& mark : place.letters)
        letters.append({mark.word, mark.letter, mark.marksOnly, colour});
    return letters;
}

qint64 placePage(const TajweedPlace& place, MushafEdition edition) {
    if (edition == MushafEdition::madina1405) return place.p1405;
    if (edition == MushafEdition::shamarly) return place.psh;
    // Any edition not named above gets this page, including one added to MushafEdition later.
    return place.p1441;
}

QString placeLine(const AppLocalizations& l10n, const QString& surahName, qint64 ayah, qint64 page) {
    return surahName + QLatin1Char(' ') + l10n.numbers()(ayah) + l10n.pick(tajweed_rule_texts::pageSeparator) +
           l10n.numbers()(page);
}

PlaceTile::PlaceTile(const TajweedPlace& place, const QColor& colour, const QColor& ink, const QColor& marker,
                     const QString& line, QWidget* parent)
    : LookCard(LookCardOptions{.label = line}, parent), place_(place) {
    setObjectName(QStringLiteral("tajweed-place-%1-%2").arg(place.surah).arg(place.ayah));
    setCursor(Qt::PointingHandCursor);
    content_ = new QWidget;
    auto* v = new QVBoxLayout(content_);
    v->setContentsMargins(16, 10, 16, 12);
    v->setSpacing(4);
    auto* words = new WrapBox(kTokenSpacing, kLineSpacing);
    // Verse text runs right to left in both interface languages.
    words->setLayoutDirection(Qt::RightToLeft);
    const QList<ShareTajweedLetter> letters = placeLetters(place, colour);
    for (const PlaceToken& token : shownPlaceTokens(place.text, place.letters)) {
        QList<TextRun> runs = colourRuns(token.text, token.verseEnd, token.firstWord, letters, marker);
        words->add(new TokenView(token.text, runs, ink));
        // The view has made its own copy of the runs, so the list can be moved from here.
        runs_.append(std::move(runs));
    }
    v->addWidget(words);
    line_ = new KitLabel(line, [](const Theme& t) { return t.text.bodySmall.withColour(UiLook::of(t).muted); });
    // Plain text keeps characters that look like markup from being read as formatting.
    line_->setTextFormat(Qt::PlainText);
    line_->setWordWrap(true);
    line_->setObjectName(QStringLiteral("tajweed-place-line"));
    v->addWidget(line_);
    setContent(content_);
}

QString PlaceTile::line() const {
    return line_->text();
}

// The caption also serves as the card's accessible name, so both are changed together.
void PlaceTile::setLine(const QString& line) {
    line_->setText(line);
    setAccessibleName(line);
}

int PlaceTile::heightForWidth(int width) const {
    // The width is passed on unreduced because the margins belong to the layout of content_, which
    // allows for them when it wraps the tokens and the caption.
    return content_->heightForWidth(width);
}

}  // namespace norvex
