/*
 * Places two text figures by hand and draws the note's panel. One width test decides both the
 * height the row reports and where its labels go, so the two agree at the same width. The labels
 * are measured anew each time and no size is stored, so a change of text, font or direction needs
 * only another call to place. The note leaves its arrangement to a box layout and paints just the
 * background.
 */
#include "features/prayer/presentation/qibla_page_parts.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace norvex {

namespace {

// The space between the figures side by side; the next value is the space between them when
// stacked.
constexpr int kFigureGap = 24;
constexpr int kFigureRunGap = 6;
constexpr int kNoteRadius = 14;
constexpr int kNoteIcon = 22;

TextStyle figureStyle(const Theme&) {
    TextStyle s;
    s.size = 16;
    s.weight = 700;
    return s;
}

// The map icon of the note, drawn in the control colour; screen readers skip it.
class NoteIcon : public QWidget {
public:
    explicit NoteIcon(QWidget* parent) : QWidget(parent) {
        setFixedSize(kNoteIcon, kNoteIcon);
        setAccessibleHidden(this);
    }

protected:
    // The colour is looked up at each paint, so a repaint is enough to follow a change of look.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), QStringLiteral("map_outlined"), lookOf(this).control);
    }
};

}  // namespace

// The row has no layout of its own: the labels are its children and place sets their geometry.
QiblaFiguresRow::QiblaFiguresRow(const QString& degrees, const QString& distance, QWidget* parent)
    : QWidget(parent),
      degrees_(new KitLabel(degrees, figureStyle, this)),
      distance_(new KitLabel(distance, figureStyle, this)) {
    setObjectName(QStringLiteral("qibla-map-row"));
    degrees_->setObjectName(QStringLiteral("qibla-degrees"));
    distance_->setObjectName(QStringLiteral("qibla-distance"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // sizePolicy returns a copy, so the flag is set on the copy and the copy is put back.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Labels of 60 and 100 need 60 + 24 + 100 = 184: they share a line at 184 and stack at 183.
bool QiblaFiguresRow::fitsOnOneLine(int width) const {
    return degrees_->sizeHint().width() + kFigureGap + distance_->sizeHint().width() <= width;
}

// Heights of 20 and 22 give 22 on one line and 20 + 6 + 22 = 48 when stacked.
int QiblaFiguresRow::heightForWidth(int width) const {
    const int a = degrees_->sizeHint().height();
    const int b = distance_->sizeHint().height();
    return fitsOnOneLine(width) ? std::max(a, b) : a + kFigureRunGap + b;
}

// Asks for exactly the width of one line, so the height is that of one line too.
QSize QiblaFiguresRow::sizeHint() const {
    const int width = degrees_->sizeHint().width() + kFigureGap + distance_->sizeHint().width();
    return {width, heightForWidth(width)};
}

// The wider label alone sets the least width. Both labels and the gap do not fit in it, so the
// height is that of the stacked form.
QSize QiblaFiguresRow::minimumSizeHint() const {
    const int width = std::max(degrees_->sizeHint().width(), distance_->sizeHint().width());
    return {width, heightForWidth(width)};
}

void QiblaFiguresRow::resizeEvent(QResizeEvent*) {
    place();
}

// These changes can leave the row's size as it is, so no resize event would move the labels. A
// label whose size hint changes posts LayoutRequest to this parent, as it has no layout.
bool QiblaFiguresRow::event(QEvent* e) {
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::FontChange ||
        e->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(e);
}

void QiblaFiguresRow::place() {
    const QSize a = degrees_->sizeHint();
    const QSize b = distance_->sizeHint();
    // The bearing comes first in reading order: on the start side of one line, or above.
    QWidget* first = degrees_;
    QWidget* second = distance_;
    if (fitsOnOneLine(width())) {
        const int total = a.width() + kFigureGap + b.width();
        // Centres the pair: a row of 300 and a pair of 184 leave 58 on each side.
        const int left = (width() - total) / 2;
        // The row's line is as tall as the taller label, and the other is centred in it.
        const int h = std::max(a.height(), b.height());
        // setGeometry counts from the left edge in both directions and Qt does not mirror it, so
        // the labels are swapped here for right-to-left text.
        const bool rtl = isRtl(this);
        QWidget* leftWidget = rtl ? second : first;
        QWidget* rightWidget = rtl ? first : second;
        const int leftWidth = leftWidget->sizeHint().width();
        leftWidget->setGeometry(left, (h - leftWidget->sizeHint().height()) / 2, leftWidth,
                                leftWidget->sizeHint().height());
        rightWidget->setGeometry(left + leftWidth + kFigureGap, (h - rightWidget->sizeHint().height()) / 2,
                                 rightWidget->sizeHint().width(), rightWidget->sizeHint().height());
    } else {
        // Limited to the row's width, or a long label would get a negative position and stick out
        // on both sides.
        const int wa = std::min(a.width(), width());
        const int wb = std::min(b.width(), width());
        first->setGeometry((width() - wa) / 2, 0, wa, a.height());
        second->setGeometry((width() - wb) / 2, a.height() + kFigureRunGap, wb, b.height());
    }
}

QiblaDesktopNote::QiblaDesktopNote(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qibla-desktop-note"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    // Aligned to the top so that the icon stays beside the first line when the text wraps.
    row->addWidget(new NoteIcon(this), 0, Qt::AlignTop);
    label_ = new KitLabel(
        text,
        [](const Theme&) {
            TextStyle s;
            s.size = 14;
            s.height = 1.6;
            return s;
        },
        this);
    label_->setWordWrap(true);
    // The stretch gives the label all the width the icon leaves, which is the width its text wraps
    // at.
    row->addWidget(label_, 1);
}

void QiblaDesktopNote::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look.border, 1));
    p.setBrush(withOpacity(look.control, 0.10));
    // The one-pixel pen is centred on the outline; moving it in by half a pixel keeps the whole
    // line inside the widget and on the pixel grid.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kNoteRadius, kNoteRadius);
}

}  // namespace norvex
