#pragma once

// The clip shapes that cut a page during a turn. Each gives its path for the page's size and
// says, against the clip of the same kind it replaces, whether the path must be made again;
// `ClipCache` keeps the previous clip and its path.

#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"

#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <optional>

namespace norvex {

// The page minus the area covered by the turning neighbour leaf at offset `progress` (-1..0).
struct Uncovered {
    double progress = 0;
    bool rtl = false;
    QPainterPath path(QSizeF size) const;
    bool shouldReclip(const Uncovered& old) const { return old.progress != progress || old.rtl != rtl; }
};

// Inside: the fold's lifted region; outside: the page minus it.
struct FoldClip {
    Fold fold;
    bool inside = false;
    QPainterPath path(QSizeF size) const;
    bool shouldReclip(const FoldClip& old) const { return old.fold.progress != fold.progress || old.inside != inside; }
};

// The part of the page beyond the curl.
struct Beyond {
    CurlGeometry curl;
    QPainterPath path(QSizeF size) const;
    bool shouldReclip(const Beyond& old) const { return old.curl.progress != curl.progress; }
};

// A rectangle; the empty one hides the clipped page.
struct RectClip {
    QRectF rect;
    QPainterPath path(QSizeF size) const;
    bool shouldReclip(const RectClip& old) const { return old.rect != rect; }
};

// The still rectangle minus the moving rectangle under `transform` (a spread's half-turn).
struct SpreadStill {
    QRectF still;
    QTransform transform;
    QRectF moving;
    QPainterPath path(QSizeF size) const;
    bool shouldReclip(const SpreadStill& old) const {
        return old.still != still || old.transform != transform || old.moving != moving;
    }
};

// Whatever its callback gives for the size (the spread fold's shapes).
struct PathClip {
    std::function<QPainterPath(QSizeF)> pathOf;
    double progress = 0;
    QPainterPath path(QSizeF size) const { return pathOf ? pathOf(size) : QPainterPath(); }
    bool shouldReclip(const PathClip& old) const { return old.progress != progress; }
};

// The previous clip of one kind and its path: a new clip equal in the tested fields keeps the
// path; a new size always makes it again.
template <typename Clip>
class ClipCache {
public:
    const QPainterPath& pathFor(const Clip& clip, QSizeF size) {
        if (!previous_ || size != size_ || clip.shouldReclip(*previous_)) {
            path_ = clip.path(size);
            size_ = size;
            ++made_;
        }
        previous_ = clip;
        return path_;
    }
    // How many paths were made (tests).
    int made() const { return made_; }

private:
    std::optional<Clip> previous_;
    QSizeF size_;
    QPainterPath path_;
    int made_ = 0;
};

}  // namespace norvex
