#pragma once

// When the window last painted and when it will paint again, for work that must stay out of
// the way of frames (baking pages after a turn, releasing pictures a frame may still draw).
// QWidget paints synchronously, so "after the next frame" means after the next paint the
// application delivers, or after one frame interval when nothing paints.
//
// The one in force is `FrameScheduler::current()`: the real scheduler, which watches paint
// events through an application event filter, unless a test installed a ManualFrameScheduler.
// UI thread only.

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace norvex {

class FrameScheduler {
public:
    // One frame at 60 Hz.
    static constexpr int kFrameIntervalMs = 16;

    virtual ~FrameScheduler() = default;

    // Runs `fn` once after the next frame, unless `context` is gone by then.
    virtual void afterNextFrame(QObject* context, std::function<void()> fn) = 0;
    // A repaint is pending (or, for the real scheduler, painting went on within the last frame
    // interval, so another frame is to be expected).
    virtual bool frameScheduled() const = 0;
    // A repaint is pending or one ran within the last frame interval.
    virtual bool busy() const = 0;
    // How many frames have painted (the real scheduler counts from its first use).
    virtual quint64 framesPainted() = 0;

    // A frame's heavy work on the UI thread (rendering a page turn's item, building a pager
    // item) is noted here; work that may wait (a picture taken again, an item built ahead) runs
    // only in a frame that has done none, so that no frame does two such pieces.
    void noteHeavyWork() { heavyFrame_ = framesPainted() + 1; }
    bool heavyWorkDone() { return heavyFrame_ == framesPainted() + 1; }

    // The installed scheduler, else the real one.
    static FrameScheduler& current();
    // Makes `scheduler` the current one (null restores the real one). The caller keeps it.
    static void install(FrameScheduler* scheduler);

private:
    // The frame (counted from 1) whose heavy work was noted last; 0 for none.
    quint64 heavyFrame_ = 0;
};

// The scheduler of tests: frames happen when the test says so.
class ManualFrameScheduler final : public FrameScheduler {
public:
    // Installs itself; restores the previous one when destroyed.
    ManualFrameScheduler();
    ~ManualFrameScheduler() override;
    ManualFrameScheduler(const ManualFrameScheduler&) = delete;
    ManualFrameScheduler& operator=(const ManualFrameScheduler&) = delete;

    void afterNextFrame(QObject* context, std::function<void()> fn) override;
    bool frameScheduled() const override { return scheduled_; }
    bool busy() const override { return busy_ || scheduled_; }
    quint64 framesPainted() override { return frames_; }

    void setFrameScheduled(bool scheduled) { scheduled_ = scheduled; }
    void setBusy(bool busy) { busy_ = busy; }
    // Paints a frame: runs the work that waited for it (work queued meanwhile waits for the next
    // one).
    void runFrame();
    int waiting() const { return int(waiting_.size()); }

private:
    struct Waiting {
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    std::vector<Waiting> waiting_;
    bool scheduled_ = false;
    bool busy_ = false;
    quint64 frames_ = 0;
    FrameScheduler* previous_ = nullptr;
};

}  // namespace norvex
