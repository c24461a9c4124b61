#pragma once

// The scroll area of the prayer alert sheet: it asks for its content's height, so the sheet is
// as tall as what it shows and scrolls only when the window is shorter; a content that grows or
// shrinks (a section shown or hidden) tells the sheet its new height.

#include <QEvent>
#include <QScrollArea>

namespace norvex {

class PrayerAlertSheetScroll : public QScrollArea {
public:
    explicit PrayerAlertSheetScroll(QWidget* content, QWidget* parent = nullptr) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setWidget(content);
        content->setAutoFillBackground(false);  // setWidget turns it on
        content->installEventFilter(this);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QWidget* content = widget();
        return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    }
    QSize sizeHint() const override {
        const QSize inner = widget()->sizeHint();
        return {inner.width(), heightForWidth(width() > 0 ? width() : inner.width())};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

}  // namespace norvex
