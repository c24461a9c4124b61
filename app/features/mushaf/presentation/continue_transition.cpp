/*
 * Gives each route one lasting verdict, zoom or plain, and plays the zoom as an overlay of grabbed
 * pictures above the live widgets. The router's hook asks the bookkeeping for the route's global
 * rectangle; with none it declines, otherwise it starts an overlay whose animation value runs from
 * 0 to 1 on a push and from 1 to 0 on a pop. Every paint derives its look from that value through
 * one pure function, so both directions share the same geometry. The pending rectangle, the route
 * records and the weakly held store are process-wide state.
 */
#include "features/mushaf/presentation/continue_transition.h"

#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/continue_snapshot.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace norvex {

std::optional<QRect> ContinueRoutes::originFor(const RouteEntry& route, const std::function<bool()>& pictureServed) {
    if (plain_.contains(route.id)) return std::nullopt;
    // A pop finds the rectangle its push recorded, so the served flag, which reads true only once,
    // is not asked again.
    if (const auto it = origins_.constFind(route.id); it != origins_.constEnd()) return *it;
    // The route is tested first, so opening some other page leaves the pending rectangle for the
    // reader route it was meant for.
    if (isContinueRoute(route.match) && pendingContinueOrigin()) {
        // The card's rectangle serves this one route, with or without its picture.
        const QRect origin = *std::exchange(pendingContinueOrigin(), std::nullopt);
        // Without a served picture the rectangle is already spent and the route falls through to
        // plain.
        if (pictureServed && pictureServed()) {
            origins_.insert(route.id, origin);
            return origin;
        }
    }
    // A later origin never turns a route already seen into a continue route.
    plain_.insert(route.id);
    return std::nullopt;
}

// Until this runs, a route id keeps its verdict; removing an id that is in neither set does
// nothing.
void ContinueRoutes::forget(int routeId) {
    origins_.remove(routeId);
    plain_.remove(routeId);
}

ContinueRoutes& ContinueRoutes::instance() {
    static ContinueRoutes routes;
    return routes;
}

bool isContinueRoute(const RouteMatch& match) {
    // "entry=home" alone qualifies; the same location with "page=12" added does not.
    return match.matchedPath == u"/mushaf" && match.location.value(QStringLiteral("entry")) == u"home" &&
           !match.location.has(QStringLiteral("page"));
}

ContinueFrame continueFrameAt(double t, const QRectF& origin, QSizeF window, bool reduceMotion) {
    const QRectF whole(QPointF(0, 0), window);
    ContinueFrame frame;
    // Only the opacity moves here: the rectangle is the whole window from the first frame and the
    // radius stays 0.
    if (reduceMotion) {
        frame.rect = whole;
        frame.opacity = std::clamp(t, 0.0, 1.0);
        frame.live = t >= 1;
        return frame;
    }
    // Opacity 1 and radius 0 come from the struct's defaults, so the end frame is exact and does
    // not depend on the curve's rounding.
    if (t >= 1) {
        frame.rect = whole;
        frame.live = true;
        return frame;
    }
    static const QEasingCurve easeOut = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        // The last point must be (1, 1), or the curve would not end at the full window.
        curve.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1, 1));
        return curve;
    }();
    const double e = t <= 0 ? 0.0 : easeOut.valueForProgress(t);
    const auto lerp = [e](double a, double b) { return a + (b - a) * e; };
    // Each edge moves by itself. With an origin from x 100 to 300 in a window 1000 wide, e = 0.5
    // gives 50 to 650, and a radius of 8.
    frame.rect = QRectF(QPointF(lerp(origin.left(), whole.left()), lerp(origin.top(), whole.top())),
                        QPointF(lerp(origin.right(), whole.right()), lerp(origin.bottom(), whole.bottom())));
    // Uses the raw t, not the eased e: t = 0.1 gives 0.3, and from a third on the page is opaque.
    frame.opacity = std::clamp(3 * t, 0.0, 1.0);
    frame.radius = 16 * (1 - e);
    return frame;
}

