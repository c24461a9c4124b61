#pragma once

// The qibla map: a small slippy map of our own (Web Mercator tiles from the tile service) with
// the great circle from the place to the Kaaba drawn as a dashed gold line, a dot at the place
// and the Kaaba's badge. It is dragged (and flung), zoomed with the wheel, a double click or two
// fingers, and never rotated. When a tile fails, the map drops its tiles and attribution for as
// long as it lives and says so below the line, which is drawn on the paper without them.

#include "features/prayer/domain/qibla.h"
#include "features/prayer/presentation/qibla_map_camera.h"
#include "features/prayer/presentation/qibla_map_tiles.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPolygonF>
#include <QTimer>
#include <QWidget>

namespace norvex {

class KaabaBadge;
class KitLabel;
class QiblaMapAttribution;
class QiblaTileSource;
class QiblaYouMarker;

inline constexpr double kQiblaMapFitMargin = 48.0;
inline constexpr double kQiblaMapFitMaxZoom = 9.0;
inline constexpr double kQiblaMapRadius = 20.0;
inline constexpr double kQiblaLineWidth = 4.0;
inline constexpr double kQiblaDashOn = 10.0;
inline constexpr double kQiblaDashOff = 6.0;

// The map box's height for a window of that height: 0.6 of it, within 280..520.
int qiblaMapHeightFor(int windowHeight);

// The dash pattern (in line widths, as QPen takes it) that fits whole periods of 10 on, 6 off
// into a line of that length.
QList<qreal> qiblaDashPattern(double length);

// Draws the dashed line through the points in `colour`.
void drawQiblaLine(QPainter& p, const QPolygonF& points, const QColor& colour);

struct QiblaMapPlace {
    double lat = 0.0;
    double lon = 0.0;
    QString name;
    bool operator==(const QiblaMapPlace&) const = default;
};

// The box: tiles, line, markers and attribution, and the gestures.
class QiblaMapView : public QWidget {
    Q_OBJECT
public:
    QiblaMapView(QiblaTileService service, QWidget* parent = nullptr);
    ~QiblaMapView() override;

    void setPlace(const QiblaMapPlace& place);
    const MapCamera& camera() const { return camera_; }
    void setCamera(const MapCamera& camera);
    bool tilesFailed() const { return tilesFailed_; }
    QiblaTileSource* tiles() const { return tiles_; }
    // The markers' widgets, for their positions.
    QWidget* youMarker() const;
    QWidget* kaabaMarker() const;

Q_SIGNALS:
    void tilesFailedChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void cameraChanged();
    void placeMarkers();
    void onTilesFailed();
    void fling();
    void stopFling();
    void refreshTexts();

    QiblaTileService service_;
    QiblaTileSource* tiles_ = nullptr;
    QiblaMapPlace place_;
    QList<QPointF> path_;  // world coordinates, unwrapped
    MapCamera camera_;
    bool fitted_ = false;  // the camera follows the view's size until the user moves it
    bool tilesFailed_ = false;
    QiblaYouMarker* you_ = nullptr;
    KaabaBadge* kaaba_ = nullptr;
    QiblaMapAttribution* attribution_ = nullptr;

    // Dragging and flinging.
    bool dragging_ = false;
    QPointF lastPos_;
    QPointF velocity_;  // pixels a millisecond
    QElapsedTimer moveClock_;
    QTimer flingTimer_;
    QElapsedTimer flingClock_;
    // Two-finger pinch.
    double pinchStartDistance_ = 0.0;
    double pinchStartZoom_ = 0.0;
    QPointF pinchLastCentre_;
};

// The map column: the box, and the offline text below it once tiles have failed.
class QiblaMap : public QWidget {
    Q_OBJECT
public:
    QiblaMap(QiblaTileService service, QWidget* parent = nullptr);

    // A new place refits the map; whether tiles failed is kept.
    void setPlace(const QiblaMapPlace& place);
    QiblaMapView* view() const { return view_; }
    bool tilesFailed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fitHeight();
    void refreshTexts();

    QiblaMapView* view_;
    KitLabel* offline_;
    QiblaMapPlace place_;
    QPointer<QWidget> watchedWindow_;
};

}  // namespace norvex
