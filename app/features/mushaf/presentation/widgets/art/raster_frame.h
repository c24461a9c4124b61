#pragma once

// Drawings that are expensive to paint, turned into a raster image once and blitted from then
// on. Both views keep their images in process-wide caches on the UI thread, shared by every
// view with the same key, and look their key up on every paint, so an evicted image is never
// drawn again (the view paints live and asks for a new image).
// - RasterFrame runs a frame painter once per (id, size, pixel ratio): the painter is recorded
//   into a QPicture after the frame and replayed into a QImage in a worker (or, for painters
//   that draw only images and shapes, runs in the worker itself); meanwhile the view
//   paints live. The finished image goes to every view showing its key by then (the one that
//   asked may have been rebuilt meanwhile); with none, it is dropped. The newest 2 images are
//   kept. Frame painters draw only QImages and QPictures, never QPixmaps, so the replay is safe
//   off the UI thread.
// - FrozenBox shows its child live once, grabs it after that frame and from then on shows the
//   image. The newest 14 images are kept; one capture runs at a time in the process. A box whose
//   image was evicted shows its child live again and captures again once shown or resized.

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace norvex {

using FramePaint = std::function<void(QPainter&, QSizeF)>;

class RasterFrame : public QWidget {
public:
    static constexpr int kMaxImages = 2;

    // How the painter reaches the worker. `recorded`: into a QPicture on the UI thread, replayed
    // there (any frame painter). `direct`: the painter itself runs there, for painters that draw
    // only QImages and plain shapes (safe to read from two threads at once), which a recording
    // would write into the picture one PNG at a time on the UI thread.
    enum class Render { recorded, direct };

    // `id` names everything that changes the drawing: two frames with the same id, size and
    // ratio show one image.
    RasterFrame(FramePaint paint, QString id, QWidget* parent = nullptr, Render render = Render::recorded);
    ~RasterFrame() override;

    void setFrame(FramePaint paint, QString id);
    const QString& id() const { return id_; }

    // A view laid over the frame (a sibling or one of its children). While it paints its whole
    // area itself (it, or a child over all of it, is marked opaque), the frozen image is not
    // drawn under it: that is most of a page frame's pixels.
    void setCover(QWidget* cover);
    // The area (in this view's coordinates) the cover paints opaquely now; empty when none.
    QRect coveredRect() const;

    // id + "|" + W + "x" + H + "|" + ratio: the size rounded to whole logical pixels (halves
    // away from zero), the ratio with at least one decimal digit ("1.0").
    static QString keyOf(const QString& id, QSizeF size, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FramePaint paint_;
    QString id_;
    Render render_;
    QPointer<QWidget> cover_;
};

// Whether `widget` paints every pixel of its area: it is shown and marked opaque, or a child of
// it covering all of it does.
bool paintsWholeArea(const QWidget* widget);

class FrozenBox : public QWidget {
public:
    static constexpr int kMaxImages = 14;

    // Takes `child` and lays it over the whole box.
    FrozenBox(QString id, QWidget* child, QWidget* parent = nullptr);
    ~FrozenBox() override;

    static QString keyOf(const QString& id, qreal ratio);
    QString key() const;
    QWidget* child() const { return child_; }
    // Whether the box shows its image (the child is hidden then).
    bool isFrozen() const { return frozen_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct FrozenBoxes;
    void afterLiveFrame();
    void capture();
    void setFrozen(bool frozen);

    QString id_;
    QWidget* child_;
    bool frozen_ = false;
    bool evicted_ = false;  // thawed by an eviction: no capture until shown or resized again
    bool captureScheduled_ = false;
};

namespace raster_testing {
// The cached keys, stored first first, and the keys being rendered.
QStringList rasterFrameKeys();
QStringList pendingRasterFrameKeys();
QStringList frozenBoxKeys();
void resetRasterCaches();
// Makes the next renders fail (a render that fails stays pending).
void failRasterRenders(bool fail);
}  // namespace raster_testing

}  // namespace norvex
