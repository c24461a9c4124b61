/*
 * Draws a map with the line from a place to the Kaaba, and lets the user drag, fling and zoom it.
 * The path is kept in world coordinates and the camera turns them into pixels, so moving the map
 * changes only the camera. Every change of camera or size ends in cameraChanged(), which moves the
 * marker widgets, asks for the tiles in view and repaints. Until the user moves the map, a resize
 * fits the whole path again. When tiles fail, the view goes on with its graticule and tells the
 * column around it, which shows an offline note.
 */
#include "features/prayer/presentation/qibla_map.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "features/prayer/presentation/qibla_map_markers.h"
#include "features/prayer/presentation/qibla_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

constexpr int kMapMinHeight = 280;
constexpr int kMapMaxHeight = 520;
constexpr double kMapHeightShare = 0.6;
constexpr double kKaabaBadgeSize = 48.0;
constexpr double kWheelZoomPerNotch = 0.5;
// A fling slows with this time constant and stops below the last speed (pixels a millisecond).
constexpr double kFlingDecayMs = 325.0;
// Pixels a millisecond: a release at 100 pixels a second or less starts no fling.
constexpr double kFlingStartSpeed = 0.1;
constexpr double kFlingStopSpeed = 0.02;
// A pointer held still this long before release means the map was put down, not thrown.
constexpr qint64 kFlingMaxPauseMs = 80;
constexpr int kFlingFrameMs = 16;

// Steps of the graticule in degrees; the first whose lines lie at least this far apart is drawn.
constexpr double kGraticuleSteps[] = {1, 2, 5, 10, 15, 30};
constexpr double kGraticuleMinPixels = 72.0;

double polylineLength(const QPolygonF& points) {
    double length = 0.0;
    for (qsizetype i = 1; i < points.size(); ++i) length += QLineF(points[i - 1], points[i]).length();
    return length;
}

}  // namespace

// Six tenths of the window within the two limits: a window 800 high gives 480, one of 400 gives
// 280 instead of 240, and one of 1000 gives 520 instead of 600.
int qiblaMapHeightFor(int windowHeight) {
    return std::clamp(int(std::lround(kMapHeightShare * windowHeight)), kMapMinHeight, kMapMaxHeight);
}

// Stretches the dashes so that a whole number of periods fills the line and it ends on a full gap.
// If a period were 10 pixels, a line of 104 would hold 10 periods, each stretched by 1.04. A very
// short line still gets one period, and an empty one avoids the division. Qt counts dash lengths
// in pen widths, hence the division by the line width.
QList<qreal> qiblaDashPattern(double length) {
    const double period = kQiblaDashOn + kQiblaDashOff;
    const double periods = std::max(1.0, std::round(length / period));
    const double stretch = length > 0.0 ? length / (periods * period) : 1.0;
    return {kQiblaDashOn * stretch / kQiblaLineWidth, kQiblaDashOff * stretch / kQiblaLineWidth};
}

