#pragma once

// The ribbons and tabs of a two-page spread, hung along its spine above the row of pages. The
// first page is the right-hand one: its ribbons lean right of the spine and its tabs stand to
// the right, the second page's to the left. Tints are the pages' own and never appear here;
// while no mark of either page is a ribbon or a tab, the layer adds nothing to the row.

#include "features/mushaf/presentation/widgets/fasil/fasil_layout.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"

#include <QWidget>

#include <functional>

namespace norvex {

class Clock;

struct FasilSpineInput {
    QList<FasilMark> firstMarks{};   // the right-hand page's
    QList<FasilMark> secondMarks{};  // the left-hand page's
    FasilLook look{};
    double width = 0;
    double height = 0;
    bool hasCallback = false;  // marks take long presses (and get touch boxes)
};

// Where the marks of a spread go: counted through both pages in order, first page first.
QList<FasilPlacement> layoutFasilSpine(const FasilSpineInput& input);

class FasilSpineLayer : public QWidget {
    Q_OBJECT
public:
    // Takes `child` (the row of pages) as its own child, filling the layer.
    explicit FasilSpineLayer(QWidget* child, QWidget* parent = nullptr);

    void setMarks(const QList<FasilMark>& firstMarks, const QList<FasilMark>& secondMarks);
    void setLook(const FasilLook& look);
    void setOnMarkActions(std::function<void(const FasilMark&)> onMarkActions);
    void setClock(Clock& clock) { clock_ = &clock; }  // the entrances' time (tests)

    QWidget* child() const { return child_; }
    const FasilLook& look() const { return look_; }
    const QList<FasilPlacement>& placements() const { return placements_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void relayout();

    QWidget* child_;
    QList<FasilMark> first_;
    QList<FasilMark> second_;
    FasilLook look_;
    std::function<void(const FasilMark&)> onMarkActions_;
    Clock* clock_;
    QList<FasilPlacement> placements_;
    FasilMarkWidgets widgets_;
};

}  // namespace norvex
