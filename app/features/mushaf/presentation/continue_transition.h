#pragma once

// The zoom of a continue route: the reader opened from the home screen's continue card grows
// out of the card's rectangle to the whole window, its corners straightening and its opacity
// rising over the first third; popping it plays the same movement back into the same
// rectangle. Under reduced motion it only fades. Any other route takes the router's own
// transition.
//
// Which routes zoom is decided once per route and kept by route id until the route leaves
// the stack: the first reader route opened with "entry=home" and no "page" after the card was
// tapped takes the card's rectangle (pendingContinueOrigin), and only when the reader took
// the picture the card asked for; every other route is plain for good. UI thread.

#include "core/router/navigation_observers.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace norvex {

class ContinueSnapshots;

// The bookkeeping of the continue routes, by route id.
class ContinueRoutes {
public:
    // The global rectangle `route` zooms from, or none for a plain route. `pictureServed` is
    // asked once, for a new continue route: whether its reader took the card's picture.
    std::optional<QRect> originFor(const RouteEntry& route, const std::function<bool()>& pictureServed);
    void forget(int routeId);
    bool knows(int routeId) const { return origins_.contains(routeId) || plain_.contains(routeId); }

    // The one bookkeeping of the process.
    static ContinueRoutes& instance();

private:
    QHash<int, QRect> origins_;
    QSet<int> plain_;
};

// A reader route opened from the home screen: "/mushaf" with "entry=home" and no "page".
bool isContinueRoute(const RouteMatch& match);

// The look of one frame at animation value t (0 to 1) between `origin` and the whole window.
struct ContinueFrame {
    QRectF rect;         // where the page is drawn, in window coordinates
    double opacity = 1;  // 3t clamped to 0..1; t under reduced motion
    double radius = 0;   // corner radius, logical pixels
    bool live = false;   // t >= 1: the live page itself, no picture
};
ContinueFrame continueFrameAt(double t, const QRectF& origin, QSizeF window, bool reduceMotion);

// The overlay that plays one zoom over `host`: a picture of the route's page, laid out at the
// window's size, drawn cropped into the frame's rounded rectangle; on a push over a picture of
// the page below. It removes itself at the end, leaving the live page.
class ContinueTransition : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 300;

    ContinueTransition(QWidget* host, QWidget* page, QWidget* below, const QRect& origin, RouteDirection direction,
                       bool reduceMotion);

    double value() const { return value_; }
    void setValue(double t);
    QVariantAnimation* animation() const { return animation_; }
    RouteDirection direction() const { return direction_; }
    const QRect& origin() const { return origin_; }
    ContinueFrame frame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap page_;
    QPixmap below_;
    QRect origin_;  // in the host's coordinates
    RouteDirection direction_;
    bool reduceMotion_;
    double value_ = 0;
    QVariantAnimation* animation_ = nullptr;
};

// The route-transition hook's play: a ContinueTransition for a continue route, false for any
// other route.
bool continueRouteTransition(const RouteEntry& route, RouteDirection direction, QWidget* below);

// Makes `snapshots` the store whose served pictures let continue routes zoom, and installs
// continueRouteTransition into the router's hook when none is installed yet.
void installContinueRouteTransition(const std::shared_ptr<ContinueSnapshots>& snapshots);

}  // namespace norvex
