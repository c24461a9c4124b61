#include "features/mushaf/presentation/widgets/page/page_bake.h"

#include "features/mushaf/data/pages/page_store.h"

#include <QPainter>
#include <QPromise>

#include <algorithm>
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

QImage renderLayer(const BakeJob& job, const std::function<void(QPainter&, bool, int)>& drawer) {
    const QSizeF size = job.layout.size();
    const int w = int(std::ceil(size.width() * job.ratio));
    const int h = int(std::ceil(size.height() * job.ratio));
    if (w <= 0 || h <= 0 || !(job.layout.scale() > 0)) return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(job.ratio, job.ratio);
    job.layout.paint(painter, drawer, job.enlargedLines);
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

BakedImages renderBake(const BakeJob& job) {
    BakedImages out;
    out.content = renderLayer(job, [&job](QPainter& p, bool big, int line) { job.content.draw(p, big, line); });
    if (job.markers)
        out.markers = renderLayer(job, [&job](QPainter& p, bool big, int line) { job.markers->draw(p, big, line); });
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
