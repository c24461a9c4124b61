#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_content.h"

#include "core/ui/kit/look_theme_scope.h"

#include <QEvent>
#include <QScrollArea>

namespace norvex {

namespace {

// A scroll area as tall as its content: the sheet takes the content's height, and when the
// window is too short for it the rows scroll (by wheel and keyboard; a stock scroll bar would
// not wear the look).
class ShrinkScroll : public QScrollArea {
public:
    ShrinkScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setWidget(content);
        content->setAutoFillBackground(false);  // setWidget turns it on
        content->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Rows came or went: the sheet around is told its new height.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QWidget* content = widget();
        return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    }
    QSize sizeHint() const override { return widget()->sizeHint(); }
};

}  // namespace

QWidget* dressedFasilSheetContent(QWidget* content, QWidget* context) {
    content->setLayoutDirection(context->layoutDirection());
    auto* scroll = new ShrinkScroll(content, context);
    scroll->setLayoutDirection(context->layoutDirection());
    return new LookTheme(scroll, context);
}

}  // namespace norvex
