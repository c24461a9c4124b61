#include "features/mushaf/presentation/widgets/page/page_bake.h"

#include "core/async/background_pool.h"
#include "features/mushaf/data/pages/page_store.h"

#include <QPainter>
#include <QPromise>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace norvex {

BakedPageCache& BakedPageCache::instance() {
    static BakedPageCache cache;
    return cache;
}

std::optional<BakedImages> BakedPageCache::take(const QString& key) {
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first != key) continue;
        auto entry = entries_.takeAt(i);
        entries_.append(entry);
        return entry.second;
    }
    return std::nullopt;
}

void BakedPageCache::store(const QString& key, BakedImages images) {
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) {
            entries_.removeAt(i);
            break;
        }
    entries_.append({key, std::move(images)});
    while (entries_.size() > kMaxEntries) entries_.removeFirst();
}

QStringList BakedPageCache::keys() const {
    QStringList out;
    for (const auto& entry : entries_) out << entry.first;
    return out;
}

void BakedPageCache::clear() {
    entries_.clear();
}

quint64 pageStoreSerial(const PageStore& store) {
    return store.serial();
}

namespace {

constexpr qint64 kQuietMs = 1000;  // a change more than 999 999 µs back
constexpr qint64 kMaxWaitMs = 2000;

// The settle wait as a small state machine on the flag's clock; it dies with its context.
class QuietWait : public QObject {
public:
    QuietWait(QObject* context, PageTurning& turning, FrameScheduler& frames)
        : QObject(context),
          turning_(turning),
          frames_(frames),
          step_(turning.clock().createTimer()),
          deadline_(turning.clock().createTimer()) {
        promise_.start();
    }

    QFuture<void> future() { return promise_.future(); }

    void begin() {
        if (!turning_.turning() && quiet()) return done();
        deadline_->start(kMaxWaitMs, false, [this] { done(); });
        connect(&turning_, &PageTurning::turningChanged, this, [this](bool on) {
            if (!on && waitingForEnd_) {
                waitingForEnd_ = false;
                afterTurnEnded();
            }
        });
        loop();
    }

private:
    bool quiet() const {
        const auto& last = turning_.lastChange();
        return !last || last->msecsTo(turning_.clock().now()) >= kQuietMs;
    }

    void loop() {
        if (finished_) return;
        if (turning_.turning()) {
            waitingForEnd_ = true;
            return;
        }
        // Let other pending work run once.
        step_->start(0, false, [this] { afterTurnEnded(); });
    }

    void afterTurnEnded() {
        if (finished_) return;
        if (frames_.frameScheduled() || frames_.busy()) {
            step_->start(50, false, [this] { loop(); });
            return;
        }
        step_->start(60, false, [this] {
            if (turning_.turning()) return loop();
            if (!frames_.frameScheduled() || quiet()) return done();
            loop();
        });
    }

    void done() {
        if (finished_) return;
        finished_ = true;
        step_->stop();
        deadline_->stop();
        promise_.finish();
        deleteLater();
    }

