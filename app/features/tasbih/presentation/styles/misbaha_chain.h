#pragma once

// The prayer-bead chain's geometry and motion: the closed oval the beads lie on
// (`MisbahaTrack`) and the state of the 33 counting beads and the joint bead as counts arrive
// and drags pull (`MisbahaMotion`). Pure code: time comes in through `tick`, nothing here waits
// or draws.

#include <QObject>

#include <array>
#include <functional>
#include <optional>

namespace norvex {

// World units: x to the right, y up, z toward the viewer; the track lies on the floor y = 0.
class MisbahaTrack {
public:
    static constexpr int kSamples = 720;

    struct Sample {
        double tx = 0, tz = 0;  // unit tangent
        double x = 0, z = 0;    // position
    };

    // The one track of the process, made on first use.
    static const MisbahaTrack& instance();

    const std::array<double, kSamples + 1>& xs() const { return xs_; }
    const std::array<double, kSamples + 1>& zs() const { return zs_; }
    const std::array<double, kSamples + 1>& arc() const { return arc_; }
    double length() const { return arc_[kSamples]; }
    // The bead radius: 33 beads at a pitch of 2.02 radii, the joint at 1.2 and the gap of 5.2
    // fill the loop exactly.
    double radius() const { return length() / 73.06; }

    // The point at arc length `s`, taken modulo the length.
    Sample sampleAt(double s) const;
    // The direction of the outward normal at `s`, radians in the floor plane (x = cos, z = sin).
    double outwardAngle(double s) const;

private:
    MisbahaTrack();
    std::array<double, kSamples + 1> xs_{}, zs_{}, arc_{};
};

// The mathematical remainder (0..m-1 for a positive m).
inline long long floorMod(long long a, long long m) {
    const long long r = a % m;
    return r < 0 ? r + m : r;
}

class MisbahaMotion : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlots = 34;

    // `n` is the round's count modulo 33.
    MisbahaMotion(bool real, int n, bool reduced, QObject* parent = nullptr);

    // One count that moves a bead.
    void step();
    void beginDrag();
    void dragTo(double x);
    void releaseDrag();
    // Advances the running move and the imam's spring by `dt` seconds.
    void tick(double dt);

    bool busy() const;
    double imamTarget() const;
    // Where the flat chain stands: settled steps plus the crossing bead's drawn progress.
    double position() const;
    // True when the joint bead is next at the gap.
    bool jointNext() const { return real_ && floorMod(shift_, kSlots) == 33; }

    bool real() const { return real_; }
    bool reduced() const { return reduced_; }
    void setReduced(bool reduced) { reduced_ = reduced; }
    void setOnLap(std::function<void()> onLap) { onLap_ = std::move(onLap); }

    long long shift() const { return shift_; }
    long long settled() const { return settled_; }
    long long requested() const { return requested_; }
    bool tweening() const { return tweening_; }
    bool jointStep() const { return jointStep_; }
    double from() const { return from_; }
    double to() const { return to_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    std::optional<double> drag() const { return drag_; }
    double progress() const { return progress_; }
    double shown() const { return shown_; }
    double imamAngle() const { return imamAngle_; }
    double imamSpin() const { return imamSpin_; }
    const std::array<double, kSlots>& positions() const { return positions_; }

Q_SIGNALS:
    void changed();

private:
    void skip(long long n);
    void settle();
    void startMove(double from, double to, int milliseconds, bool joint = false);
    void finishMove();
    void stopMove();
    void layout();
    void swingImam(double dt);

    const bool real_;
    bool reduced_;
    std::function<void()> onLap_;
    long long shift_ = 0;
    long long settled_ = 0;
    long long requested_ = 0;
    bool tweening_ = false;
    bool jointStep_ = false;
    double from_ = 0, to_ = 0;
    double duration_ = 1.0, elapsed_ = 0;
    std::optional<double> drag_;
    double progress_ = 0, shown_ = 0;
    double imamAngle_ = 0, imamSpin_ = 0;
    std::array<double, kSlots> positions_{};
};

}  // namespace norvex