// Both pictures are grabbed before the overlay is shown, so it never appears in them. The caller
// starts the animation.
ContinueTransition::ContinueTransition(QWidget* host, QWidget* page, QWidget* below, const QRect& origin,
                                       RouteDirection direction, bool reduceMotion)
    : QWidget(host), origin_(origin), direction_(direction), reduceMotion_(reduceMotion) {
    setObjectName(QStringLiteral("continue-transition"));
    setGeometry(host->rect());
    // The route's page, laid out at the window's size, is drawn once and then only moved.
    if (page->size() != host->size()) page->resize(host->size());
    // A page shows the host's ground where it paints nothing; the picture needs it too.
    const QPixmap drawn = page->grab();
    page_ = QPixmap(drawn.size());
    // The pixmap is sized in device pixels; with the ratio set before drawing, the grabbed page
    // lands at (0, 0) at its own scale.
    page_.setDevicePixelRatio(drawn.devicePixelRatio());
    page_.fill(host->palette().color(QPalette::Window));
    QPainter(&page_).drawPixmap(0, 0, drawn);
    // Popping uncovers the live page below; pushing covers it, so its picture lies under the zoom.
    if (direction == RouteDirection::push && below) {
        if (below->size() != host->size()) below->resize(host->size());
        below_ = below->grab();
    }
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kDurationMs);
    animation_->setStartValue(direction == RouteDirection::push ? 0.0 : 1.0);
    animation_->setEndValue(direction == RouteDirection::push ? 1.0 : 0.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setValue(v.toDouble()); });
    // Deletion waits for the event loop, so hiding comes first and uncovers the live page at once.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    // Sets the starting look before the first paint; a pop would otherwise begin at the default 0,
    // already shrunk to the card.
    setValue(direction == RouteDirection::push ? 0.0 : 1.0);
    show();
    raise();
}

void ContinueTransition::setValue(double t) {
    value_ = t;
    // The last forward frame is the live page itself.
    if (direction_ == RouteDirection::push && frame().live) hide();
    update();
}

ContinueFrame ContinueTransition::frame() const {
    return continueFrameAt(value_, origin_, size(), reduceMotion_);
}

void ContinueTransition::paintEvent(QPaintEvent*) {
    const ContinueFrame f = frame();
    QPainter painter(this);
    // Drawn before the opacity is set, so the page below stays solid while the zoom fades over it.
    // On a pop this pixmap is null and the live widget shows through.
    if (!below_.isNull()) painter.drawPixmap(rect(), below_);
    // A pop begins at value 1, where the frame also counts as live, yet it must still paint the
    // page it is about to shrink.
    if (f.live && direction_ == RouteDirection::push) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(f.opacity);
    QPainterPath clip;
    clip.addRoundedRect(f.rect, f.radius, f.radius);
    painter.setClipPath(clip);
    // Scaled uniformly to cover the rectangle, cropped where the shapes differ.
    const QSizeF logical = page_.deviceIndependentSize();
    // The larger ratio wins so no gap is left: a 1200x800 page in a 300x400 rectangle scales by
    // 0.5 to 600x400, and the clip cuts 150 from each side.
    const double scale = std::max(f.rect.width() / logical.width(), f.rect.height() / logical.height());
    const QSizeF drawn = logical * scale;
    const QRectF target(f.rect.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    // The target is in logical coordinates, the source rectangle in the pixmap's device pixels.
    painter.drawPixmap(target, page_, QRectF(page_.rect()));
}

namespace {
// The store whose reader pictures the zoom asks about: the newest one made.
std::weak_ptr<ContinueSnapshots>& servingStore() {
    // Held weakly so that the zoom does not keep a store alive; once it is gone, new continue
    // routes become plain.
    static std::weak_ptr<ContinueSnapshots> store;
    return store;
}
}  // namespace

bool continueRouteTransition(const RouteEntry& route, RouteDirection direction, QWidget* below) {
    QWidget* page = route.widget;
    QWidget* host = page ? page->parentWidget() : nullptr;
    // False hands the route back to the router's own transition.
    if (!host) return false;
    const std::optional<QRect> origin = ContinueRoutes::instance().originFor(route, [] {
        const auto store = servingStore().lock();
        return store && store->takeServed();
    });
    if (!origin) return false;
    auto* transition =
        new ContinueTransition(host, page, below, QRect(host->mapFromGlobal(origin->topLeft()), origin->size()),
                               direction, reduceMotion(host));
    transition->animation()->start();
    return true;
}

void installContinueRouteTransition(const std::shared_ptr<ContinueSnapshots>& snapshots) {
    // Replaced even when a hook is already installed, so a newer store takes over from the earlier
    // one.
    servingStore() = snapshots;
    if (routeTransitionHook()) return;
    (void)installRouteTransitionHook(
        {.play = &continueRouteTransition, .forget = [](int routeId) { ContinueRoutes::instance().forget(routeId); }});
}

}  // namespace norvex
