/*
 * Lays styled paragraphs out, paints them and keeps a selection over their plain text. setSpec
 * stores the text and drops the cached layout; laidOut builds it again on demand, and measuring,
 * hit testing, cursor movement and painting read that one result, so heights and clicks agree with
 * what is drawn. Positions are offsets into the paragraphs joined with line breaks, and
 * Laid::starts maps them into a single paragraph. Mouse, keys and the context menu change or copy
 * the range between anchor_ and cursor_, which may stand in either order.
 */
#include "core/ui/kit/run_text.h"

#include "core/async/then_on.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/text_style.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace norvex {

RunTextSpec RunTextSpec::of(const QString& text, const RunFormat& format) {
    RunTextSpec out;
    // "a\n\nb" gives three paragraphs. The middle one holds a run with empty text, not an empty
    // list, so its blank line takes its height from `format`.
    for (const QString& line : text.split(QLatin1Char('\n'))) out.paragraphs.append({StyledRun{line, format}});
    return out;
}

QString RunTextSpec::plainText() const {
    QStringList pieces;
    for (const RunParagraph& paragraph : paragraphs) {
        QString text;
        for (const StyledRun& run : paragraph) text += run.text;
        pieces << text;
    }
    return pieces.join(QLatin1Char('\n'));
}

QFont runFont(const RunFormat& format, const Theme& theme, double scale) {
    TextStyle style;
    style.size = format.size * scale;
    style.weight = format.weight;
    if (!format.families.isEmpty()) style.family = format.families.first();
    // The first family is the main face and the rest lead the fallbacks. Families {A, B} with
    // theme fallbacks {B, C} give A, then B and C, with B listed once.
    QStringList fallback = format.families.mid(1);
    for (const QString& family : theme.fontFallback)
        if (!fallback.contains(family)) fallback << family;
    style.fallback = fallback;
    return style.toFont(theme.fontFamily, theme.fontFallback);
}

namespace {

QColor toneColour(const Theme& theme, RunTone tone) {
    switch (tone) {
        case RunTone::ink:
            return tokenInk(theme);
        case RunTone::muted:
            return tokenMuted(theme);
        case RunTone::marker:
            return theme.tokens ? theme.tokens->tokens.marker : tokenGoldText(theme);
    }
    return tokenInk(theme);
}

}  // namespace

// One layout per paragraph, stacked: each paragraph starts where the one above it ended, and its
// start in the plain text is the sum of the paragraphs above it and their line breaks.
struct RunText::Laid {
    // Width, scale and fallback list are the key of the cache: laidOut reuses the layout only
    // while all three match.
    int width = -1;
    double scale = 0;
    QStringList fallback;
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    // For the paragraphs "ab" and "cde" the starts are 0 and 3, because the line break takes
    // offset 2.
    std::vector<int> starts;
    std::vector<double> tops;
    // The bottom of each line in the view, all paragraphs in order: the height of the first n
    // lines is the n-th bottom.
    std::vector<double> lineBottoms;
    // Per paragraph, the runs drawn in a tone other than ink: (start, length, tone).
    std::vector<QList<std::tuple<int, int, RunTone>>> toned;
    double height = 0;
};

RunText::RunText(RunTextSpec spec, QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleRole(this, QAccessible::StaticText);
    setSpec(std::move(spec));
}

RunText::~RunText() = default;

