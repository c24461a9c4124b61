#pragma once

// A click on the reading screen's page area that no part of the page took: the ground around the
// pages, a frame's margin, the gutter of a spread, the empty ends of the reading bar. Such a
// click is a tap on the page, as one on a page between its verses is, so the bars come and go
// from anywhere on the page and a reader is never left without them.

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace norvex {

class PageAreaTaps : public QObject {
    Q_OBJECT
public:
    // `area` is the page area; `onTap` runs for every such click.
    PageAreaTaps(QWidget* area, std::function<void()> onTap, QObject* parent = nullptr);
    ~PageAreaTaps() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page area itself or its pager: a press that reached them was taken by nothing inside.
    bool bare(QObject* watched) const;

    QPointer<QWidget> area_;
    std::function<void()> onTap_;
    QPointer<QObject> pressedOn_;
    std::optional<QPointF> pressedAt_;
    QElapsedTimer held_;
};

}  // namespace norvex
