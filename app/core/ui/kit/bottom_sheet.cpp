/*
 * Places a caller's content in a panel at the window's lower edge and lets the pointer drag it.
 * SheetPanel paints the surface and turns mouse events into dragMoved and dragEnded calls;
 * BottomSheet keeps the resulting offset, and panelGeometry combines it with the entrance slide
 * and the sheet's height. That height comes from the content when there are no snap sizes, and
 * otherwise from the snap fraction in size_. A release clears the offset, then closes the sheet or
 * places it at rest.
 */
#include "core/ui/kit/bottom_sheet.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_texts.h"
#include "l10n/app_localizations.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

namespace {
// Serves both as the height in which a press starts a drag and as the content's top margin under a
// handle, so the content begins where the drag area ends.
constexpr int kHandleArea = 36;
}

// The sheet's surface: rounded top corners, the handle, and the drag gesture on the handle area.
class SheetPanel : public QWidget {
public:
    SheetPanel(BottomSheet* sheet, bool handle) : QWidget(sheet), sheet_(sheet), handle_(handle) {
        setAccessibleRole(this, QAccessible::Dialog);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const BottomSheetStyle& s = t.bottomSheet;
        const double r = s.topRadius.value_or(28);
        QPainterPath path;
        // The box runs r + 1 past the widget's bottom, so the lower rounded corners and the lower
        // edge line are clipped away and only the top looks rounded.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, r + 1);
        path.addRoundedRect(box, r, r);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(s.modalBackground.value_or(s.background.value_or(t.scheme.surfaceContainerLow)));
        if (s.edge)
            p.setPen(QPen(s.edge->colour, s.edge->width));
        else
            p.setPen(Qt::NoPen);
        p.drawPath(path);
        if (handle_) {
            const QSizeF hs = s.dragHandleSize.value_or(QSizeF(32, 4));
            const QRectF h(QPointF((width() - hs.width()) / 2, 14), hs);
            p.setPen(Qt::NoPen);
            p.setBrush(s.dragHandleColour.value_or(withOpacity(t.scheme.onSurfaceVariant, 0.4)));
            p.drawRoundedRect(h, hs.height() / 2, hs.height() / 2);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        dragging_ = e->position().y() < kHandleArea;
        // Global coordinates, because the panel moves under the pointer during the drag and a
        // local position would shift with it.
        start_ = e->globalPosition().y();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The distance is the whole way since the press, not the step since the last move;
        // dragMoved stores it as it is.
        if (dragging_) sheet_->dragMoved(e->globalPosition().y() - start_);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (dragging_) sheet_->dragEnded();
        dragging_ = false;
    }

private:
    BottomSheet* sheet_;
    bool handle_;
    bool dragging_ = false;
    double start_ = 0;
};

BottomSheet::BottomSheet(QWidget* context, QWidget* content, const BottomSheetSpec& spec)
    : ModalRoute(context), content_(content), spec_(spec) {
    setObjectName(spec.key);
    setDismissible(spec.dismissible);
    if (!spec.snapSizes.isEmpty()) {
        // Sorted in the sheet's own copy, since front() is taken as the smallest size here and
        // again in dragEnded.
        std::sort(spec_.snapSizes.begin(), spec_.snapSizes.end());
        size_ = spec_.snapSizes.front();
        // Settles on the snap size nearest to the requested one: 0.4, 0.6 and 0.9 with an initial
        // size of 0.7 start at 0.6.
        for (double s : spec_.snapSizes)
            if (std::abs(s - spec.initialSize) < std::abs(size_ - spec.initialSize)) size_ = s;
    }
    auto* panel = new SheetPanel(this, spec.showDragHandle);
    panel->setAccessibleName(spec.label);
    setPanel(panel);
    auto* column = new QVBoxLayout(panel);
    // The top margin must agree with the one naturalHeight adds, or a plain sheet would come out
    // too short or too tall for its content.
    column->setContentsMargins(0, spec.showDragHandle ? kHandleArea : 16, 0, 0);
    // The panel owns the content from here on and deletes it along with itself.
    content->setParent(panel);
    column->addWidget(content);
    // The content may grow or shrink while open (rows that follow a list): the panel is placed
    // again.
    panel->installEventFilter(this);
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    // Skipped while an offset is in force, as the drag is placing the panel then. The comparison
    // below avoids setting a geometry that has not changed.
    if (watched == panel() && event->type() == QEvent::LayoutRequest && dragOffset_ == 0) {
        const QRect place = panelGeometry(size());
        if (place != panel()->geometry()) panel()->setGeometry(place);
    }
    return ModalRoute::eventFilter(watched, event);
}

int BottomSheet::naturalHeight(int width) const {
    const int top = spec_.showDragHandle ? kHandleArea : 16;
    const int h = content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
    // An invalid size hint has a height of -1, which counts as no content.
    return top + std::max(h, 0);
}

QRect BottomSheet::panelGeometry(QSize size) const {
    const int w = std::min(size.width(), 640);
    int h = 0;
    // In a window 800 high with the default fraction the limit is 450: content of 300 under a
    // handle gives 336, while content of 600 is cut to 450.
    if (spec_.snapSizes.isEmpty())
        h = std::min(naturalHeight(w), int(size.height() * spec_.maxHeightFraction));
    else
        h = int(std::round(size.height() * size_));
    // At entrance() 0 the slide equals the full height, so the sheet starts just below the window
    // and rises from there.
    const double slide = (1 - entrance()) * h;
    const int top = size.height() - h + int(std::max(0.0, dragOffset_ + slide));
    return QRect((size.width() - w) / 2, top, w, h - int(std::min(0.0, dragOffset_)));
}

QColor BottomSheet::barrierColour() const {
    const Theme& t = ThemeScope::of(this);
    return t.bottomSheet.modalBarrier.value_or(withOpacity(t.scheme.scrim, 0.32));
}

void BottomSheet::dragMoved(double dy) {
    dragOffset_ = dy;
    panel()->setGeometry(panelGeometry(size()));
}

void BottomSheet::dragEnded() {
    const double h = height();
    const double shownPx =
        spec_.snapSizes.isEmpty() ? panel()->height() - std::max(0.0, dragOffset_) : size_ * h - dragOffset_;
    const double dy = dragOffset_;
    // Cleared before any placing below, because panelGeometry adds the offset and the sheet would
    // otherwise stay where it was let go; `dy` keeps the distance for the test.
    dragOffset_ = 0;
    if (spec_.snapSizes.isEmpty()) {
        // A plain sheet closes once dragged down by more than a third of its height.
        if (dy > panel()->height() / 3.0 && spec_.dismissible) return close();
        // A shorter drag, or a sheet that may not be dismissed, goes back to its resting place.
        panel()->setGeometry(panelGeometry(size()));
        return;
    }
    // The share of the window still showing at release. With a height of 800 at size 0.5, a drag
    // down by 160 leaves 240, or 0.3, which settles on 0.25 out of 0.25 and 0.5; a drag by 320
    // leaves 0.1, under half the smallest size, and closes.
    const double fraction = h > 0 ? shownPx / h : size_;
    if (fraction < spec_.snapSizes.front() / 2 && spec_.dismissible) return close();
    double best = spec_.snapSizes.front();
    for (double s : spec_.snapSizes)
        if (std::abs(s - fraction) < std::abs(best - fraction)) best = s;
    size_ = best;
    panel()->setGeometry(panelGeometry(size()));
}

void BottomSheet::dragBy(double dy) {
    dragMoved(dy);
    dragEnded();
}

QFuture<QVariant> showBottomSheet(QWidget* context, QWidget* content, const BottomSheetSpec& spec,
                                  BottomSheet** opened) {
    auto* sheet = new BottomSheet(context, content, spec);
    QFuture<QVariant> future = sheet->result();
    if (opened) *opened = sheet;
    sheet->open(nullptr);
    return future;
}

}  // namespace norvex