    PageTurning& turning_;
    FrameScheduler& frames_;
    std::unique_ptr<Timer> step_;
    std::unique_ptr<Timer> deadline_;
    QPromise<void> promise_;
    bool waitingForEnd_ = false;
    bool finished_ = false;
};

// A picture form plays whole in every band, so it is drawn by one thread, on its own copy.
bool drawsOnManyThreads(const std::shared_ptr<const LoadedSvgPicture>& picture) {
    return !picture || picture->form == LoadedSvgPicture::Form::fills;
}

// The layer drawn by up to `workers` threads at once (the calling thread and the background
// pool's free ones), each through copies of the layout and drawing of its own, taking bands of
// rows of the one image in turn, four bands a worker so that none is left with the page's
// densest rows alone. A band's painter sees only its rows; the lines are rasterised and clipped
// as one painter over the whole image would.
template <typename Drawing>
QImage renderLayer(const BakeJob& job, const Drawing& drawing, int workers) {
    const QSizeF size = job.layout.size();
    const int w = int(std::ceil(size.width() * job.ratio));
    const int h = int(std::ceil(size.height() * job.ratio));
    if (w <= 0 || h <= 0 || !(job.layout.scale() > 0)) return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    workers = std::clamp(workers, 1, h);
    const int bands = std::min(h, workers == 1 ? 1 : 4 * workers);
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::atomic<int> next = 0;
    const auto work = [&](int) {
        const VectorPageLayout layout = job.layout.withOwnPaths();
        const Drawing own = drawing.withOwnPaths();
        for (int band = next++; band < bands; band = next++) {
            const int top = int(qint64(h) * band / bands);
            const int bottom = int(qint64(h) * (band + 1) / bands);
            QImage rows(pixels + top * stride, w, bottom - top, stride, QImage::Format_ARGB32_Premultiplied);
            rows.fill(Qt::transparent);
            QPainter painter(&rows);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(0, -top);
            painter.scale(job.ratio, job.ratio);
            layout.paint(
                painter, [&own](QPainter& p, bool big, int line) { own.draw(p, big, line); }, job.enlargedLines);
        }
    };
    if (workers == 1) {
        work(0);
        return image;
    }
    // The calling thread draws too, and a helper joins only where the pool has a thread free
    // (`tryStart` queues nothing): bakes run on that same pool, and bakes waiting on helpers
    // queued behind them would hold every thread of a small pool for ever.
    const auto done = std::make_shared<QSemaphore>();
    int helpers = 0;
    while (helpers < workers - 1 && backgroundPool()->tryStart([&work, done] {
        takeBackgroundPriority();
        work(0);
        done->release();
    }))
        ++helpers;
    work(0);
    done->acquire(helpers);
    return image;
}

// The coverage of a premultiplied image, read here: Qt's own conversion of a large image splits
// over its global pool, which the frames' fills use.
QImage alphaOf(const QImage& image) {
    QImage alpha(image.size(), QImage::Format_Alpha8);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = alpha.scanLine(y);
        for (int x = 0; x < image.width(); ++x) to[x] = uchar(qAlpha(from[x]));
    }
    return alpha;
}

}  // namespace

QFuture<void> waitForQuietPages(QObject* context, PageTurning& turning, FrameScheduler& frames) {
    auto* wait = new QuietWait(context, turning, frames);
    QFuture<void> future = wait->future();
    wait->begin();
    return future;
}

int bakeWorkers() {
    return std::clamp(QThread::idealThreadCount(), 1, kMaxBakeWorkers);
}

BakedImages renderBake(const BakeJob& job, int workers) {
    if (!drawsOnManyThreads(job.content.picture) || (job.markers && !drawsOnManyThreads(job.markers->picture)))
        workers = 1;
    BakedImages out;
    out.content = renderLayer(job, job.content, workers);
    if (job.markers) out.markers = renderLayer(job, *job.markers, workers);
    if (job.paper && !out.content.isNull()) {
        // An image without alpha is copied row by row when drawn, where ink alone is blended.
        QImage onPaper(out.content.size(), QImage::Format_RGB32);
        onPaper.fill(job.paper->rgb());
        {
            QPainter painter(&onPaper);
            painter.drawImage(0, 0, out.content);
        }
        out.inkAlpha = alphaOf(out.content);
        out.content = std::move(onPaper);
        out.paper = QColor(job.paper->rgb());
    }
    return out;
}

QImage bakedInk(const BakedImages& images, const QRect& pixels) {
    const QRect area = pixels & images.content.rect();
    if (area.isEmpty() || !images.paper || images.inkAlpha.isNull()) return {};
    // On paper P a pixel of ink (premultiplied c, alpha a) became c + (1 - a) P: take the paper
    // back out.
    const QRgb paper = images.paper->rgb();
    const int pr = qRed(paper), pg = qGreen(paper), pb = qBlue(paper);
    QImage ink(area.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < area.height(); ++y) {
        const auto* laid = reinterpret_cast<const QRgb*>(images.content.constScanLine(area.top() + y)) + area.left();
        const uchar* alpha = images.inkAlpha.constScanLine(area.top() + y) + area.left();
        auto* out = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const int a = alpha[x], rest = 255 - a;
            const auto channel = [&](int value, int under) {
                return std::clamp(value - (under * rest + 127) / 255, 0, a);
            };
            out[x] = qRgba(channel(qRed(laid[x]), pr), channel(qGreen(laid[x]), pg), channel(qBlue(laid[x]), pb), a);
        }
    }
    return ink;
}

}  // namespace norvex
