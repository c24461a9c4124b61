// The turns between two two-page spreads: the left page is the leaf, lifted about the spine
// (x = w/2) and laid over the right side whatever the text direction; only the pin follows the
// direction. The item with x <= 0 is the upper spread, the one with x > 0 the spread beneath,
// drawn over it.

#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_pictures.h"
#include "features/mushaf/presentation/widgets/page_turn/spread_turn_painters.h"

#include <QPainter>

#include <algorithm>

namespace norvex {

void PageTurnEffect::paintSpread(QPainter& p, double x) {
    switch (turn_) {
        case PageTurn::fade:
            // The outgoing spread paints itself.
            if (x > 0) paintSpreadFade(p, size(), frameImage_, x);
            break;
        case PageTurn::fold:
            paintSpreadFold(p, x);
            break;
        case PageTurn::bend:
            if (paintSpreadBend(p, x)) break;
            lastFrame_->drawnAs = PageTurn::curl;
            lastFrame_->drewLeaf = paintSpreadFlip(p, x, false);
            break;
        case PageTurn::curl:
            lastFrame_->drewLeaf = paintSpreadFlip(p, x, false);
            break;
        case PageTurn::normal:
            lastFrame_->drewLeaf = paintSpreadFlip(p, x, true);
            break;
    }
}

bool PageTurnEffect::paintSpreadFlip(QPainter& p, double x, bool flat) {
    const QSizeF size = this->size();
    const SpreadFlip flip(size, x, flat);
    const bool shows = flip.leafShows();
    // The still half, less what the leaf covers (nothing while the leaf does not show).
    p.save();
    p.setClipPath(spreadStill_.pathFor(
        SpreadStill{flip.still, shows ? flip.matrix : QTransform(), shows ? flip.leaf : QRectF()}, size));
    drawPicture(p, QRectF(rect()), frameImage_, frameOpaque_);
    SpreadShade{flip.still, flip.strength, size.width() / 2}.paint(p);
    p.restore();
    if (!flip.drawsLeaf || !shows) return false;
    paintSpreadLeaf(p, size, flip, framePicture_ ? frameImage_ : QImage());
    return true;
}

void PageTurnEffect::paintSpreadFold(QPainter& p, double x) {
    const QSizeF size = this->size();
    const double half = size.width() / 2;
    const Fold fold(QSizeF(half, size.height()), true, spreadProgress(x));
    if (x <= 0) {
        p.setClipPath(spreadFoldUncovered_.pathFor(
            PathClip{[fold](QSizeF s) { return spreadFoldUncovered(s, fold); }, fold.progress}, size));
        drawPicture(p, QRectF(rect()), frameImage_, frameOpaque_);
        return;
    }
    p.save();
    p.setClipPath(
        spreadFoldRegion_.pathFor(PathClip{[fold](QSizeF) { return spreadFoldRegion(fold); }, fold.progress}, size));
    drawPicture(p, QRectF(rect()), frameImage_, frameOpaque_);
    FoldShadow{fold}.paint(p, size);
    p.restore();
    SpreadFlapPainter{fold, framePicture_ ? frameImage_ : QImage(), half}.paint(p, size);
    lastFrame_->drewLeaf = fold.valid();
}

void PageTurnEffect::prepareSpreadCurl(double x) {
    if (!PageCurlPrograms::instance().spread()) return;
    PageTurnEffect* other = registered(controller_.data(), x > 0 ? index_ - 1 : index_ + 1);
    if (!other) return;
    PageTurnEffect* top = x > 0 ? other : this;
    PageTurnEffect* under = x > 0 ? this : other;
    // Both pictures, and their halves, are taken now when missing (normally they were taken when
    // the spreads settled).
    if (top->pageSnapshot().isNull() || under->pageSnapshot().isNull()) return;
    const std::array<QImage, 4> halves{top->halfSnapshot(true), under->halfSnapshot(false), under->halfSnapshot(true),
                                       top->halfSnapshot(false)};
    if (std::any_of(halves.begin(), halves.end(), [](const QImage& h) { return h.isNull(); })) return;
    curlHalves_ = halves;
}

bool PageTurnEffect::paintSpreadBend(QPainter& p, double x) {
    PageCurlPrograms& programs = PageCurlPrograms::instance();
    const std::shared_ptr<const FragmentProgram> program = programs.spread();
    if (!program || curlHalves_[0].isNull()) return false;
    lastFrame_->fromPicture = true;
    // The upper spread stays laid out but hidden: the spread beneath, drawn over it, draws the
    // whole turn of both.
    if (x <= 0) return true;
    const QSizeF size = this->size();
    if (SpreadCurlPainter{program, SpreadCurl(size, spreadProgress(x)), curlHalves_}.paint(p, size)) return true;
    // The program cannot draw: it counts as absent from now on, and the upper spread, which drew
    // nothing this frame, is drawn here as the perspective flip before this one's own flip.
    programs.fail(program.get());
    PageTurnEffect* top = registered(controller_.data(), index_ - 1);
    if (top && top->turnOffset_ && top->spreadTurn_ && !top->curlHalves_[0].isNull()) {
        p.save();
        top->paintSpreadFlip(p, *top->turnOffset_, false);
        p.restore();
        top->update();
    }
    return false;
}

}  // namespace norvex
