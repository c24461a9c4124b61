#include "core/ui/frame_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

namespace norvex {

namespace {

// Watches the paints of every widget. Work waiting for a frame runs once the event loop is back
// from the paint that followed its request, or after one frame interval without a paint.
class RealFrameScheduler final : public QObject, public FrameScheduler {
public:
    RealFrameScheduler() {
        fallback_.setSingleShot(true);
        fallback_.setInterval(kFrameIntervalMs);
        QObject::connect(&fallback_, &QTimer::timeout, this, [this] { flush(); });
    }

    void afterNextFrame(QObject* context, std::function<void()> fn) override {
        watch();
        waiting_.push_back({QPointer<QObject>(context), std::move(fn)});
        if (!fallback_.isActive()) fallback_.start();
    }

    bool frameScheduled() const override { return recentlyPainted(); }
    bool busy() const override { return recentlyPainted() || !waiting_.empty(); }
    quint64 framesPainted() override {
        watch();
        return frames_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) {
            // A window's frame begins with its update request; its widgets' paints follow.
            if (e->type() == QEvent::UpdateRequest) ++frames_;
            lastPaint_.start();
            if (!waiting_.empty() && !flushQueued_) {
                flushQueued_ = true;
                // Queued, so the work runs after this paint has finished.
                QMetaObject::invokeMethod(
                    this, [this] { flush(); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void watch() {
        if (watching_ || !QCoreApplication::instance()) return;
        QCoreApplication::instance()->installEventFilter(this);
        watching_ = true;
    }

    bool recentlyPainted() const { return lastPaint_.isValid() && lastPaint_.elapsed() < kFrameIntervalMs; }

    void flush() {
        flushQueued_ = false;
        fallback_.stop();
        auto due = std::move(waiting_);
        waiting_.clear();
        for (auto& w : due)
            if (w.context && w.fn) w.fn();
    }

    struct Waiting {
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    std::vector<Waiting> waiting_;
    QTimer fallback_;
    QElapsedTimer lastPaint_;
    quint64 frames_ = 0;
    bool watching_ = false;
    bool flushQueued_ = false;
};

FrameScheduler* installed = nullptr;

}  // namespace

FrameScheduler& FrameScheduler::current() {
    if (installed) return *installed;
    static RealFrameScheduler* real = new RealFrameScheduler();  // lives with the process
    return *real;
}

void FrameScheduler::install(FrameScheduler* scheduler) {
    installed = scheduler;
}

ManualFrameScheduler::ManualFrameScheduler() : previous_(installed) {
    install(this);
}

ManualFrameScheduler::~ManualFrameScheduler() {
    if (installed == this) install(previous_);
}

void ManualFrameScheduler::afterNextFrame(QObject* context, std::function<void()> fn) {
    waiting_.push_back({QPointer<QObject>(context), std::move(fn)});
}

void ManualFrameScheduler::runFrame() {
    ++frames_;
    auto due = std::move(waiting_);
    waiting_.clear();
    for (auto& w : due)
        if (w.context && w.fn) w.fn();
}

}  // namespace norvex
