/*
 * Computes one placement per visible mark in a single pass. The marks are counted first, because
 * the width of a ribbon depends on how many share the margin; then each mark gets a case, a piece
 * and a box. A running offset `x` is shared by ribbons and top tabs, and a counter `k` stacks the
 * side tabs. At the end the offsets become rectangles, mirrored on a right-hand page.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_layout.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace norvex {

QSizeF pieceSize(const FasilPiece& piece) {
    return std::visit([](const auto& p) { return p.size(); }, piece);
}

QRectF FasilPlacement::paintedRect() const {
    if (tilt == 0) return pieceRect;
    // Turned about the top centre, where the ribbon hangs; the result is the upright rectangle
    // around the turned piece, so it is larger than the piece.
    const QPointF pivot(pieceRect.center().x(), pieceRect.top());
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    turn.rotateRadians(tilt);
    turn.translate(-pivot.x(), -pivot.y());
    return turn.mapRect(pieceRect);
}

QList<FasilMark> shownFasilMarks(const QList<FasilMark>& marks, const FasilLook& look) {
    QList<FasilMark> shown;
    for (const FasilMark& m : marks)
        if (FasilLook::forMark(look, m).style != FasilStyle::tint) shown.append(m);
    return shown;
}

QList<FasilPlacement> layoutFasilMarks(const FasilLayoutInput& in) {
    using Case = FasilPlacement::Case;
    // Tint marks go first, so they neither take a share of the margin nor leave a gap.
    const QList<FasilMark> marks = shownFasilMarks(in.marks, in.look);
    const double H = std::isfinite(in.offeredHeight) ? in.offeredHeight : 600;
    const double W = std::isfinite(in.offeredWidth) ? in.offeredWidth : 400;
    const std::optional<QRectF>& T = in.textRect;
    const double P = in.look.elderly ? 34 : 24;  // the preferred ribbon width
    const double B = in.look.elderly ? 80 : 62;  // the full tab width

    // Focus mode treats a mark of either remaining style as a ribbon.
    const auto ribbonLike = [&](const FasilLook& own) { return in.focusMode || own.style == FasilStyle::ribbon; };
    std::optional<double> rw;
    bool fits = true;
    double c = H, g = 6;
    if (T) {
        const double M = in.rightEdge ? W - T->right() : T->left();
        const auto N = std::count_if(marks.begin(), marks.end(),
                                     [&](const FasilMark& m) { return ribbonLike(FasilLook::forMark(in.look, m)); });
        // The margin less 2 at each side and 3 between neighbours, shared equally. M = 60 with
        // three ribbons gives (60 - 4 - 6) / 3 = 16.7; with two it gives 26.5, capped at 24. With
        // no ribbon the 0 avoids a division by zero and `fits` is not used.
        const double e = N == 0 ? 0 : (M - 4 - 3 * std::max<double>(0, double(N - 1))) / double(N);
        rw = std::min(in.focusMode ? P * 0.85 : P, e);
        // Below 9 the ribbons are too thin, and all of them become peeking tabs.
        fits = *rw >= 9;
        // The height peeking tabs may take above the text, at least 4.
        c = std::max(T->top() - 2, 4.0);
        g = 3;
    }

    QList<FasilPlacement> placements;
    double x = 0;
    int k = 0;
    for (const FasilMark& m : marks) {
        FasilPlacement pl;
        pl.mark = m;
        pl.look = FasilLook::forMark(in.look, m);
        const FasilLook& L = pl.look;
        const bool like = ribbonLike(L);
        const bool side = L.place == FasilPlace::side;
        // Two ways lead here: a ribbon that found no room in the margin, and a tab at the top once
        // the text block is known.
        if ((like && T && !fits) || (!like && !side && T)) {
            const double tw = 0.6 * B;
            // The box is as high as the tab or the free space, whichever is less. With B = 62 the
            // tab is 37.2 x 59.5; text starting at 32 leaves c = 30, so q is about 0.5 and the box
            // 30 high.
            const double q = std::min(1.0, c / (1.6 * tw));
            pl.kind = Case::peekingTab;
            pl.piece = FasilTab{m, L, tw, false, !like};
            pl.box = QSizeF(tw, q * 1.6 * tw);
            pl.clipTop = true;
            pl.h = x + 6;
            x += tw + 4;
        } else if (in.focusMode) {
            const double width = rw.value_or(0.85 * P);
            pl.kind = Case::focusRibbon;
            pl.piece = FasilRibbon{m, L, std::max(0.13 * H, 56.0), width, false, L.elderly && width >= 21};
            pl.h = T ? x + 2 : x + 4;
            x += width + g;
        } else if (L.style == FasilStyle::ribbon) {
            const double width = rw.value_or(P);
            pl.kind = Case::ribbon;
            pl.piece = FasilRibbon{m, L, side ? 0.62 * H : 0.42 * H, width, false, width >= (L.elderly ? 21 : 17)};
            pl.h = (T || side) ? x + 2 : x + 10;
            x += width + g;
        } else if (side) {
            const double tw = 0.7 * B;
            pl.kind = Case::sideTab;
            pl.piece = FasilTab{m, L, tw, false, false};
            pl.box = QSizeF(tw, 0.72 * 1.6 * tw);
            pl.clipTop = true;
            // Points the tab out of its edge: a quarter turn clockwise on the right, three on the
            // left. The turn swaps width and height.
            pl.quarterTurns = in.rightEdge ? 1 : 3;
            pl.h = 0;
            // After the turn 0.7 * B is the height, so the tabs stand 8 apart. With H = 600 and B
            // = 62 they start at 84, 135.4 and so on.
            pl.t = 0.14 * H + k * (0.7 * B + 8);
            ++k;
        } else {
            pl.kind = Case::topTab;
            pl.piece = FasilTab{m, L, B, false, false};
            pl.h = x + 8;
            x += B + 4;
        }
        if (!pl.clipTop) pl.box = pieceSize(pl.piece);
        // Fitted ribbons hang only 3 apart, so a minimum touch width would make their boxes
        // overlap; the minimum height still applies.
        pl.compact = like && T && fits;

        // With a callback the touch box stands at (h, t) and holds the piece at its top centre.
        const QSizeF placed = pl.turnedBox();
        QSizeF outer = placed;
        if (in.hasCallback) {
            const double minimum = fasilTouchMinimum(L);
            outer = QSizeF(pl.compact ? placed.width() : std::max(placed.width(), minimum),
                           std::max(placed.height(), minimum));
        }
        // On a right-hand page h = 2 and a width of 24 in 400 give a left edge of 374. The whole
        // touch box is mirrored, not just the piece.
        const double left = in.rightEdge ? W - pl.h - outer.width() : pl.h;
        if (in.hasCallback) pl.touchRect = QRectF(QPointF(left, pl.t), outer);
        pl.pieceRect = QRectF(QPointF(left + (outer.width() - placed.width()) / 2, pl.t), placed);
        placements.append(pl);
    }
    return placements;
}

}  // namespace norvex
