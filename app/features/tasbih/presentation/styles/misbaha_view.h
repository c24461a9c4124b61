#pragma once

// The prayer-bead chain the user counts on, by tapping it or pulling beads with a drag. It owns
// the bead motion, the gestures, the frame clock that drives the motion while it moves and the
// choice between the three-dimensional and the flat drawing. It never changes the counter: each
// count it makes goes through `onCount`, and it follows the counter when the count changes from
// elsewhere.

#include "core/async/clock.h"
#include "features/tasbih/presentation/styles/real_misbaha_painter.h"
#include "features/tasbih/presentation/styles/suggested_misbaha_painter.h"
#include "features/tasbih/tasbih_settings.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class MisbahaGlow;
class MisbahaMotion;

struct MisbahaViewInputs {
    BeadMaterial material = BeadMaterial::amber;
    std::optional<MisbahaRender> render = {};  // none: the three-dimensional chain
    std::function<void(bool announce)> onCount = {};
    std::function<void()> onLap = {};
    qint64 count = 0;  // the current round's count, as the counter holds it
    std::optional<qint64> target = {};
    bool animate = true;
};

class MisbahaView : public QWidget {
    Q_OBJECT
public:
    // `clock` drives the frame and glow clocks (the system clock when none).
    explicit MisbahaView(MisbahaViewInputs inputs, QWidget* parent = nullptr, Clock* clock = nullptr);
    ~MisbahaView() override;

    // The screen's new inputs: the view follows the counter's count.
    void setInputs(MisbahaViewInputs inputs);
    const MisbahaViewInputs& inputs() const { return inputs_; }

    const MisbahaMotion& motion() const { return *motion_; }
    const MisbahaGlow& glow() const { return *glow_; }
    // The view's own idea of the count, modulo the round.
    qint64 viewCount() const;
    // True when the count after `c` ends the round by a glow instead of a bead step.
    bool closesRound(qint64 c) const;
    // True for the flat chain's bead whose pull ends the round.
    bool terminal(long long bead) const;
    bool isRealRender() const;
    // Pixels of drag that move one bead pitch in the drawing in use.
    double dragScale() const;
    bool frameClockRunning() const;
    // Frames the frame clock has run, and motions made, since the view was made.
    int frames() const { return frames_; }
    int motionsMade() const { return motionsMade_; }
    // The flat chain as it is drawn now.
    SuggestedMisbahaPainter flatPainter() const;

    // The gestures, as the mouse drives them: a tap, and a drag along one axis with its
    // movements (pixels, down and right positive) and its end speed (pixels a second; 0 when
    // cancelled).
    enum class DragAxis { vertical, horizontal };
    void tap();
    void dragStart(DragAxis axis);
    void dragMove(double pixels);
    void dragEnd(double speed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qint64 roundLength() const;
    std::optional<qint64> validTarget() const;
    void newMotion();
    void advance();
    void wake();
    void onTick();
    void runGlow();
    void shaderKnown();

    Clock& clock_;
    MisbahaViewInputs inputs_;
    MisbahaMotion* motion_ = nullptr;
    MisbahaGlow* glow_ = nullptr;
    std::unique_ptr<Timer> ticker_;
    std::chrono::microseconds tickerStart_{0};
    std::chrono::microseconds lastTick_{0};
    std::unique_ptr<Timer> glowTimer_;
    std::chrono::microseconds glowStart_{0};
    qint64 count0_ = 0;
    qint64 glowCounts_ = 0;
    bool dragging_ = false;
    double dragTotal_ = 0;
    int dragSteps_ = 0;
    double dragFraction_ = 0;
    double dragSign_ = 0;
    bool pendingRebuild_ = false;
    int frames_ = 0;
    int motionsMade_ = 0;
    std::shared_ptr<const std::function<bool(long long)>> terminalTest_;
    std::shared_ptr<BeadInstancePool> pool_ = std::make_shared<BeadInstancePool>();
    QMetaObject::Connection shaderConnection_;

    // The pointer gesture under way: none yet, a drag along an axis, or one this chain ignores.
    enum class Gesture { none, drag, ignored };
    Gesture gesture_ = Gesture::none;
    DragAxis axis_ = DragAxis::vertical;
    QPointF pressAt_, lastAt_;
    std::deque<std::pair<qint64, QPointF>> samples_;  // recent pointer places, for the end speed
};

}  // namespace norvex
