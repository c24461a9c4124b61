#pragma once

// The bookmarks of one page, laid over the page view. The page fills the layer; above it stands
// one FasilMarkHost per shown mark and, when the layer has a long-press callback, one
// FasilTouchable per mark above those. The text block and keep-clear reports of the page come in
// through FasilTextBlock and FasilKeepClear; while no mark is shown the layer takes no reports
// and adds nothing to the page.

#include "features/mushaf/presentation/widgets/fasil/fasil_layout.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"

#include <QWidget>

#include <functional>
#include <map>

namespace norvex {

class Clock;

class FasilPageLayer : public QWidget {
    Q_OBJECT
public:
    // Takes `child` (the page) as its own child, filling the layer.
    explicit FasilPageLayer(QWidget* child, QWidget* parent = nullptr);
    ~FasilPageLayer() override;

    void setMarks(const QList<FasilMark>& marks);
    void setLook(const FasilLook& look);
    void setRightEdge(bool rightEdge);
    void setFocusMode(bool focusMode);
    void setOnMark(std::function<void(const FasilMark&)> onMark);
    void setClock(Clock& clock) { clock_ = &clock; }  // the entrances' time (tests)

    QWidget* child() const { return child_; }
    const FasilLook& look() const { return look_; }
    // True while some mark is shown: only then do text blocks and keep-clear views report.
    bool scoped() const { return !shownFasilMarks(marks_, look_).isEmpty(); }
    const std::optional<QRectF>& textRect() const { return textRect_; }
    QList<QRectF> clearRects() const;
    const QList<FasilPlacement>& placements() const { return placements_; }
    // The layout as it would be for an offer of W x H (also unbounded ones).
    QList<FasilPlacement> layoutFor(double width, double height) const;

    void reportTextBlock(const QWidget* reporter, std::optional<QRectF> rect);
    void reportKeepClear(const QObject* key, const QWidget* reporter, std::optional<QRectF> area);

Q_SIGNALS:
    void relaidOut();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    std::optional<QRectF> toLayer(const QWidget* reporter, const QRectF& rect) const;
    void relayout();
    void askForReports();

    QWidget* child_;
    QList<FasilMark> marks_;
    FasilLook look_;
    bool rightEdge_ = false;
    bool focusMode_ = false;
    std::function<void(const FasilMark&)> onMark_;
    Clock* clock_;
    std::optional<QRectF> textRect_;
    std::map<const QObject*, QRectF> clearRects_;
    QList<FasilPlacement> placements_;
    FasilMarkWidgets widgets_;
    bool wasScoped_ = false;
    bool closing_ = false;  // the page's views report their departure while the layer goes
};

}  // namespace norvex
