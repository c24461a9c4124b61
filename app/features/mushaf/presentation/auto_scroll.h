#pragma once

// Auto-scroll: the pages one under the other in a vertical strip that moves up by itself, 7
// logical pixels a second for each speed step, driven by a frame timer that reads the elapsed
// time from the reader's clock (so the speed does not depend on the frame rate, and tests move
// the time by hand). The page whose top is nearest the top of the area becomes the current
// page. The floating bar offers pause or resume, slower, faster and stop.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace norvex {

class KitIconButton;

// The time auto-scroll reads; tests put a ManualClock in.
inline const Provider<Clock*> readerClockProvider{"readerClockProvider",
                                                  [](Ref&) -> Clock* { return &SystemClock::instance(); }};

inline constexpr double kAutoScrollPixelsPerStep = 7.0;
inline constexpr int kAutoScrollFrameMs = 16;
// The longest a started strip waits out of view for its pages to be drawn.
inline constexpr qint64 kAutoScrollHoldMicros = 1'500'000;

// The strip's offset after `dtMicros` at `speed`, within 0 .. `maxOffset`; a negative step (a
// clock set back) moves nothing.
double autoScrollOffset(double offset, qint64 dtMicros, qint64 speed, double maxOffset);
// The index of the page whose top is nearest the top of the area; none while the page extent
// is 0 (a page area with no height).
std::optional<int> autoScrollPageIndex(double offset, double extent);

// Calls `drawn` once every page view inside `item` can be shown from a picture rather than
// drawn from its outlines: a vector page once baked (or once its load or its bake failed), an
// image page once loaded; at once when it holds neither.
void whenPagesDrawn(QWidget* item, std::function<void()> drawn);
// Whether every page view inside `item` that is in view is drawn from a picture now.
bool pagesInViewDrawn(QWidget* item);

// The vertical strip of pages from `firstPage` to `lastPage`, each as tall as the strip. Only
// the pages in view are built, and the next one below them, out of view, so that it is ready
// before it scrolls in. The first offset puts `startPage` at the top once the strip has a
// height; later resizes keep the page in place.
// With a `watch`, the strip starts held: its pages lie beneath its bottom edge, where no frame
// paints them, until the watch says every page it holds is drawn (or `release` is called);
// a page that loads out of view bakes at once instead of being drawn from its outlines in
// frame after frame until its bake lands.
class AutoScrollStrip : public QWidget {
    Q_OBJECT
public:
    // Builds the view of `page` inside `parent`.
    using PageFactory = std::function<QWidget*(int page, QWidget* parent)>;
    // Calls `drawn` once `view` can be shown without being drawn from its outlines.
    using PageWatch = std::function<void(QWidget* view, std::function<void()> drawn)>;
    AutoScrollStrip(int firstPage, int lastPage, int startPage, PageFactory pageOf, PageWatch watch = {},
                    QWidget* parent = nullptr);

    double offset() const { return offset_; }
    void setOffset(double offset);
    // The height of one page: 0 until the strip is laid out.
    double extent() const { return laidOut_ ? height() : 0; }
    double maxOffset() const;
    bool laidOut() const { return laidOut_; }
    int firstPage() const { return first_; }
    // The pages whose views exist now, in order: those in view and the one prepared below them.
    QList<int> builtPages() const { return items_.keys(); }
    bool held() const { return held_; }
    // Brings the held pages to their places.
    void release();

Q_SIGNALS:
    // The held strip let its pages into view.
    void released();

protected:
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void sync();
    void pageDrawn(int page, const QPointer<QWidget>& view);
    void releaseWhenDrawn();

    int first_;
    int last_;
    int start_;
    PageFactory pageOf_;
    PageWatch watch_;
    double offset_ = 0;
    bool laidOut_ = false;
    bool held_ = false;
    bool syncing_ = false;
    QMap<int, QPointer<QWidget>> items_;
    QSet<int> drawn_;  // the held pages whose watch has answered
};

// The moving of the strip on the frame timer.
class AutoScroll : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> paused;
        std::function<qint64()> speed;
        std::function<int()> currentPage;
        std::function<void(int)> showPage;
    };
    AutoScroll(Clock& clock, Hooks hooks, QObject* parent = nullptr);
    ~AutoScroll() override;

    // Starts moving `strip`; the elapsed time counts from now. A held strip does not move, and
    // is released after kAutoScrollHoldMicros at the latest.
    void start(AutoScrollStrip* strip);
    // Stops the timer; it is kept for the next start.
    void stop();
    bool running() const;
    // One frame: `elapsedMicros` is the time since the start.
    void tick(qint64 elapsedMicros);

private:
    Clock& clock_;
    Hooks hooks_;
    std::unique_ptr<Timer> timer_;
    QPointer<AutoScrollStrip> strip_;
    QDateTime startedAt_;
    qint64 lastTick_ = 0;
};

struct AutoScrollBarActions {
    std::function<void()> pauseResume;
    std::function<void()> slower;
    std::function<void()> faster;
    std::function<void()> stop;
};

// The floating bar: pause or resume, the speed (a live region), slower, faster, stop.
class AutoScrollBar : public QWidget {
    Q_OBJECT
public:
    explicit AutoScrollBar(AutoScrollBarActions actions, QWidget* parent = nullptr);
    void setInputs(bool paused, qint64 speed);
    QString speedText() const;
    KitIconButton* button(const QString& key) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    bool paused_ = false;
    qint64 speed_ = 3;
    KitIconButton* pause_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    KitIconButton* slower_ = nullptr;
    KitIconButton* faster_ = nullptr;
    KitIconButton* stop_ = nullptr;
};

}  // namespace norvex