void drawQiblaLine(QPainter& p, const QPolygonF& points, const QColor& colour) {
    if (points.size() < 2) return;
    // Flat caps keep each dash at its computed length; other caps would reach into the gaps.
    QPen pen(colour, kQiblaLineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern(qiblaDashPattern(polylineLength(points)));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

namespace {

// The meridians and parallels under the tiles, so that the map without them still reads as one.
void drawGraticule(QPainter& p, const MapCamera& camera, const QSizeF& view, const QColor& colour) {
    // The scale is the width of the whole world in pixels. At 4096 a degree is about 11.4 pixels,
    // so 5 degrees (57) are too close and 10 degrees (114) are drawn. If no step is wide enough,
    // 30 stays.
    const double pixelsPerDegree = camera.scale() / 360.0;
    double step = 30;
    for (const double s : kGraticuleSteps) {
        if (s * pixelsPerDegree >= kGraticuleMinPixels) {
            step = s;
            break;
        }
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, 1));
    // Meridians, over whichever copy of the world is in view.
    const double west = (camera.toWorld({0, 0}, view).x() * 360.0) - 180.0;
    const double east = (camera.toWorld({view.width(), 0}, view).x() * 360.0) - 180.0;
    // Starts at the first multiple of the step inside the left edge: with west at 12.3 and a step
    // of 5, that is 15. The longitude may pass 180 when the view crosses the date line.
    for (double lon = std::ceil(west / step) * step; lon <= east; lon += step) {
        const double x = camera.toScreen(mercatorOf({0, lon}), view).x();
        p.drawLine(QPointF(x, 0), QPointF(x, view.height()));
    }
    // Starting from a negative multiple of the step keeps the lines symmetrical and always
    // includes the equator; with a step of 30 they run from -60 to 60.
    for (double lat = -std::floor(kMercatorMaxLatitude / step) * step; lat <= kMercatorMaxLatitude; lat += step) {
        const double y = camera.toScreen(mercatorOf({lat, 0}), view).y();
        if (y >= 0 && y <= view.height()) p.drawLine(QPointF(0, y), QPointF(view.width(), y));
    }
    p.restore();
}

}  // namespace

// ---- the box

QiblaMapView::QiblaMapView(QiblaTileService service, QWidget* parent)
    : QWidget(parent), service_(std::move(service)), tiles_(new QiblaTileSource(service_, this)) {
    setObjectName(QStringLiteral("qibla-map"));
    // Without this Qt delivers no touch events to the widget, and event() would see no pinch.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::OpenHandCursor);
    setAccessibleRole(this, QAccessible::Graphic);
    you_ = new QiblaYouMarker(this);
    you_->setObjectName(QStringLiteral("qibla-map-you"));
    kaaba_ = new KaabaBadge(kKaabaBadgeSize, this);
    kaaba_->setObjectName(QStringLiteral("qibla-map-kaaba"));
    attribution_ = new QiblaMapAttribution(kQiblaMapRadius, this);
    attribution_->setObjectName(QStringLiteral("qibla-osm-attribution"));
    // One image for screen readers: its parts are not read on their own.
    for (QWidget* part :
         {static_cast<QWidget*>(you_), static_cast<QWidget*>(kaaba_), static_cast<QWidget*>(attribution_)})
        setAccessibleHidden(part);
    connect(tiles_, &QiblaTileSource::tileReady, this, [this] { update(); });
    connect(tiles_, &QiblaTileSource::tilesFailed, this, &QiblaMapView::onTilesFailed);
    flingTimer_.setInterval(kFlingFrameMs);
    connect(&flingTimer_, &QTimer::timeout, this, &QiblaMapView::fling);
    refreshTexts();
}

QiblaMapView::~QiblaMapView() = default;

QWidget* QiblaMapView::youMarker() const {
    return you_;
}

QWidget* QiblaMapView::kaabaMarker() const {
    return kaaba_;
}

// The path has to be set before the camera is fitted to it, and the place before refreshTexts(),
// which reads its name. A new place also discards any view the user had moved to.
void QiblaMapView::setPlace(const QiblaMapPlace& place) {
    place_ = place;
    path_ = drawnPath(greatCirclePath(place.lat, place.lon));
    fitted_ = true;
    camera_ = fitCamera(path_, size(), kQiblaMapFitMargin, kQiblaMapFitMaxZoom);
    refreshTexts();
    cameraChanged();
}

void QiblaMapView::setCamera(const MapCamera& camera) {
    camera_ = camera;
    // From here on a resize keeps this camera instead of fitting the path again.
    fitted_ = false;
    cameraChanged();
}

void QiblaMapView::refreshTexts() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    setAccessibleName(qiblaMapLabel(l10n, place_.name));
    you_->setAccessibleName(l10n.pick(qibla_texts::yourLocation));
    attribution_->setText(l10n.pick(qibla_texts::attribution));
    // The size of the attribution depends on its text, so it has to be placed again.
    placeMarkers();
}

void QiblaMapView::changeEvent(QEvent* e) {
    // A change of direction counts too, because the attribution then moves to the other side.
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::LocaleChange ||
        e->type() == QEvent::LayoutDirectionChange)
        refreshTexts();
    QWidget::changeEvent(e);
}

void QiblaMapView::resizeEvent(QResizeEvent*) {
    if (fitted_) camera_ = fitCamera(path_, size(), kQiblaMapFitMargin, kQiblaMapFitMaxZoom);
    cameraChanged();
}

