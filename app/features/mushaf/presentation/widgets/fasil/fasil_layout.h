#pragma once

// Where the bookmarks of one page go: ribbons hang side by side in the outer margin beside the
// text block, as wide as the margin allows; tabs peek into the top margin or stick out of the
// outer edge; in focus mode every bookmark is a slim ribbon. Pure geometry, no widgets.

#include "features/mushaf/presentation/widgets/fasil/fasil_ribbon.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_tab.h"

#include <QList>
#include <QRectF>

#include <optional>
#include <variant>

namespace norvex {

using FasilPiece = std::variant<FasilRibbon, FasilTab>;

QSizeF pieceSize(const FasilPiece& piece);

struct FasilLayoutInput {
    QList<FasilMark> marks{};  // in drawing order, later ones on top
    FasilLook look{};
    bool rightEdge = false;  // a right-hand page: measured from the right, ribbons in the right margin
    bool focusMode = false;
    std::optional<QRectF> textRect{};  // the page's text block, once known
    double offeredWidth = 0;           // not finite: laid out as 400
    double offeredHeight = 0;          // not finite: laid out as 600
    bool hasCallback = false;          // marks take long presses (and get touch boxes)
};

struct FasilPlacement {
    enum class Case { peekingTab, focusRibbon, ribbon, sideTab, topTab };

    FasilMark mark;
    FasilLook look;  // the mark's own
    Case kind = Case::topTab;
    FasilPiece piece;
    // The piece is bottom-aligned in `box`; with `clipTop` what rises above the box is cut.
    QSizeF box;
    bool clipTop = false;
    int quarterTurns = 0;  // clockwise, applied to the box
    double h = 0;          // from the right edge on a right-hand page, else from the left
    double t = 0;          // from the top
    bool compact = false;  // the touch box takes no minimum width
    QRectF pieceRect;      // the turned box, in layer coordinates
    std::optional<QRectF> touchRect;
    double tilt = 0;  // radians, clockwise, about the top centre of `pieceRect` (ribbons along a spine)

    QSizeF turnedBox() const { return quarterTurns % 2 ? box.transposed() : box; }
    // What the piece covers once tilted: `pieceRect` itself when it is not.
    QRectF paintedRect() const;
};

// The marks whose own style is not tint, in order.
QList<FasilMark> shownFasilMarks(const QList<FasilMark>& marks, const FasilLook& look);

QList<FasilPlacement> layoutFasilMarks(const FasilLayoutInput& input);

// The minimum touch box side of a mark.
inline double fasilTouchMinimum(const FasilLook& look) {
    return look.elderly ? 56 : 48;
}

}  // namespace norvex
