#pragma once

// One pager item (a page, or a spread) dressed for page turns. At rest it shows the item as it
// is; while the pager moves it pins the item over its neighbour and draws the turn in the chosen
// style, a pure function of the pager's fractional position: `fade` fades the incoming page in,
// `curl` swings the upper page about its spine in perspective, `fold` folds its free edge back
// along a moving line, `bend` curls it over a cylinder through the curl program (as `fold` while
// the program or the picture is missing), `normal` lets single pages slide. A turn between two
// spreads turns the left page about the spine instead (page_turn_spreads.cpp): `normal` flat,
// `curl` in perspective, `bend` through the spread curl program (the perspective flip when it
// cannot), `fold` along a fold line of the left page, `fade` half by half.
//
// During a turn the item stays laid out and keeps the pointer dragging it (new presses go to the
// pager) but does not paint itself, nor cover what lies beneath as an opaque view: the effect
// paints the item's picture, or the item rendered afresh when it has none (once a turn), through
// that frame's clip and transform. Pictures are taken after a frame at rest (waiting up to 29 frames while the
// frame scheduler is busy), kept by the item before the current one (and the one after it for
// `bend` and `fade`), and released one page away.
//
// Expects of the pager: items are placed at (index - page) * width (mirrored right to left),
// stacked in ascending index order, one item each side of the current one kept built.

#include "core/settings/settings_enums.h"
#include "core/ui/pager/pager_position.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_clips.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QGraphicsEffect;

namespace norvex {

class PageTurnEffect : public QWidget {
    Q_OBJECT
public:
    using IsSpread = std::function<bool(int index)>;

    PageTurnEffect(PagerPosition* controller, int index, PageTurn turn, QWidget* child, IsSpread isSpread = {},
                   QWidget* parent = nullptr);
    ~PageTurnEffect() override;

    int index() const { return index_; }
    PageTurn turn() const { return turn_; }
    // A new style from the settings: the item turns in it from the next frame on.
    void setTurn(PageTurn turn);
    QWidget* child() const { return child_; }

    // The item's offset: index - page, 0 without a position.
    double offset() const;
    // The offset of the turn being drawn; none at rest or for a plain slide.
    std::optional<double> turnOffset() const { return turnOffset_; }

    // The held picture (null when none) and the picture taken now when none is held.
    const QImage& picture() const { return image_; }
    QImage pageSnapshot();
    // The left or right half of the held picture, cut once; none without a picture.
    QImage halfSnapshot(bool left);
    int generation() const { return generation_; }
    // The item's content changed (a page finished loading): a held picture is stale, so it is
    // let go and taken afresh wherever this item keeps one; a turn under way renders it afresh.
    void refreshPicture();

    // The item the controller's registry holds for `index`, if any.
    static PageTurnEffect* registered(const PagerPosition* controller, int index);

    // What the last turn frame drew (tests and tools): the style actually used after fallbacks,
    // and whether the item's picture stood in for it.
    struct Frame {
        PageTurn drawnAs = PageTurn::normal;
        bool upper = false;
        bool fromPicture = false;
        bool drewLeaf = false;
        bool spread = false;  // a turn between two spreads
    };
    const std::optional<Frame>& lastFrame() const { return lastFrame_; }

    // Runs the frame step now (it runs by itself on every move of the pager).
    void step();

Q_SIGNALS:
    // The item was rendered for a picture or a turn frame: what it shows now is what the turn
    // draws.
    void pictured();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool rtl() const { return layoutDirection() == Qt::RightToLeft; }
    bool spread(int index) const { return isSpread_ && isSpread_(index); }
    bool isSpreadTurn(double x) const;
    void layoutChild();
    void release();
    void scheduleSnapshot();
    void attempt(int generation, int tries);
    void showPlain();
    void showTurn(double x);
    void applyPin();
    // The item kept from painting itself (the turn draws it) or painting as it is.
    void hideItem(bool hidden);
    // The item rendered now.
    QImage renderItem();
    // `image` is of the item at its present size and pixel ratio.
    bool fitsItem(const QImage& image) const;
    // The render kept for this turn (`liveFrame_`) is of the item at its present size.
    bool liveFrameFits() const;
    // The picture is of the item at its present size, and nothing of the item painted since.
    bool pictureCurrent() const;
    // The item's picture, else the item rendered now.
    QImage pictureOrLive(bool take, bool* fromPicture);
    void paintFade(QPainter& p, double x);
    void paintFlip(QPainter& p, double x);
    void paintFold(QPainter& p, double x);
    bool paintBend(QPainter& p, double x);
    // Turns between two spreads (page_turn_spreads.cpp).
    void prepareSpreadCurl(double x);
    void paintSpread(QPainter& p, double x);
    bool paintSpreadFlip(QPainter& p, double x, bool flat);
    void paintSpreadFold(QPainter& p, double x);
    bool paintSpreadBend(QPainter& p, double x);

    QPointer<PagerPosition> controller_;
    int index_;
    PageTurn turn_;
    IsSpread isSpread_;
    QWidget* boundary_;
    QWidget* child_;
    QGraphicsEffect* hide_;
    QImage image_;
    std::array<QImage, 2> halves_;
    int generation_ = 0;
    std::optional<double> turnOffset_;
    // The picture the turn frame draws, and whether it is the item's own (not a fresh render).
    // A fresh render (`liveFrame_`) is kept for the rest of the turn: a page beneath without a
    // picture is rendered once a turn, not in every frame.
    QImage frameImage_;
    bool framePicture_ = false;
    // Whether `frameImage_` is opaque, found once for each picture (by its cache key).
    bool frameOpaque_ = false;
    qint64 frameOpaqueKey_ = 0;
    bool liveFrame_ = false;
    // A new picture waits for a frame without other heavy work.
    bool refreshWaiting_ = false;
    // The item lay settled at the last step; a widget of it painted since the picture was taken
    // (not for the picture); the item is being rendered.
    bool settled_ = false;
    bool pictureStale_ = false;
    bool rendering_ = false;
    // The turn being drawn is between two spreads; the four halves of a spread curl when all are
    // at hand (top left, under right, under left, top right), else none.
    bool spreadTurn_ = false;
    std::array<QImage, 4> curlHalves_;
    bool preparing_ = false;
    std::optional<Frame> lastFrame_;
    // Where the pager put the item, and where the pin moved it.
    QPoint placed_;
    std::optional<QPoint> pinnedAt_;
    bool pinning_ = false;
    ClipCache<Uncovered> uncovered_;
    ClipCache<FoldClip> foldClip_;
    ClipCache<Beyond> beyond_;
    ClipCache<SpreadStill> spreadStill_;
    ClipCache<PathClip> spreadFoldUncovered_;
    ClipCache<PathClip> spreadFoldRegion_;
};

}  // namespace norvex