void QiblaMapView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Nothing is requested while the map is hidden, so the first tiles are asked for here.
    cameraChanged();
}

void QiblaMapView::cameraChanged() {
    placeMarkers();
    // Tiles are asked for only for a map on screen, at the size it has there.
    if (!tilesFailed_ && !path_.isEmpty() && isVisible() && width() > 0 && height() > 0) {
        QList<TileKey> keys;
        for (const PlacedTile& t : visibleTiles(camera_, size())) keys.append(t.key);
        tiles_->want(keys);
    }
    update();
}

void QiblaMapView::placeMarkers() {
    // Before setPlace() there is no path, and so no end to put a marker on.
    if (path_.isEmpty()) return;
    const auto centreOn = [this](QWidget* marker, const QPointF& world) {
        const QPointF at = camera_.toScreen(world, size());
        marker->move(int(std::lround(at.x() - marker->width() / 2.0)),
                     int(std::lround(at.y() - marker->height() / 2.0)));
    };
    // The path runs from the place to the Kaaba, so its two ends are the marker positions.
    centreOn(you_, path_.first());
    centreOn(kaaba_, path_.last());
    kaaba_->raise();
    const QSize hint = attribution_->sizeHint();
    attribution_->resize(hint);
    // The bottom corner at the end of the reading direction: right in a left-to-right layout, left
    // otherwise.
    attribution_->move(isRtl(this) ? 0 : width() - hint.width(), height() - hint.height());
    attribution_->raise();
    attribution_->setVisible(!tilesFailed_);
}

// Acts on the first failure only. The flag is set before the signal because the listener reads
// tilesFailed() back, and from then on no tiles are requested or painted.
void QiblaMapView::onTilesFailed() {
    if (tilesFailed_) return;
    tilesFailed_ = true;
    attribution_->hide();
    update();
    Q_EMIT tilesFailedChanged();
}

// Paints from the bottom up: paper, graticule, tiles, the line, then the edge. The markers are
// child widgets, so they appear above all of it.
void QiblaMapView::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kQiblaMapRadius, kQiblaMapRadius);
    p.fillPath(outline, look.paper);
    p.save();
    p.setClipPath(outline);
    drawGraticule(p, camera_, size(), withOpacity(look.border, 0.55));
    p.restore();
    if (!tilesFailed_) {
        const QList<PlacedTile> placed = visibleTiles(camera_, size());
        // At a whole zoom such as 5 the tiles keep their own size; at 5.5 they are scaled and need
        // smoothing. The tolerance absorbs rounding left by earlier zoom steps.
        const bool scaled = std::abs(camera_.zoom - std::round(camera_.zoom)) > 1e-9;
        // Tiles at their own size go down as plain copies on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
        // Only the tiles under a rounded corner pay for the rounded clip.
        const double r = kQiblaMapRadius;
        const QRectF inner = QRectF(rect()).adjusted(r, r, -r, -r);
        const QRectF corners[] = {QRectF(0, 0, r, r), QRectF(width() - r, 0, r, r), QRectF(0, height() - r, r, r),
                                  QRectF(width() - r, height() - r, r, r)};
        for (const PlacedTile& t : placed) {
            const QImage* image = tiles_->tile(t.key);
            // A tile that has not arrived leaves the graticule showing in its place.
            if (!image) continue;
            // A tile at the middle of the top edge sticks out of `inner` but meets no corner
            // square, so it is drawn without the clip.
            const bool corner =
                !inner.contains(t.rect) && std::any_of(std::begin(corners), std::end(corners),
                                                       [&](const QRectF& c) { return c.intersects(t.rect); });
            const auto draw = [&] {
                if (scaled)
                    p.drawImage(t.rect, *image);
                else
                    p.drawImage(QPoint(int(std::lround(t.rect.x())), int(std::lround(t.rect.y()))), *image);
            };
            if (corner) {
                p.save();
                p.setClipPath(outline);
                draw();
                p.restore();
            } else {
                draw();
            }
        }
        p.setRenderHint(QPainter::Antialiasing);
    }
    QPolygonF line;
    line.reserve(path_.size());
    for (const QPointF& w : path_) line.append(camera_.toScreen(w, size()));
    p.setClipPath(outline);
    drawQiblaLine(p, line, look.goldText);
    p.setClipping(false);
    // A hairline edge keeps the box apart from a ground of a similar colour.
    p.setPen(QPen(look.border, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the centre of the one-pixel pen on the middle of a pixel, so the
    // edge does not blur over two.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kQiblaMapRadius, kQiblaMapRadius);
}

// ---- gestures

void QiblaMapView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    // Pressing catches a map that is still gliding.
    stopFling();
    dragging_ = true;
    lastPos_ = e->position();
    velocity_ = {};
    moveClock_.start();
    setCursor(Qt::ClosedHandCursor);
}