void RunText::setSpec(RunTextSpec spec) {
    // Drawn text may differ from the stored text, so offsets into one would not fit the other; no
    // later spec can turn selection back on while a callback is set.
    if (drawn_) spec.selectable = false;
    // Compared before plain_ is replaced. A spec that changes only formats keeps the selection,
    // while new text resets it, since the old offsets could lie past its end.
    const bool sameText = spec.plainText() == plain_;
    spec_ = std::move(spec);
    plain_ = spec_.plainText();
    if (!sameText || !spec_.selectable) anchor_ = cursor_ = 0;
    setFocusPolicy(spec_.selectable ? Qt::ClickFocus : Qt::NoFocus);
    setCursor(spec_.selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    setAccessibleName(plain_);
    laid_.reset();
    updateGeometry();
    update();
}

void RunText::setDrawnParagraphs(DrawnParagraphs drawn) {
    drawn_ = std::move(drawn);
    // Clearing the callback later does not restore selection by itself; that takes a new spec with
    // selectable set.
    spec_.selectable = spec_.selectable && !drawn_;
    setSpec(spec_);
}

// Keeps a single layout, so a call with another width replaces it and ends the life of the
// reference returned before. Callers finish with one result before they ask for the next.
const RunText::Laid& RunText::laidOut(int width) const {
    const Theme& theme = ThemeScope::of(this);
    width = std::max(1, width);
    if (laid_ && laid_->width == width && laid_->scale == theme.textScale && laid_->fallback == theme.fontFallback)
        return *laid_;
    auto laid = std::make_unique<Laid>();
    laid->width = width;
    laid->scale = theme.textScale;
    laid->fallback = theme.fontFallback;
    QTextOption option;
    option.setTextDirection(spec_.direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    switch (spec_.alignment) {
        case RunAlignment::start:
            // The leading side becomes left for left-to-right text and right for right-to-left
            // text.
            option.setAlignment(QStyle::visualAlignment(spec_.direction, Qt::AlignLeading));
            break;
        case RunAlignment::centre:
            option.setAlignment(Qt::AlignHCenter);
            break;
        case RunAlignment::justified:
            // Qt stretches only under AlignJustify alone; a paragraph's last line is never
            // stretched and stands at the start side of the text's direction.
            option.setAlignment(Qt::AlignJustify);
            break;
    }
    int start = 0;
    double y = 0;
    // The callback runs only when the cache misses, and its result is laid out without being
    // stored in spec_.
    const QList<RunParagraph> paragraphs = drawn_ ? drawn_(spec_, width, theme) : spec_.paragraphs;
    for (const RunParagraph& paragraph : paragraphs) {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        double largest = 0;
        QList<std::tuple<int, int, RunTone>> toned;
        for (const StyledRun& run : paragraph) {
            // Tones are noted here and coloured in paintEvent, so a change of theme colours needs
            // no new layout. Ink is the painter's pen already, and a fixed colour goes into the
            // format below.
            if (!run.format.colour && run.format.tone != RunTone::ink)
                toned.append({int(text.size()), int(run.text.size()), run.format.tone});
            QTextLayout::FormatRange range;
            range.start = int(text.size());
            range.length = int(run.text.size());
            range.format.setFont(runFont(run.format, theme, theme.textScale));
            if (run.format.colour) range.format.setForeground(*run.format.colour);
            if (run.format.background) range.format.setBackground(*run.format.background);
            formats.append(range);
            text += run.text;
            largest = std::max(largest, run.format.size);
        }
        const QFont base = paragraph.isEmpty() ? runFont(RunFormat{}, theme, theme.textScale)
                                               : runFont(paragraph.first().format, theme, theme.textScale);
        // An empty paragraph has no run to give a size, so the default format's 14 sets the height
        // of its blank line.
        if (paragraph.isEmpty()) largest = RunFormat{}.size;
        auto layout = std::make_unique<QTextLayout>(text, base);
        layout->setTextOption(option);
        layout->setFormats(formats);
        const double step = largest * theme.textScale * spec_.lineHeight;
        laid->starts.push_back(start);
        laid->tops.push_back(y);
        double inner = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            // Each line sits in the middle of its share of the height.
            line.setPosition(QPointF(0, inner + std::max(0.0, (step - line.height()) / 2)));
            inner += std::max(step, line.height());
            laid->lineBottoms.push_back(y + inner);
        }
        layout->endLayout();
        y += inner;
        // The extra 1 is the line break that plainText() puts between paragraphs; without it each
        // later paragraph would be one offset further out.
        start += int(text.size()) + 1;
        laid->layouts.push_back(std::move(layout));
        laid->toned.push_back(toned);
    }
    laid->height = y;
    laid_ = std::move(laid);
    return *laid_;
}

int RunText::heightForWidth(int width) const {
    // Rounded up, so that a height of 41.25 gets 42 pixels and the last line is not cut.
    return int(std::ceil(laidOut(width).height));
}

QSize RunText::sizeHint() const {
    // One line at the current width: laying the text out is the costly part, and the layout asks
    // heightForWidth for the real height at the width it gives, so no guessed width is laid out.
    double size = RunFormat{}.size;
    if (!spec_.paragraphs.isEmpty() && !spec_.paragraphs.first().isEmpty())
        size = spec_.paragraphs.first().first().format.size;
    return {std::max(1, width()), int(std::ceil(size * textScaleOf(this) * spec_.lineHeight))};
}

int RunText::lineCount(int width) const {
    return int(laidOut(width).lineBottoms.size());
}

double RunText::heightOfLines(int width, int lines) const {
    const Laid& laid = laidOut(width);
    if (lines <= 0 || laid.lineBottoms.empty()) return 0;
    // Asking for 5 lines of a text that has 3 reads index 2, the bottom of the last line.
    return laid.lineBottoms[std::size_t(std::min<int>(lines, int(laid.lineBottoms.size())) - 1)];
}

QList<std::pair<int, int>> RunText::lineRanges(int width) const {
    const Laid& laid = laidOut(width);
    QList<std::pair<int, int>> ranges;
    for (std::size_t k = 0; k < laid.layouts.size(); ++k) {
        const QTextLayout& layout = *laid.layouts[k];
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // QTextLine counts from its paragraph's start, so that start is added. Line breaks
            // belong to no range: "ab" and "cde" on a line each give (0, 2) and (3, 6).
            ranges.append({laid.starts[k] + line.textStart(), laid.starts[k] + line.textStart() + line.textLength()});
        }
    }
    return ranges;
}

