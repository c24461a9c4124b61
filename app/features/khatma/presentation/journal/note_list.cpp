#include "features/khatma/presentation/journal/note_list.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace norvex {
namespace {

constexpr int kNoteCardGap = 12;
constexpr int kNoteListSide = 16;
constexpr int kNoteListTop = 4;
constexpr int kNoteListBottom = 24;
// Rows built beyond each edge of the view, so that a short scroll finds its cards ready.
constexpr int kBuiltBeyond = 1;
// What a card holds besides its text's lines (label, date, padding), before one is measured.
constexpr int kNoteCardOverhead = 92;

// The rows to build for a view from `value` of `viewHeight`: those it shows and kBuiltBeyond on
// each side; `tops` holds each row's top and, last, the content's height.
std::pair<int, int> builtRange(const QList<int>& tops, int value, int viewHeight) {
    const int count = int(tops.size()) - 1;
    if (count <= 0) return {0, -1};
    // The last row starting at or above the view's top, and the last starting above its bottom.
    const auto rows = tops.begin() + count;
    const int first = std::max(0, int(std::upper_bound(tops.begin(), rows, value) - tops.begin()) - 1);
    const int last = int(std::lower_bound(tops.begin(), rows, value + viewHeight) - tops.begin()) - 1;
    return {std::max(0, first - kBuiltBeyond), std::min(count - 1, std::max(first, last) + kBuiltBeyond)};
}

}  // namespace

NoteList::NoteList(CardFactory factory, QWidget* parent) : QAbstractScrollArea(parent), factory_(std::move(factory)) {
    setObjectName(QStringLiteral("journal-list"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
}

void NoteList::setMaxContentWidth(int width) {
    maxContentWidth_ = width;
    relayout();
}

int NoteList::contentWidth() const {
    return std::max(1, std::min(viewport()->width() - 2 * kNoteListSide, maxContentWidth_));
}

void NoteList::setNotes(const QList<ReflectionRow>& notes) {
    // Cards whose row keeps its uuid and text at the same place stay; the others go.
    for (auto it = cards_.begin(); it != cards_.end();) {
        const int index = it.key();
        const bool same = index < notes.size() && index < notes_.size() && notes[index] == notes_[index];
        if (same) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = cards_.erase(it);
    }
    notes_ = notes;
    relayout();
}

void NoteList::takeEstimateMetrics() {
    const Theme& t = ThemeScope::of(this);
    const QFont body = t.font(t.text.bodyLarge);
    estimatePixel_ = body.pixelSize() > 0 ? body.pixelSize() : 16;
    estimateCharWidth_ = QFontMetrics(body).averageCharWidth();
}

int NoteList::estimateOf(const ReflectionRow& note) const {
    const double perLine = std::max(1, contentWidth() - 72);
    const int lines = std::max(1, int(std::ceil(estimateCharWidth_ * double(note.body.size()) / perLine)));
    return kNoteCardOverhead + int(std::ceil(lines * estimatePixel_ * 1.6));
}

int NoteList::heightOf(int index) const {
    const ReflectionRow& note = notes_[index];
    const auto found = measured_.constFind(note.uuid);
    if (found != measured_.constEnd() && found->body == note.body) return found->height;
    return estimateOf(note);
}

void NoteList::measure(int index, QWidget* card) {
    const int width = contentWidth();
    // The labels take their theme's fonts when polished: measured before, they would be short.
    card->ensurePolished();
    const int h = card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
    measured_.insert(notes_[index].uuid, Measured{notes_[index].body, h});
}

void NoteList::dropCard(int index) {
    QWidget* card = cards_.take(index);
    if (!card) return;
    card->hide();
    card->deleteLater();
}

void NoteList::rebuildCards() {
    for (const int index : cards_.keys()) dropCard(index);
    measured_.clear();
    relayout();
}

QWidget* NoteList::revealRow(int index) {
    if (index < 0 || index >= notes_.size()) return nullptr;
    int top = kNoteListTop;
    for (int i = 0; i < index; ++i) top += heightOf(i) + kNoteCardGap;
    verticalScrollBar()->setValue(top);
    relayout();
    return cards_.value(index);
}

void NoteList::relayout() {
    if (laying_) return;
    laying_ = true;
    takeEstimateMetrics();
    const int width = contentWidth();
    if (width != measuredWidth_) {
        measured_.clear();
        measuredWidth_ = width;
    }
    const int viewHeight = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    // The row at the top of the view and how far into it the view starts: measuring the rows in
    // view may change the heights above, and this row is kept where it stands.
    auto offsets = [this] {
        QList<int> tops;
        tops.reserve(notes_.size() + 1);
        int y = kNoteListTop;
        for (int i = 0; i < notes_.size(); ++i) {
            tops.append(y);
            y += heightOf(i) + kNoteCardGap;
        }
        tops.append(y - (notes_.isEmpty() ? 0 : kNoteCardGap) + kNoteListBottom);
        return tops;
    };
    QList<int> tops = offsets();
    int value = bar->value();
    const int anchor = std::max(0, int(std::upper_bound(tops.begin(), tops.end() - 1, value) - tops.begin()) - 1);
    const int into = notes_.isEmpty() ? 0 : value - tops[anchor];

    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        const auto [from, to] = builtRange(tops, value, viewHeight);
        for (int i = from; i <= to; ++i) {
            const auto known = measured_.constFind(notes_[i].uuid);
            const bool exact = known != measured_.constEnd() && known->body == notes_[i].body;
            QWidget* card = cards_.value(i);
            if (!card) {
                card = factory_(notes_[i], viewport());
                cards_.insert(i, card);
            }
            if (!exact) {
                measure(i, card);
                changed = true;
            }
        }
        if (!changed) break;
        tops = offsets();
        if (!notes_.isEmpty()) value = tops[std::min(anchor, int(notes_.size()) - 1)] + into;
    }
    const int total = tops.isEmpty() ? 0 : tops.last();
    {
        const QSignalBlocker block(bar);
        bar->setRange(0, std::max(0, total - viewHeight));
        bar->setPageStep(viewHeight);
        bar->setValue(std::clamp(value, 0, bar->maximum()));
    }
    value = bar->value();
    const auto [from, to] = builtRange(tops, value, viewHeight);
    for (const int index : cards_.keys())
        if (index < from || index > to) dropCard(index);
    const int left = (viewport()->width() - width) / 2;
    for (int i = from; i <= to; ++i) {
        QWidget* card = cards_.value(i);
        if (!card) {
            card = factory_(notes_[i], viewport());
            cards_.insert(i, card);
            measure(i, card);
        }
        card->setGeometry(left, tops[i] - value, width, heightOf(i));
        card->show();
    }
    laying_ = false;
}

void NoteList::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    relayout();
}

void NoteList::scrollContentsBy(int, int) {
    relayout();
}

bool NoteList::viewportEvent(QEvent* e) {
    // The viewport paints nothing of its own: the look's ground shows through.
    if (e->type() == QEvent::Paint) return true;
    return QAbstractScrollArea::viewportEvent(e);
}

void NoteList::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::FontChange) {
        measured_.clear();
        relayout();
    }
    QAbstractScrollArea::changeEvent(e);
}

}  // namespace norvex
