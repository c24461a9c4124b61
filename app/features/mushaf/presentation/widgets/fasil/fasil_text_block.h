#pragma once

// What a page tells the bookmark layer above it. A page view lays a FasilTextBlock over its
// whole area carrying the text block's rectangle; views that ribbons should keep clear of are
// watched by a FasilKeepClear. Both report after layout (on the next turn of the event loop,
// once per burst of changes) to the nearest enclosing FasilPageLayer that shows marks.

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace norvex {

class FasilPageLayer;

// The layer `widget` lies under, when that layer shows marks.
FasilPageLayer* enclosingFasilLayer(const QWidget* widget);

class FasilTextBlock : public QWidget {
    Q_OBJECT
public:
    explicit FasilTextBlock(QWidget* parent = nullptr);

    // The text block in this widget's own coordinates.
    void setRect(std::optional<QRectF> rect);
    const std::optional<QRectF>& rect() const { return rect_; }
    void scheduleReport();

protected:
    bool event(QEvent* e) override;

private:
    void report();
    std::optional<QRectF> rect_;
    bool pending_ = false;
};

class FasilKeepClear : public QObject {
    Q_OBJECT
public:
    // Watches `target` (and dies with it); reports its whole box.
    explicit FasilKeepClear(QWidget* target);
    ~FasilKeepClear() override;
    void scheduleReport();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void report();
    QWidget* target_;
    QPointer<FasilPageLayer> reportedTo_;
    bool pending_ = false;
};

}  // namespace norvex
