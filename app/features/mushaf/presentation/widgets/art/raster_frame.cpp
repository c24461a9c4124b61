#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/art/split_image.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/errors/errors.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QSet>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

namespace norvex {
namespace {

QString ratioText(qreal ratio) {
    QString text = QString::number(ratio, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

// Images by key with their storing order; the oldest go first once `limit` is reached.
template <class Image>
struct ImageCache {
    QHash<QString, Image> drawn;
    QStringList order;

    void store(const QString& key, const Image& image, int limit) {
        while (order.size() >= limit) drawn.remove(order.takeFirst());
        drawn.insert(key, image);
        order.append(key);
    }
    void clear() {
        drawn.clear();
        order.clear();
    }
};

// A frame's picture is mostly opaque paper and empty page area inside a band of ornament, so
// it is kept split: its paint copies and blends only what it must.
struct RasterFrames {
    ImageCache<SplitImage> cache;
    QSet<QString> pending;
    bool failRenders = false;
    QList<QPointer<RasterFrame>> live;

    // The views alive now that show `key`.
    QList<RasterFrame*> showing(const QString& key) const {
        QList<RasterFrame*> views;
        for (const QPointer<RasterFrame>& view : live)
            if (view && RasterFrame::keyOf(view->id(), view->size(), view->devicePixelRatioF()) == key)
                views.append(view);
        return views;
    }
};

RasterFrames& rasterFrames() {
    static RasterFrames frames;
    return frames;
}

// The pixel size of a box at a ratio; throws when it cannot be made into an image.
QSize pixelSizeOf(QSizeF size, qreal ratio) {
    const double w = std::ceil(size.width() * ratio), h = std::ceil(size.height() * ratio);
    if (!(w >= 1 && h >= 1 && w <= 32768 && h <= 32768)) {
        throw StateError(QStringLiteral("no image of %1 x %2 pixels").arg(w).arg(h));
    }
    return QSize(int(w), int(h));
}

// The image of `paint` at `size` and `ratio`, painted in the worker that calls it.
QImage paintedImage(QSizeF size, qreal ratio, const std::function<void(QPainter&)>& paint) {
    QImage image(pixelSizeOf(size, ratio), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void rasterize(FramePaint paint, RasterFrame::Render render, const QString& key, QSizeF size, qreal ratio) {
    std::function<void(QPainter&)> replay;
    if (render == RasterFrame::Render::direct) {
        replay = [paint = std::move(paint), size, ratio](QPainter& painter) {
            painter.scale(ratio, ratio);
            paint(painter, size);
        };
    } else {
        auto recording = std::make_shared<QPicture>();
        {
            QPainter painter(recording.get());
            painter.scale(ratio, ratio);
            paint(painter, size);
        }
        replay = [recording](QPainter& painter) { painter.drawPicture(0, 0, *recording); };
    }
    const bool fail = rasterFrames().failRenders;
    runAsync(nullptr, [replay = std::move(replay), size, ratio, fail] {
        if (fail) throw StateError(QStringLiteral("render refused"));
        return SplitImage(paintedImage(size, ratio, replay));
    }) | thenOn(QCoreApplication::instance(), [key](const SplitImage& image) {
        RasterFrames& frames = rasterFrames();
        frames.pending.remove(key);
        // The view that asked may have been rebuilt meanwhile (a frame makes its raster anew as
        // its data arrives): the image serves whichever views show the key now, and is dropped
        // only when none does.
        const QList<RasterFrame*> views = frames.showing(key);
        if (views.isEmpty()) return;
        frames.cache.store(key, image, RasterFrame::kMaxImages);
        for (RasterFrame* view : views) view->update();
    }) | onFailedOn(QCoreApplication::instance(), [key] {
        // The key stays pending: views with it keep painting live, without asking again.
        qDebug().noquote() << QStringLiteral("RasterFrame: render failed (") + key + QLatin1Char(')');
    });
}

}  // namespace

RasterFrame::RasterFrame(FramePaint paint, QString id, QWidget* parent, Render render)
    : QWidget(parent), paint_(std::move(paint)), id_(std::move(id)), render_(render) {
    rasterFrames().live.append(QPointer<RasterFrame>(this));
}

RasterFrame::~RasterFrame() {
    rasterFrames().live.removeIf([this](const QPointer<RasterFrame>& p) { return !p || p == this; });
}

bool paintsWholeArea(const QWidget* widget) {
    if (!widget || !widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) return false;
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent)) return true;
    for (const QObject* child : widget->children()) {
        const auto* view = qobject_cast<const QWidget*>(child);
        if (view && !view->isWindow() && view->geometry().contains(widget->rect()) && paintsWholeArea(view))
            return true;
    }
    return false;
}

void RasterFrame::setCover(QWidget* cover) {
    cover_ = cover;
    update();
}

QRect RasterFrame::coveredRect() const {
    if (!cover_ || !paintsWholeArea(cover_) || cover_->window() != window()) return {};
    const QPoint at = cover_->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return QRect(at, cover_->size()) & rect();
}

void RasterFrame::setFrame(FramePaint paint, QString id) {
    paint_ = std::move(paint);
    id_ = std::move(id);
    update();
}

QString RasterFrame::keyOf(const QString& id, QSizeF size, qreal ratio) {
    return id + QLatin1Char('|') + QString::number(qint64(std::round(size.width()))) + QLatin1Char('x') +
           QString::number(qint64(std::round(size.height()))) + QLatin1Char('|') + ratioText(ratio);
}

void RasterFrame::paintEvent(QPaintEvent*) {
    const QSizeF size = this->size();
    if (size.width() <= 0 || size.height() <= 0 || !paint_) return;
    const qreal ratio = devicePixelRatioF();
    const QString key = keyOf(id_, size, ratio);
    QPainter painter(this);
    RasterFrames& frames = rasterFrames();
    const auto found = frames.cache.drawn.constFind(key);
    if (found != frames.cache.drawn.constEnd()) {
        found->draw(painter, QRectF(QPointF(0, 0), size), QRectF(coveredRect()));
        return;
    }
    if (!frames.pending.contains(key)) {
        frames.pending.insert(key);
        // After this frame; the render runs even when the view goes first, so its key is freed.
        QTimer::singleShot(0, QCoreApplication::instance(), [paint = paint_, render = render_, key, size, ratio] {
            rasterize(paint, render, key, size, ratio);
        });
    }
    painter.setRenderHint(QPainter::Antialiasing);
    paint_(painter, size);
}

// ---------------------------------------------------------------------------------------------

struct FrozenBoxes {
    ImageCache<QImage> cache;
    bool busy = false;
    QList<QPointer<FrozenBox>> live;

    static FrozenBoxes& get() {
        static FrozenBoxes boxes;
        return boxes;
    }
    // Every box showing an image that is no longer cached shows its child again.
    void thawEvicted() {
        for (const QPointer<FrozenBox>& box : live) {
            if (box && box->frozen_ && !cache.drawn.contains(box->key())) {
                // Live again, without asking at once: boxes beyond the cache's room would
                // otherwise evict one another for ever. It asks again when shown or resized.
                box->evicted_ = true;
                box->setFrozen(false);
            }
        }
    }
};

FrozenBox::FrozenBox(QString id, QWidget* child, QWidget* parent) : QWidget(parent), id_(std::move(id)), child_(child) {
    child_->setParent(this);
    child_->setGeometry(rect());
    child_->installEventFilter(this);
    FrozenBoxes::get().live.append(QPointer<FrozenBox>(this));
}

FrozenBox::~FrozenBox() {
    FrozenBoxes::get().live.removeIf([this](const QPointer<FrozenBox>& p) { return !p || p == this; });
}

QString FrozenBox::keyOf(const QString& id, qreal ratio) {
    return id + QLatin1Char('|') + ratioText(ratio);
}

QString FrozenBox::key() const {
    return keyOf(id_, devicePixelRatioF());
}

void FrozenBox::resizeEvent(QResizeEvent*) {
    child_->setGeometry(rect());
    evicted_ = false;
}

void FrozenBox::showEvent(QShowEvent*) {
    evicted_ = false;
}

void FrozenBox::setFrozen(bool frozen) {
    frozen_ = frozen;
    child_->setVisible(!frozen);
    update();
}

void FrozenBox::paintEvent(QPaintEvent*) {
    if (!frozen_) {
        // Live: the child paints itself (an opaque child covers the box, which then gets no
        // paint of its own, so the child's paints are watched too).
        afterLiveFrame();
        return;
    }
    const auto found = FrozenBoxes::get().cache.drawn.constFind(key());
    if (found == FrozenBoxes::get().cache.drawn.constEnd()) {
        QTimer::singleShot(0, this, [this] { setFrozen(false); });  // evicted: live again
        return;
    }
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), *found);
}

bool FrozenBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == child_ && event->type() == QEvent::Paint && !frozen_) afterLiveFrame();
    return QWidget::eventFilter(watched, event);
}