std::pair<int, int> RunText::selection() const {
    return {std::min(anchor_, cursor_), std::max(anchor_, cursor_)};
}

QString RunText::selectedText() const {
    const auto [from, to] = selection();
    return plain_.mid(from, to - from);
}

void RunText::setSelection(int anchor, int cursor) {
    if (!spec_.selectable) return;
    const int size = int(plain_.size());
    // The order of the two ends is kept: anchor 99 and cursor 2 in a text of 5 characters become 5
    // and 2, which selection() reports as (2, 5).
    anchor_ = std::clamp(anchor, 0, size);
    cursor_ = std::clamp(cursor, 0, size);
    update();
}

void RunText::selectAll() {
    setSelection(0, int(plain_.size()));
}

void RunText::clearSelection() {
    // Collapses onto the cursor, so the next Shift press extends from where the cursor stands.
    anchor_ = cursor_;
    update();
}

void RunText::copySelection() const {
    const QString text = selectedText();
    // An empty selection leaves the clipboard's present content in place.
    if (spec_.selectable && !text.isEmpty()) QApplication::clipboard()->setText(text);
}

int RunText::offsetAt(QPointF point) const {
    const Laid& laid = laidOut(width());
    for (std::size_t k = 0; k < laid.layouts.size(); ++k) {
        const QTextLayout& layout = *laid.layouts[k];
        const bool lastParagraph = k + 1 == laid.layouts.size();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const double bottom = laid.tops[k] + line.y() + line.height();
            const bool lastLine = lastParagraph && i + 1 == layout.lineCount();
            // The first line whose bottom lies below the point wins, so a point in the gap between
            // two lines goes to the lower one. The last line also takes every point beneath it.
            if (point.y() < bottom || lastLine) return laid.starts[k] + line.xToCursor(point.x());
        }
    }
    return int(plain_.size());
}

// The offset a Shift+arrow, Home or End press moves the cursor to. Left and Right follow the
// screen: in right-to-left text Left goes on in reading order.
int RunText::movedCursor(int from, int key) const {
    const Laid& laid = laidOut(width());
    // Finds the last paragraph that starts at or before `from`; an offset on a line break belongs
    // to the paragraph it ends.
    std::size_t k = 0;
    while (k + 1 < laid.starts.size() && laid.starts[k + 1] <= from) ++k;
    const QTextLayout& layout = *laid.layouts[k];
    const int local = from - laid.starts[k];
    const bool rtl = spec_.direction == Qt::RightToLeft;
    const int forward = rtl ? Qt::Key_Left : Qt::Key_Right;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (key == forward) {
            // At the paragraph's end the step crosses the line break: in "ab\ncde", 2 goes to 3.
            // The backward step below goes from 3 to 2 in the same way.
            if (local >= layout.text().size()) return std::min(from + 1, int(plain_.size()));
            // QTextLayout steps over whole characters as the reader sees them, so the cursor never
            // lands between a letter and its combining mark.
            return laid.starts[k] + layout.nextCursorPosition(local);
        }
        if (local == 0) return std::max(from - 1, 0);
        return laid.starts[k] + layout.previousCursorPosition(local);
    }
    // Home and End work on the line as wrapped at the current width, not on the whole paragraph.
    const QTextLine line = layout.lineForTextPosition(local);
    if (!line.isValid()) return from;
    if (key == Qt::Key_Home) return laid.starts[k] + line.textStart();
    return laid.starts[k] + line.textStart() + line.textLength();
}

void RunText::paintEvent(QPaintEvent*) {
    const Theme& theme = ThemeScope::of(this);
    const Laid& laid = laidOut(width());
    QPainter p(this);
    p.setPen(tokenInk(theme));
    const auto [from, to] = selection();
    const QColor selected = theme.tokens ? theme.tokens->tokens.highlight : palette().highlight().color();
    for (std::size_t k = 0; k < laid.layouts.size(); ++k) {
        const QTextLayout& layout = *laid.layouts[k];
        QList<QTextLayout::FormatRange> selections;
        for (const auto& [runStart, length, tone] : laid.toned[k]) {
            QTextLayout::FormatRange range;
            range.start = runStart;
            range.length = length;
            range.format.setForeground(toneColour(theme, tone));
            selections.append(range);
        }
        const int start = laid.starts[k];
        // A selection that runs over the paragraph's end takes its line break too: it shows
        // on the paragraph's last character.
        const int end = start + int(layout.text().size());
        // With "ab\ncde" and a selection of 1 to 5, the first paragraph gets start 0 + 1 and
        // length 1, the second start 0 and length 2.
        if (to > from && to > start && from <= end) {
            QTextLayout::FormatRange range;
            range.start = std::max(from, start) - start;
            range.length = std::min(to, end) - std::max(from, start);
            range.format.setBackground(selected);
            range.format.setForeground(tokenInk(theme));
            // The length is 0 when the selection touches only the line break or the paragraph is
            // empty. The range is added after the tones so that selected text is drawn in ink over
            // them.
            if (range.length > 0) selections.append(range);
        }
        layout.draw(&p, QPointF(0, laid.tops[k]), selections);
    }
}

