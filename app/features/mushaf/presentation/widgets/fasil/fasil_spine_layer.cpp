/*
 * Works out where the ribbons and tabs of a spread go and keeps the widgets that show them in
 * step. The geometry is a plain function of its input, with no widget involved, so it can be
 * checked alone. The layer stores marks, look and callback, and a change to one of them or to the
 * size runs the whole layout again and hands the result to the mark widgets.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_spine_layer.h"

#include "core/async/clock.h"

#include <algorithm>

namespace norvex {

// The index i runs through both pages and counts tabs too, so it also decides how far a ribbon
// leans and shifts. Tabs are counted per page instead, because each side of the spine has its own
// row of them.
QList<FasilPlacement> layoutFasilSpine(const FasilSpineInput& in) {
    const double W = in.width;
    const double H = in.height;
    QList<std::pair<FasilMark, bool>> placed;
    for (const FasilMark& m : shownFasilMarks(in.firstMarks, in.look)) placed.append({m, true});
    for (const FasilMark& m : shownFasilMarks(in.secondMarks, in.look)) placed.append({m, false});

    QList<FasilPlacement> placements;
    int tabsOnSide[2] = {0, 0};  // first page, second page
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const auto& [m, first] = placed[i];
        FasilPlacement pl;
        pl.mark = m;
        pl.look = FasilLook::forMark(in.look, m);
        const FasilLook& L = pl.look;
        // The sign mirrors the second page's ribbons to the left of the spine.
        const double s = first ? 1 : -1;
        double left = 0;
        if (L.style == FasilStyle::ribbon) {
            const double w = (L.elderly ? 34 : 24) * 0.9;
            pl.kind = FasilPlacement::Case::ribbon;
            pl.piece = FasilRibbon{m, L, L.tassel ? H - 30 : H - 6, w, false, true};
            pl.tilt = s * (0.012 + 0.008 * double(i));
            // With a width of 1000 and ribbons 21.6 wide, a first-page ribbon at i = 0 starts at
            // 500 - 10.8 + 2 = 491.2. A second-page one at i = 1 starts at 500 - 10.8 - 7 = 482.2
            // and tilts by -0.02.
            left = W / 2 - w / 2 + s * (5 * double(i) + 2);
        } else {
            const double w = (L.elderly ? 80 : 62) * 0.9;
            // A reference, so that the increment below counts for the next tab on this side.
            int& k = tabsOnSide[first ? 0 : 1];
            const double c = k * (w + 4);
            ++k;
            pl.kind = FasilPlacement::Case::topTab;
            pl.piece = FasilTab{m, L, w, false, false};
            // Tabs start 6 from the spine and go outwards with gaps of 4. With a width of 1000 and
            // tabs 55.8 wide, the first page's start at 506 and 565.8, the second page's at 438.2
            // and 378.4.
            left = first ? W / 2 + 6 + c : W / 2 - 6 - w - c;
        }
        pl.box = pieceSize(pl.piece);
        pl.h = left;
        pl.pieceRect = QRectF(QPointF(left, 0), pl.box);
        if (in.hasCallback) {
            // The touch box holds the piece at its top centre.
            const double minimum = fasilTouchMinimum(L);
            const QSizeF outer(std::max(pl.box.width(), minimum), std::max(pl.box.height(), minimum));
            pl.touchRect = QRectF(QPointF(left + (pl.box.width() - outer.width()) / 2, 0), outer);
        }
        placements.append(pl);
    }
    return placements;
}

FasilSpineLayer::FasilSpineLayer(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child), clock_(&SystemClock::instance()) {
    // setParent hides a widget, hence the show() below.
    child_->setParent(this);
    child_->setGeometry(rect());
    child_->show();
}

void FasilSpineLayer::setMarks(const QList<FasilMark>& firstMarks, const QList<FasilMark>& secondMarks) {
    first_ = firstMarks;
    second_ = secondMarks;
    relayout();
}

void FasilSpineLayer::setLook(const FasilLook& look) {
    if (look == look_) return;
    look_ = look;
    relayout();
}

void FasilSpineLayer::setOnMarkActions(std::function<void(const FasilMark&)> onMarkActions) {
    onMarkActions_ = std::move(onMarkActions);
    // Having a callback or not decides whether touch boxes exist, so the placements are made anew
    // as well.
    relayout();
}

void FasilSpineLayer::resizeEvent(QResizeEvent*) {
    child_->setGeometry(rect());
    relayout();
}

void FasilSpineLayer::relayout() {
    placements_ = layoutFasilSpine({.firstMarks = first_,
                                    .secondMarks = second_,
                                    .look = look_,
                                    .width = double(width()),
                                    .height = double(height()),
                                    .hasCallback = bool(onMarkActions_)});
    widgets_.sync(this, placements_, *clock_, onMarkActions_);
}

}  // namespace norvex