void QiblaMapView::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return QWidget::mouseMoveEvent(e);
    const QPointF delta = e->position() - lastPos_;
    lastPos_ = e->position();
    // Two moves can fall within one millisecond; the floor of 1 avoids dividing by zero.
    const double ms = std::max<qint64>(1, moveClock_.restart());
    // The newest movement weighs most, while the rest evens out a single odd event: 0.5 before and
    // 1.0 now give 0.9.
    velocity_ = 0.8 * (delta / ms) + 0.2 * velocity_;
    camera_ = camera_.panned(delta);
    fitted_ = false;
    cameraChanged();
}

void QiblaMapView::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_ || e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    // The clock was last restarted by a move, so this is the time the pointer has rested.
    const bool moving = moveClock_.elapsed() < kFlingMaxPauseMs;
    if (moving && std::hypot(velocity_.x(), velocity_.y()) > kFlingStartSpeed && !reduceMotion(this)) {
        flingClock_.start();
        flingTimer_.start();
    }
}

void QiblaMapView::fling() {
    const double ms = std::max<qint64>(1, flingClock_.restart());
    // A frame of 16 ms keeps about 95% of the speed, and 325 ms keep about 37%. Using the time
    // that really passed keeps the glide the same when the timer runs late. From 1 pixel a
    // millisecond it ends after about 1.3 seconds.
    velocity_ *= std::exp(-ms / kFlingDecayMs);
    if (std::hypot(velocity_.x(), velocity_.y()) < kFlingStopSpeed) return stopFling();
    camera_ = camera_.panned(velocity_ * ms);
    cameraChanged();
}

void QiblaMapView::stopFling() {
    flingTimer_.stop();
    velocity_ = {};
}

void QiblaMapView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
    stopFling();
    // One whole zoom level about the pointer; Shift zooms out instead.
    const double step = e->modifiers().testFlag(Qt::ShiftModifier) ? -1.0 : 1.0;
    setCamera(camera_.zoomedAbout(e->position(), camera_.zoom + step, size()));
}

void QiblaMapView::wheelEvent(QWheelEvent* e) {
    // Qt reports 120 for one wheel notch, which becomes half a zoom level. Finer devices send
    // parts of it: 30 is a quarter notch and zooms by 0.125. Purely sideways scrolling is left to
    // the base class.
    const double notches = e->angleDelta().y() / 120.0;
    if (notches == 0.0) return QWidget::wheelEvent(e);
    stopFling();
    setCamera(camera_.zoomedAbout(e->position(), camera_.zoom + notches * kWheelZoomPerNotch, size()));
    e->accept();
}