void RunText::mousePressEvent(QMouseEvent* e) {
    if (!spec_.selectable || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    const int at = offsetAt(e->position());
    // Shift leaves anchor_ alone, so the click extends the selection that is there.
    if (e->modifiers() & Qt::ShiftModifier)
        cursor_ = at;
    else
        anchor_ = cursor_ = at;
    dragging_ = true;
    update();
    e->accept();
}

void RunText::mouseMoveEvent(QMouseEvent* e) {
    // dragging_ is set only by a press this view accepted, so a move with the button held from
    // elsewhere selects nothing.
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
    cursor_ = offsetAt(e->position());
    update();
    e->accept();
}

void RunText::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_) return QWidget::mouseReleaseEvent(e);
    dragging_ = false;
    e->accept();
}

void RunText::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!spec_.selectable || e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
    const int at = offsetAt(e->position());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, plain_);
    words.setPosition(at);
    // In "one two" an offset of 4 starts a word and is kept, and 5 goes back to 4; both select
    // "two". Offset 3 only ends a word, so it goes back to 0 and selects "one".
    const int start = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                          ? at
                          : std::max<int>(0, int(words.toPreviousBoundary()));
    words.setPosition(start);
    const qsizetype next = words.toNextBoundary();
    setSelection(start, next < 0 ? int(plain_.size()) : int(next));
    e->accept();
}

void RunText::keyPressEvent(QKeyEvent* e) {
    if (!spec_.selectable) return QWidget::keyPressEvent(e);
    if (e->matches(QKeySequence::Copy)) {
        copySelection();
        return e->accept();
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return e->accept();
    }
    const int key = e->key();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Without Shift these keys go to the base class, which lets a scrolling parent use them.
    if (shift && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End)) {
        cursor_ = movedCursor(cursor_, key);
        update();
        return e->accept();
    }
    // Escape is taken only while something is selected; otherwise it passes on, for instance to a
    // dialog that closes on it.
    if (key == Qt::Key_Escape && anchor_ != cursor_) {
        clearSelection();
        return e->accept();
    }
    QWidget::keyPressEvent(e);
}

void RunText::contextMenuEvent(QContextMenuEvent* e) {
    if (!spec_.selectable) return QWidget::contextMenuEvent(e);
    e->accept();
    // A menu opened from the keyboard has no pointer position to use, so it opens at the view's
    // centre.
    openMenu(e->reason() == QContextMenuEvent::Mouse ? e->pos() : rect().center());
}

// The kit's menus open beside a widget; a point-sized anchor at the click puts this one there.
void RunText::openMenu(QPoint at) {
    // One anchor is made at the first use and moved for later menus. It lets mouse events through
    // and is hidden from assistive technology, as it is there only for its position.
    if (!menuAnchor_) {
        menuAnchor_ = new QWidget(this);
        menuAnchor_->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleHidden(menuAnchor_);
    }
    menuAnchor_->setGeometry(at.x(), at.y(), 1, 1);
    // A child created after its parent was shown stays hidden until it is shown itself.
    menuAnchor_->show();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QList<MenuItemSpec> items{
        {.label = l10n.pick(kit_texts::copy), .icon = QStringLiteral("content_copy"), .enabled = anchor_ != cursor_}};
    // The choice comes after this call has returned, and the view may have been destroyed by then.
    const QPointer<RunText> self(this);
    (void)(showAnchoredMenu(menuAnchor_, items, nullptr, QStringLiteral("run-text-menu")) |
           thenOn(this, [self](const QVariant& chosen) {
               // An invalid QVariant also converts to 0, the value that stands for the copy item,
               // so validity is checked first.
               if (self && chosen.isValid() && chosen.toInt() == 0) self->copySelection();
           }));
}

void RunText::changeEvent(QEvent* e) {
    // These events can change the fonts without touching any part of the cache key, so the layout
    // is dropped by hand.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) laid_.reset();
    QWidget::changeEvent(e);
}

}  // namespace norvex
