/*
 * Shows a list of words as wrapped right-to-left blocks, one per verse, inside a scroll area. The
 * constructor makes the widgets once and then applies the first state; later states go through
 * setState(), which decides for each word whether it is shown and in which colour. A word item
 * switches between its text and a blank box and changes its size with it, so the lines can wrap
 * anew as words appear. Positions in the widget list serve as the word indexes asked of the state.
 */
#include "features/tasmee/presentation/session/session_words_view.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/presentation/session/session_rules.h"
#include "features/tasmee/presentation/tasmee_sheet_parts.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex::tasmee_session {

namespace {

// One word: its text in its result's colour, or the blank box.
class WordItem final : public QWidget {
public:
    // The same font is used for measuring and for drawing, so the item's width fits its text. Its
    // size follows the parent's text scale: 24 at scale 1 and 36 at 1.5.
    WordItem(ExpectedWord word, QWidget* parent) : QWidget(parent), word_(std::move(word)) {
        font_ = font();
        font_.setFamily(QStringLiteral("KFGQPC Hafs Uthmanic Script"));
        font_.setPixelSize(int(std::lround(24 * textScaleOf(parent))));
        setObjectName(QStringLiteral("tasmee-word-") + QString::number(word_.index));
    }
    void set(bool shown, QColor colour) {
        // Most updates leave a word unchanged, and skipping those avoids needless layout work.
        // sized_ lets the first call through even when it matches the starting values, because the
        // item has no size or accessible state before it.
        if (shown == shown_ && colour == colour_ && sized_) return;
        shown_ = shown;
        colour_ = std::move(colour);
        sized_ = true;
        if (shown_) {
            setAccessibleName(word_.text);
            setAccessibleRole(this, QAccessible::StaticText);
            // Four extra pixels leave a little room around the measured advance; the height
            // matches the blank box, so lines keep their height when a word appears.
            setFixedSize(QFontMetrics(font_).horizontalAdvance(word_.text) + 4, 40);
        } else {
            setAccessibleHidden(this);
            setFixedSize(blankWidth(word_.text), 40);
        }
        update();
    }
    bool shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!shown_) {
            QColor box = tasmeeTokensAt(this).border;
            // Halves the border colour's own alpha, so a colour that is already translucent
            // becomes fainter still.
            box.setAlphaF(box.alphaF() * 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(box);
            // The box is 30 high and starts at 5, which centres it in the item's height of 40.
            p.drawRoundedRect(QRectF(0, 5, width(), 30), 8, 8);
            return;
        }
        p.setFont(font_);
        p.setPen(colour_);
        // Set on the painter because the script runs right to left whatever the interface language
        // is.
        p.setLayoutDirection(Qt::RightToLeft);
        p.drawText(rect(), Qt::AlignCenter, word_.text);
    }

private:
    ExpectedWord word_;
    QFont font_;
    QColor colour_;
    bool shown_ = false;
    bool sized_ = false;
};

}  // namespace

WordsView::WordsView(const QList<ExpectedWord>& words, const TasmeePageState& state, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tasmee-words-view"));
    const bool arabic = isArabic(parent ? parent : this);
    // Has no parent yet; it is handed to the scroll area once it is filled.
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(20, 16, 20, 24);
    v->setSpacing(14);
    auto* note = tasmeeTextLabel(pickText(tasmee_texts::wordsViewNote, arabic), column, [column](const Theme& t) {
        return t.text.bodyMedium.withColour(lookOf(column).muted);
    });
    note_ = note;
    v->addWidget(note);
    // One block per verse, in the order the verses' words first come.
    QList<qint64> order;
    // Finds a verse's block by its id, so a verse whose words are not all together still gets a
    // single block, placed where its first word came.
    QHash<qint64, WrapBox*> blocks;
    for (const ExpectedWord& w : words) {
        WrapBox* block = blocks.value(w.verseId);
        if (!block) {
            block = new WrapBox(8, 6, column);
            // Fixed per block, so words flow from the right under a left-to-right interface too.
            block->setLayoutDirection(Qt::RightToLeft);
            blocks.insert(w.verseId, block);
            order.append(w.verseId);
            v->addWidget(block);
        }
        auto* item = new WordItem(w, block);
        block->add(item);
        words_.append(item);
    }
    v->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(plainScrollArea(column, this));
    // Has to come after all items exist: their size, colour and accessible state are first set by
    // this call.
    setState(state);
}

void WordsView::setState(const TasmeePageState& state) {
    const TasmeeStateColors colours = TasmeeStateColors::of(this);
    const ModeTokens tokens = tasmeeTokensAt(this);
    // The position stands in for the word's index, so the view needs the request's whole list,
    // numbered from 0 in order. A filtered list, such as the words of one page, would pick up the
    // statuses of other words.
    for (qsizetype i = 0; i < words_.size(); ++i)
        static_cast<WordItem*>(words_[i])->set(state.shown(i),
                                               wordsViewColour(state, i, colours, tokens.ink, tokens.muted));
}

QString WordsView::note() const {
    // The member is declared as a plain widget, but the constructor stores a label in it, which
    // makes the cast valid.
    return static_cast<QLabel*>(note_)->text();
}

}  // namespace norvex::tasmee_session