void FrozenBox::afterLiveFrame() {
    if (captureScheduled_ || evicted_) return;
    captureScheduled_ = true;
    QTimer::singleShot(0, this, &FrozenBox::capture);
}

void FrozenBox::capture() {
    captureScheduled_ = false;
    FrozenBoxes& boxes = FrozenBoxes::get();
    const QString key = this->key();
    if (frozen_) return;
    if (boxes.cache.drawn.contains(key)) {
        setFrozen(true);  // another box with this key made the image
        return;
    }
    if (boxes.busy) return;
    if (child_->width() <= 0 || child_->height() <= 0) {
        // No size yet: ask again after the next frame.
        QTimer::singleShot(0, this, [this] { update(); });
        return;
    }
    boxes.busy = true;
    const QImage image = child_->grab().toImage();
    // The capture ends on the next turn of the event loop; a capture asked for before then is
    // dropped, and its box stays live until it is painted again.
    QTimer::singleShot(0, QCoreApplication::instance(), [box = QPointer<FrozenBox>(this), key, image] {
        FrozenBoxes& frozen = FrozenBoxes::get();
        frozen.busy = false;
        if (!box || image.isNull()) return;
        frozen.cache.store(key, image, FrozenBox::kMaxImages);
        box->setFrozen(true);
        frozen.thawEvicted();
    });
}

namespace raster_testing {

QStringList rasterFrameKeys() {
    return rasterFrames().cache.order;
}

QStringList pendingRasterFrameKeys() {
    QStringList keys(rasterFrames().pending.begin(), rasterFrames().pending.end());
    keys.sort();
    return keys;
}

QStringList frozenBoxKeys() {
    return FrozenBoxes::get().cache.order;
}

void resetRasterCaches() {
    rasterFrames().cache.clear();
    rasterFrames().pending.clear();
    rasterFrames().failRenders = false;
    FrozenBoxes::get().cache.clear();
    FrozenBoxes::get().busy = false;
}

void failRasterRenders(bool fail) {
    rasterFrames().failRenders = fail;
}

}  // namespace raster_testing

}  // namespace norvex