bool QiblaMapView::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::NativeGesture: {
            auto* gesture = static_cast<QNativeGestureEvent*>(e);
            // A touchpad's pinch; its rotation is ignored.
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // The gesture reports a relative change of size and a zoom level is a doubling,
                // hence the logarithm: 0.1 adds about 0.14 of a level.
                setCamera(
                    camera_.zoomedAbout(gesture->position(), camera_.zoom + std::log2(1.0 + gesture->value()), size()));
                return true;
            }
            break;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(e);
            const QList<QEventPoint>& points = touch->points();
            if (points.size() < 2) {
                // Fewer than two fingers end the pinch, so the next one measures its own start.
                pinchStartDistance_ = 0.0;
                // One finger drags as the mouse does.
                if (points.size() == 1) {
                    const QPointF at = points.first().position();
                    // The second condition covers a finger left over from a pinch: the drag starts
                    // where that finger is, so the map does not jump. No speed is recorded here,
                    // so a touch drag ends without a fling.
                    if (e->type() == QEvent::TouchBegin || !dragging_) {
                        stopFling();
                        dragging_ = true;
                        lastPos_ = at;
                        moveClock_.start();
                    } else if (e->type() == QEvent::TouchUpdate) {
                        camera_ = camera_.panned(at - lastPos_);
                        lastPos_ = at;
                        fitted_ = false;
                        cameraChanged();
                    }
                    if (e->type() == QEvent::TouchEnd) dragging_ = false;
                }
                // Accepting the first touch is what makes Qt send the following updates and the
                // end to this widget.
                e->accept();
                return true;
            }
            const QPointF a = points[0].position();
            const QPointF b = points[1].position();
            const QPointF centre = (a + b) / 2.0;
            // At least one pixel, so the ratio below never divides by zero or takes the logarithm
            // of zero.
            const double distance = std::max(1.0, QLineF(a, b).length());
            // The first event with two fingers only records the start; the map moves from the next
            // one on.
            if (pinchStartDistance_ <= 0.0) {
                stopFling();
                dragging_ = false;
                pinchStartDistance_ = distance;
                pinchStartZoom_ = camera_.zoom;
                pinchLastCentre_ = centre;
            } else {
                // Two fingers zoom about their middle and move the map with it; turning them
                // does nothing.
                MapCamera next = camera_.panned(centre - pinchLastCentre_);
                // Zoom is measured from the start of the pinch, not from the last event, so small
                // errors do not add up: fingers going from 100 to 200 pixels apart add exactly one
                // level.
                next = next.zoomedAbout(centre, pinchStartZoom_ + std::log2(distance / pinchStartDistance_), size());
                pinchLastCentre_ = centre;
                setCamera(next);
            }
            if (e->type() == QEvent::TouchEnd) pinchStartDistance_ = 0.0;
            e->accept();
            return true;
        }
        default:
            break;
    }
    return QWidget::event(e);
}

// ---- the column

QiblaMap::QiblaMap(QiblaTileService service, QWidget* parent)
    : QWidget(parent), view_(new QiblaMapView(std::move(service), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(view_);
    offline_ = new KitLabel(
        QString(),
        [this](const Theme&) {
            TextStyle s;
            s.size = 14;
            s.height = 1.5;
            s.colour = lookOf(this).muted;
            return s;
        },
        this);
    offline_->setObjectName(QStringLiteral("qibla-map-offline"));
    offline_->setWordWrap(true);
    offline_->setAlignment(Qt::AlignCenter);
    offline_->hide();
    column->addWidget(offline_);
    connect(view_, &QiblaMapView::tilesFailedChanged, this, [this] { offline_->setVisible(view_->tilesFailed()); });
    // A height to start with; the real one depends on the window and is set in showEvent().
    view_->setFixedHeight(kMapMinHeight);
    refreshTexts();
}

bool QiblaMap::tilesFailed() const {
    return view_->tilesFailed();
}

void QiblaMap::setPlace(const QiblaMapPlace& place) {
    place_ = place;
    view_->setPlace(place);
    // A map kept across a rebuild of its page may now stand in another language.
    refreshTexts();
}

void QiblaMap::refreshTexts() {
    offline_->setText(AppLocalizations::of(*this).pick(qibla_texts::offline));
}

void QiblaMap::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The map may be shown in another window than before, so the filter moves to the current one,
    // whose resizes set the height.
    if (watchedWindow_ != window()) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    fitHeight();
}

void QiblaMap::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::LocaleChange) refreshTexts();
    QWidget::changeEvent(e);
}

bool QiblaMap::eventFilter(QObject* watched, QEvent* e) {
    if (watched == watchedWindow_ && e->type() == QEvent::Resize) fitHeight();
    // The resize is only observed here; it still reaches the window.
    return QWidget::eventFilter(watched, e);
}

void QiblaMap::fitHeight() {
    // Taken from the window and not from the column, whose own height depends on this result.
    view_->setFixedHeight(qiblaMapHeightFor(window()->height()));
}

}  // namespace norvex
